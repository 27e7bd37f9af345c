#include "ui/window/Documento.h"

#include "ui/widgets/Formato.h"
#include "ui/widgets/Ubicaciones.h"

#include "model/Mensajes.h"
#include "results/Motor.h"
#include "sheets/Hojas.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

QString TextoArchivo(quilmer::ErrorArchivo error) {
    return DeUtf8(quilmer::MensajeArchivo(error));
}

QString TextoCargaAlmadrel(quilmer::ErrorArchivo error) {
    return DeUtf8(quilmer::MensajeCargaAlmadrel(error));
}

} // namespace

Documento::Fallo Documento::Cargar(const QString& ruta, QString (*mensaje)(quilmer::ErrorArchivo), QString archivo) {
    // Read into a record of its own, so that a file that fails half-way leaves the open one whole.
    quilmer::Calculo leido;
    const quilmer::ErrorArchivo error = quilmer::CargarCalculo(RutaNativa(ruta), leido);
    if (error != quilmer::ErrorArchivo::Ninguno) {
        return {error, mensaje(error)};
    }
    // A set that the rules or the engine cannot carry through is a file in bad state, whichever way it came.
    if (!quilmer::AbrirCalculo(leido) || !quilmer::Actualizar(leido)) {
        return {quilmer::ErrorArchivo::MalEstado, TextoCargaAlmadrel(quilmer::ErrorArchivo::MalEstado)};
    }
    m_calculo = std::move(leido);
    m_archivo = std::move(archivo);
    m_abierto = true;
    return {};
}

Documento::Fallo Documento::Abrir(const QString& ruta) {
    const QString completa = QFileInfo(ruta).absoluteFilePath();
    const bool referencia = QFileInfo(completa).suffix().compare(u"alm"_s, Qt::CaseInsensitive) == 0;
    return Cargar(completa, &TextoArchivo, referencia ? QString() : completa);
}

Documento::Fallo Documento::EmpezarDesdeReferencia(const QString& rutaAlmadrel) {
    return Cargar(rutaAlmadrel, &TextoCargaAlmadrel, QString());
}

Documento::Fallo Documento::Grabar() {
    return GrabarComo(m_archivo);
}

Documento::Fallo Documento::GrabarComo(const QString& ruta) {
    const quilmer::ErrorArchivo error = quilmer::GrabarCalculo(RutaNativa(ruta), m_calculo, quilmer::AhoraLocal());
    if (error != quilmer::ErrorArchivo::Ninguno) {
        return {error, TextoArchivo(error)};
    }
    m_archivo = ruta;
    return {};
}

void Documento::Cerrar() {
    m_calculo = quilmer::Calculo{};
    m_archivo.clear();
    m_abierto = false;
}
