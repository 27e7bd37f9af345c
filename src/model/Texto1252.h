#pragma once

#include <string>
#include <string_view>

namespace quilmer {

// Windows-1252 bytes to UTF-8. The five bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) become U+0081, U+008D, U+008F, U+0090, U+009D, so every byte reads.
std::string Cp1252AUtf8(std::string_view bytes);

// UTF-8 to Windows-1252; a character the code page cannot hold becomes "?".
std::string Utf8ACp1252(std::string_view texto);

// Whether a character can be written to a calculation file: Windows-1252 holds it and it is neither
// the double quote, which the file format cannot escape, nor a line break, which would end the item.
bool CaracterAdmitido(char32_t c);

// A description made safe for the file: a double quote becomes a single quote, a line break a blank,
// a character that Windows-1252 cannot hold (or a malformed UTF-8 byte) "?".
std::string LimpiarDescripcion(std::string_view texto);

} // namespace quilmer
