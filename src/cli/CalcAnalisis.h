#pragma once

#include "model/JuegoValores.h"

#include <optional>
#include <string>

namespace quilmer {

// quilmer-calc --analisis: the members of a file's entry that follow "archivo" (", \"comparacion\": …"),
// for an opened calculation; "equilibrio" only with a freight rate. False, with nothing written, when a
// set cannot be costed at some of the kilometres or inputs the analysis types.
[[nodiscard]] bool AnadirAnalisisJson(std::string& salida, const Calculo& calculo, std::optional<double> tarifa);

} // namespace quilmer
