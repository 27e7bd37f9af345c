#pragma once

#include "Archivo.h"
#include "JuegoValores.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quilmer {

// What the desktop program keeps of a calculation with unsaved changes, so that a program that ends
// without closing (killed, the session ended, the power gone) loses nothing: the whole calculation,
// the file it belongs to and that file as it was opened, and when it was last edited.
struct CopiaRecuperacion {
    Calculo calculo;
    std::string archivo;            // the full path in UTF-8; empty for a calculation not saved yet
    HuellaArchivo huella;           // the file as the program read or last wrote it
    std::int64_t ultimaEdicion = 0; // seconds since 1970, UTC
};

// A header of four lines, then the calculation's 140 lines as a calculation file holds them.
std::string EscribirCopiaRecuperacion(const CopiaRecuperacion& copia);
// nullopt when `bytes` are not a whole copy.
std::optional<CopiaRecuperacion> LeerCopiaRecuperacion(std::string_view bytes);

} // namespace quilmer
