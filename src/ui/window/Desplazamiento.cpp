/*
 * Works out scroll bar values from numbers alone, keeping no state: the bar's limit, the page a
 * field falls on, and the move that brings a field into view.
 */
#include "ui/window/Desplazamiento.h"

#include <cmath>

int MaximoScroll(int altoHoja, double altoVisible) {
    const double exceso = altoHoja + 360 - altoVisible;
    // nearbyint rounds in the default mode: to nearest, halves to even.
    return exceso > 0 ? static_cast<int>(std::nearbyint(exceso)) : 0;
}

int ValorSituarScroll(int y, int maximo) {
    // At y 4400 the quotient is exactly 1, giving 5000; at 4399 it is rounded down, giving 0.
    const int pagina = kCambioGrande * static_cast<int>(std::floor((600.0 + y) / kCambioGrande));
    return pagina > maximo ? maximo : pagina;
}

// With the bar at 0 and a maximum of 8000, y 2000 gives 2600, within the page, so the bar stays; y
// 6000 gives 6600, so it moves to 1600.
int ValorMoverScroll(int y, int valor, int maximo) {
    int p = 600 + y;
    if (p > valor) {
        if (p > valor + kCambioGrande) {
            p -= kCambioGrande;
            if (p > maximo) {
                p = maximo;
            }
        } else {
            p = valor;
        }
    } else {
        p -= 360;
        // Moving back from 8000, y 6000 gives 6240, but y 4000 gives 4240, less than a page, and
        // goes right to the top.
        if (p < kCambioGrande) {
            p = 0;
        }
    }
    return p;
}
