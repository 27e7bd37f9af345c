#include "SalidaCsv.h"

#include "Json.h"
#include "TextosCalc.h"

#include <array>
#include <charconv>

namespace quilmer {

namespace {

// A plain decimal with a comma, never an exponent ("2e+06" would be a text there), to the last digit.
void AnadirNumeroEspanol(std::string& salida, double x) {
    std::array<char, 400> texto{};
    const auto [fin, error] = std::to_chars(texto.data(), texto.data() + texto.size(), x, std::chars_format::fixed);
    std::string numero(texto.data(), error == std::errc{} ? fin : texto.data());
    if (const std::size_t punto = numero.find('.'); punto != std::string::npos) {
        numero[punto] = ',';
    }
    salida += numero;
}

// A CSV field between double quotes, inner quotes doubled.
void AnadirCampoCsv(std::string& salida, std::string_view texto, bool siempreEntreComillas, char separador) {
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

void AnadirJuegoCsv(std::string& salida, const std::string& archivo, Juego cual, const JuegoValores& juego,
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
        const Valor& valor = juego.Slot(slot);
        if (valor.EsTexto()) {
            // Always quoted, so that a description reading like a number stays a text.
            AnadirCampoCsv(salida, valor.Txt(), true, formato.separador);
        } else if (valor.EsNumero()) {
            (formato.espanol ? AnadirNumeroEspanol : AnadirNumero)(salida, valor.Num());
        }
    }
    salida += '\n';
}

} // namespace

void AnadirCabeceraCsv(std::string& salida, const FormatoCsv& formato) {
    if (formato.espanol) {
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

void AnadirCsv(std::string& salida, const ArchivoCalculado& archivo, const FormatoCsv& formato) {
    if (!archivo.error.empty()) {
        AnadirCampoCsv(salida, archivo.nombre, false, formato.separador);
        salida += formato.separador;
        salida += "error";
        salida.append(kNumSlots + 1, formato.separador);
        salida += '\n';
        return;
    }
    for (const Juego juego : kJuegos) {
        AnadirJuegoCsv(salida, archivo.nombre, juego, archivo.calculo.Valores(juego), formato);
    }
}

} // namespace quilmer
