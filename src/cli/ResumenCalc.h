#pragma once

#include "ArchivoCalculado.h"

#include <string>

namespace quilmer {

// The summary a person reads, laid out like the results sheet: the file, the vehicle, the dates of the
// two sets, the annual costs and the kilometre block; a failed file gives its message. False when a number
// may not be written (CifrasSalida.h).
[[nodiscard]] bool AnadirResumen(std::string& salida, const ArchivoCalculado& archivo);

} // namespace quilmer
