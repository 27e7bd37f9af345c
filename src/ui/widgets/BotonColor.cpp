/*
 * Paints a push button by hand: a Windows-style bevel filled with the button's own colour, then
 * the caption and, with the focus, a dotted rectangle. The colour starts as the palette's and
 * changing it asks for a repaint.
 */
#include "ui/widgets/BotonColor.h"

#include "ui/widgets/Fuentes.h"

#include <QPainter>
#include <qdrawutil.h>

BotonColor::BotonColor(const QString& texto, QWidget* parent)
    : QAbstractButton(parent), m_color(palette().color(QPalette::Button)) {
    setText(texto);
    setFont(FuenteHoja(true));
    setFocusPolicy(Qt::StrongFocus);
}

void BotonColor::setColor(const QColor& color) {
    m_color = color;
    update();
}

void BotonColor::paintEvent(QPaintEvent*) {
    QPainter pintor(this);
    const QBrush relleno(m_color);
    qDrawWinButton(&pintor, rect(), palette(), isDown(), &relleno);
    const int hundido = isDown() ? 1 : 0;
    // Pressed, all four edges move by one pixel (left 3 to 4, right -3 to -2), so the caption
    // shifts without being wrapped anew.
    const QRect zona = rect().adjusted(3 + hundido, 2 + hundido, -3 + hundido, -2 + hundido);
    pintor.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    pintor.drawText(zona, Qt::AlignCenter | Qt::TextWordWrap, text());
    if (hasFocus()) {
        pintor.setPen(QPen(palette().color(QPalette::ButtonText), 1, Qt::DotLine));
        // A one-pixel outline reaches one pixel past the rectangle's size, so -4 leaves the same
        // margin of 3 as on the left.
        pintor.drawRect(rect().adjusted(3, 3, -4, -4));
    }
}
