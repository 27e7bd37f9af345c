/*
 * Builds the start screen: a frame that holds the texts and pictures, and a single-shot timer that
 * closes it. The constructor only prepares the timer; showEvent starts it. Timeout and mouse press
 * both end in accept(), so whoever runs the dialog gets the same result code from either.
 */
#include "ui/help/Splash.h"

#include "ui/help/EtiquetasInformacion.h"
#include "ui/help/RayaGrabada.h"
#include "ui/widgets/Fondo.h"
#include "ui/widgets/Fuentes.h"
#include "ui/widgets/Marco.h"
#include "ui/widgets/Twips.h"

#include <QMouseEvent>
#include <QShowEvent>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// The system's active-border colour of the classic desktop palette.
const QColor kFondo(212, 208, 200);

} // namespace

Splash::Splash(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::MSWindowsFixedSizeDialogHint) {
    using namespace InformacionAplicacion;
    setObjectName(u"frmSplash"_s);
    setWindowTitle(Titulo());
    setFixedSize(Px(5910), Px(4335));
    PonerFondo(this, kFondo);

    // The frame lets every click through, so that a click anywhere reaches the splash itself.
    auto* marco = new Marco(QString(), font(), this);
    marco->setObjectName(u"Frame1"_s);
    marco->setColor(kFondo);
    marco->setGeometry(Px(240, 120, 5445, 3975));
    // The attribute covers the frame's children as well, so the labels and pictures need no
    // setting of their own.
    marco->setAttribute(Qt::WA_TransparentForMouseEvents);

    // Positions from here on are relative to the frame, whose corner is at (240, 120): the logo at
    // (480, 360) lies at (720, 480) of the splash.
    Dibujo(u"picLogo"_s, Imagen::Logo, 480, 360, 1020, 1020, marco);
    EtiquetaAjustada(u"lblProductName"_s, Titulo(), FuenteTituloPrograma(), 1800, 360, marco);
    EtiquetaAjustada(u"lblVersion"_s, TextoVersion(), FuenteHoja(true, 9.75), 1800, 960, marco);
    EtiquetaFija(u"lblDescripcion"_s, Descripcion(), FuenteHoja(), 480, 1680, 3945, 600, marco);
    new RayaGrabada(780, 4680, 2445, 2460, marco);
    Dibujo(u"picEscudo"_s, Imagen::Escudo, 480, 2760, 750, 795, marco);
    const QFont pequena = FuenteHoja(true, 6.75);
    EtiquetaAjustada(u"lblEmpresa1"_s, Titulo(), pequena, 1380, 2940, marco);
    EtiquetaAjustada(u"lblEmpresa2"_s, u"Costes de transporte"_s, pequena, 1380, 3240, marco);

    m_temporizador = new QTimer(this);
    m_temporizador->setObjectName(u"Timer1"_s);
    m_temporizador->setSingleShot(true);
    // In milliseconds.
    m_temporizador->setInterval(10000);
    connect(m_temporizador, &QTimer::timeout, this, &QDialog::accept);
}

void Splash::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    // The ten seconds count from when the splash can be seen, not from when it was built.
    if (!evento->spontaneous() && !m_temporizador->isActive()) {
        // A show that comes from the window system, such as a restore after minimising, does not
        // start the count, and a count already running is not begun again.
        m_temporizador->start();
    }
}

void Splash::mousePressEvent(QMouseEvent* evento) {
    // Marks the press as handled, so it is not passed on to the parent.
    evento->accept();
    accept();
}
