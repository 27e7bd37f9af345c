/*
 * Converts between twips and pixels by the primary screen's vertical DPI, for both axes. Without a
 * screen 96 is assumed, which makes 15 twips a pixel.
 */
#include "ui/widgets/Twips.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

double PixelesPorTwip() {
    const QScreen* pantalla = QGuiApplication::primaryScreen();
    const double dpi = pantalla != nullptr ? pantalla->logicalDotsPerInchY() : 96.0;
    return dpi / 1440.0;
}

int Px(double twips) {
    return static_cast<int>(std::lround(twips * PixelesPorTwip()));
}

double ATwips(int pixeles) {
    return pixeles / PixelesPorTwip();
}

QRect Px(int left, int top, int ancho, int alto) {
    const int x = Px(left);
    const int y = Px(top);
    // At 96 DPI, left 20 and width 20 give edges 1 and 3, so a width of 2, where the width alone
    // would round to 1.
    return {x, y, Px(left + ancho) - x, Px(top + alto) - y};
}
