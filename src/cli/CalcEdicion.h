#pragma once

#include "analysis/Ediciones.h"

#include <filesystem>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace quilmer {

// quilmer-calc --nueva-edicion: new editions of the reference figures, one per file given.
struct OrdenEdicion {
    std::optional<Fecha> fecha;
    std::optional<std::string> fuente;
    std::optional<std::string> carpeta; // --salida
    Variaciones variaciones;
};

// Whether args[i] is one of the options of --nueva-edicion.
bool EsOpcionEdicion(std::string_view arg);

// Reads the option at args[i] and its value, moving i onto the value. The empty text when it was read,
// else the reason of the usage error.
std::string LeerOpcionEdicion(std::span<const std::string> args, std::size_t& i, OrdenEdicion& edicion);

// The checks once every option is read; the empty text when they pass.
std::string ComprobarOrdenEdicion(const OrdenEdicion& edicion);

// The folders the batch command looks through: the program's beside it (or installed), the user's, and
// the one QUILMER_ALMADREL names.
CarpetasEdiciones CarpetasCalc();

// Runs --nueva-edicion over `archivos`: every edition is prepared before any is written, so a usage
// error (a limit crossed) or a file that cannot be read leaves the folder as it was.
int EjecutarNuevaEdicion(const OrdenEdicion& edicion, std::span<const std::string> archivos, std::ostream& out,
                         std::ostream& err);

// --grupos-edicion: which reference fields each group moves, as JSON.
std::string GruposEdicionJson();

} // namespace quilmer
