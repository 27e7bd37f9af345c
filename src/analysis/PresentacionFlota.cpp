#include "PresentacionFlota.h"

#include <algorithm>
#include <filesystem>

namespace quilmer {

namespace {

// What an empty cell of a vehicle not paid by the kilometre shows; the note under the table says why.
constexpr std::string_view kSinCoste = "—";

bool DeCostePorKm(ColumnaFlota columna) {
    return columna == ColumnaFlota::CosteKm || columna == ColumnaFlota::CosteKmReferencia ||
           columna == ColumnaFlota::Diferencia || columna == ColumnaFlota::KmEquilibrio;
}

std::string Numero(double x, ColumnaFlota columna, const FormatoNumero& formato) {
    return FormatearDecimales(x, DescripcionColumna(columna).Decimales(), formato);
}

std::vector<CeldaFlota> Celdas(const FilaFlota& fila, const FormatoNumero& formato, std::string& nota) {
    std::vector<CeldaFlota> celdas;
    for (const DescripcionColumnaFlota& columna : kColumnasFlota) {
        CeldaFlota celda;
        if (columna.columna == ColumnaFlota::Archivo) {
            celda.texto = std::filesystem::path(fila.archivo).filename().string();
            celda.aviso = fila.archivo;
        } else if (!fila.error.empty()) {
            // The message stands where the vehicle's name would.
            if (columna.columna == ColumnaFlota::Vehiculo) {
                celda.texto = fila.error;
                celda.aviso = fila.error;
            }
        } else if (columna.EsTexto()) {
            celda.texto = fila.Texto(columna.columna);
        } else if (const std::optional<double> valor = fila.Numero(columna.columna)) {
            celda.texto = Numero(*valor, columna.columna, formato);
            celda.valor = valor;
        } else if (!fila.conCostePorKm && DeCostePorKm(columna.columna)) {
            celda.texto = kSinCoste;
            celda.aviso = MotivoSinCostePorKm();
            nota = std::string(kSinCoste) + " " + std::string(MotivoSinCostePorKm());
        }
        celdas.push_back(std::move(celda));
    }
    return celdas;
}

FilaTabla FilaDeCeldas(const std::vector<CeldaFlota>& celdas, bool negrita) {
    FilaTabla fila{{}, negrita};
    for (const CeldaFlota& celda : celdas) {
        fila.celdas.push_back(celda.texto);
    }
    return fila;
}

// Each vehicle with a cost per km, its bar beside its reference's, under its file's name; the fleet's
// average across them.
GraficoBarras Grafico(const std::vector<FilaFlota>& filas, std::optional<double> media, const FormatoNumero& formato) {
    GraficoBarras grafico{"Coste por kilómetro (euros / km)", {}};
    grafico.apiladas = false;
    grafico.series = {{std::string(kTituloPersonal), kColorPersonal, Trazo::Barra},
                      {std::string(kTituloReferencia), kColorReferencia, Trazo::Barra}};
    double maximo = 0;
    for (const FilaFlota& fila : filas) {
        if (fila.error.empty() && fila.costeKm && fila.costeKmReferencia) {
            grafico.categorias.push_back(
                {std::filesystem::path(fila.archivo).stem().string(), {*fila.costeKm, *fila.costeKmReferencia}});
            maximo = std::max({maximo, *fila.costeKm, *fila.costeKmReferencia});
        }
    }
    if (media && !grafico.categorias.empty()) {
        grafico.lineas.push_back({*media,
                                  {"Media de la flota: " + Numero(*media, ColumnaFlota::CosteKm, formato) + " €/km",
                                   kColorMedia, Trazo::Discontinua}});
    }
    grafico.valor = EjeRedondo("Euros por kilómetro", 0, std::max(maximo, 0.1), 6, formato, 2);
    return grafico;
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

PresentacionFlota PresentarFlota(const std::vector<FilaFlota>& filas, const FormatoNumero& formato) {
    PresentacionFlota presentacion;
    std::string nota;
    for (const FilaFlota& fila : filas) {
        presentacion.filas.push_back(Celdas(fila, formato, nota));
    }
    const TotalFlota total = TotalizarFlota(filas);
    std::string notaTotal;
    presentacion.total = CeldasTotal(total, filas.size(), formato, notaTotal);

    Apartado& apartado = presentacion.apartado;
    apartado.titulo = "Flota";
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
    apartado.barras = Grafico(filas, total.costeKm, formato);
    for (std::string* texto : {&nota, &notaTotal}) {
        if (!texto->empty()) {
            apartado.notas.push_back({std::move(*texto)});
        }
    }
    return presentacion;
}

} // namespace quilmer
