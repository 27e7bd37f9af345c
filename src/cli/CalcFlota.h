#pragma once

#include "analysis/Flota.h"

#include <span>
#include <string>

namespace quilmer {

// quilmer-calc --flota: one vehicle's element of "vehiculos", with the members named after the fleet
// window's columns (null where a figure does not apply, "motivo" where the kind of transport has no cost
// per km), or "archivo" and "error" for a file that failed.
// False when a number may not be written (CifrasSalida.h).
[[nodiscard]] bool AnadirVehiculoJson(std::string& salida, const FilaFlota& fila);

// The "total" object of the fleet.
[[nodiscard]] bool AnadirTotalFlotaJson(std::string& salida, std::span<const FilaFlota> filas);

} // namespace quilmer
