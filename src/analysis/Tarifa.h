#pragma once

#include "model/Numeros.h"

#include <optional>
#include <string>
#include <string_view>

namespace quilmer {

// The highest freight rate taken, in euros per loaded kilometre: far above any real one, so that a
// figure beyond it is a slip of the keyboard ("1.100" for 1,10), not a rate.
inline constexpr double kTarifaMaxima = 50;
inline constexpr int kDecimalesTarifa = 3;

// What the freight-rate box holds: nothing, a rate, or a message for the user.
struct LecturaTarifa {
    std::optional<double> tarifa; // euros per loaded kilometre, 0 to kTarifaMaxima
    std::string mensaje;          // why the text is no rate; empty when it is one, or the box is empty
};

// Reads a freight rate typed by a person: digits, the user's decimal character, thousands groups of
// the user's grouping character, and, as a courtesy, the grouping character as the decimal point where
// it cannot be a thousands group ("1.10", "0.95" under Spanish settings). A minus, letters, more than
// kDecimalesTarifa decimals or a rate above kTarifaMaxima give a message and no rate.
LecturaTarifa LeerTarifa(std::string_view texto, const FormatoNumero& formato);

} // namespace quilmer
