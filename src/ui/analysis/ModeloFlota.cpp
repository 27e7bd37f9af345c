/*
 * Feeds a table view with rows that arrive in batches and stay sorted by one column. The rows are
 * stored in order of arrival and never move; sorting only rearranges m_orden, which gives for each
 * row shown its position in storage. The text keys and the figures of the sort column run parallel
 * to the stored rows, so they have to grow and be cleared together. New rows are appended and then
 * merged into the order, while a large text sort runs on a background task and takes in on its
 * return the rows that came meanwhile.
 */
#include "ui/analysis/ModeloFlota.h"

#include "analysis/PresentacionFlota.h"
#include "ui/widgets/Formato.h"

#include <QThreadPool>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <memory>
#include <numeric>

namespace {

quilmer::ColumnaFlota Columna(int columna) {
    return quilmer::kColumnasFlota[static_cast<std::size_t>(columna)].columna;
}

bool Numerica(int columna) {
    return !quilmer::kColumnasFlota[static_cast<std::size_t>(columna)].EsTexto();
}

// Which of a row's keys is the text column's; with kNumColumnasFlota, how many a row has.
std::size_t Clave(int columna) {
    // With columns text, number, text, the third (index 2) has one text column before it, so its
    // key is number 1 of the row.
    std::size_t textos = 0;
    for (int c = 0; c < columna; ++c) {
        textos += Numerica(c) ? 0 : 1;
    }
    return textos;
}
const std::size_t kTextos = Clave(quilmer::kNumColumnasFlota);

// Up to this many rows a text column sorts at once; beyond, comparing their keys would hold the window up.
constexpr std::size_t kOrdenarAlMomento = 10000;

// A row before another when its text compares as `orden` with the other's.
bool AntesPorTexto(int orden, bool ascendente) {
    return ascendente ? orden < 0 : orden > 0;
}

} // namespace

QCollator ModeloFlota::Colacion() {
    QCollator colacion;
    colacion.setNumericMode(true);
    colacion.setCaseSensitivity(Qt::CaseInsensitive);
    return colacion;
}

// The keys are pushed in column order, which is what lets Clave find them by counting. Every row
// needs a collator set up as in Colacion, since sort keys made under different settings do not
// compare meaningfully.
ModeloFlota::FilaOrdenable ModeloFlota::Ordenable(quilmer::FilaFlota fila, const QCollator& colacion,
                                                  const quilmer::FormatoNumero& formato) {
    FilaOrdenable ordenable{std::move(fila), {}};
    for (int c = 0; c < quilmer::kNumColumnasFlota; ++c) {
        if (!Numerica(c)) {
            ordenable.claves.push_back(
                colacion.sortKey(DeUtf8(quilmer::CeldaDeFila(ordenable.fila, Columna(c), formato).texto)));
        }
    }
    return ordenable;
}

ModeloFlota::ModeloFlota(const quilmer::FormatoNumero& formato, QObject* padre)
    : QAbstractTableModel(padre), m_formato(formato), m_ordenacion(new TareaFondo(this)) {}

// The pending sort is noted before it is cancelled. Sobre runs once the rows are gone, so it only
// adopts the column and direction, and the next batch is merged by them.
void ModeloFlota::Vaciar() {
    // No rows are in any order: the one asked for and still being worked out holds from now on.
    const bool pedida = m_ordenacion->activa();
    m_ordenacion->Cancelar();
    beginResetModel();
    // Freeing the rows of a large folder takes a while: it is done on another thread.
    QThreadPool::globalInstance()->start(
        [viejas = std::make_shared<std::pair<std::vector<quilmer::FilaFlota>, std::vector<QCollatorSortKey>>>(
             std::move(m_filas), std::move(m_claves))]() mutable { viejas.reset(); });
    m_filas.clear();
    m_orden.clear();
    m_claves.clear();
    m_cifras.clear();
    m_total = {};
    if (pedida) {
        Sobre(m_pedida.first, m_pedida.second);
    }
    endResetModel();
}

void ModeloFlota::Reservar(std::size_t filas) {
    m_filas.reserve(filas);
    m_orden.reserve(filas);
    m_claves.reserve(filas * kTextos);
    m_cifras.reserve(filas);
}

// The rows first appear at the end, as the insert signals announce, and Reordenar then moves them
// to their places. With 3 rows shown and 2 new, rows 3 to 4 are inserted and the first 3 entries
// of m_orden, already sorted, are what Intercalar merges into.
void ModeloFlota::Anadir(std::vector<FilaOrdenable> nuevas) {
    if (nuevas.empty()) {
        return;
    }
    const std::size_t antes = m_filas.size();
    beginInsertRows({}, static_cast<int>(antes), static_cast<int>(antes + nuevas.size()) - 1);
    std::vector<std::size_t> anadidas;
    for (FilaOrdenable& nueva : nuevas) {
        anadidas.push_back(m_filas.size());
        m_orden.push_back(m_filas.size());
        m_total.Anadir(nueva.fila);
        // The figure is taken before the row is moved from, and only for a numeric sort column;
        // for a text one m_cifras stays empty.
        if (Numerica(m_columna)) {
            m_cifras.push_back(Cifra(nueva.fila));
        }
        m_filas.push_back(std::move(nueva.fila));
        std::ranges::move(nueva.claves, std::back_inserter(m_claves));
    }
    endInsertRows();
    Reordenar(Intercalar(std::span(m_orden).first(antes), std::move(anadidas)));
}

std::vector<quilmer::FilaFlota> ModeloFlota::FilasMostradas() const {
    std::vector<quilmer::FilaFlota> filas;
    filas.reserve(m_orden.size());
    for (const std::size_t i : m_orden) {
        filas.push_back(m_filas[i]);
    }
    return filas;
}

const quilmer::FilaFlota& ModeloFlota::Fila(int fila) const {
    return m_filas[m_orden[static_cast<std::size_t>(fila)]];
}

// NaN stands for a cell without a figure; Antes recognises it.
double ModeloFlota::Cifra(const quilmer::FilaFlota& fila) const {
    return fila.Numero(Columna(m_columna)).value_or(std::numeric_limits<double>::quiet_NaN());
}

bool ModeloFlota::Antes(std::size_t a, std::size_t b) const {
    const bool ascendente = m_sentido == Qt::AscendingOrder;
    if (!Numerica(m_columna)) {
        const std::size_t clave = Clave(m_columna);
        // The keys lie flat, kTextos per row: with 3 text columns, key 1 of stored row 2 is at 2 *
        // 3 + 1 = 7.
        return AntesPorTexto(m_claves[a * kTextos + clave].compare(m_claves[b * kTextos + clave]), ascendente);
    }
    const double x = m_cifras[a];
    const double y = m_cifras[b];
    // Rows without a figure go last in both directions. Two of them count as equal, which keeps
    // this a valid ordering for the sort algorithms.
    if (std::isnan(x) || std::isnan(y)) {
        return !std::isnan(x) && std::isnan(y);
    }
    return ascendente ? x < y : x > y;
}

// Column, direction and figures change together, because Antes reads all three.
void ModeloFlota::Sobre(int columna, Qt::SortOrder orden) {
    m_columna = columna;
    m_sentido = orden;
    m_cifras.clear();
    if (Numerica(m_columna)) {
        for (const quilmer::FilaFlota& fila : m_filas) {
            m_cifras.push_back(Cifra(fila));
        }
    }
}

// Each new row's place is found among the sorted ones by halves: a batch costs a few comparisons per
// row, not one per row already shown.
std::vector<std::size_t> ModeloFlota::Intercalar(std::span<const std::size_t> ordenadas,
                                                 std::vector<std::size_t> nuevas) const {
    const auto antes = [this](std::size_t a, std::size_t b) { return Antes(a, b); };
    std::ranges::stable_sort(nuevas, antes);
    std::vector<std::size_t> todas;
    todas.reserve(ordenadas.size() + nuevas.size());
    auto desde = ordenadas.begin();
    for (const std::size_t nueva : nuevas) {
        // The new rows are sorted too, so each search can start where the last ended. Merging 20
        // and 25 into 10, 20, 30 gives 10, 20, 20, 25, 30, the new 20 after the one already there.
        const auto hasta = std::upper_bound(desde, ordenadas.end(), nueva, antes);
        todas.insert(todas.end(), desde, hasta);
        todas.push_back(nueva);
        desde = hasta;
    }
    todas.insert(todas.end(), desde, ordenadas.end());
    return todas;
}

// `orden` has to hold every stored position exactly once.
void ModeloFlota::Reordenar(std::vector<std::size_t> orden) {
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The views keep their selection and current cell as persistent indexes: only those move.
    const QModelIndexList persistentes = persistentIndexList();
    if (!persistentes.isEmpty()) {
        std::vector<int> donde(orden.size());
        for (std::size_t i = 0; i < orden.size(); ++i) {
            // The inverse of `orden`: for {2, 0, 1}, stored row 0 is now shown at row 1.
            donde[orden[i]] = static_cast<int>(i);
        }
        QModelIndexList nuevos;
        for (const QModelIndex& indice : persistentes) {
            // Goes from the old shown row to the stored row and on to the new shown row, so
            // m_orden must still hold the old order here.
            nuevos.append(index(donde[m_orden[static_cast<std::size_t>(indice.row())]], indice.column()));
        }
        changePersistentIndexList(persistentes, nuevos);
    }
    m_orden = std::move(orden);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int ModeloFlota::rowCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : static_cast<int>(m_orden.size());
}

int ModeloFlota::columnCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : quilmer::kNumColumnasFlota;
}

QVariant ModeloFlota::data(const QModelIndex& indice, int rol) const {
    if (!indice.isValid() || indice.row() >= rowCount()) {
        return {};
    }
    switch (rol) {
    case Qt::DisplayRole:
        return DeUtf8(quilmer::CeldaDeFila(Fila(indice.row()), Columna(indice.column()), m_formato).texto);
    case Qt::ToolTipRole:
        return DeUtf8(quilmer::CeldaDeFila(Fila(indice.row()), Columna(indice.column()), m_formato).aviso);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Numerica(indice.column()) ? Qt::AlignRight | Qt::AlignVCenter
                                                             : Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::UserRole:
        return DeUtf8(Fila(indice.row()).archivo);
    default:
        return {};
    }
}

QVariant ModeloFlota::headerData(int seccion, Qt::Orientation orientacion, int rol) const {
    if (orientacion != Qt::Horizontal || rol != Qt::DisplayRole || seccion < 0 ||
        seccion >= quilmer::kNumColumnasFlota) {
        return QAbstractTableModel::headerData(seccion, orientacion, rol);
    }
    return DeUtf8(quilmer::kColumnasFlota[static_cast<std::size_t>(seccion)].titulo);
}

// A column out of range changes nothing, not even a sort under way.
void ModeloFlota::sort(int columna, Qt::SortOrder orden) {
    if (columna < 0 || columna >= quilmer::kNumColumnasFlota) {
        return;
    }
    m_ordenacion->Cancelar();
    if (!Numerica(columna) && m_filas.size() > kOrdenarAlMomento) {
        OrdenarAparte(columna, orden);
        return;
    }
    Sobre(columna, orden);
    // Starting from the order shown, the stable sort leaves ties as they were: sorting by one
    // column and then another keeps the first order within equal values. It works on a copy
    // because Reordenar needs the old order.
    std::vector<std::size_t> todas = m_orden;
    std::ranges::stable_sort(todas, [this](std::size_t a, std::size_t b) { return Antes(a, b); });
    Reordenar(std::move(todas));
    emit Ordenado();
}

// The keys of the rows shown now go to a thread of their own; the rows that come meanwhile take their
// places once the order is back.
void ModeloFlota::OrdenarAparte(int columna, Qt::SortOrder orden) {
    // The task gets copies of the keys and of the order, so rows can be added while it runs. Until
    // it ends, the model goes on sorting by the previous column.
    const std::size_t clave = Clave(columna);
    auto claves = std::make_shared<std::vector<QCollatorSortKey>>();
    claves->reserve(m_filas.size());
    for (std::size_t fila = 0; fila < m_filas.size(); ++fila) {
        claves->push_back(m_claves[fila * kTextos + clave]);
    }
    m_pedida = {columna, orden};
    auto ordenadas = std::make_shared<std::vector<std::size_t>>();
    // Drops the handler of an earlier request, which would otherwise apply its own column as well.
    disconnect(m_ordenacion, &TareaFondo::Terminada, this, nullptr);
    connect(m_ordenacion, &TareaFondo::Terminada, this, [this, columna, orden, ordenadas] {
        // Sobre has to come first, as Intercalar compares by the column in force. If 12000 rows
        // were sorted and 12500 are now stored, positions 12000 to 12499 are the ones merged in.
        Sobre(columna, orden);
        std::vector<std::size_t> nuevas(m_filas.size() - ordenadas->size());
        std::iota(nuevas.begin(), nuevas.end(), ordenadas->size());
        Reordenar(Intercalar(*ordenadas, std::move(nuevas)));
        emit Ordenado();
    });
    m_ordenacion->Empezar(
        [claves, ordenadas, todas = m_orden, ascendente = orden == Qt::AscendingOrder](TareaFondo::Avance&) mutable {
            std::ranges::stable_sort(todas, [&](std::size_t a, std::size_t b) {
                return AntesPorTexto((*claves)[a].compare((*claves)[b]), ascendente);
            });
            *ordenadas = std::move(todas);
        });
}
