/*
 * Turns the rows read for a fleet into what is shown of it: a text for each cell, a totals row,
 * explanatory notes, a bar chart and the section that gathers them. PresentarFlota runs the whole
 * path: CeldaDeFila words the cells, TotalesFlota the last row, and the table is then filled from
 * those finished cells, so that both read alike. The chart and the notes go back to the rows
 * instead. A row with an error text keeps its place in the table but is left out of the chart and
 * of the edition notes. The functions share no mutable state and work from their arguments and
 * from constants.
 */
#include "PresentacionFlota.h"

#include "Tarifa.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <tuple>

namespace quilmer {

namespace {

// What an empty cell of a vehicle not paid by the kilometre shows; the note under the table says why.
constexpr std::string_view kSinCoste = "—";
// A fleet up to this size shows every vehicle in the chart; a larger one its costliest and cheapest few.
constexpr std::size_t kTodosEnElGrafico = 25;
// Counted at each end of the order, so twice this must stay within kTodosEnElGrafico: GraficoFlota
// subtracts both ends from the vehicle count, and the two ranges would otherwise overlap.
constexpr std::size_t kExtremos = 10;
// Editions named one by one in the note on the reference; the rest are counted.
constexpr std::size_t kEdicionesNombradas = 6;

// The columns where a missing figure may be due to the vehicle not being paid by the kilometre;
// CeldaDeFila asks this to choose between the dash and a blank.
bool DeCostePorKm(ColumnaFlota columna) {
    return columna == ColumnaFlota::CosteKm || columna == ColumnaFlota::CosteKmReferencia ||
           columna == ColumnaFlota::Diferencia || columna == ColumnaFlota::KmEquilibrio;
}

// The decimals come from the column's description, so a figure reads the same in its cell, in the
// notes and on the chart.
std::string Numero(double x, ColumnaFlota columna, const FormatoNumero& formato) {
    return FormatearDecimales(x, DescripcionColumna(columna).Decimales(), formato);
}

// Joins the dash to the same reason CeldaDeFila gives as the cell's aviso, so table and note
// cannot drift apart.
std::string Nota() {
    return std::string(kSinCoste) + " " + std::string(MotivoSinCostePorKm());
}

// Keeps the texts alone: a cell's valor and aviso do not reach the table.
FilaTabla FilaDeCeldas(const std::vector<CeldaFlota>& celdas, bool negrita) {
    FilaTabla fila{{}, negrita};
    for (const CeldaFlota& celda : celdas) {
        fila.celdas.push_back(celda.texto);
    }
    return fila;
}

// With its extension, unlike the fallback in NombreVehiculo, which drops it.
std::string NombreArchivo(const FilaFlota& fila) {
    return std::filesystem::path(fila.archivo).filename().string();
}

// The vehicle by its own name; its file's when it has none.
std::string NombreVehiculo(const FilaFlota& fila) {
    return fila.vehiculo.empty() ? std::filesystem::path(fila.archivo).stem().string() : fila.vehiculo;
}

// Where the scale of a fleet's costs per km ends so that its bulk stays readable: well beyond the upper
// quartile, so only a vehicle far off the rest runs off it.
double TechoEscala(std::vector<double> costes) {
    // Eight costs of 9, 1.4, 1.2, 1.1, 1, 1, 0.9 and 0.8 give quartiles of 1.2 (index 2) and 0.9
    // (index 6), so the ceiling is max(1.2 + 3 × 0.3, 1.8) = 2.1 and just the 9 runs off.
    const std::size_t n = costes.size();
    // Too few costs to speak of quartiles: an infinite ceiling leaves every cost as it is when the
    // caller takes the minimum of both.
    if (n < 4) {
        return std::numeric_limits<double>::infinity();
    }
    // Counted from the highest.
    const auto cuartil = [&costes](std::size_t i) {
        // Puts at position i the value a full descending sort would put there, without sorting the
        // rest. It reorders costes, which is why the vector is taken by value.
        std::ranges::nth_element(costes, costes.begin() + static_cast<std::ptrdiff_t>(i), std::greater<>());
        return costes[i];
    };
    const double cuartilAlto = cuartil(n / 4);
    const double cuartilBajo = cuartil(3 * n / 4);
    // The second term matters when the quartiles lie close together: with both at 1 the first
    // gives 1, and a vehicle barely above the rest would count as off the scale; 1.5 leaves it
    // room.
    return std::max(cuartilAlto + 3 * (cuartilAlto - cuartilBajo), 1.5 * cuartilAlto);
}

// A count as the screen writes numbers: a fleet of thousands reads "4.000", as its chart's title does.
std::string Cuenta(std::size_t n, const FormatoNumero& formato) {
    return FormatearDecimales(static_cast<double>(n), 0, formato);
}

// Singular for exactly one, so zero reads as plural. The count must not be negative, since it is
// converted to an unsigned type.
std::string Vehiculos(int n, const FormatoNumero& formato) {
    return Cuenta(static_cast<std::size_t>(n), formato) + (n == 1 ? " vehículo" : " vehículos");
}

// The totals row: the figures, and in the vehicle and type columns which vehicles each total covers.
std::vector<CeldaFlota> CeldasTotal(const TotalFlota& total, std::size_t archivos, const FormatoNumero& formato,
                                    std::string& nota) {
    // One cell per column, indexed by the value of the enum, so kColumnasFlota must list the
    // columns in the enum's order or the totals would land under other headings. Cells not filled
    // below stay blank.
    std::vector<CeldaFlota> celdas(kColumnasFlota.size());
    const auto celda = [&](ColumnaFlota columna) -> CeldaFlota& { return celdas[static_cast<std::size_t>(columna)]; };
    const auto numero = [&](ColumnaFlota columna, double valor, std::string aviso) {
        celda(columna) = {Numero(valor, columna, formato), valor, std::move(aviso)};
    };
    celda(ColumnaFlota::Archivo).texto = "Total de la flota";
    std::string vehiculos = Vehiculos(total.vehiculos, formato);
    // The subtraction is unsigned: archivos has to count every row, failed ones included, and so
    // be no smaller than total.vehiculos. With 12 files and 10 vehicles the cell reads "10
    // vehículos (los 2 archivos con error no cuentan)".
    if (const std::size_t fallidos = archivos - static_cast<std::size_t>(total.vehiculos); fallidos > 0) {
        vehiculos += fallidos == 1 ? " (el archivo con error no cuenta)"
                                   : " (los " + Cuenta(fallidos, formato) + " archivos con error no cuentan)";
    }
    celda(ColumnaFlota::Vehiculo).texto = vehiculos;
    const std::string suma = total.vehiculos == 1 ? "La cifra del único vehículo."
                                                  : "La suma de los " + Vehiculos(total.vehiculos, formato) + ".";
    numero(ColumnaFlota::Km, total.km, suma);
    numero(ColumnaFlota::CosteAnual, total.costeAnual, suma);
    // Without a fleet cost per km its cell and the type column stay blank, and nota is left as the
    // caller passed it.
    if (total.costeKm) {
        // Full coverage is tested first, so a fleet of one vehicle that has a cost per km reads
        // "de la flota" and not "del único vehículo".
        const std::string cubiertos =
            total.vehiculosCosteKm == total.vehiculos ? "de la flota"
            : total.vehiculosCosteKm == 1
                ? "del único vehículo con coste por kilómetro"
                : "de los " + Vehiculos(total.vehiculosCosteKm, formato) + " con coste por kilómetro";
        // Starts without its article and ends with the full stop, because it serves both as a
        // sentence of its own after "El " and as the tail of nota.
        const std::string explicacion =
            "coste anual " + cubiertos + " (" + Numero(total.costeAnualCosteKm, ColumnaFlota::CosteAnual, formato) +
            " €) entre sus km (" + Numero(total.kmCosteKm, ColumnaFlota::Km, formato) + ").";
        numero(ColumnaFlota::CosteKm, *total.costeKm, "El " + explicacion);
        // The € / km rests on fewer vehicles than the other totals, so the row says how many: "€ /
        // km: 8 de 10 vehículos" for 8 out of 10. This is the one case that writes nota.
        if (total.vehiculosCosteKm < total.vehiculos) {
            celda(ColumnaFlota::Tipo) = {
                "€ / km: " + Cuenta(static_cast<std::size_t>(total.vehiculosCosteKm), formato) + " de " +
                    Vehiculos(total.vehiculos, formato),
                std::nullopt, "El " + explicacion};
            nota = "Total de la flota: el coste anual y los km suman sus " + Vehiculos(total.vehiculos, formato) +
                   "; el € / km es el " + explicacion;
        }
    }
    return celdas;
}

// A reference set's type and date, ordered, so that the many vehicles of a few editions are worded once.
using ClaveReferencia = std::tuple<int, int, int, int, int, int, int>;
// A row without a type gets -1, which keeps it apart from type 0, a valid index.
ClaveReferencia Clave(const FilaFlota& fila) {
    const Fecha& f = fila.fechaReferencia;
    return {fila.tipoReferencia.value_or(-1), f.anio, f.mes, f.dia, f.hora, f.minuto, f.segundo};
}

// One edition the fleet's references rest on: its date written the user's way, the edition found (if
// any), and its vehicles.
struct EdicionFlota {
    std::string fecha;
    // Borrowed, not owned: it is what DeReferencia returned, handed on as it is to EdicionDel and
    // FraseReferencia.
    const Edicion* edicion;
    int vehiculos = 0;
};

// The editions of the vehicles that read, those with most vehicles first. Two types' editions of one date
// and source are one edition of the reference figures.
std::vector<EdicionFlota> EdicionesFlota(std::span<const FilaFlota> filas, const EntornoEdiciones& entorno) {
    // Grouped in two passes: first by type and date, which is cheap for each row, and then by
    // wording, done once per distinct key. Each key keeps a pointer to its first row, valid while
    // filas is.
    std::map<ClaveReferencia, std::pair<const FilaFlota*, int>> claves;
    for (const FilaFlota& fila : filas) {
        if (fila.error.empty()) {
            // try_emplace inserts a count of 0 just for a new key and otherwise returns the
            // existing entry; the increment then applies to that count, so three rows with one key
            // leave a single entry with 3.
            ++claves.try_emplace(Clave(fila), &fila, 0).first->second.second;
        }
    }
    std::map<std::string, EdicionFlota> porTexto;
    for (const auto& [clave, primera] : claves) {
        const auto& [fila, vehiculos] = primera;
        std::string fecha = entorno.textoFecha(fila->fechaReferencia);
        const Edicion* edicion = entorno.encontradas.DeReferencia(fila->tipoReferencia, fila->fechaReferencia);
        // Must be worded before the next statement moves fecha away.
        std::string texto = EdicionDel(fecha, edicion);
        // Keys with the same wording add up: 3 vehicles of one type and 5 of another, on the same
        // date and source, become one edition with 8.
        porTexto.try_emplace(std::move(texto), EdicionFlota{std::move(fecha), edicion}).first->second.vehiculos +=
            vehiculos;
    }
    std::vector<EdicionFlota> ediciones;
    for (auto& [texto, edicion] : porTexto) {
        ediciones.push_back(std::move(edicion));
    }
    // porTexto yields its entries in order of text, and the stable sort keeps that order between
    // equal counts, so the same fleet gives the same note.
    std::ranges::stable_sort(ediciones, std::greater{}, &EdicionFlota::vehiculos);
    return ediciones;
}

// "A", "A y B", "A, B y C".
std::string Enumerar(const std::vector<std::string>& partes) {
    std::string texto;
    for (std::size_t i = 0; i < partes.size(); ++i) {
        // The first part is tested before the last one, so a list of a single part gets no " y "
        // in front.
        texto += (i == 0 ? "" : i + 1 == partes.size() ? " y " : ", ") + partes[i];
    }
    return texto;
}

} // namespace

// The order of the cases matters: the file is named even when it failed to read, an error blanks
// the other columns save the vehicle's, and the dash is considered after the figure has proved
// missing. Just cells with a figure carry a valor.
CeldaFlota CeldaDeFila(const FilaFlota& fila, ColumnaFlota columna, const FormatoNumero& formato) {
    CeldaFlota celda;
    if (columna == ColumnaFlota::Archivo) {
        celda.texto = NombreArchivo(fila);
        // The cell shows the bare file name, so the full path is kept here to tell apart files of
        // the same name in different folders.
        celda.aviso = fila.archivo;
    } else if (!fila.error.empty()) {
        // The message stands where the vehicle's name would.
        if (columna == ColumnaFlota::Vehiculo) {
            celda.texto = fila.error;
            celda.aviso = fila.error;
        }
    } else if (DescripcionColumna(columna).EsTexto()) {
        celda.texto = fila.Texto(columna);
    } else if (const std::optional<double> valor = fila.Numero(columna)) {
        celda.texto = Numero(*valor, columna, formato);
        celda.valor = valor;
    } else if (!fila.conCostePorKm && DeCostePorKm(columna)) {
        celda.texto = kSinCoste;
        celda.aviso = MotivoSinCostePorKm();
    }
    return celda;
}

// Passes the number of rows, failed ones included, from which CeldasTotal works out how many do
// not count.
std::vector<CeldaFlota> TotalesFlota(std::span<const FilaFlota> filas, const FormatoNumero& formato) {
    return TotalesFlota(TotalizarFlota(filas), filas.size(), formato);
}

// For a caller that already holds the totals. The note is dropped here; NotasFlota obtains it by
// its own call to CeldasTotal.
std::vector<CeldaFlota> TotalesFlota(const TotalFlota& total, std::size_t archivos, const FormatoNumero& formato) {
    std::string nota;
    return CeldasTotal(total, archivos, formato, nota);
}

// Gives at most one note on the reference, none when no vehicle read, followed by one warning for
// each date of an outdated edition.
std::vector<Frase> NotasEdicionFlota(std::span<const FilaFlota> filas, const FormatoNumero& formato,
                                     const EntornoEdiciones& entorno) {
    std::vector<Frase> notas;
    const std::vector<EdicionFlota> ediciones = EdicionesFlota(filas, entorno);
    if (ediciones.size() == 1) {
        notas.push_back(
            {FraseReferencia(ediciones.front().fecha, ediciones.front().edicion), Tono::Normal, kFraseEdicion});
    } else if (ediciones.size() > 1) {
        std::vector<std::string> partes;
        int otros = 0;
        for (std::size_t i = 0; i < ediciones.size(); ++i) {
            if (i < kEdicionesNombradas) {
                partes.push_back(EdicionDel(ediciones[i].fecha, ediciones[i].edicion) + ", " +
                                 Vehiculos(ediciones[i].vehiculos, formato));
            } else {
                // The editions come sorted by vehicles, so those counted here are the ones with
                // fewest.
                otros += ediciones[i].vehiculos;
            }
        }
        std::string texto = "Referencia: " + Cuenta(ediciones.size(), formato) +
                            " ediciones del Almadrel de Costes, según el vehículo: ";
        // Parts are joined with semicolons because each already holds a comma before its vehicle
        // count.
        for (std::size_t i = 0; i < partes.size(); ++i) {
            texto += (i == 0 ? "" : "; ") + partes[i];
        }
        // partes never holds more than ediciones, so this cannot wrap. With 8 editions six are
        // named and the text ends "; y otras 2 ediciones, " plus their vehicles; with 7 it says ";
        // y otra edición, ".
        if (const std::size_t resto = ediciones.size() - partes.size(); resto > 0) {
            texto += (resto == 1 ? "; y otra edición, " : "; y otras " + Cuenta(resto, formato) + " ediciones, ") +
                     Vehiculos(otros, formato);
        }
        notas.push_back({texto + '.', Tono::Normal, kFraseEdicion});
    }

    // The newest edition of each of the fleet's types, as the analysis judges it: those over two years
    // old, gathered by date.
    std::set<int> tipos;
    for (const FilaFlota& fila : filas) {
        if (fila.error.empty() && fila.tipoReferencia) {
            tipos.insert(*fila.tipoReferencia);
        }
    }
    // Ordered from the newest date to the oldest. The key leaves out the time of day, so editions
    // of one day share a warning, dated by the first found.
    std::map<std::tuple<int, int, int>, std::pair<Fecha, std::vector<std::string>>, std::greater<>> antiguas;
    for (const int tipo : tipos) {
        // The type doubles as the index into actuales and, below, into kTiposVehiculo, so both
        // must follow the same numbering.
        const std::optional<Edicion>& actual = entorno.encontradas.actuales.at(static_cast<std::size_t>(tipo));
        if (actual && EdicionAntigua(actual->fecha, entorno.hoy)) {
            auto& [fecha, nombres] = antiguas
                                         .try_emplace({actual->fecha.anio, actual->fecha.mes, actual->fecha.dia},
                                                      actual->fecha, std::vector<std::string>())
                                         .first->second;
            nombres.emplace_back(kTiposVehiculo.at(static_cast<std::size_t>(tipo)).nombre);
        }
    }
    for (const auto& [clave, antigua] : antiguas) {
        const auto& [fecha, nombres] = antigua;
        // The types are named just when the warning does not reach all of the fleet's. With three
        // types and one outdated, that one is named; with all three outdated on one date, the
        // general wording serves.
        const std::string deQue = nombres.size() < tipos.size() ? "de " + Enumerar(nombres)
                                  : tipos.size() == 1           ? "del tipo de vehículo de la flota"
                                                                : "de los tipos de vehículo de la flota";
        notas.push_back({FraseEdicionAntigua(entorno.textoFecha(fecha), deQue), Tono::Aviso, kFraseEdicionAntigua});
    }
    return notas;
}

std::vector<Frase> NotasFlota(std::span<const FilaFlota> filas, const FormatoNumero& formato,
                              const EntornoEdiciones& entorno) {
    std::vector<Frase> notas;
    if (std::ranges::any_of(filas, [](const FilaFlota& fila) { return fila.error.empty() && !fila.conCostePorKm; })) {
        notas.push_back({Nota()});
    }
    // Called for its note alone, which stays empty when the € / km covers the whole fleet or there
    // is none.
    std::string notaTotal;
    (void)CeldasTotal(TotalizarFlota(filas), filas.size(), formato, notaTotal);
    if (!notaTotal.empty()) {
        notas.push_back({std::move(notaTotal)});
    }
    std::ranges::move(NotasEdicionFlota(filas, formato, entorno), std::back_inserter(notas));
    return notas;
}

// Draws the vehicles that have both their own cost per km and a reference one, since each category
// needs a value for both series; returns nothing when there are none.
std::optional<GraficoBarras> GraficoFlota(std::span<const FilaFlota> filas, const FormatoNumero& formato) {
    std::vector<const FilaFlota*> conCoste;
    for (const FilaFlota& fila : filas) {
        if (fila.error.empty() && fila.costeKm && fila.costeKmReferencia) {
            conCoste.push_back(&fila);
        }
    }
    if (conCoste.empty()) {
        return std::nullopt;
    }
    // The costliest first; the file breaks a tie, so that two readings of one folder draw one chart.
    const auto antes = [](const FilaFlota* a, const FilaFlota* b) {
        return *a->costeKm != *b->costeKm ? *a->costeKm > *b->costeKm : a->archivo < b->archivo;
    };
    const std::size_t n = conCoste.size();
    const bool todos = n <= kTodosEnElGrafico;
    // Only the bars drawn are put in order: a chart of 100.000 vehicles takes a few milliseconds.
    if (todos) {
        std::ranges::sort(conCoste, antes);
    } else {
        // With 30 vehicles, positions 0 to 9 will hold the costliest and 20 to 29 the cheapest;
        // the 10 between stay unordered and are just counted.
        const auto primeros = conCoste.begin() + kExtremos;
        const auto ultimos = conCoste.end() - kExtremos;
        // Gathers the ten costliest in front. This has to come first, as the later partition works
        // on what remains from primeros on.
        std::ranges::nth_element(conCoste, primeros, antes);
        std::sort(conCoste.begin(), primeros, antes);
        std::nth_element(primeros, ultimos, conCoste.end(), antes);
        std::sort(ultimos, conCoste.end(), antes);
    }
    GraficoBarras grafico{todos
                              ? "Coste por kilómetro de cada vehículo, del mayor al menor (euros / km)"
                              : "Coste por kilómetro: los " + std::to_string(kExtremos) +
                                    " vehículos de mayor coste y los " + std::to_string(kExtremos) + " de menor, de " +
                                    FormatearDecimales(static_cast<double>(n), 0, formato) + " (euros / km)",
                          {}};
    grafico.apiladas = false;
    // The order of the series is that of the two values in each category: own cost, then
    // reference.
    grafico.series = {{std::string(kTituloPersonal), kColorPersonal, Trazo::Barra},
                      {std::string(kTituloReferencia), kColorReferencia, Trazo::Barra}};

    // The null entry marks the gap between both ends, so each loop over this list has to test for
    // it.
    std::vector<const FilaFlota*> mostradas;
    if (todos) {
        mostradas = conCoste;
    } else {
        mostradas.assign(conCoste.begin(), conCoste.begin() + kExtremos);
        mostradas.push_back(nullptr); // where the others go
        mostradas.insert(mostradas.end(), conCoste.end() - kExtremos, conCoste.end());
    }

    // Taken from all the vehicles with both costs, not just those shown: the twenty extremes alone
    // would give quartiles that say nothing of the fleet's bulk.
    std::vector<double> costes;
    costes.reserve(n);
    for (const FilaFlota* fila : conCoste) {
        costes.push_back(*fila->costeKm);
    }
    const double techo = TechoEscala(std::move(costes));
    double maximo = 0;
    for (const FilaFlota* fila : mostradas) {
        if (fila != nullptr) {
            // Costs beyond the ceiling count as the ceiling, so one outlier cannot stretch the
            // axis and flatten the other bars.
            maximo = std::max({maximo, std::min(*fila->costeKm, techo), std::min(*fila->costeKmReferencia, techo)});
        }
    }
    // The minimum of 0.1 keeps the axis from having no length when all the costs are zero.
    grafico.valor = EjeRedondo("Euros por kilómetro", 0, std::max(maximo, 0.1), 6, formato, 2);

    // One vehicle name may stand for several files (a fleet of one model): those go by their file too.
    std::map<std::string, int> veces;
    // Counts names among the vehicles shown, so a namesake left in the undrawn middle does not add
    // a file name to the label.
    for (const FilaFlota* fila : mostradas) {
        if (fila != nullptr) {
            ++veces[NombreVehiculo(*fila)];
        }
    }
    for (const FilaFlota* fila : mostradas) {
        if (fila == nullptr) {
            // A category with a zero for each series holds the gap open without drawing bars; for
            // 30 vehicles it reads "otros 10".
            grafico.categorias.push_back({"· · · otros " +
                                              FormatearDecimales(static_cast<double>(n - 2 * kExtremos), 0, formato) +
                                              " vehículos · · ·",
                                          {0, 0}});
            continue;
        }
        std::string nombre = NombreVehiculo(*fila);
        // Looked up while nombre is still the plain name: the suffixes added from here on would no
        // longer match a key.
        if (veces[nombre] > 1) {
            nombre += " (" + NombreArchivo(*fila) + ")";
        }
        std::vector<double> valores{*fila->costeKm, *fila->costeKmReferencia};
        // Has to precede the clipping below, which overwrites the true cost. If the axis ended at
        // 2.5, a cost of 9 would be drawn at 2.5 and its label would give the real figure.
        if (valores[0] > grafico.valor.hasta) {
            nombre += " · " + Numero(valores[0], ColumnaFlota::CosteKm, formato) + " €/km, fuera de escala";
        }
        for (double& valor : valores) {
            valor = std::min(valor, grafico.valor.hasta);
        }
        grafico.categorias.push_back({std::move(nombre), std::move(valores)});
    }
    // This is the total cost over the total km, not the mean of the bars: 100,000 € over 100,000
    // km and 40,000 € over 20,000 km give 140,000 / 120,000 ≈ 1.17, not 1.50. It covers the whole
    // fleet, also vehicles the chart leaves out.
    if (const std::optional<double> media = TotalizarFlota(filas).costeKm) {
        grafico.lineas.push_back({*media,
                                  {"Media de la flota: " + Numero(*media, ColumnaFlota::CosteKm, formato) + " €/km",
                                   kColorMedia, Trazo::Discontinua}});
    }
    return grafico;
}

Frase FraseTarifaFlota(std::optional<double> tarifa, const FormatoNumero& formato) {
    // The heading is taken from the column's description, so the sentence names the column just as
    // the table does.
    const std::string columna = "«" + std::string(DescripcionColumna(ColumnaFlota::KmEquilibrio).titulo) + "»";
    if (!tarifa) {
        return {"Sin tarifa: la columna " + columna + " queda vacía."};
    }
    return {columna + ": los kilómetros al año con los que una tarifa de " +
            FormatearDecimales(*tarifa, kTarifa.decimales, formato) +
            " € por kilómetro en carga cubre el coste anual de cada vehículo."};
}

PresentacionFlota PresentarFlota(std::span<const FilaFlota> filas, std::optional<double> tarifa,
                                 const FormatoNumero& formato, const EntornoEdiciones& entorno) {
    PresentacionFlota presentacion;
    for (const FilaFlota& fila : filas) {
        std::vector<CeldaFlota> celdas;
        for (const DescripcionColumnaFlota& columna : kColumnasFlota) {
            celdas.push_back(CeldaDeFila(fila, columna.columna, formato));
        }
        presentacion.filas.push_back(std::move(celdas));
    }
    // Worked out before the table, whose last row is copied from it.
    presentacion.total = TotalesFlota(filas, formato);

    Apartado& apartado = presentacion.apartado;
    apartado.titulo = "Flota";
    apartado.frases.push_back(FraseTarifaFlota(tarifa, formato));
    Tabla tabla;
    for (const DescripcionColumnaFlota& columna : kColumnasFlota) {
        tabla.columnas.push_back(
            {std::string(columna.titulo), columna.EsTexto() ? Alineacion::Izquierda : Alineacion::Derecha});
    }
    // Reuses the finished cells instead of formatting again, and keeps the order of filas, so row
    // i of the table is row i of presentacion.filas.
    for (const std::vector<CeldaFlota>& celdas : presentacion.filas) {
        tabla.filas.push_back(FilaDeCeldas(celdas, false));
    }
    tabla.filas.push_back(FilaDeCeldas(presentacion.total, true));
    // Moved once its last row is in; tabla is not to be used after this.
    apartado.tabla = std::move(tabla);
    apartado.barras = GraficoFlota(filas, formato);
    apartado.notas = NotasFlota(filas, formato, entorno);
    return presentacion;
}

} // namespace quilmer
