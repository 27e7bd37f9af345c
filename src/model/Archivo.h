#pragma once

#include "JuegoValores.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace quilmer {

// How a file operation failed. The messages for each kind are in Mensajes.h.
enum class ErrorArchivo {
    Ninguno,
    NoEncontrado,           // the file does not exist (reading)
    NombreNoValido,         // the name is not valid, or the file cannot be opened in the way asked
    DirectorioNoEncontrado, // a directory of the path does not exist (or is a file)
    DispositivoNoPreparado, // the volume is not ready
    MalEstado,              // anything else: a short or malformed file, a device error
};

// Reads a calculation file (.qlm or .alm) into `calculo`: the 69 stored fields of each set and the
// two dates. On failure `calculo` is left as it was.
ErrorArchivo CargarCalculo(const std::filesystem::path& ruta, Calculo& calculo);

// Parses the bytes of a calculation file; on failure `calculo` is left as it was.
ErrorArchivo LeerCalculo(std::string_view bytes, Calculo& calculo);

// Writes the calculation to `ruta`, its personal date stamped with `ahora`. The new content goes to
// a file beside the old one, is flushed, then renamed over it: a failure at any step leaves the
// old file byte-identical, and `calculo` unchanged.
ErrorArchivo GrabarCalculo(const std::filesystem::path& ruta, Calculo& calculo, const Fecha& ahora);

// The 140 lines of a calculation, Windows-1252, CR LF.
std::string EscribirCalculo(const Calculo& calculo);

// A date item: "#YYYY-MM-DD HH:MM:SS#", or "#YYYY-MM-DD#" at midnight.
std::string TextoFechaArchivo(const Fecha& fecha);

namespace detail {

// Writes all of `bytes` to the open file `fd` and flushes them to disk; Ninguno on success.
using EscritorArchivo = std::function<ErrorArchivo(int fd, std::string_view bytes)>;

// GrabarCalculo with its writing step given, so that a test can make a save fail part-way.
ErrorArchivo GrabarCalculoCon(const std::filesystem::path& ruta, Calculo& calculo, const Fecha& ahora,
                              const EscritorArchivo& escribir);

} // namespace detail

} // namespace quilmer
