#include "ui/analysis/ModeloFlota.h"

#include "analysis/PresentacionFlota.h"
#include "ui/widgets/Formato.h"

#include <algorithm>
#include <numeric>

namespace {

quilmer::ColumnaFlota Columna(int columna) {
    return quilmer::kColumnasFlota[static_cast<std::size_t>(columna)].columna;
}

bool Numerica(int columna) {
    return !quilmer::kColumnasFlota[static_cast<std::size_t>(columna)].EsTexto();
}

// Which of a row's keys is the text column's.
std::size_t Clave(int columna) {
    std::size_t textos = 0;
    for (int c = 0; c < columna; ++c) {
        textos += Numerica(c) ? 0 : 1;
    }
    return textos;
}

} // namespace

QCollator ModeloFlota::Colacion() {
    QCollator colacion;
    colacion.setNumericMode(true);
    colacion.setCaseSensitivity(Qt::CaseInsensitive);
    return colacion;
}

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
    : QAbstractTableModel(padre), m_formato(formato) {}

void ModeloFlota::Vaciar() {
    beginResetModel();
    m_filas.clear();
    m_orden.clear();
    m_claves.clear();
    endResetModel();
}

void ModeloFlota::Anadir(std::vector<FilaOrdenable> nuevas) {
    if (nuevas.empty()) {
        return;
    }
    const std::size_t antes = m_filas.size();
    beginInsertRows({}, static_cast<int>(antes), static_cast<int>(antes + nuevas.size()) - 1);
    for (FilaOrdenable& nueva : nuevas) {
        m_orden.push_back(m_filas.size());
        m_filas.push_back(std::move(nueva.fila));
        m_claves.push_back(std::move(nueva.claves));
    }
    endInsertRows();
    Ordenar(antes);
}

const quilmer::FilaFlota& ModeloFlota::Fila(int fila) const {
    return m_filas[m_orden[static_cast<std::size_t>(fila)]];
}

bool ModeloFlota::Antes(std::size_t a, std::size_t b) const {
    const bool ascendente = m_sentido == Qt::AscendingOrder;
    if (!Numerica(m_columna)) {
        const std::size_t clave = Clave(m_columna);
        if (const int orden = m_claves[a][clave].compare(m_claves[b][clave]); orden != 0) {
            return ascendente ? orden < 0 : orden > 0;
        }
    } else {
        const std::optional<double> x = m_filas[a].Numero(Columna(m_columna));
        const std::optional<double> y = m_filas[b].Numero(Columna(m_columna));
        if (x.has_value() != y.has_value()) {
            return x.has_value();
        }
        if (x && *x != *y) {
            return ascendente ? *x < *y : *x > *y;
        }
    }
    return a < b; // equal cells keep the order they were read in
}

void ModeloFlota::Ordenar(std::size_t desde) {
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const std::vector<std::size_t> anterior = m_orden;
    const auto antes = [this](std::size_t a, std::size_t b) { return Antes(a, b); };
    const auto medio = m_orden.begin() + static_cast<std::ptrdiff_t>(desde);
    std::sort(medio, m_orden.end(), antes);
    std::inplace_merge(m_orden.begin(), medio, m_orden.end(), antes);
    const QModelIndexList persistentes = persistentIndexList();
    if (!persistentes.isEmpty()) {
        std::vector<int> donde(m_orden.size());
        for (std::size_t i = 0; i < m_orden.size(); ++i) {
            donde[m_orden[i]] = static_cast<int>(i);
        }
        QModelIndexList nuevos;
        for (const QModelIndex& indice : persistentes) {
            nuevos.append(index(donde[anterior[static_cast<std::size_t>(indice.row())]], indice.column()));
        }
        changePersistentIndexList(persistentes, nuevos);
    }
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

void ModeloFlota::sort(int columna, Qt::SortOrder orden) {
    if (columna < 0 || columna >= quilmer::kNumColumnasFlota) {
        return;
    }
    m_columna = columna;
    m_sentido = orden;
    Ordenar(0);
}
