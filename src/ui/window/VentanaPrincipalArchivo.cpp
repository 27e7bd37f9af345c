#include "ui/window/VentanaPrincipal.h"

#include "ui/dialogs/DialogoArchivo.h"
#include "ui/dialogs/DialogoComentarios.h"
#include "ui/dialogs/DialogoError.h"
#include "ui/dialogs/DialogoGrabarCambios.h"
#include "ui/dialogs/Dialogos.h"
#include "ui/sheets/HojaResultados.h"
#include "ui/window/PilaHojas.h"

// Opening a saved calculation, saving, and closing the calculation or the program.

using namespace Qt::StringLiterals;

// The save command: writes the calculation to its file, or asks for a name when it has none (or when
// `pedirNombre`). False only when writing failed; a file chooser the user cancelled is no failure.
bool VentanaPrincipal::GrabarCalculoActual(bool pedirNombre) {
    if (pedirNombre || archivoActual().isEmpty()) {
        // The chooser reports the failures and stays open until the calculation is saved.
        DialogoArchivo dialogo(DialogoArchivo::Modo::Grabar, *this,
                               [this](const QString& ruta) { return m_documento.GrabarComo(ruta).mensaje; });
        if (Dialogos::Actual().Ejecutar(dialogo) == QDialog::Accepted) {
            InformarGrabado();
        }
        return true;
    }
    if (const Documento::Fallo fallo = m_documento.Grabar()) {
        // The file on disk is as it was and the calculation stays open, unchanged, to be saved elsewhere.
        MostrarError(this, fallo.mensaje);
        return false;
    }
    InformarGrabado();
    return true;
}

void VentanaPrincipal::InformarGrabado() {
    // The captions carry the personal date the save has stamped; the document has costed the saved
    // calculation again.
    m_pila->ActualizarTitulos();
    m_pila->resultados()->Mostrar();
    MostrarComentario(this, u"Grabar"_s, u"El archivo se ha grabado."_s);
}

void VentanaPrincipal::Abrir() {
    DialogoArchivo dialogo(DialogoArchivo::Modo::Abrir, *this,
                           [this](const QString& ruta) { return m_documento.Abrir(ruta).mensaje; });
    if (Dialogos::Actual().Ejecutar(dialogo) == QDialog::Accepted) {
        MostrarCalculo();
    }
}
// The box being edited is committed before these run: by the menu item, or by the focus that a click
// on a tab-bar button takes.

void VentanaPrincipal::Grabar() {
    GrabarCalculoActual(false);
}

void VentanaPrincipal::GrabarComo() {
    GrabarCalculoActual(true);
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
    DialogoGrabarCambios pregunta([this] { return GrabarCalculoActual(false); }, this);
    const bool cancelarCierre = Dialogos::Actual().Ejecutar(pregunta) != QDialog::Accepted;
    if (!cancelarCierre) {
        CerrarPatillas();
    }
    return !cancelarCierre;
}
