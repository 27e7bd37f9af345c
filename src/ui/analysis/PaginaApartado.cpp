/*
 * Lays out one prepared section as a widget and refills it each time a new section is shown.
 * Mostrar drives the work: it empties the labels registered through Ubicar, has MostrarFrases
 * write sentences and notes, rebuilds the table in MostrarTabla, then gives the chart its lines or
 * bars, or empties it. Column labels are made anew on each pass, while the table, the chart and
 * the registered labels live on, so what an earlier section left on them has to be undone.
 * MostrarTabla stores a bar's length and colour in item roles, and BarraCelda paints from those.
 */
#include "ui/analysis/PaginaApartado.h"

#include "ui/analysis/ColoresAnalisis.h"
#include "ui/analysis/GraficoApartado.h"
#include "ui/widgets/Formato.h"

#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Qt::UserRole on the same item already holds the bar's length, so the colour takes the next role.
constexpr int kRolColor = Qt::UserRole + 1;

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
        // The sign of `parte` picks the side: in a cell 100 wide, -0.5 gives a `largo` of -25 and
        // a bar from 25 to 50. The lesser edge and the absolute width keep the rectangle's width
        // from being negative.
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

// The height that shows every row of `tabla` without scrolling.
int AltoTabla(const QTableWidget& tabla) {
    int alto = tabla.horizontalHeader()->sizeHint().height() + 2 * tabla.frameWidth();
    for (int fila = 0; fila < tabla.rowCount(); ++fila) {
        alto += tabla.rowHeight(fila);
    }
    return alto;
}

} // namespace

void EstiloFrase(QLabel& etiqueta, const quilmer::Frase& frase) {
    etiqueta.setText(DeUtf8(frase.texto));
    QFont fuente = etiqueta.font();
    fuente.setBold(frase.tono != quilmer::Tono::Normal);
    etiqueta.setFont(fuente);
    // Starts from the parent's palette because a reused label may still carry the colour of its
    // previous sentence; built on its own palette, a normal sentence after a red message would
    // stay red.
    QPalette paleta = etiqueta.parentWidget() != nullptr ? etiqueta.parentWidget()->palette() : etiqueta.palette();
    if (frase.color) {
        paleta.setColor(QPalette::WindowText, ColorQt(*frase.color));
    } else if (frase.tono == quilmer::Tono::Aviso) {
        paleta.setColor(QPalette::WindowText, ColorQt(quilmer::kColorMas));
    }
    etiqueta.setPalette(paleta);
}

// m_barra takes m_tabla as its parent, so m_tabla must stay declared before it in the class:
// members are initialised in declaration order, not in the order of this list.
PaginaApartado::PaginaApartado(const QString& nombre, const QString& nombreTabla, const QString& nombreGrafico,
                               QWidget* padre)
    : QWidget(padre), m_titulo(new QLabel(this)), m_columna(new QVBoxLayout(this)), m_frases(new QVBoxLayout),
      m_notas(new QVBoxLayout), m_tabla(new QTableWidget(this)), m_barra(new BarraCelda(m_tabla)),
      m_grafico(new GraficoApartado(nombreGrafico, this)) {
    setObjectName(nombre);
    m_titulo->setFont(Negrita(m_titulo->font(), 12));
    m_titulo->setWordWrap(true);

    m_tabla->setObjectName(nombreTabla);
    m_tabla->verticalHeader()->hide();
    m_tabla->verticalHeader()->setDefaultSectionSize(m_tabla->fontMetrics().height() + 8);
    m_tabla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tabla->setSelectionMode(QAbstractItemView::NoSelection);
    m_tabla->setFocusPolicy(Qt::NoFocus);
    m_tabla->setStyleSheet(u"QTableView::item { padding: 0px 8px; }"_s);
    m_tabla->hide();
    m_grafico->hide();

    m_columna->addWidget(m_titulo);
    m_columna->addLayout(m_frases);
    m_columna->addWidget(m_tabla, 1);
    m_columna->addWidget(m_grafico, 1);
    m_columna->addLayout(m_notas);
    // Without a table or a chart (a refused analysis, a job not typed yet) the sentences stay under the
    // title, not spread over the page; a visible table or chart takes the space first.
    m_columna->addStretch();
}

void PaginaApartado::AnadirControles(QLayout* fila) {
    m_columna->insertLayout(m_columna->indexOf(m_titulo) + 1, fila);
}

void PaginaApartado::Ubicar(std::string_view nombre, QLabel* etiqueta) {
    etiqueta->setObjectName(DeUtf8(nombre));
    etiqueta->setWordWrap(true);
    // The page keeps the bare pointer and writes through it on each Mostrar, so the label must
    // live as long as sections are shown. A repeated name replaces the earlier label.
    m_ubicadas.insert(DeUtf8(nombre), etiqueta);
}

QLabel* EtiquetaFrase(const quilmer::Frase& frase, QWidget* padre) {
    auto* etiqueta = new QLabel(padre);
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
    // Deleting a label also takes it out of its layout; emptying the list straight after leaves no
    // dangling pointers for the next pass to delete again.
    qDeleteAll(etiquetas);
    etiquetas.clear();
    for (const quilmer::Frase& frase : frases) {
        // A placed sentence stays out of `etiquetas`, so the next pass does not delete a label
        // that sits among the page's controls. An unregistered name gives null here and gets a
        // label in the column.
        if (QLabel* ubicada = m_ubicadas.value(DeUtf8(frase.nombre))) {
            EstiloFrase(*ubicada, frase);
            continue;
        }
        etiquetas.append(EtiquetaFrase(frase, this));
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
    // A table hidden keeps no rows of another time for tools that read it.
    m_tabla->setVisible(apartado.tabla.has_value());
    if (apartado.tabla) {
        MostrarTabla(*apartado.tabla);
        // Beside a chart, the table shows all its rows and leaves the rest to the chart, which scrolls.
        const bool conGrafico = apartado.lineas || apartado.barras;
        m_columna->setStretchFactor(m_tabla, conGrafico ? 0 : 1);
        // AltoTabla adds up the actual rows, so it has to run after MostrarTabla. Equal minimum
        // and maximum fix the height beside a chart; otherwise 0 and QWIDGETSIZE_MAX lift the
        // limits an earlier section may have set.
        m_tabla->setMinimumHeight(conGrafico ? AltoTabla(*m_tabla) : 0);
        m_tabla->setMaximumHeight(conGrafico ? AltoTabla(*m_tabla) : QWIDGETSIZE_MAX);
    } else {
        m_tabla->setRowCount(0);
    }
    m_grafico->setVisible(apartado.lineas || apartado.barras);
    // If a section brings both, the lines are drawn and the bars are left out.
    if (apartado.lineas) {
        m_grafico->Mostrar(*apartado.lineas);
    } else if (apartado.barras) {
        m_grafico->Mostrar(*apartado.barras);
    } else {
        m_grafico->Vaciar();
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
    // Frees the previous bar column first; otherwise a later table with more columns would have a
    // text column painted with the bar's middle line across it.
    if (m_columnaBarra >= 0) {
        m_tabla->setItemDelegateForColumn(m_columnaBarra, nullptr);
    }
    m_columnaBarra = conBarra ? columnas : -1;
    if (conBarra) {
        titulos.append(DeUtf8(tabla.tituloBarra));
        m_tabla->setItemDelegateForColumn(columnas, m_barra);
    }
    m_tabla->setHorizontalHeaderLabels(titulos);
    // The mode for the whole header goes first, since it overwrites the Stretch of a single
    // section: set after the line for the bar column, it would undo it.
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
            // A row without a bar still gets an item: its length of 0 leaves just the middle line,
            // and the invalid colour fills no area.
            barra->setData(Qt::UserRole, fila.barra ? fila.barra->parte : 0.0);
            barra->setData(kRolColor, fila.barra ? ColorQt(fila.barra->color) : QColor());
            m_tabla->setItem(n, columnas, barra);
        }
    }
}
