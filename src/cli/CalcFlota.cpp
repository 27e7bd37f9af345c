#include "CalcFlota.h"

#include "Json.h"

namespace quilmer {

namespace {

void Numero(std::string& salida, std::string_view nombre, const std::optional<double>& x) {
    salida += ", \"";
    salida += nombre;
    salida += "\": ";
    if (x) {
        AnadirNumero(salida, *x);
    } else {
        salida += "null";
    }
}

} // namespace

void AnadirVehiculoJson(std::string& salida, const FilaFlota& fila) {
    salida += "{\"archivo\": ";
    AnadirCadenaJson(salida, fila.archivo);
    if (!fila.error.empty()) {
        salida += ", \"error\": ";
        AnadirCadenaJson(salida, fila.error);
        salida += '}';
        return;
    }
    for (const DescripcionColumnaFlota& columna : kColumnasFlota) {
        if (columna.columna == ColumnaFlota::Archivo) {
            continue;
        }
        if (columna.decimales < 0) {
            salida += ", \"";
            salida += columna.clave;
            salida += "\": ";
            AnadirCadenaJson(salida, fila.Texto(columna.columna));
        } else {
            Numero(salida, columna.clave, fila.Numero(columna.columna));
        }
    }
    if (!fila.conCostePorKm) {
        salida += ", \"motivo\": ";
        AnadirCadenaJson(salida, MotivoSinCostePorKm());
    }
    salida += '}';
}

void AnadirTotalFlotaJson(std::string& salida, std::span<const FilaFlota> filas) {
    const TotalFlota total = TotalizarFlota(filas);
    salida += "{\"coste_anual\": ";
    AnadirNumero(salida, total.costeAnual);
    Numero(salida, "km", total.km);
    Numero(salida, "coste_km", total.costeKm);
    salida += '}';
}

} // namespace quilmer
