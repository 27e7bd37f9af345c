#pragma once

#include <QFont>

// The type of the layout: 8.25-point sans serif (9.75 for sheet titles).
QFont FuenteHoja(bool negrita = false, double puntos = 8.25);
