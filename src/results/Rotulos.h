#pragma once

#include "model/JuegoValores.h"

#include <string>
#include <string_view>

namespace quilmer {

// What a person calls a field outside its sheet, where the frame and the column heading around the
// box are missing: "Kilómetros recorridos anualmente", "Vehículo de tracción: precio de tarifa sin IVA
// (pesetas)", "Costes Totales (euros)". Every field has one, the unused ones "Sin uso".
std::string RotuloCampo(CampoId campo);

// What an input is called in the sensitivity, in a few words that name its euro twin too: "Precio del
// vehículo de tracción". Empty for a field the sensitivity does not vary.
std::string_view ConceptoCampo(CampoId campo);

} // namespace quilmer
