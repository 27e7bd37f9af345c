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

} // namespace

PresentacionFlota PresentarFlota(const std::vector<FilaFlota>& filas, const FormatoNumero& formato) {
    PresentacionFlota presentacion;
    std::string nota;
    for (const FilaFlota& fila : filas) {
        presentacion.filas.push_back(Celdas(fila, formato, nota));
    }
    const TotalFlota total = TotalizarFlota(filas);
    presentacion.total.resize(kColumnasFlota.size());
    presentacion.total[0].texto = "Total de la flota";
    const auto totalEn = [&](ColumnaFlota columna, std::optional<double> valor) {
        if (valor) {
            CeldaFlota& celda = presentacion.total[static_cast<std::size_t>(columna)];
            celda.valor = valor;
            celda.texto = Numero(*valor, columna, formato);
        }
    };
    totalEn(ColumnaFlota::Km, total.km);
    totalEn(ColumnaFlota::CosteAnual, total.costeAnual);
    totalEn(ColumnaFlota::CosteKm, total.costeKm);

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
    if (!nota.empty()) {
        apartado.notas.push_back({nota});
    }
    return presentacion;
}

} // namespace quilmer
