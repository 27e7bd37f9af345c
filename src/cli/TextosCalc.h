#pragma once

#include "model/Fecha.h"

#include <string>
#include <vector>

namespace quilmer {

// Texts that more than one of the batch command's writers puts out.

// The 195 field names in slot order, "T(1)" ... "R(51)".
const std::vector<std::string>& NombresCampos();

// A date for programs: "2001-06-30T00:00:00".
void AnadirFecha(std::string& salida, const Fecha& fecha);

// A date for people: "30/06/2001", with the time of day only when it is not midnight.
std::string TextoFecha(const Fecha& fecha);

} // namespace quilmer
