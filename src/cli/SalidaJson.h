#pragma once

#include "ArchivoCalculado.h"

#include <string>
#include <string_view>

namespace quilmer {

// One file's entry of the JSON array: its name, then its error, the members of `analisis` (an --analisis
// entry), or its two sets with their 195 fields. False when a number may not be written (CifrasSalida.h).
[[nodiscard]] bool AnadirJson(std::string& salida, const ArchivoCalculado& archivo, std::string_view analisis);

} // namespace quilmer
