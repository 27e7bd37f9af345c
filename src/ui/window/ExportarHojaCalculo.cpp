#include "ui/window/VentanaPrincipal.h"

#include "ui/dialogs/DialogoArchivo.h"
#include "ui/dialogs/DialogoComentarios.h"
#include "ui/dialogs/DialogoError.h"
#include "ui/dialogs/DialogoLibro.h"
#include "ui/printing/Papel.h"
#include "ui/widgets/Formato.h"
#include "ui/widgets/Ubicaciones.h"

#include "LibroCalculos.h"
#include "analysis/Ediciones.h"
#include "model/Mensajes.h"

#include <QDir>
#include <QFileInfo>

// Archivo › Exportar a hoja de cálculo: the open calculation as a workbook of its own, the two sheets
// that quilmer-calc --xlsx writes for one file.

using namespace Qt::StringLiterals;

namespace {

// Beside the calculation's file and under its name; a calculation not yet saved takes the name of its
// vehicle type, in the calculations directory.
QString NombrePropuesto(const VentanaPrincipal& ventana, const quilmer::Calculo& calculo) {
    const QString archivo = ventana.archivoActual();
    const QString carpeta =
        archivo.isEmpty() ? DialogoArchivo::DirectorioCalculos() : QFileInfo(archivo).absolutePath();
    return QDir(carpeta).filePath(Papel::NombreCalculo(archivo, calculo, u"Cálculo"_s) + u".xlsx"_s);
}

} // namespace

void VentanaPrincipal::ExportarHojaCalculo() {
    // The document keeps the results of every edit, whether or not the results sheet has been shown since.
    const quilmer::Calculo& calculo = m_documento.calculo();
    if (!m_documento.costeado(quilmer::Juego::Personal) || !m_documento.costeado(quilmer::Juego::Referencia)) {
        MostrarError(this, DeUtf8(quilmer::MensajeArchivo(quilmer::ErrorArchivo::MalEstado)));
        return;
    }
    const QString ruta = PedirLibroXlsx(this, NombrePropuesto(*this, calculo));
    if (ruta.isEmpty()) {
        return;
    }
    quilmer::LibroCalculos libro(RutaNativa(ruta));
    libro.Anadir(archivoActual().toStdString(), calculo, AUtf8(DescribirReferencia(calculo, BuscarEdiciones())));
    if (const std::string fallo = libro.Cerrar(); !fallo.empty()) {
        MostrarError(this, DeUtf8(fallo));
        return;
    }
    MostrarComentario(this, u"Exportar"_s, u"La hoja de cálculo se ha grabado."_s);
}
