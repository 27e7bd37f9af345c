#pragma once

#include <QFont>

// The type of the layout (8.25-point sans serif; 9.75 for sheet titles) in the application's face.
QFont FuenteHoja(bool negrita = false, double puntos = 8.25);
