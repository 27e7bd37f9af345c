/*
 * Writes calculations as CSV: a header line, then one row per set of values, or a single error row
 * for a failed file. The same FormatoCsv must be used for header and rows, as it fixes the
 * separator and the spelling of dates and numbers.
 */
#include "SalidaCsv.h"

#include "CifrasSalida.h"
#include "TextosCalc.h"

namespace quilmer {

namespace {

// A CSV field between double quotes, inner quotes doubled.
void AnadirCampoCsv(std::string& salida, std::string_view texto, bool siempreEntreComillas, char separador) {
    // Quotes are needed only if the text holds the separator, a quote or a line break: with ";" as
    // separator, a;b becomes "a;b", while a,b stays bare.
    if (!siempreEntreComillas && texto.find(separador) == std::string_view::npos &&
        texto.find_first_of("\"\r\n") == std::string_view::npos) {
        salida.append(texto);
        return;
    }
    salida += '"';
    for (const char c : texto) {
        salida += c;
        if (c == '"') {
            salida += '"';
        }
    }
    salida += '"';
}

// On false the row is left half written in salida, with no line break.
bool AnadirJuegoCsv(std::string& salida, const std::string& archivo, Juego cual, const JuegoValores& juego,
                    const FormatoCsv& formato) {
    AnadirCampoCsv(salida, archivo, false, formato.separador);
    salida += formato.separador;
    salida += NombreJuego(cual);
    salida += formato.separador;
    if (formato.espanol) {
        salida += TextoFecha(juego.fecha);
    } else {
        AnadirFecha(salida, juego.fecha);
    }
    for (int slot = 1; slot <= kNumSlots; ++slot) {
        salida += formato.separador;
        // A value that is neither text nor number leaves its field empty, and the separator
        // already written keeps later columns in place.
        const Valor& valor = juego.Slot(slot);
        if (valor.EsTexto()) {
            // Always quoted, so that a description reading like a number stays a text.
            AnadirCampoCsv(salida, valor.Txt(), true, formato.separador);
        } else if (valor.EsNumero() && !(formato.espanol ? AnadirNumero(salida, valor.Num(), ',', Exponente::Nunca)
                                                         : AnadirNumero(salida, valor.Num()))) {
            return false;
        }
    }
    salida += '\n';
    return true;
}

} // namespace

void AnadirCabeceraCsv(std::string& salida, const FormatoCsv& formato) {
    if (formato.espanol) {
        // The UTF-8 byte order mark, by which spreadsheets recognise the encoding; it must be the
        // first thing in the output.
        salida += "\xEF\xBB\xBF";
    }
    salida += "archivo";
    for (const std::string_view nombre : {"juego", "fecha"}) {
        salida += formato.separador;
        salida += nombre;
    }
    for (const std::string& nombre : NombresCampos()) {
        salida += formato.separador;
        salida += nombre;
    }
    salida += '\n';
}

bool AnadirCsv(std::string& salida, const ArchivoCalculado& archivo, const FormatoCsv& formato) {
    if (!archivo.error.empty()) {
        AnadirCampoCsv(salida, archivo.nombre, false, formato.separador);
        salida += formato.separador;
        salida += "error";
        // Fills the error row up to the width of a data row: the date and every slot stay empty.
        salida.append(kNumSlots + 1, formato.separador);
        salida += '\n';
        return true;
    }
    for (const Juego juego : kJuegos) {
        if (!AnadirJuegoCsv(salida, archivo.nombre, juego, archivo.calculo.Valores(juego), formato)) {
            return false;
        }
    }
    return true;
}

} // namespace quilmer
