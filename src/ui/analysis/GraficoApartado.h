#pragma once

#include "analysis/Presentacion.h"

#include <QScrollArea>

class QChartView;

// The chart of a presentation on screen (Qt Charts): lines and marks over two axes, or horizontal bars,
// with every text and figure prepared. A chart with more rows than the room it has grows and scrolls
// rather than dropping or cutting their names. The pages of the analysis and the job price show their
// charts with it, and so does the fleet window.
class GraficoApartado : public QScrollArea {
    Q_OBJECT
public:
    // `nombre`: the chart view's object name, for tests and accessibility tools.
    explicit GraficoApartado(const QString& nombre, QWidget* padre = nullptr);

    void Mostrar(const quilmer::GraficoLineas& grafico);
    void Mostrar(const quilmer::GraficoBarras& grafico);
    void Vaciar();

    QChartView* vista() const { return m_vista; }

private:
    QChartView* m_vista;
};
