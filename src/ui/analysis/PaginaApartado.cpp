#include "ui/analysis/PaginaApartado.h"

#include "ui/analysis/ColoresAnalisis.h"
#include "ui/widgets/Formato.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QHeaderView>
#include <QHorizontalStackedBarSeries>
#include <QLabel>
#include <QLineSeries>
#include <QPainter>
#include <QScatterSeries>
#include <QScrollArea>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

constexpr int kRolColor = Qt::UserRole + 1;
const QSize kMinimoGrafico(560, 380);

// The bar of a row: from the middle of the cell, `parte` of its half width (Qt::UserRole, -1 to 1), in
// its colour (kRolColor).
class BarraCelda : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* pintor, const QStyleOptionViewItem& opcion, const QModelIndex& indice) const override {
        QStyledItemDelegate::paint(pintor, opcion, indice);
        const double parte = indice.data(Qt::UserRole).toDouble();
        const QRectF celda = QRectF(opcion.rect).adjusted(4, 4, -4, -4);
        const double medio = celda.center().x();
        const double largo = parte * celda.width() / 2;
        pintor->save();
        pintor->setPen(QPen(opcion.palette.color(QPalette::Mid), 1));
        pintor->drawLine(QPointF(medio, celda.top() - 2), QPointF(medio, celda.bottom() + 2));
        pintor->fillRect(QRectF(std::min(medio, medio + largo), celda.top(), std::fabs(largo), celda.height()),
                         indice.data(kRolColor).value<QColor>());
        pintor->restore();
    }
};

QFont Negrita(QFont fuente, int puntos = 0) {
    fuente.setBold(true);
    if (puntos > 0) {
        fuente.setPointSize(puntos);
    }
    return fuente;
}

void Vaciar(QChart* chart) {
    chart->removeAllSeries();
    for (QAbstractAxis* eje : chart->axes()) {
        chart->removeAxis(eje);
        delete eje;
    }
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

void EstiloFrase(QLabel& etiqueta, const quilmer::Frase& frase) {
    etiqueta.setText(DeUtf8(frase.texto));
    QFont fuente = etiqueta.font();
    fuente.setBold(frase.tono != quilmer::Tono::Normal);
    etiqueta.setFont(fuente);
    QPalette paleta = etiqueta.parentWidget() != nullptr ? etiqueta.parentWidget()->palette() : etiqueta.palette();
    if (frase.color) {
        paleta.setColor(QPalette::WindowText, ColorQt(*frase.color));
    } else if (frase.tono == quilmer::Tono::Aviso) {
        paleta.setColor(QPalette::WindowText, ColorQt(quilmer::kColorMas));
    }
    etiqueta.setPalette(paleta);
}

PaginaApartado::PaginaApartado(const QString& nombre, const QString& nombreTabla, const QString& nombreGrafico,
                               QWidget* padre)
    : QWidget(padre), m_titulo(new QLabel(this)), m_columna(new QVBoxLayout(this)), m_frases(new QVBoxLayout),
      m_notas(new QVBoxLayout), m_tabla(new QTableWidget(this)), m_desplazamiento(new QScrollArea(this)),
      m_grafico(new QChartView(new QChart, this)) {
    setObjectName(nombre);
    m_titulo->setFont(Negrita(m_titulo->font(), 12));
    m_titulo->setWordWrap(true);

    m_tabla->setObjectName(nombreTabla);
    m_tabla->verticalHeader()->hide();
    m_tabla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tabla->setSelectionMode(QAbstractItemView::NoSelection);
    m_tabla->setFocusPolicy(Qt::NoFocus);
    m_tabla->setStyleSheet(u"QTableView::item { padding: 0px 8px; }"_s);
    m_tabla->hide();

    QChart* chart = m_grafico->chart();
    chart->setBackgroundRoundness(0);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setAnimationOptions(QChart::NoAnimation);
    m_grafico->setObjectName(nombreGrafico);
    m_grafico->setRenderHint(QPainter::Antialiasing);
    m_grafico->setMinimumSize(kMinimoGrafico);
    // A chart with more rows than the window holds scrolls instead of dropping their names.
    m_desplazamiento->setWidget(m_grafico);
    m_desplazamiento->setWidgetResizable(true);
    m_desplazamiento->setFrameShape(QFrame::NoFrame);
    m_desplazamiento->hide();

    m_columna->addWidget(m_titulo);
    m_columna->addLayout(m_frases);
    m_columna->addWidget(m_tabla, 1);
    m_columna->addWidget(m_desplazamiento, 1);
    m_columna->addLayout(m_notas);
    // Without a table or a chart (a refused analysis) the sentences stay under the title, not spread
    // over the page; a visible table or chart takes the space first.
    m_columna->addStretch();
}

void PaginaApartado::AnadirControles(QLayout* fila) {
    m_columna->insertLayout(m_columna->indexOf(m_titulo) + 1, fila);
}

void PaginaApartado::Ubicar(std::string_view nombre, QLabel* etiqueta) {
    etiqueta->setObjectName(DeUtf8(nombre));
    etiqueta->setWordWrap(true);
    m_ubicadas.insert(DeUtf8(nombre), etiqueta);
}

QLabel* PaginaApartado::NuevaFrase(const quilmer::Frase& frase) {
    auto* etiqueta = new QLabel(this);
    etiqueta->setWordWrap(true);
    etiqueta->setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (!frase.nombre.empty()) {
        etiqueta->setObjectName(DeUtf8(frase.nombre));
    }
    EstiloFrase(*etiqueta, frase);
    return etiqueta;
}

void PaginaApartado::MostrarFrases(const std::vector<quilmer::Frase>& frases, QVBoxLayout* columna,
                                   QList<QLabel*>& etiquetas) {
    qDeleteAll(etiquetas);
    etiquetas.clear();
    for (const quilmer::Frase& frase : frases) {
        if (QLabel* ubicada = m_ubicadas.value(DeUtf8(frase.nombre))) {
            EstiloFrase(*ubicada, frase);
            continue;
        }
        etiquetas.append(NuevaFrase(frase));
        columna->addWidget(etiquetas.constLast());
    }
}

void PaginaApartado::Mostrar(const quilmer::Apartado& apartado, const QString& titulo) {
    m_titulo->setText(titulo);
    for (QLabel* ubicada : std::as_const(m_ubicadas)) {
        ubicada->clear();
    }
    MostrarFrases(apartado.frases, m_frases, m_etiquetasFrases);
    MostrarFrases(apartado.notas, m_notas, m_etiquetasNotas);
    m_tabla->setVisible(apartado.tabla.has_value());
    if (apartado.tabla) {
        MostrarTabla(*apartado.tabla);
    }
    Vaciar(m_grafico->chart());
    m_grafico->chart()->setTitle({});
    m_desplazamiento->setVisible(apartado.lineas || apartado.barras);
    m_grafico->setMinimumSize(kMinimoGrafico);
    if (apartado.lineas) {
        MostrarLineas(*apartado.lineas);
    } else if (apartado.barras) {
        MostrarBarras(*apartado.barras);
    }
}

void PaginaApartado::MostrarTabla(const quilmer::Tabla& tabla) {
    const bool conBarra = !tabla.tituloBarra.empty();
    const auto columnas = static_cast<int>(tabla.columnas.size());
    m_tabla->clear();
    m_tabla->setRowCount(0);
    m_tabla->setColumnCount(columnas + (conBarra ? 1 : 0));
    QStringList titulos;
    for (const quilmer::ColumnaTabla& columna : tabla.columnas) {
        titulos.append(DeUtf8(columna.titulo));
    }
    if (conBarra) {
        titulos.append(DeUtf8(tabla.tituloBarra));
        m_tabla->setItemDelegateForColumn(columnas, new BarraCelda(m_tabla));
    }
    m_tabla->setHorizontalHeaderLabels(titulos);
    m_tabla->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    if (conBarra) {
        m_tabla->horizontalHeader()->setSectionResizeMode(columnas, QHeaderView::Stretch);
    }
    for (const quilmer::FilaTabla& fila : tabla.filas) {
        const int n = m_tabla->rowCount();
        m_tabla->insertRow(n);
        for (int c = 0; c < columnas; ++c) {
            auto* item = new QTableWidgetItem(DeUtf8(fila.celdas.at(static_cast<std::size_t>(c))));
            item->setTextAlignment(tabla.columnas.at(static_cast<std::size_t>(c)).alineacion ==
                                           quilmer::Alineacion::Izquierda
                                       ? Qt::AlignLeft | Qt::AlignVCenter
                                       : Qt::AlignRight | Qt::AlignVCenter);
            if (fila.negrita) {
                item->setFont(Negrita(m_tabla->font()));
            }
            m_tabla->setItem(n, c, item);
        }
        if (conBarra) {
            auto* barra = new QTableWidgetItem;
            barra->setData(Qt::UserRole, fila.barra ? fila.barra->parte : 0.0);
            barra->setData(kRolColor, fila.barra ? ColorQt(fila.barra->color) : QColor());
            m_tabla->setItem(n, columnas, barra);
        }
    }
}

void PaginaApartado::MostrarLineas(const quilmer::GraficoLineas& grafico) {
    QChart* chart = m_grafico->chart();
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
            const bool discontinua = serie.leyenda.trazo == quilmer::Trazo::Discontinua;
            qt->setPen(QPen(color, discontinua ? 2 : 2.5, discontinua ? Qt::DashLine : Qt::SolidLine));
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

void PaginaApartado::MostrarBarras(const quilmer::GraficoBarras& grafico) {
    QChart* chart = m_grafico->chart();
    chart->setTitle(DeUtf8(grafico.titulo));
    chart->setTitleFont(Negrita(chart->titleFont(), 11));
    auto* serie = new QHorizontalStackedBarSeries;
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
    serie->setBarWidth(0.7);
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
    // Room for every name, whole, on a row of its own: the chart grows and the page scrolls rather
    // than the axis dropping names.
    const int alto = static_cast<int>(nombres.size()) * (medida.height() * 3 / 2 + 2) + 170;
    m_grafico->setMinimumSize(std::max(kMinimoGrafico.width(), anchoNombres + 380),
                              std::max(kMinimoGrafico.height(), alto));
}
