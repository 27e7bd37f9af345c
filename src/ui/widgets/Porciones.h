#pragma once

#include "results/FilasResultados.h"
#include "results/Tarta.h"

#include <QColor>
#include <QPainter>

// The pie charts drawn the same way on the results sheet and on paper.

// The colour of a legend entry, as the core's legend table gives it.
QColor ColorLeyenda(const quilmer::FilaLeyenda& fila);

// Fills one slice of the circle inscribed in `circulo` with its legend colour.
void PintarPorcion(QPainter& pintor, const QRectF& circulo, const quilmer::Porcion& porcion);
