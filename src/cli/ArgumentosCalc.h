#pragma once

#include "CalcEdicion.h"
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

enum class Salida { Resumen, Json, Csv, CsvEs, Xlsx, Analisis, Porte, Flota, NuevaEdicion, GruposEdicion };

// What the command line asks for.
struct OrdenCalc {
    Salida salida = Salida::Resumen;
    std::string libro; // with --xlsx
    std::vector<std::string> archivos;
    std::optional<double> tarifa;
    std::optional<std::string> referencia;
    bool referenciaActual = false; // each file against the current edition of its own vehicle type
    OrdenPorte porte;              // with --porte
    OrdenEdicion edicion;          // with --nueva-edicion
};

// The order in `args`, or the exit status when there is nothing to compute: the help and the version,
// written to `out`, or a usage error, written to `err`.
std::variant<OrdenCalc, int> LeerOrden(std::span<const std::string> args, std::ostream& out, std::ostream& err);

// "--horas" of "--horas=9" and of "--horas".
std::string_view NombreOpcion(std::string_view arg);
// The value of the option at args[i]: after its "=", else the next argument (i then moves onto it);
// nullopt when there is none.
std::optional<std::string_view> ValorOpcion(std::span<const std::string> args, std::size_t& i);

// Writes the reason and the usage to `err`; returns the exit status of a usage error.
int ErrorDeUso(std::ostream& err, std::string_view motivo);

} // namespace quilmer
