/*
 * Draws a framed panel that acts as a small window inside its parent, with a caption row in the
 * highlight colour above the client area that derived windows fill through cuerpo(). Sizes and
 * positions come in twips and pass through Px before they reach Qt. The close box and code that
 * calls close() both end in closeEvent, which announces it with Cerrada.
 */
#include "ui/dialogs/VentanaHija.h"

#include "ui/widgets/Fuentes.h"
#include "ui/widgets/Twips.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

VentanaHija::VentanaHija(const QString& titulo, int anchoTwips, int altoTwips, QWidget* parent) : QFrame(parent) {
    setWindowTitle(titulo);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
    setAutoFillBackground(true);

    auto* barra = new QWidget(this);
    barra->setObjectName(u"barraTitulo"_s);
    barra->setAutoFillBackground(true);
    QPalette paletaBarra = barra->palette();
    // Without a colour group, setColor writes every group, so the bar keeps its active look when
    // the main window loses the focus.
    paletaBarra.setColor(QPalette::Window, paletaBarra.color(QPalette::Active, QPalette::Highlight));
    paletaBarra.setColor(QPalette::WindowText, paletaBarra.color(QPalette::Active, QPalette::HighlightedText));
    barra->setPalette(paletaBarra);
    auto* textoTitulo = new QLabel(titulo, barra);
    textoTitulo->setFont(FuenteHoja(true));
    auto* cerrar = new QToolButton(barra);
    cerrar->setObjectName(u"cerrar"_s);
    cerrar->setToolTip(u"Cerrar"_s);
    cerrar->setAccessibleName(u"Cerrar"_s);
    cerrar->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    cerrar->setFocusPolicy(Qt::NoFocus);
    connect(cerrar, &QToolButton::clicked, this, &QWidget::close);
    auto* filaBarra = new QHBoxLayout(barra);
    filaBarra->setContentsMargins(4, 1, 1, 1);
    filaBarra->addWidget(textoTitulo, 1);
    filaBarra->addWidget(cerrar);

    m_cuerpo = new QWidget(this);
    m_cuerpo->setFixedSize(Px(anchoTwips), Px(altoTwips));
    auto* columna = new QVBoxLayout(this);
    columna->setContentsMargins(frameWidth(), frameWidth(), frameWidth(), frameWidth());
    columna->setSpacing(0);
    columna->addWidget(barra);
    columna->addWidget(m_cuerpo);
    // The frame takes its size from the fixed client area plus caption and borders; nothing else
    // sizes it.
    columna->setSizeConstraint(QLayout::SetFixedSize);
}

void VentanaHija::Situar(int leftTwips, int topTwips) {
    move(Px(leftTwips), Px(topTwips));
}

void VentanaHija::closeEvent(QCloseEvent* evento) {
    evento->accept();
    // Qt hides the window after this handler returns, so slots run before that.
    emit Cerrada();
}
