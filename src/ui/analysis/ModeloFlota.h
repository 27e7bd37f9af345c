#pragma once

#include "analysis/Flota.h"
#include "model/Numeros.h"
#include "ui/analysis/TareaFondo.h"

#include <QAbstractTableModel>
#include <QCollator>

#include <span>
#include <utility>
#include <vector>

// The fleet's rows for a table view, as many as a folder holds: each cell is the core's text for it,
// made when the view paints it; rows come in batches as they are read and take their place in the
// order the user chose at once. Sorts by the figures, texts in the user's language's order; cells
// without a figure go last whichever the order, and equal cells keep the order they had (by file, at
// first). A large fleet sorts by a text on a thread of its own: the rows keep their order until the new
// one is ready.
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
    // Room for `filas` rows in all: the rows of a large folder then come without moving those before.
    void Reservar(std::size_t filas);
    void Anadir(std::vector<FilaOrdenable> nuevas);
    // The rows in the order they were read.
    const std::vector<quilmer::FilaFlota>& filas() const { return m_filas; }
    // The rows in the order shown.
    std::vector<quilmer::FilaFlota> FilasMostradas() const;
    // Their totals, added up as they came.
    const quilmer::TotalFlota& total() const { return m_total; }
    // The row shown at `fila`.
    const quilmer::FilaFlota& Fila(int fila) const;
    // A sort asked for is still being worked out.
    bool ordenando() const { return m_ordenacion->activa(); }

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol = Qt::DisplayRole) const override;
    void sort(int columna, Qt::SortOrder orden = Qt::AscendingOrder) override;

signals:
    // The rows are in the order last asked for.
    void Ordenado();

private:
    bool Antes(std::size_t a, std::size_t b) const;
    // What a row sorts by when the column sorted by is a figure: in an array of its own, so that a sort
    // of 100.000 rows compares without going through them.
    double Cifra(const quilmer::FilaFlota& fila) const;
    void Sobre(int columna, Qt::SortOrder orden);
    // `ordenadas` (rows in the order shown) with `nuevas` put in their places.
    std::vector<std::size_t> Intercalar(std::span<const std::size_t> ordenadas, std::vector<std::size_t> nuevas) const;
    // Shows the rows in `orden`, keeping the views' selection and current cell on their rows.
    void Reordenar(std::vector<std::size_t> orden);
    void OrdenarAparte(int columna, Qt::SortOrder orden);

    quilmer::FormatoNumero m_formato;
    std::vector<quilmer::FilaFlota> m_filas;
    std::vector<std::size_t> m_orden; // the shown row's index in m_filas
    int m_columna = 0;
    Qt::SortOrder m_sentido = Qt::AscendingOrder;
    std::vector<QCollatorSortKey> m_claves; // kTextos per row of m_filas, in its order
    std::vector<double> m_cifras;           // per row of m_filas: Cifra(), while a figure's column sorts
    quilmer::TotalFlota m_total;
    TareaFondo* m_ordenacion;
    std::pair<int, Qt::SortOrder> m_pedida; // the column and order the sort under way is for
};
