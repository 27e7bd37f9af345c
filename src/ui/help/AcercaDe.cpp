/*
 * Lays out the About box from the texts and pictures of InformacionAplicacion, placing each piece
 * by its twips, and listens to the keys of its one button. The button is given the focus at the
 * end of the constructor, so key presses reach eventFilter first. One key combination opens the
 * credit there; everything else goes on to QDialog and the button.
 */
#include "ui/help/AcercaDe.h"

#include "ui/dialogs/DialogoComentarios.h"
#include "ui/dialogs/Dialogos.h"
#include "ui/help/EtiquetasInformacion.h"
#include "ui/help/RayaGrabada.h"
#include "ui/widgets/Fondo.h"
#include "ui/widgets/Fuentes.h"
#include "ui/widgets/Twips.h"

#include <QKeyEvent>
#include <QPushButton>

using namespace Qt::StringLiterals;

AcercaDe::AcercaDe(QWidget* parent) : QDialog(parent, kDialogoFijo) {
    using namespace InformacionAplicacion;
    setObjectName(u"frmAbout"_s);
    setWindowTitle(u"Acerca de "_s + Titulo());
    setWindowIcon(Icono());
    setFixedSize(Px(5730), Px(3135));
    PonerFondo(this, QColor(192, 192, 192));

    Dibujo(u"picIcono"_s, Imagen::Icono, 240, 360, 1020, 1020, this);
    EtiquetaAjustada(u"lblTitulo"_s, Titulo(), FuenteTituloPrograma(), 1530, 240, this);
    EtiquetaAjustada(u"lblVersion"_s, TextoVersion(), FuenteHoja(true, 9.75), 1530, 780, this);
    EtiquetaFija(u"lblDescripcion"_s, Descripcion(), FuenteHoja(), 1530, 1125, 3885, 690, this);
    new RayaGrabada(225, 5450, 1830, 1845, this);
    EtiquetaFija(u"lblAdvertencia"_s, Advertencia(), FuenteHoja(), 360, 2160, 2775, 735, this);

    // Both the default and the cancel button: Enter and Esc close the box.
    m_aceptar = new QPushButton(u"Aceptar"_s, this);
    m_aceptar->setObjectName(u"cmbAceptar"_s);
    m_aceptar->setFont(FuenteHoja(true));
    m_aceptar->setDefault(true);
    m_aceptar->setGeometry(Px(4320, 2520, 1260, 465));
    // The filter sits on the button, not on the dialog, because key events go to the widget with
    // the focus.
    m_aceptar->installEventFilter(this);
    connect(m_aceptar, &QPushButton::clicked, this, &QDialog::accept);
    m_aceptar->setFocus();
}

QString AcercaDe::TextoAutor() {
    // Four CR LF pairs make five lines: an empty one, the author, two empty ones, and the
    // dedication indented by 22 spaces.
    return u"\r\nAUTOR: Equipo de Quilmer\r\n\r\n\r\n"_s + QString(22, u' ') + u"A los transportistas"_s;
}

bool AcercaDe::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == m_aceptar && evento->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        // Exactly Ctrl and Shift: with Alt as well, or alone, F9 does nothing special.
        const Qt::KeyboardModifiers teclas = tecla->modifiers() & ~Qt::KeypadModifier;
        // The comparison is for equality, so the keypad bit, which is not a held key, had to be
        // masked out first.
        if (tecla->key() == Qt::Key_F9 && teclas == (Qt::ControlModifier | Qt::ShiftModifier)) {
            MostrarComentario(this, u"Autor"_s, TextoAutor());
            // Returning true ends the key press here, before the button sees it.
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}
