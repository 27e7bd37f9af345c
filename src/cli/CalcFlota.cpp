#include "CalcFlota.h"

#include "Json.h"

namespace quilmer {

bool AnadirVehiculoJson(std::string& salida, const FilaFlota& fila) {
    NumerosJson numero(salida);
    salida += "{\"archivo\": ";
    AnadirCadenaJson(salida, fila.archivo);
    if (!fila.error.empty()) {
        salida += ", \"error\": ";
        AnadirCadenaJson(salida, fila.error);
        salida += '}';
        return true;
    }
    for (const DescripcionColumnaFlota& columna : kColumnasFlota) {
        if (columna.columna == ColumnaFlota::Archivo) {
            continue;
        }
        if (columna.EsTexto()) {
            salida += ", \"";
            salida += columna.clave;
            salida += "\": ";
            AnadirCadenaJson(salida, fila.Texto(columna.columna));
        } else {
            numero(columna.clave, fila.Numero(columna.columna));
        }
    }
    if (!fila.conCostePorKm) {
        salida += ", \"motivo\": ";
        AnadirCadenaJson(salida, MotivoSinCostePorKm());
    }
    salida += '}';
    return numero.Escribibles();
}

bool AnadirTotalFlotaJson(std::string& salida, std::span<const FilaFlota> filas) {
    const TotalFlota total = TotalizarFlota(filas);
    NumerosJson numero(salida);
    salida += '{';
    numero("coste_anual", total.costeAnual, true);
    numero("km", total.km);
    numero("coste_km", total.costeKm);
    salida += '}';
    return numero.Escribibles();
}

} // namespace quilmer
