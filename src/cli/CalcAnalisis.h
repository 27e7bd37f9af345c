#pragma once

#include "model/JuegoValores.h"

#include <optional>
#include <string>
#include <string_view>

namespace quilmer {

// quilmer-calc --analisis: the members of a file's entry that follow "archivo" (", \"comparacion\": …"),
// for an opened calculation; "equilibrio" only with a freight rate. False, with nothing written, when a
// set cannot be costed at some of the kilometres or inputs the analysis types.
[[nodiscard]] bool AnadirAnalisisJson(std::string& salida, const Calculo& calculo, std::optional<double> tarifa);

// The value of --tarifa: a number with "." for the decimals, above 0; empty for anything else.
std::optional<double> LeerTarifa(std::string_view texto);

} // namespace quilmer
