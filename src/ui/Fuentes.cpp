/*
 * Copies the application's font, changing only its size and weight.
 */
#include "Fuentes.h"

#include <QApplication>

QFont FuenteHoja(bool negrita, double puntos) {
    QFont fuente = QApplication::font();
    fuente.setPointSizeF(puntos);
    fuente.setBold(negrita);
    return fuente;
}
