#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quilmer {

// What SiguienteUtf8 gives for a malformed sequence.
inline constexpr char32_t kCaracterNoValido = 0xFFFFFFFF;

// Appends the UTF-8 bytes of a character.
void AnadirUtf8(std::string& destino, char32_t c);

// The character at `pos`, moving `pos` past it; kCaracterNoValido for a malformed sequence (overlong forms,
// surrogates and values beyond Unicode included), of which one byte is consumed.
char32_t SiguienteUtf8(std::string_view texto, std::size_t& pos);

// Characters, not bytes: what a person counts in a text.
std::size_t LargoUtf8(std::string_view texto);

// A text for a program that takes only well-formed UTF-8 (a file name is bytes on this system): every
// malformed byte becomes U+FFFD.
std::string Utf8Valido(std::string_view texto);

// The ASCII letters in lower case, the other bytes as they are: file names and extensions compared
// regardless of case, as the file chooser lists them.
std::string Minusculas(std::string texto);

} // namespace quilmer
