#pragma once

#include "Archivo.h"

#include <string>
#include <string_view>

namespace quilmer {

// The message every window (and the batch command) shows for a failed open or save:
// "Archivo no encontrado.", "Nombre de archivo no válido.", "El subdirectorio no existe.",
// "Archivo en mal estado.", and for a save the two above, a name too long, none, or with a character the
// folder refuses.
std::string_view MensajeArchivo(ErrorArchivo error);

// The message for a reference file of a vehicle type that cannot be loaded: five CR LF lines for a
// missing file or directory, "Archivo en mal estado." for anything else.
std::string MensajeCargaAlmadrel(ErrorArchivo error);

} // namespace quilmer
