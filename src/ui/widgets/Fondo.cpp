/*
 * Recolours a widget through a copy of its palette.
 */
#include "ui/widgets/Fondo.h"

#include <QWidget>

void PonerFondo(QWidget* widget, const QColor& color) {
    QPalette paleta = widget->palette();
    paleta.setColor(QPalette::Window, color);
    widget->setPalette(paleta);
    // Without this a plain child widget would not paint its Window colour.
    widget->setAutoFillBackground(true);
}
