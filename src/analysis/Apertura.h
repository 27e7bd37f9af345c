#pragma once

#include "model/Archivo.h"
#include "model/CopiaRecuperacion.h"

#include <filesystem>

namespace quilmer {

// Opens a calculation file (.qlm or .alm) as every part of the program does: reads it, takes the
// reference set of `referencia` (another file as read) in place of the saved one when one is given,
// rebuilds the derived fields of both sets as the sheets leave them, and costs both sets. A file that
// the rules or the cost engine cannot carry through is MalEstado. On failure `calculo` is left as it was.
// `huella`, when given, receives what the file held as it was read.
[[nodiscard]] ErrorArchivo AbrirCalculo(const std::filesystem::path& ruta, Calculo& calculo,
                                        const Calculo* referencia = nullptr, HuellaArchivo* huella = nullptr);

// A calculation already read (from a recovery copy) opened as AbrirCalculo opens a file; false when
// the rules or the cost engine cannot carry it through.
[[nodiscard]] bool AbrirLeido(Calculo& calculo);

// Whether the file at `ruta` (the one `copia` belongs to) already holds every figure of the copy, the
// save's date apart: a save that went through just before its program ended, before the copy could go.
// Such a copy has nothing to recover.
[[nodiscard]] bool CopiaYaGrabada(const CopiaRecuperacion& copia, const std::filesystem::path& ruta);

} // namespace quilmer
