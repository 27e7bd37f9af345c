#pragma once

#include <QColor>

class QWidget;

// Gives a widget a background of its own colour, filled before its children paint.
void PonerFondo(QWidget* widget, const QColor& color);
