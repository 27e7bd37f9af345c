#pragma once

#include "ArchivoCalculado.h"

#include <string>

namespace quilmer {

// The CSV for programs, and the one Spanish spreadsheets read right.
struct FormatoCsv {
    char separador;
    bool espanol; // decimal comma, dates as dd/mm/yyyy hh:mm:ss, a byte-order mark first
};
inline constexpr FormatoCsv kCsv{',', false};
inline constexpr FormatoCsv kCsvEspanol{';', true};

// The header line: file, set, date and the 195 field names.
void AnadirCabeceraCsv(std::string& salida, const FormatoCsv& formato);

// One line per set of the file. A failed file keeps its line, marked "error" and otherwise empty; the
// message goes to standard error. False when a number may not be written (CifrasSalida.h).
[[nodiscard]] bool AnadirCsv(std::string& salida, const ArchivoCalculado& archivo, const FormatoCsv& formato);

} // namespace quilmer
