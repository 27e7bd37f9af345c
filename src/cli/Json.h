#pragma once

#include <string>
#include <string_view>

namespace quilmer {

// Pieces of the batch command's JSON output.

// A JSON string. File names are bytes on this system: a byte that is not UTF-8 becomes U+FFFD, so the
// output is always valid JSON.
void AnadirCadenaJson(std::string& salida, std::string_view texto);

} // namespace quilmer
