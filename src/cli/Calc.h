#pragma once

#include "ArchivoCalculado.h"
#include "ArgumentosCalc.h"

#include <ostream>
#include <span>
#include <string>

namespace quilmer {

// quilmer-calc [--json | --csv | --csv-es | --xlsx LIBRO] FILE...: `args` are the arguments after the program name.
// Returns the exit status: 0 every file computed, 1 at least one failed, 2 a usage error.
int EjecutarCalc(std::span<const std::string> args, std::ostream& out, std::ostream& err);

// One costed file's entry in `salida` (the workbook writes its own): its figures, or its error entry when
// it failed, when the analysis refuses it or when a writer refuses one of its numbers (CifrasSalida.h);
// `archivo.error` then says why.
std::string EntradaArchivo(ArchivoCalculado& archivo, const OrdenCalc& orden);

} // namespace quilmer
