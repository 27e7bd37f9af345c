#pragma once

#include "analysis/Ediciones.h"
#include "analysis/Flota.h"
#include "analysis/Presentacion.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace quilmer {

// The fleet as people read it: the window's table (a cell at a time, as it scrolls), its totals and
// chart, and the printed page draw these texts and figures, and nothing else.

struct CeldaFlota {
    std::string texto;           // as shown: the user's number format, the column's decimals
    std::optional<double> valor; // what the column sorts by; empty sorts last
    std::string aviso;           // the tooltip: the file's path, why a cell is empty, or the file's error
};

// One cell of a vehicle's row. The file goes by its name without its folder: short, and never the same
// twice in one folder.
CeldaFlota CeldaDeFila(const FilaFlota& fila, ColumnaFlota columna, const FormatoNumero& formato);

// The totals row, in the table's columns.
std::vector<CeldaFlota> TotalesFlota(std::span<const FilaFlota> filas, const FormatoNumero& formato);
// The same of `archivos` files added up as they came.
std::vector<CeldaFlota> TotalesFlota(const TotalFlota& total, std::size_t archivos, const FormatoNumero& formato);

// What the «€ / km Almadrel» column rests on, in the words of the analysis: the edition of the vehicles'
// reference figures, once when they all share one, else each edition with how many vehicles rest on it;
// and, for the fleet's vehicle types whose newest edition found is more than two years old, that.
std::vector<Frase> NotasEdicionFlota(std::span<const FilaFlota> filas, const FormatoNumero& formato,
                                     const EntornoEdiciones& entorno);

// The notes under the table: on the cells left empty, on which vehicles the totals cover when they are
// not all the same ones, and the edition notes above.
std::vector<Frase> NotasFlota(std::span<const FilaFlota> filas, const FormatoNumero& formato,
                              const EntornoEdiciones& entorno);

// The vehicles a manager looks at first: every vehicle with a cost per km from the costliest down
// while they fit, else the costliest and the cheapest few, each beside its reference and named by the
// vehicle (T(1)), across the fleet's average. A vehicle far above the rest does not flatten the others:
// the scale keeps to the bulk of the fleet and that bar runs off it, its figure in its name. None when no
// vehicle has a cost per km (no files, or vans only): an empty axis would say nothing.
std::optional<GraficoBarras> GraficoFlota(std::span<const FilaFlota> filas, const FormatoNumero& formato);

// What the break-even column stands on: the rate the rows were read with, or that there was none.
Frase FraseTarifaFlota(std::optional<double> tarifa, const FormatoNumero& formato);

struct PresentacionFlota {
    std::vector<std::vector<CeldaFlota>> filas; // one per file, in the order given, one cell per column
    std::vector<CeldaFlota> total;              // the totals row, in the same columns
    // "Flota": the rate's sentence, the table (the rows and then the totals, with kColumnasFlota's titles),
    // the chart when there is one, and the notes.
    Apartado apartado;
};

// `tarifa`: the rate the rows' break-even kilometres were found at.
PresentacionFlota PresentarFlota(std::span<const FilaFlota> filas, std::optional<double> tarifa,
                                 const FormatoNumero& formato, const EntornoEdiciones& entorno);

} // namespace quilmer
