#pragma once

#include "analysis/Presentacion.h"

#include <QColor>

// A colour of the presentations (one meaning each, named in the core) for Qt's painters and charts.
inline QColor ColorQt(const quilmer::Color& color) {
    return {color.r, color.g, color.b};
}
