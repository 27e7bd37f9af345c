#include "ui/window/VentanaPrincipal.h"

#include "ui/dialogs/DialogoArchivo.h"
#include "ui/dialogs/DialogoComentarios.h"
#include "ui/dialogs/DialogoError.h"
#include "ui/dialogs/DialogoGrabarCambios.h"
#include "ui/dialogs/DialogoPregunta.h"
#include "ui/dialogs/Dialogos.h"
#include "ui/sheets/CajaCampo.h"
#include "ui/sheets/HojaResultados.h"
#include "ui/widgets/Bloqueo.h"
#include "ui/widgets/Formato.h"
#include "ui/widgets/Ubicaciones.h"
#include "ui/window/PilaHojas.h"

#include "analysis/Apertura.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>

// Opening a saved calculation, saving, and closing the calculation or the program; a file another
// program has open, a file changed on disk, and the calculations a program left unsaved.

using namespace Qt::StringLiterals;

namespace {

QString Nombre(const QString& archivo) {
    return QFileInfo(archivo).fileName();
}

} // namespace

// The save command: writes the calculation to its file, or asks for a name when it has none (or when
// `pedirNombre`). False only when writing failed; a file chooser the user cancelled is no failure.
bool VentanaPrincipal::GrabarCalculoActual(bool pedirNombre) {
    // The copy first holds exactly what is about to be written: a program ended between the save and the
    // copy's removal then leaves a copy that the file already holds, not one a few edits behind it.
    m_recuperacion.Actualizar();
    if (pedirNombre || archivoActual().isEmpty() || m_documento.soloLectura()) {
        // The chooser reports the failures and stays open until the calculation is saved.
        DialogoArchivo dialogo(DialogoArchivo::Modo::Grabar, *this,
                               [this](const QString& ruta) { return m_documento.GrabarComo(ruta).mensaje; });
        if (Dialogos::Actual().Ejecutar(dialogo) == QDialog::Accepted) {
            InformarGrabado();
        }
        return true;
    }
    // Someone else wrote the file since it was opened here: their work is not replaced without a word.
    if (m_documento.CambiadoEnDisco()) {
        const int respuesta =
            Preguntar(this, u"Grabar"_s,
                      u"«%1» ha cambiado en el disco desde que usted lo abrió: otro programa o usuario lo ha grabado."
                      u"\r\nSi lo sobrescribe, esos cambios se perderán."_s.arg(Nombre(archivoActual())),
                      {{u"cmbSobrescribir"_s, u"Sobrescribir"_s},
                       {u"cmbGuardarComo"_s, u"Guardar como..."_s},
                       {u"cmbCancelar"_s, u"Cancelar"_s}});
        if (respuesta == 2) {
            return GrabarCalculoActual(true);
        }
        if (respuesta != 1) {
            return false; // nothing saved: a closing that asked to save does not go on
        }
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
    // Saved: nothing left to recover, and the file saved to is the one in use and watched.
    m_recuperacion.Actualizar();
    PonerEstadoMenus(m_estado);
    SeguirArchivo();
    MostrarComentario(this, u"Grabar"_s, u"El archivo se ha grabado."_s);
}

void VentanaPrincipal::Abrir() {
    DialogoArchivo dialogo(DialogoArchivo::Modo::Abrir, *this, [this](const QString& ruta) {
        return AbrirPreguntando([&](Documento::Acceso acceso) { return m_documento.Abrir(ruta, acceso); }, ruta)
            .mensaje;
    });
    // Opening a file another program has open may be called off: the chooser closes with nothing open.
    if (Dialogos::Actual().Ejecutar(dialogo) == QDialog::Accepted && m_documento.abierto()) {
        MostrarCalculo();
    }
}

Documento::Fallo VentanaPrincipal::AbrirPreguntando(const std::function<Documento::Fallo(Documento::Acceso)>& abrir,
                                                    const QString& archivo) {
    Documento::Fallo fallo = abrir(Documento::Acceso::Escritura);
    if (fallo.enUsoPor.isEmpty()) {
        return fallo;
    }
    const int respuesta = Preguntar(this, u"Archivo en uso"_s,
                                    u"«%1» ya está %2.\r\n¿Quiere abrirlo solo para leerlo? Podrá "
                                    u"consultarlo, imprimirlo y guardarlo con otro nombre, pero no grabar en él."_s.arg(
                                        Nombre(archivo), AbiertoEnOtroPrograma(fallo.enUsoPor)),
                                    {{u"cmbSoloLectura"_s, u"Solo lectura"_s}, {u"cmbCancelar"_s, u"Cancelar"_s}});
    if (respuesta != 1) {
        return fallo;
    }
    return abrir(Documento::Acceso::Lectura);
}

void VentanaPrincipal::SeguirArchivo() {
    const QString& archivo = archivoActual();
    setWindowTitle(m_documento.soloLectura() ? u"Quilmer - %1 (solo lectura)"_s.arg(Nombre(archivo)) : u"Quilmer"_s);
    m_pila->PermitirGrabar(!m_documento.soloLectura());
    if (!m_vigilante.files().isEmpty() || !m_vigilante.directories().isEmpty()) {
        m_vigilante.removePaths(m_vigilante.files() + m_vigilante.directories());
    }
    // The folder as well: a file replaced by another program's save, or deleted and written again, is
    // a new file that the watch on the old one does not see.
    if (!archivo.isEmpty()) {
        m_vigilante.addPath(QFileInfo(archivo).absolutePath());
        if (QFileInfo::exists(archivo)) {
            m_vigilante.addPath(archivo);
        }
    }
}

void VentanaPrincipal::ComprobarArchivo() {
    const QString archivo = archivoActual();
    if (archivo.isEmpty()) {
        return;
    }
    if (!m_vigilante.files().contains(archivo) && QFileInfo::exists(archivo)) {
        m_vigilante.addPath(archivo);
    }
    // Unsaved changes (or a box being typed in) are the user's: they stay, and saving will say that
    // the file has changed.
    const QPointer<CajaCampo> caja = qobject_cast<CajaCampo*>(QApplication::focusWidget());
    if (!QFileInfo::exists(archivo) || !m_documento.CambiadoEnDisco() || m_documento.modificado() ||
        (caja != nullptr && caja->pendiente())) {
        return;
    }
    // The box in use is left and entered again, so that it shows the figure read, not the one it had.
    if (caja != nullptr) {
        caja->clearFocus();
    }
    if (!m_documento.Recargar()) {
        m_pila->MostrarCalculo();
        emit CalculoCambiado();
    }
    // Not readable as it stands (written by hand, or half-way by a program that writes in place): the
    // calculation stays as it was, and the next change is looked at again.
    if (caja != nullptr) {
        caja->setFocus(Qt::OtherFocusReason);
    }
}

bool VentanaPrincipal::OfrecerRecuperacion() {
    std::vector<Recuperacion::Sobrante> sobrantes = m_recuperacion.Sobrantes();
    for (Recuperacion::Sobrante& sobrante : sobrantes) {
        const quilmer::CopiaRecuperacion& copia = sobrante.copia;
        const QString archivo = DeUtf8(copia.archivo);
        if (quilmer::CopiaYaGrabada(copia, RutaNativa(archivo))) {
            Recuperacion::Descartar(sobrante);
            continue;
        }
        const quilmer::Valor& vehiculo = copia.calculo.ValoresS.T(1);
        const QString que =
            archivo.isEmpty()
                ? u"un cálculo nuevo que no se había grabado (%1)"_s.arg(
                      vehiculo.EsTexto() && !vehiculo.Txt().empty() ? DeUtf8(vehiculo.Txt()) : u"sin descripción"_s)
                : u"«%1», en %2"_s.arg(Nombre(archivo), QFileInfo(archivo).absolutePath());
        const int respuesta =
            Preguntar(this, u"Recuperar cálculo"_s,
                      u"Quilmer se cerró sin que se guardaran los cambios de %1.\r\nÚltimo cambio: %2.\r\n\r\n"
                      u"«Recuperar» abre el cálculo con esos cambios, todavía sin grabar; «Descartar» los borra."_s.arg(
                          que, TextoFecha(quilmer::FechaLocal(copia.ultimaEdicion))),
                      {{u"cmbRecuperar"_s, u"Recuperar"_s}, {u"cmbDescartar"_s, u"Descartar"_s}});
        if (respuesta == 2) {
            Recuperacion::Descartar(sobrante);
            continue;
        }
        if (respuesta != 1) {
            continue; // neither: offered again at the next start
        }
        PonerEstadoMenus(EstadoMenus::SinCalculo);
        if (const Documento::Fallo fallo = AbrirPreguntando(
                [&](Documento::Acceso acceso) { return m_documento.Recuperar(copia, acceso); }, archivo)) {
            if (!fallo.mensaje.isEmpty()) {
                MostrarError(this, fallo.mensaje);
            }
            continue;
        }
        MostrarCalculo();
        if (m_documento.abierto()) {
            m_recuperacion.Adoptar(sobrante);
            return true;
        }
    }
    return false;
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
