#include "ui/window/VentanaPrincipal.h"

#include "ui/dialogs/DialogoArchivo.h"
#include "ui/dialogs/DialogoComentarios.h"
#include "ui/dialogs/DialogoError.h"
#include "ui/dialogs/DialogoGrabarCambios.h"
#include "ui/dialogs/Dialogos.h"
#include "ui/widgets/Formato.h"
#include "ui/widgets/Ubicaciones.h"

#include "model/Archivo.h"
#include "model/Mensajes.h"

// Opening a saved calculation, saving, and closing the calculation or the program.

using namespace Qt::StringLiterals;

namespace {

// The save command: writes the calculation to its file, or asks for a name when it has none (or when
// `pedirNombre`). False only when writing failed; a file chooser the user cancelled is no failure.
bool GrabarCalculoActual(VentanaPrincipal& ventana, bool pedirNombre) {
    if (pedirNombre || ventana.archivoActual().isEmpty()) {
        // The chooser saves, confirms and reports its own failures; it stays open until it saved.
        DialogoArchivo dialogo(DialogoArchivo::Modo::Grabar, ventana);
        Dialogos::Actual().Ejecutar(dialogo);
        return true;
    }
    const quilmer::ErrorArchivo error =
        quilmer::GrabarCalculo(RutaNativa(ventana.archivoActual()), ventana.calculo(), quilmer::AhoraLocal());
    if (error != quilmer::ErrorArchivo::Ninguno) {
        // The file on disk is as it was and the calculation stays open, unchanged, to be saved elsewhere.
        MostrarError(&ventana, DeUtf8(quilmer::MensajeArchivo(error)));
        return false;
    }
    ventana.ActualizarCaptions();
    MostrarComentario(&ventana, u"Grabar"_s, u"El archivo se ha grabado."_s);
    return true;
}

} // namespace

void VentanaPrincipal::Abrir() {
    DialogoArchivo dialogo(DialogoArchivo::Modo::Abrir, *this);
    Dialogos::Actual().Ejecutar(dialogo);
}

// The box being edited is committed before these run: by the menu item, or by the focus that a click
// on a tab-bar button takes.

void VentanaPrincipal::Grabar() {
    GrabarCalculoActual(*this, false);
}

void VentanaPrincipal::GrabarComo() {
    GrabarCalculoActual(*this, true);
}

void VentanaPrincipal::CerrarCalculo() {
    PreguntarAntesDeCerrar();
}

void VentanaPrincipal::BotonCerrar() {
    if (PreguntarAntesDeCerrar()) {
        CerrarPatillas(); // the calculation is closed already; a second run changes nothing
    }
}

bool VentanaPrincipal::PreguntarAntesDeCerrar() {
    if (!calculoAbierto()) {
        return true;
    }
    // "Si" saves on top of the question; the close goes on only when nothing failed. "Cancelar", Esc
    // and the close box call it off.
    DialogoGrabarCambios pregunta([this] { return GrabarCalculoActual(*this, false); }, this);
    const bool cancelarCierre = Dialogos::Actual().Ejecutar(pregunta) != QDialog::Accepted;
    if (!cancelarCierre) {
        CerrarPatillas();
    }
    return !cancelarCierre;
}
