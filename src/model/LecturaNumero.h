#pragma once

#include "Numeros.h"

#include <optional>
#include <string>
#include <string_view>

namespace quilmer {

// What a box outside the sheets accepts. A sign only where the range reaches below 0; 0 where the range
// includes it.
struct NumeroAdmitido {
    std::string_view rotulo; // the box's caption, also the subject of its messages
    std::string_view unidad; // shown after the box and after its limits; may be empty
    double minimo;           // both inclusive
    double maximo;
    int decimales; // at most this many (trailing zeros do not count)
};

// The box's value, or why its text is none. An empty text is no value and no message.
struct NumeroLeido {
    std::optional<double> valor;
    std::string mensaje;
};

// Reads a number a person typed: blanks around it ignored; digits, optionally in thousands groups of
// `formato.grupo` where they are well formed ("1.234"), and `formato.decimal` before the decimals. Where
// the user's decimal character is not ".", a "." that cannot be a thousands group is the decimal point
// ("1.10", "0.950", "1234.5"). Anything else (letters, a second decimal point, a sign where the range has
// none, more decimals than admitted, a value beyond the limits) gives a message in Spanish and no value.
NumeroLeido LeerNumeroTecleado(std::string_view texto, const NumeroAdmitido& admitido, const FormatoNumero& formato);

// Whether a value that was not typed (remembered, given on a command line, passed between parts of the
// program) is within the limits and has no more decimals than admitted.
bool Admitido(double valor, const NumeroAdmitido& admitido);

// The same check in words: the empty text when it passes.
std::string ComprobarNumero(double valor, const NumeroAdmitido& admitido, const FormatoNumero& formato);

} // namespace quilmer
