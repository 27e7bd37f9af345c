#pragma once

#include <QRect>

// The layout is given in twips (1440 to the inch); the screen's logical DPI turns them into pixels.
double PixelesPorTwip();
int Px(double twips);
double ATwips(int pixeles);
// A rectangle in twips as pixels. Both edges are converted, so neighbours never gap or overlap.
QRect Px(int left, int top, int ancho, int alto);
