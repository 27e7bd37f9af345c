#pragma once

#include "CalcPorte.h"

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quilmer {

inline constexpr std::string_view kPrograma = "quilmer-calc";

enum class Salida { Resumen, Json, Csv, CsvEs, Xlsx, Analisis, Porte, Flota };

// What the command line asks for.
struct OrdenCalc {
    Salida salida = Salida::Resumen;
    std::string libro; // with --xlsx
    std::vector<std::string> archivos;
    std::optional<double> tarifa;
    std::optional<std::string> referencia;
    OrdenPorte porte; // with --porte
};

// The order in `args`, or the exit status when there is nothing to compute: the help and the version,
// written to `out`, or a usage error, written to `err`.
std::variant<OrdenCalc, int> LeerOrden(std::span<const std::string> args, std::ostream& out, std::ostream& err);

// Writes the reason and the usage to `err`; returns the exit status of a usage error.
int ErrorDeUso(std::ostream& err, std::string_view motivo);

} // namespace quilmer
