/*
 * Builds a pie slice as a closed path from the circle's centre along its arc, and fills it with
 * the legend colour its index picks.
 */
#include "ui/widgets/Porciones.h"

#include <QPainterPath>

#include <numbers>

QColor ColorLeyenda(const quilmer::FilaLeyenda& fila) {
    return {fila.rojo, fila.verde, fila.azul};
}

void PintarPorcion(QPainter& pintor, const QRectF& circulo, const quilmer::Porcion& porcion) {
    const double grados = 180 / std::numbers::pi;
    QPainterPath sector(circulo.center());
    // arcTo wants degrees and a sweep, not an end angle: a slice from pi/2 to pi gives 90 and 90.
    sector.arcTo(circulo, porcion.inicio * grados, (porcion.fin - porcion.inicio) * grados);
    sector.closeSubpath();
    pintor.fillPath(sector, ColorLeyenda(quilmer::kLeyenda.at(static_cast<std::size_t>(porcion.color))));
}
