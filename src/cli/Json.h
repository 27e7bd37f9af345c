#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quilmer {

// Pieces of the batch command's JSON output.

// A JSON string. File names are bytes on this system: a byte that is not UTF-8 becomes U+FFFD, so the
// output is always valid JSON.
void AnadirCadenaJson(std::string& salida, std::string_view texto);

// The shortest text that reads back as the same double.
void AnadirNumero(std::string& salida, double x);

// Members of an object: `, "nombre": ` before the value, without the comma for the first one.
void AnadirMiembro(std::string& salida, std::string_view nombre, bool primero = false);
// A number member; null for an empty figure.
void AnadirMiembroNumero(std::string& salida, std::string_view nombre, const std::optional<double>& x,
                         bool primero = false);
void AnadirMiembroCadena(std::string& salida, std::string_view nombre, std::string_view texto, bool primero = false);
// A true or false member; null when empty.
void AnadirMiembroLogico(std::string& salida, std::string_view nombre, const std::optional<bool>& x);

} // namespace quilmer
