#include "PresentacionFlota.h"

#include "Tarifa.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>

namespace quilmer {

namespace {

// What an empty cell of a vehicle not paid by the kilometre shows; the note under the table says why.
constexpr std::string_view kSinCoste = "—";
// A fleet up to this size shows every vehicle in the chart; a larger one its costliest and cheapest few.
constexpr std::size_t kTodosEnElGrafico = 25;
constexpr std::size_t kExtremos = 10;

bool DeCostePorKm(ColumnaFlota columna) {
    return columna == ColumnaFlota::CosteKm || columna == ColumnaFlota::CosteKmReferencia ||
           columna == ColumnaFlota::Diferencia || columna == ColumnaFlota::KmEquilibrio;
}

std::string Numero(double x, ColumnaFlota columna, const FormatoNumero& formato) {
    return FormatearDecimales(x, DescripcionColumna(columna).Decimales(), formato);
}

std::string Nota() {
    return std::string(kSinCoste) + " " + std::string(MotivoSinCostePorKm());
}

FilaTabla FilaDeCeldas(const std::vector<CeldaFlota>& celdas, bool negrita) {
    FilaTabla fila{{}, negrita};
    for (const CeldaFlota& celda : celdas) {
        fila.celdas.push_back(celda.texto);
    }
    return fila;
}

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
    const std::size_t n = costes.size();
    if (n < 4) {
        return std::numeric_limits<double>::infinity();
    }
    // Counted from the highest.
    const auto cuartil = [&costes](std::size_t i) {
        std::ranges::nth_element(costes, costes.begin() + static_cast<std::ptrdiff_t>(i), std::greater<>());
        return costes[i];
    };
    const double cuartilAlto = cuartil(n / 4);
    const double cuartilBajo = cuartil(3 * n / 4);
    return std::max(cuartilAlto + 3 * (cuartilAlto - cuartilBajo), 1.5 * cuartilAlto);
}

std::string Vehiculos(int n) {
    return std::to_string(n) + (n == 1 ? " vehículo" : " vehículos");
}

// The totals row: the figures, and in the vehicle and type columns which vehicles each total covers.
std::vector<CeldaFlota> CeldasTotal(const TotalFlota& total, std::size_t archivos, const FormatoNumero& formato,
                                    std::string& nota) {
    std::vector<CeldaFlota> celdas(kColumnasFlota.size());
    const auto celda = [&](ColumnaFlota columna) -> CeldaFlota& { return celdas[static_cast<std::size_t>(columna)]; };
    const auto numero = [&](ColumnaFlota columna, double valor, std::string aviso) {
        celda(columna) = {Numero(valor, columna, formato), valor, std::move(aviso)};
    };
    celda(ColumnaFlota::Archivo).texto = "Total de la flota";
    std::string vehiculos = Vehiculos(total.vehiculos);
    if (const std::size_t fallidos = archivos - static_cast<std::size_t>(total.vehiculos); fallidos > 0) {
        vehiculos += fallidos == 1 ? " (el archivo con error no cuenta)"
                                   : " (los " + std::to_string(fallidos) + " archivos con error no cuentan)";
    }
    celda(ColumnaFlota::Vehiculo).texto = vehiculos;
    const std::string suma =
        total.vehiculos == 1 ? "La cifra del único vehículo." : "La suma de los " + Vehiculos(total.vehiculos) + ".";
    numero(ColumnaFlota::Km, total.km, suma);
    numero(ColumnaFlota::CosteAnual, total.costeAnual, suma);
    if (total.costeKm) {
        const std::string cubiertos = total.vehiculosCosteKm == total.vehiculos ? "de la flota"
                                      : total.vehiculosCosteKm == 1
                                          ? "del único vehículo con coste por kilómetro"
                                          : "de los " + Vehiculos(total.vehiculosCosteKm) + " con coste por kilómetro";
        const std::string explicacion =
            "coste anual " + cubiertos + " (" + Numero(total.costeAnualCosteKm, ColumnaFlota::CosteAnual, formato) +
            " €) entre sus km (" + Numero(total.kmCosteKm, ColumnaFlota::Km, formato) + ").";
        numero(ColumnaFlota::CosteKm, *total.costeKm, "El " + explicacion);
        if (total.vehiculosCosteKm < total.vehiculos) {
            celda(ColumnaFlota::Tipo) = {"€ / km: " + std::to_string(total.vehiculosCosteKm) + " de " +
                                             Vehiculos(total.vehiculos),
                                         std::nullopt, "El " + explicacion};
            nota = "Total de la flota: el coste anual y los km suman sus " + Vehiculos(total.vehiculos) +
                   "; el € / km es el " + explicacion;
        }
    }
    return celdas;
}

} // namespace

CeldaFlota CeldaDeFila(const FilaFlota& fila, ColumnaFlota columna, const FormatoNumero& formato) {
    CeldaFlota celda;
    if (columna == ColumnaFlota::Archivo) {
        celda.texto = NombreArchivo(fila);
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

std::vector<CeldaFlota> TotalesFlota(std::span<const FilaFlota> filas, const FormatoNumero& formato) {
    return TotalesFlota(TotalizarFlota(filas), filas.size(), formato);
}

std::vector<CeldaFlota> TotalesFlota(const TotalFlota& total, std::size_t archivos, const FormatoNumero& formato) {
    std::string nota;
    return CeldasTotal(total, archivos, formato, nota);
}

std::vector<Frase> NotasFlota(std::span<const FilaFlota> filas, const FormatoNumero& formato) {
    std::vector<Frase> notas;
    if (std::ranges::any_of(filas, [](const FilaFlota& fila) { return fila.error.empty() && !fila.conCostePorKm; })) {
        notas.push_back({Nota()});
    }
    std::string notaTotal;
    (void)CeldasTotal(TotalizarFlota(filas), filas.size(), formato, notaTotal);
    if (!notaTotal.empty()) {
        notas.push_back({std::move(notaTotal)});
    }
    return notas;
}

GraficoBarras GraficoFlota(std::span<const FilaFlota> filas, const FormatoNumero& formato) {
    std::vector<const FilaFlota*> conCoste;
    for (const FilaFlota& fila : filas) {
        if (fila.error.empty() && fila.costeKm && fila.costeKmReferencia) {
            conCoste.push_back(&fila);
        }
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
        const auto primeros = conCoste.begin() + kExtremos;
        const auto ultimos = conCoste.end() - kExtremos;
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
    grafico.series = {{std::string(kTituloPersonal), kColorPersonal, Trazo::Barra},
                      {std::string(kTituloReferencia), kColorReferencia, Trazo::Barra}};

    std::vector<const FilaFlota*> mostradas;
    if (todos) {
        mostradas = conCoste;
    } else {
        mostradas.assign(conCoste.begin(), conCoste.begin() + kExtremos);
        mostradas.push_back(nullptr); // where the others go
        mostradas.insert(mostradas.end(), conCoste.end() - kExtremos, conCoste.end());
    }

    std::vector<double> costes;
    costes.reserve(n);
    for (const FilaFlota* fila : conCoste) {
        costes.push_back(*fila->costeKm);
    }
    const double techo = TechoEscala(std::move(costes));
    double maximo = 0;
    for (const FilaFlota* fila : mostradas) {
        if (fila != nullptr) {
            maximo = std::max({maximo, std::min(*fila->costeKm, techo), std::min(*fila->costeKmReferencia, techo)});
        }
    }
    grafico.valor = EjeRedondo("Euros por kilómetro", 0, std::max(maximo, 0.1), 6, formato, 2);

    // One vehicle name may stand for several files (a fleet of one model): those go by their file too.
    std::map<std::string, int> veces;
    for (const FilaFlota* fila : mostradas) {
        if (fila != nullptr) {
            ++veces[NombreVehiculo(*fila)];
        }
    }
    for (const FilaFlota* fila : mostradas) {
        if (fila == nullptr) {
            grafico.categorias.push_back({"· · · otros " +
                                              FormatearDecimales(static_cast<double>(n - 2 * kExtremos), 0, formato) +
                                              " vehículos · · ·",
                                          {0, 0}});
            continue;
        }
        std::string nombre = NombreVehiculo(*fila);
        if (veces[nombre] > 1) {
            nombre += " (" + NombreArchivo(*fila) + ")";
        }
        std::vector<double> valores{*fila->costeKm, *fila->costeKmReferencia};
        if (valores[0] > grafico.valor.hasta) {
            nombre += " · " + Numero(valores[0], ColumnaFlota::CosteKm, formato) + " €/km, fuera de escala";
        }
        for (double& valor : valores) {
            valor = std::min(valor, grafico.valor.hasta);
        }
        grafico.categorias.push_back({std::move(nombre), std::move(valores)});
    }
    if (const std::optional<double> media = TotalizarFlota(filas).costeKm; media && n > 0) {
        grafico.lineas.push_back({*media,
                                  {"Media de la flota: " + Numero(*media, ColumnaFlota::CosteKm, formato) + " €/km",
                                   kColorMedia, Trazo::Discontinua}});
    }
    return grafico;
}

Frase FraseTarifaFlota(std::optional<double> tarifa, const FormatoNumero& formato) {
    const std::string columna = "«" + std::string(DescripcionColumna(ColumnaFlota::KmEquilibrio).titulo) + "»";
    if (!tarifa) {
        return {"Sin tarifa: la columna " + columna + " queda vacía."};
    }
    return {columna + ": los kilómetros al año con los que una tarifa de " +
            FormatearDecimales(*tarifa, kTarifa.decimales, formato) +
            " € por kilómetro en carga cubre el coste anual de cada vehículo."};
}

PresentacionFlota PresentarFlota(std::span<const FilaFlota> filas, std::optional<double> tarifa,
                                 const FormatoNumero& formato) {
    PresentacionFlota presentacion;
    for (const FilaFlota& fila : filas) {
        std::vector<CeldaFlota> celdas;
        for (const DescripcionColumnaFlota& columna : kColumnasFlota) {
            celdas.push_back(CeldaDeFila(fila, columna.columna, formato));
        }
        presentacion.filas.push_back(std::move(celdas));
    }
    presentacion.total = TotalesFlota(filas, formato);

    Apartado& apartado = presentacion.apartado;
    apartado.titulo = "Flota";
    apartado.frases.push_back(FraseTarifaFlota(tarifa, formato));
    Tabla tabla;
    for (const DescripcionColumnaFlota& columna : kColumnasFlota) {
        tabla.columnas.push_back(
            {std::string(columna.titulo), columna.EsTexto() ? Alineacion::Izquierda : Alineacion::Derecha});
    }
    for (const std::vector<CeldaFlota>& celdas : presentacion.filas) {
        tabla.filas.push_back(FilaDeCeldas(celdas, false));
    }
    tabla.filas.push_back(FilaDeCeldas(presentacion.total, true));
    apartado.tabla = std::move(tabla);
    apartado.barras = GraficoFlota(filas, formato);
    apartado.notas = NotasFlota(filas, formato);
    return presentacion;
}

} // namespace quilmer
