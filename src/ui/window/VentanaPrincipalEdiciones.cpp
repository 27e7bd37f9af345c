/*
 * Builds a dated edition from the user's own figures, or lets a dialog update the editions, and
 * reports the outcome in a message. GuardarEdicion settles the vehicle type and date, fills in a
 * copy of the personal figures, makes sure it can be costed, and only then asks about replacing a
 * file and writes. Afterwards it searches the editions again through EdicionesConAvisos, which
 * keeps in m_avisosDichos the warnings already shown. ActualizarEdiciones leaves the work to its
 * dialog and emits CalculoCambiado once that is accepted.
 */
#include "ui/dialogs/DialogoActualizarEdiciones.h"
#include "ui/dialogs/DialogoAlmadrelActual.h"
#include "ui/dialogs/DialogoComentarios.h"
#include "ui/dialogs/DialogoEdicion.h"
#include "ui/dialogs/DialogoError.h"
#include "ui/dialogs/DialogoTipoVehiculo.h"
#include "ui/dialogs/Dialogos.h"
#include "ui/widgets/Formato.h"
#include "ui/widgets/Ubicaciones.h"
#include "ui/window/VentanaPrincipal.h"

#include "analysis/Ediciones.h"
#include "model/Mensajes.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

// Almadrel de Costes › "Guardar como edición del Almadrel ..." and "Actualizar las ediciones ...": new
// editions of the reference figures in the user's editions folder.

namespace {

const QString kTitulo = u"Almadrel de Costes"_s;

} // namespace

// Warnings are matched by their full text, so a repeat is dropped even within one search. The new
// ones go into a single message, while the result returned still carries them all.
quilmer::EdicionesEncontradas VentanaPrincipal::EdicionesConAvisos() {
    quilmer::EdicionesEncontradas ediciones = ::BuscarEdiciones();
    QStringList nuevos;
    for (const std::string& aviso : ediciones.avisos) {
        const QString texto = DeUtf8(aviso);
        if (!m_avisosDichos.contains(texto)) {
            m_avisosDichos << texto;
            nuevos << texto;
        }
    }
    if (!nuevos.isEmpty()) {
        MostrarComentario(this, kTitulo, nuevos.join(u"\r\n"_s));
    }
    return ediciones;
}

void VentanaPrincipal::GuardarEdicion() {
    if (!calculoAbierto()) {
        return;
    }
    const quilmer::Calculo& calculo = m_documento.calculo();
    // -1 means no type yet: the description matches none, so the user is asked, and a negative
    // answer there ends the command.
    int tipo = quilmer::TipoDeDescripcion(calculo.ValoresO.T(1)).value_or(-1);
    if (tipo < 0) {
        tipo = PreguntarTipoVehiculo(this);
        if (tipo < 0) {
            return;
        }
    }
    const quilmer::CarpetasEdiciones carpetas = CarpetasEdiciones();
    DialogoEdicion dialogo(NombreVehiculo(tipo), RutaQt(carpetas.usuario), this);
    if (Dialogos::Actual().Ejecutar(dialogo) != QDialog::Accepted) {
        return;
    }
    // The personal figures as the type's reference figures: its description is the type's, so that every
    // part of the program knows the edition's vehicle type.
    quilmer::JuegoValores figuras = calculo.ValoresS;
    figuras.T(1) =
        quilmer::Valor::Texto(std::string(quilmer::kTiposVehiculo.at(static_cast<std::size_t>(tipo)).nombre));
    const quilmer::Fecha fecha = dialogo.fecha();
    const quilmer::EdicionNueva edicion{quilmer::NombreEdicion(tipo, fecha), quilmer::CalculoEdicion(figuras, fecha)};
    if (!quilmer::CostearEdicion(edicion.calculo)) {
        MostrarError(this, DeUtf8(quilmer::MensajeCargaAlmadrel(quilmer::ErrorArchivo::MalEstado)));
        return;
    }
    const QString ruta = RutaQt(carpetas.usuario / edicion.nombre);
    // The name is made from type and date alone, so saving the same pair twice leads to the same
    // file. Refusing here leaves that file untouched, as nothing has been written yet.
    if (QFileInfo::exists(ruta) &&
        !PreguntarSiNo(u"frmSustituirEdiciones"_s, dialogo.windowTitle(),
                       u"Su carpeta de ediciones ya tiene una edición de este tipo del %1. ¿Quiere sustituirla?"_s.arg(
                           TextoFecha(fecha)),
                       this)) {
        return;
    }
    const std::string fallo =
        quilmer::GrabarEdiciones(carpetas.usuario, {&edicion, 1}, AUtf8(dialogo.fuente()), carpetas.programa);
    if (!fallo.empty()) {
        MostrarError(this, DeUtf8(fallo));
        return;
    }
    const quilmer::EdicionesEncontradas ediciones = EdicionesConAvisos();
    const std::optional<quilmer::Edicion>& actual = ediciones.actuales.at(static_cast<std::size_t>(tipo));
    QString texto = u"Se ha guardado la edición del %1 en\r\n%2."_s.arg(TextoFecha(fecha), ruta);
    // The edition just saved need not be the current one for its type; the path tells them apart,
    // and an empty `actual` adds nothing.
    if (actual && RutaQt(actual->ruta) != ruta) {
        texto += u"\r\n\r\nLa edición actual de este tipo sigue siendo otra más reciente: %1."_s.arg(
            DeUtf8(quilmer::DescribirEdicion(AUtf8(TextoFecha(actual->fecha)), &*actual)));
    }
    MostrarComentario(this, kTitulo, texto);
}

void VentanaPrincipal::ActualizarEdiciones() {
    DialogoActualizarEdiciones dialogo(formato(), this);
    if (Dialogos::Actual().Ejecutar(dialogo) != QDialog::Accepted) {
        return;
    }
    // The count fills %1 first; the date and folder then go in together, so a percent sign in the
    // folder's path is not taken for a placeholder.
    MostrarComentario(this, kTitulo,
                      u"Se han guardado %1 ediciones nuevas, del %2, en\r\n%3."_s.arg(quilmer::kNumTiposVehiculo)
                          .arg(TextoFecha(dialogo.fecha()), dialogo.carpeta()));
    emit CalculoCambiado();
}
