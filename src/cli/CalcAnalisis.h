#pragma once

#include "model/JuegoValores.h"

#include <optional>
#include <string>

namespace quilmer {

// quilmer-calc --analisis: the members of a file's entry that follow "archivo" (", \"comparacion\": …"),
// for an opened calculation; "equilibrio" only with a freight rate. On failure nothing is written and the
// message says why: the analysis refuses the calculation (MensajeAnalisis), or a number may not be
// written (CifrasSalida.h). Empty when written.
[[nodiscard]] std::string AnadirAnalisisJson(std::string& salida, const Calculo& calculo, std::optional<double> tarifa);

} // namespace quilmer
