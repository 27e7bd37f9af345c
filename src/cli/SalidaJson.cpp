/*
 * Writes one file's JSON object by appending to the caller's string. AnadirJson chooses the body,
 * and AnadirJuegoJson writes a set's date and fields for it. Text goes in as it is made, so a
 * false return leaves an unfinished object in `salida`.
 */
#include "SalidaJson.h"

#include "CifrasSalida.h"
#include "Json.h"
#include "TextosCalc.h"

namespace quilmer {

namespace {

bool AnadirJuegoJson(std::string& salida, const JuegoValores& juego) {
    salida += "{\"fecha\": \"";
    AnadirFecha(salida, juego.fecha);
    salida += '"';
    const std::vector<std::string>& nombres = NombresCampos();
    for (int slot = 1; slot <= kNumSlots; ++slot) {
        salida += ", \"";
        // Slots count from 1 and the names from 0: slot 1 takes nombres[0].
        salida += nombres[static_cast<std::size_t>(slot - 1)];
        salida += "\": ";
        const Valor& valor = juego.Slot(slot);
        if (valor.EsTexto()) {
            AnadirCadenaJson(salida, valor.Txt());
        } else if (valor.EsNumero()) {
            if (!AnadirNumero(salida, valor.Num())) {
                return false;
            }
        } else {
            salida += "null";
        }
    }
    salida += '}';
    return true;
}

} // namespace

bool AnadirJson(std::string& salida, const ArchivoCalculado& archivo, std::string_view analisis) {
    salida += "{\"archivo\": ";
    AnadirCadenaJson(salida, archivo.nombre);
    if (!archivo.error.empty()) {
        salida += ", \"error\": ";
        AnadirCadenaJson(salida, archivo.error);
    } else if (!analisis.empty()) {
        // Appended as it is, with no comma put before it: `analisis` has to bring its own leading
        // comma.
        salida += analisis;
    } else {
        for (const Juego juego : kJuegos) {
            salida += ", \"";
            salida += NombreJuego(juego);
            salida += "\": ";
            if (!AnadirJuegoJson(salida, archivo.calculo.Valores(juego))) {
                return false;
            }
        }
    }
    salida += '}';
    return true;
}

} // namespace quilmer
