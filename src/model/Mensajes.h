#pragma once

#include "Archivo.h"

#include <string>
#include <string_view>

namespace quilmer {

// Why a file cannot be written where the user asked: the file is read-only, or its folder lets no file be
// made in it.
inline constexpr std::string_view kArchivoSoloLectura = "El archivo es de solo lectura: no se puede escribir en él.";
inline constexpr std::string_view kCarpetaSinEscritura = "No se puede escribir en la carpeta.";

// The message every window (and the batch command) shows for a failed open or save:
// "Archivo no encontrado.", "Nombre de archivo no válido.", "El subdirectorio no existe.",
// "Archivo en mal estado.", and for a save the two above and a name too long.
std::string_view MensajeArchivo(ErrorArchivo error);

// The message for a reference file of a vehicle type that cannot be loaded: five CR LF lines for a
// missing file or directory, "Archivo en mal estado." for anything else.
std::string MensajeCargaAlmadrel(ErrorArchivo error);

} // namespace quilmer
