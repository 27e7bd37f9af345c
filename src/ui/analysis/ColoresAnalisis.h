#pragma once

#include <QColor>

// The colours of the analysis, the same in its window and in the report: the two sets, the freight rate, and
// what costs more (above the reference) or saves (below it).
inline const QColor kColorPersonal(30, 80, 200);
inline const QColor kColorReferencia(120, 120, 120);
inline const QColor kColorTarifa(220, 130, 0);
inline const QColor kColorMas(200, 40, 40);
inline const QColor kColorMenos(40, 150, 60);
