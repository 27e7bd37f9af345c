/*
 * Turns fleet rows into JSON objects, one per vehicle and one for the totals. Both functions
 * append straight to the caller's string, text through the Json helpers and figures through a
 * NumerosJson bound to that same string, so calls must follow the order of the members. Their
 * result reports only whether the figures could be written; after false the string holds an object
 * to be discarded.
 */
#include "CalcFlota.h"

#include "Json.h"
#include "TextosCalc.h"

namespace quilmer {

bool AnadirVehiculoJson(std::string& salida, const FilaFlota& fila, const Edicion* edicion) {
    NumerosJson numero(salida);
    salida += "{\"archivo\": ";
    AnadirCadenaJson(salida, fila.archivo);
    if (!fila.error.empty()) {
        salida += ", \"error\": ";
        AnadirCadenaJson(salida, fila.error);
        salida += '}';
        // A failed file still makes a complete object, hence true: false is kept for figures that
        // cannot be written.
        return true;
    }
    // The keys come from the column table, so a column added there appears here too; Archivo is
    // skipped because it already opens the object.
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
    salida += ", \"referencia\": {\"fecha\": \"";
    AnadirFecha(salida, fila.fechaReferencia);
    salida += '"';
    AnadirMiembroCadena(salida, "fuente", FuenteEdicion(edicion));
    salida += "}}";
    return numero.Escribibles();
}

bool AnadirTotalFlotaJson(std::string& salida, std::span<const FilaFlota> filas) {
    const TotalFlota total = TotalizarFlota(filas);
    NumerosJson numero(salida);
    salida += '{';
    numero("coste_anual", total.costeAnual, true);
    numero("km", total.km);
    numero("coste_km", total.costeKm);
    // Which vehicles each total covers: the cost and the km, every vehicle read; the cost per km, the
    // vehicles with one, whose cost and km it divides.
    numero("vehiculos", total.vehiculos);
    numero("vehiculos_coste_km", total.vehiculosCosteKm);
    numero("coste_anual_coste_km", total.costeAnualCosteKm);
    numero("km_coste_km", total.kmCosteKm);
    salida += '}';
    return numero.Escribibles();
}

} // namespace quilmer
