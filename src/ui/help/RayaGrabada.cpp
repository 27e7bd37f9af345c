/*
 * Paints one grey pixel row and two white ones, at distances worked out in the constructor.
 */
#include "ui/help/RayaGrabada.h"

#include "ui/widgets/Twips.h"

#include <QPainter>

RayaGrabada::RayaGrabada(int desde, int hasta, int gris, int blanca, QWidget* parent)
    : QWidget(parent), m_blanca(Px(blanca) - Px(gris)) {
    const QRect zona = Px(desde, gris, hasta - desde, blanca - gris);
    // The white line starts at m_blanca and is two pixels high, hence the added 2.
    setGeometry(zona.x(), zona.y(), zona.width(), m_blanca + 2);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RayaGrabada::paintEvent(QPaintEvent*) {
    QPainter pintor(this);
    pintor.fillRect(0, 0, width(), 1, QColor(128, 128, 128));
    pintor.fillRect(0, m_blanca, width(), 2, Qt::white);
}
