#include "ui/widgets/Fuentes.h"

#include <QApplication>

using namespace Qt::StringLiterals;

QFont FuenteHoja(bool negrita, double puntos) {
    QFont fuente = QApplication::font();
    // The layout was measured for a narrow face; a condensed one keeps its captions on their lines.
    fuente.setFamilies({u"DejaVu Sans Condensed"_s, fuente.family()});
    fuente.setPointSizeF(puntos);
    fuente.setBold(negrita);
    return fuente;
}
