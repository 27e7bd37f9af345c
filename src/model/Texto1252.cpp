/*
 * Converts text between Windows-1252 bytes and UTF-8 and cleans descriptions. Both directions
 * share kAltos: reading indexes it by byte, while writing searches it through Byte1252, whose -1
 * marks a character with no byte.
 */
#include "Texto1252.h"

#include "Utf8.h"

#include <array>

namespace quilmer {

namespace {

// Bytes 0x80 to 0x9F; the five the code page leaves undefined keep their own value.
constexpr std::array<char32_t, 32> kAltos{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The Windows-1252 byte of a character, or -1.
int Byte1252(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        return static_cast<int>(c);
    }
    // The index gives the byte: U+20AC at index 0 is 0x80. U+0080 itself is not in the table, so
    // it gives -1.
    for (std::size_t i = 0; i < kAltos.size(); ++i) {
        if (kAltos[i] == c) {
            return static_cast<int>(0x80 + i);
        }
    }
    return -1;
}

} // namespace

std::string Cp1252AUtf8(std::string_view bytes) {
    std::string texto;
    texto.reserve(bytes.size());
    for (char b : bytes) {
        // A plain char may be signed; without the cast a byte such as 0x80 could be negative and
        // miss the table.
        const auto byte = static_cast<unsigned char>(b);
        AnadirUtf8(texto, byte >= 0x80 && byte <= 0x9F ? kAltos[byte - 0x80] : char32_t{byte});
    }
    return texto;
}

std::string Utf8ACp1252(std::string_view texto) {
    std::string bytes;
    bytes.reserve(texto.size());
    for (std::size_t pos = 0; pos < texto.size();) {
        const char32_t c = SiguienteUtf8(texto, pos);
        const int byte = c == kCaracterNoValido ? -1 : Byte1252(c);
        bytes += byte < 0 ? '?' : static_cast<char>(byte);
    }
    return bytes;
}

bool CaracterAdmitido(char32_t c) {
    return c != U'"' && c != U'\r' && c != U'\n' && Byte1252(c) >= 0;
}

std::string LimpiarDescripcion(std::string_view texto) {
    std::string limpio;
    limpio.reserve(texto.size());
    for (std::size_t pos = 0; pos < texto.size();) {
        const char32_t c = SiguienteUtf8(texto, pos);
        if (c == U'"') {
            limpio += '\'';
        } else if (c == U'\r' || c == U'\n') {
            limpio += ' ';
        } else if (c == kCaracterNoValido || Byte1252(c) < 0) {
            limpio += '?';
        } else {
            // The result stays UTF-8, and each character kept has a Windows-1252 byte, so
            // Utf8ACp1252 has nothing more to replace in it.
            AnadirUtf8(limpio, c);
        }
    }
    return limpio;
}

} // namespace quilmer
