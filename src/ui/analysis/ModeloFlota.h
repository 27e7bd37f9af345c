#pragma once

#include "analysis/Flota.h"
#include "model/Numeros.h"

#include <QAbstractTableModel>
#include <QCollator>

#include <vector>

// The fleet's rows for a table view, as many as a folder holds: each cell is the core's text for it,
// made when the view paints it; rows come in batches as they are read and take their place in the
// order the user chose at once. Sorts by the figures, texts in the user's language's order; cells
// without a figure go last whichever the order.
class ModeloFlota : public QAbstractTableModel {
    Q_OBJECT
public:
    // A row with the keys its texts sort by, one per text column: made where the row is read, so that
    // neither the rows coming in nor a sort by a text column hold up the window.
    struct FilaOrdenable {
        quilmer::FilaFlota fila;
        std::vector<QCollatorSortKey> claves;
    };
    // The collation the keys are made with (one per thread).
    static QCollator Colacion();
    static FilaOrdenable Ordenable(quilmer::FilaFlota fila, const QCollator& colacion,
                                   const quilmer::FormatoNumero& formato);

    explicit ModeloFlota(const quilmer::FormatoNumero& formato, QObject* padre = nullptr);

    void Vaciar();
    void Anadir(std::vector<FilaOrdenable> nuevas);
    // The rows in the order they were read.
    const std::vector<quilmer::FilaFlota>& filas() const { return m_filas; }
    // The row shown at `fila`.
    const quilmer::FilaFlota& Fila(int fila) const;

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol = Qt::DisplayRole) const override;
    void sort(int columna, Qt::SortOrder orden = Qt::AscendingOrder) override;

private:
    bool Antes(std::size_t a, std::size_t b) const;
    // Sorts m_orden from `desde` on and merges it with what goes before, keeping the views' places.
    void Ordenar(std::size_t desde);

    quilmer::FormatoNumero m_formato;
    std::vector<quilmer::FilaFlota> m_filas;
    std::vector<std::size_t> m_orden; // the shown row's index in m_filas
    int m_columna = 0;
    Qt::SortOrder m_sentido = Qt::AscendingOrder;
    std::vector<std::vector<QCollatorSortKey>> m_claves; // per row of m_filas
};
