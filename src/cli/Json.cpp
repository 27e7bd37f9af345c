/*
 * Writes the small pieces of JSON from which the other writers build their objects. The member
 * functions put the name first and then the value, and leave braces to the caller.
 */
#include "Json.h"

#include "CifrasSalida.h"

#include "model/Utf8.h"

#include <array>
#include <cstdio>

namespace quilmer {

void AnadirCadenaJson(std::string& salida, std::string_view texto) {
    salida += '"';
    for (std::size_t i = 0; i < texto.size();) {
        const auto c = static_cast<unsigned char>(texto[i]);
        if (c == '"' || c == '\\') {
            salida += '\\';
            salida += static_cast<char>(c);
        } else if (c == '\n') {
            salida += "\\n";
        } else if (c == '\r') {
            salida += "\\r";
        } else if (c == '\t') {
            salida += "\\t";
        } else if (c < 0x20) {
            std::array<char, 8> escape{};
            std::snprintf(escape.data(), escape.size(), "\\u%04x", c);
            salida += escape.data();
        } else if (c < 0x80) {
            salida += static_cast<char>(c);
        } else if (std::size_t fin = i; SiguienteUtf8(texto, fin) != kCaracterNoValido) {
            // fin has been moved past the whole character, so its bytes are copied together and
            // the step of one byte below is skipped.
            salida.append(texto.substr(i, fin - i));
            i = fin;
            continue;
        } else {
            // Replaces one byte only, and reading resumes at the next, so a good character after a
            // bad byte is kept.
            salida += "\\ufffd";
        }
        ++i;
    }
    salida += '"';
}

// The name is written without escaping, so it must hold no quotes, backslashes or control
// characters.
void AnadirMiembro(std::string& salida, std::string_view nombre, bool primero) {
    salida += primero ? "\"" : ", \"";
    salida += nombre;
    salida += "\": ";
}

// On false the name has already been appended without a value.
bool AnadirMiembroNumero(std::string& salida, std::string_view nombre, const std::optional<double>& x, bool primero) {
    AnadirMiembro(salida, nombre, primero);
    if (!x) {
        salida += "null";
        return true;
    }
    return AnadirNumero(salida, *x);
}

void AnadirMiembroCadena(std::string& salida, std::string_view nombre, std::string_view texto, bool primero) {
    AnadirMiembro(salida, nombre, primero);
    AnadirCadenaJson(salida, texto);
}

void AnadirMiembroLogico(std::string& salida, std::string_view nombre, const std::optional<bool>& x) {
    AnadirMiembro(salida, nombre);
    salida += !x ? "null" : *x ? "true" : "false";
}

} // namespace quilmer
