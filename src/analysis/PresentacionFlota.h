#pragma once

#include "analysis/Flota.h"
#include "analysis/Presentacion.h"

#include <optional>
#include <string>
#include <vector>

namespace quilmer {

// The fleet as people read it, prepared once from the rows: the window's table and chart and the printed
// page draw these texts and figures, and nothing else.

struct CeldaFlota {
    std::string texto;           // as shown: the user's number format, the column's decimals
    std::optional<double> valor; // what the column sorts by; empty sorts last
    std::string aviso;           // the tooltip: the file's path, why a cell is empty, or the file's error
};

struct PresentacionFlota {
    std::vector<std::vector<CeldaFlota>> filas; // one per file, in the order given, one cell per column
    std::vector<CeldaFlota> total;              // the totals row, in the same columns
    // "Flota": the table (the rows and then the totals, with kColumnasFlota's titles), the chart of each
    // vehicle's cost per km beside its reference's with the fleet's average, and the note on the empty cells.
    Apartado apartado;
};

// Each file goes by its name without its folder in the first column, and without its extension too under
// its bar: short, and never the same twice in one folder.
PresentacionFlota PresentarFlota(const std::vector<FilaFlota>& filas, const FormatoNumero& formato);

} // namespace quilmer
