#pragma once

#include "analysis/Ediciones.h"
#include "analysis/Flota.h"

#include <span>
#include <string>

namespace quilmer {

// quilmer-calc --flota: one vehicle's element of "vehiculos", with the members named after the fleet
// window's columns (null where a figure does not apply, "motivo" where the kind of transport has no cost
// per km) and the edition its reference rests on ("referencia": its date and source; `edicion` is the one
// found of the reference set's type and date, if any), or "archivo" and "error" for a file that failed.
// False when a number may not be written (CifrasSalida.h).
[[nodiscard]] bool AnadirVehiculoJson(std::string& salida, const FilaFlota& fila, const Edicion* edicion);

// The "total" object of the fleet.
[[nodiscard]] bool AnadirTotalFlotaJson(std::string& salida, std::span<const FilaFlota> filas);

} // namespace quilmer
