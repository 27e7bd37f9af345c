#pragma once

#include "model/JuegoValores.h"

#include <string>
#include <string_view>

namespace quilmer {

// What a person calls a field outside its sheet, where the frame and the column heading around the
// box are missing: "Kilómetros recorridos anualmente", "Vehículo de tracción: precio de tarifa sin IVA
// (pesetas)", "Costes Totales (euros)". Every field has one, the unused ones "Sin uso".
std::string RotuloCampo(CampoId campo);

} // namespace quilmer
