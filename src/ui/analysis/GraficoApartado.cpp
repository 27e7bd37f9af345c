#include "ui/analysis/GraficoApartado.h"

#include "ui/analysis/ColoresAnalisis.h"
#include "ui/widgets/Formato.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QHorizontalBarSeries>
#include <QHorizontalStackedBarSeries>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QSize kMinimoGrafico(560, 380);
constexpr std::size_t kEntradasAbajo = 4; // legend entries that fit in a row under the chart

QFont Negrita(QFont fuente, int puntos) {
    fuente.setBold(true);
    fuente.setPointSize(puntos);
    return fuente;
}

QPen Trazo(const quilmer::EntradaLeyenda& leyenda) {
    const bool discontinua = leyenda.trazo == quilmer::Trazo::Discontinua;
    return {ColorQt(leyenda.color), discontinua ? 2 : 2.5, discontinua ? Qt::DashLine : Qt::SolidLine};
}

// An axis labelled in the user's own number format (the chart's own labels do not follow it); `desplazado`
// moves every tick by that much (the bars are drawn from their base).
QCategoryAxis* EjeQt(const quilmer::Eje& eje, double desplazado = 0) {
    auto* qt = new QCategoryAxis;
    qt->setTitleText(DeUtf8(eje.titulo));
    qt->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    qt->setRange(eje.desde - desplazado, eje.hasta - desplazado);
    qt->setStartValue(eje.desde - desplazado);
    for (const quilmer::Marca& marca : eje.marcas) {
        qt->append(DeUtf8(marca.texto), marca.valor - desplazado);
    }
    return qt;
}

} // namespace

GraficoApartado::GraficoApartado(const QString& nombre, QWidget* padre)
    : QScrollArea(padre), m_vista(new QChartView(new QChart, this)) {
    QChart* chart = m_vista->chart();
    chart->setBackgroundRoundness(0);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setAnimationOptions(QChart::NoAnimation);
    m_vista->setObjectName(nombre);
    m_vista->setRenderHint(QPainter::Antialiasing);
    m_vista->setMinimumSize(kMinimoGrafico);
    setWidget(m_vista);
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
}

void GraficoApartado::Vaciar() {
    QChart* chart = m_vista->chart();
    chart->removeAllSeries();
    for (QAbstractAxis* eje : chart->axes()) {
        chart->removeAxis(eje);
        delete eje;
    }
    chart->setTitle({});
    chart->legend()->setAlignment(Qt::AlignBottom);
    m_vista->setMinimumSize(kMinimoGrafico);
}

void GraficoApartado::Mostrar(const quilmer::GraficoLineas& grafico) {
    Vaciar();
    QChart* chart = m_vista->chart();
    chart->setTitle(DeUtf8(grafico.titulo));
    chart->setTitleFont(Negrita(chart->titleFont(), 11));
    auto* ejeX = EjeQt(grafico.x);
    auto* ejeY = EjeQt(grafico.y);
    chart->addAxis(ejeX, Qt::AlignBottom);
    chart->addAxis(ejeY, Qt::AlignLeft);
    for (const quilmer::Serie& serie : grafico.series) {
        const QColor color = ColorQt(serie.leyenda.color);
        QXYSeries* qt = nullptr;
        if (serie.leyenda.trazo == quilmer::Trazo::Punto || serie.leyenda.trazo == quilmer::Trazo::Cuadrado) {
            auto* marcas = new QScatterSeries;
            marcas->setColor(color);
            marcas->setBorderColor(color);
            const bool cuadrado = serie.leyenda.trazo == quilmer::Trazo::Cuadrado;
            marcas->setMarkerShape(cuadrado ? QScatterSeries::MarkerShapeRectangle : QScatterSeries::MarkerShapeCircle);
            marcas->setMarkerSize(cuadrado ? 12 : 11);
            qt = marcas;
        } else {
            qt = new QLineSeries;
            qt->setPen(Trazo(serie.leyenda));
        }
        qt->setName(DeUtf8(serie.leyenda.texto));
        for (const quilmer::PuntoGrafico& punto : serie.puntos) {
            qt->append(punto.x, punto.y);
        }
        chart->addSeries(qt);
        qt->attachAxis(ejeX);
        qt->attachAxis(ejeY);
    }
}

void GraficoApartado::Mostrar(const quilmer::GraficoBarras& grafico) {
    Vaciar();
    QChart* chart = m_vista->chart();
    chart->setTitle(DeUtf8(grafico.titulo));
    chart->setTitleFont(Negrita(chart->titleFont(), 11));
    QAbstractBarSeries* serie = nullptr;
    if (grafico.apiladas) {
        serie = new QHorizontalStackedBarSeries;
    } else {
        serie = new QHorizontalBarSeries;
    }
    for (std::size_t s = 0; s < grafico.series.size(); ++s) {
        auto* conjunto = new QBarSet(DeUtf8(grafico.series[s].texto));
        conjunto->setColor(ColorQt(grafico.series[s].color));
        conjunto->setBorderColor(ColorQt(grafico.series[s].color));
        // The chart lists its categories from the bottom up: the first goes last, on top.
        for (auto categoria = grafico.categorias.rbegin(); categoria != grafico.categorias.rend(); ++categoria) {
            conjunto->append(categoria->valores.at(s));
        }
        serie->append(conjunto);
    }
    serie->setBarWidth(grafico.apiladas ? 0.7 : 0.8);
    // A long legend goes in a column beside the bars, where every entry keeps its whole text.
    const std::size_t entradas = grafico.series.size() + grafico.lineas.size();
    if (entradas > kEntradasAbajo) {
        chart->legend()->setAlignment(Qt::AlignRight);
    }
    chart->addSeries(serie);
    auto* ejeCategorias = new QBarCategoryAxis;
    ejeCategorias->setTruncateLabels(false);
    QStringList nombres;
    int anchoNombres = 0;
    const QFontMetrics medida(ejeCategorias->labelsFont());
    for (auto categoria = grafico.categorias.rbegin(); categoria != grafico.categorias.rend(); ++categoria) {
        nombres.append(DeUtf8(categoria->nombre));
        anchoNombres = std::max(anchoNombres, medida.horizontalAdvance(nombres.constLast()));
    }
    ejeCategorias->append(nombres);
    chart->addAxis(ejeCategorias, Qt::AlignLeft);
    serie->attachAxis(ejeCategorias);
    auto* ejeValor = EjeQt(grafico.valor, grafico.base);
    chart->addAxis(ejeValor, Qt::AlignBottom);
    serie->attachAxis(ejeValor);
    // Each line across every row, on an axis of its own that spans the rows as the categories do.
    const double filas = static_cast<double>(grafico.categorias.size());
    for (const quilmer::LineaValor& linea : grafico.lineas) {
        auto* qt = new QLineSeries;
        qt->setName(DeUtf8(linea.leyenda.texto));
        qt->setPen(Trazo(linea.leyenda));
        qt->append(linea.valor - grafico.base, -0.5);
        qt->append(linea.valor - grafico.base, filas - 0.5);
        chart->addSeries(qt);
        auto* ejeFilas = new QValueAxis;
        ejeFilas->setRange(-0.5, filas - 0.5);
        ejeFilas->setVisible(false);
        chart->addAxis(ejeFilas, Qt::AlignRight);
        qt->attachAxis(ejeValor);
        qt->attachAxis(ejeFilas);
    }
    // Room for every name, whole, on a row of its own: the chart grows and the page scrolls rather
    // than the axis dropping names. Bars side by side need a row each.
    const int porFila = grafico.apiladas ? medida.height() * 3 / 2 + 2
                                         : static_cast<int>(grafico.series.size()) * (medida.height() * 4 / 5) + 6;
    int alto = static_cast<int>(nombres.size()) * std::max(porFila, medida.height() * 3 / 2 + 2) + 170;
    // Qt Charts gives the axes at most two fifths of the width: the names need the rest beside them.
    int ancho = std::max(anchoNombres + 380, anchoNombres * 5 / 2 + 40);
    if (entradas > kEntradasAbajo) {
        const QFontMetrics leyenda(chart->legend()->font());
        int anchoLeyenda = 0;
        for (const QLegendMarker* marca : chart->legend()->markers()) {
            anchoLeyenda = std::max(anchoLeyenda, leyenda.horizontalAdvance(marca->label()));
        }
        ancho += anchoLeyenda + 60;
        alto = std::max(alto, static_cast<int>(entradas) * (leyenda.height() + 5) + 110);
    }
    m_vista->setMinimumSize(std::max(kMinimoGrafico.width(), ancho), std::max(kMinimoGrafico.height(), alto));
}
