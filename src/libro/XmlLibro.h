#pragma once

#include <string>
#include <string_view>

namespace quilmer {

// What every part of the workbook's XML shares.
inline constexpr std::string_view kCabeceraXml = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
inline constexpr std::string_view kEspacioHoja = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
inline constexpr std::string_view kEspacioRelaciones =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// `texto` (valid UTF-8) appended to `destino` as XML character data, so that an XML reader gives back
// the same characters. `atributo`: inside double quotes.
void Escapado(std::string& destino, std::string_view texto, bool atributo = false);

} // namespace quilmer
