#pragma once

#include "model/JuegoValores.h"

#include <string>

namespace quilmer {

// One file, loaded, opened as the desktop program opens it, and costed; `error` is empty on success.
// What each of the batch command's writers puts out.
struct ArchivoCalculado {
    const std::string& nombre;
    Calculo calculo;
    std::string error;
};

} // namespace quilmer
