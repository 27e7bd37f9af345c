#include "Texto1252.h"

#include <array>

namespace quilmer {

namespace {

// Bytes 0x80 to 0x9F; the five the code page leaves undefined keep their own value.
constexpr std::array<char32_t, 32> kAltos{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr char32_t kNoValido = 0xFFFFFFFF;

// The Windows-1252 byte of a character, or -1.
int Byte1252(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        return static_cast<int>(c);
    }
    for (std::size_t i = 0; i < kAltos.size(); ++i) {
        if (kAltos[i] == c) {
            return static_cast<int>(0x80 + i);
        }
    }
    return -1;
}

void AnadirUtf8(std::string& destino, char32_t c) {
    if (c < 0x80) {
        destino += static_cast<char>(c);
    } else if (c < 0x800) {
        destino += static_cast<char>(0xC0 | (c >> 6));
        destino += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        destino += static_cast<char>(0xE0 | (c >> 12));
        destino += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        destino += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        destino += static_cast<char>(0xF0 | (c >> 18));
        destino += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        destino += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        destino += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The next character of a UTF-8 text; kNoValido for a malformed sequence, of which one byte is consumed.
char32_t SiguienteUtf8(std::string_view texto, std::size_t& pos) {
    const auto primero = static_cast<unsigned char>(texto[pos]);
    int resto = 0;
    char32_t c = 0;
    if (primero < 0x80) {
        ++pos;
        return primero;
    } else if (primero >= 0xC2 && primero <= 0xDF) {
        resto = 1;
        c = primero & 0x1F;
    } else if (primero >= 0xE0 && primero <= 0xEF) {
        resto = 2;
        c = primero & 0x0F;
    } else if (primero >= 0xF0 && primero <= 0xF4) {
        resto = 3;
        c = primero & 0x07;
    } else {
        ++pos;
        return kNoValido;
    }
    if (pos + static_cast<std::size_t>(resto) >= texto.size()) {
        ++pos;
        return kNoValido;
    }
    for (int i = 1; i <= resto; ++i) {
        const auto siguiente = static_cast<unsigned char>(texto[pos + static_cast<std::size_t>(i)]);
        if ((siguiente & 0xC0) != 0x80) {
            ++pos;
            return kNoValido;
        }
        c = (c << 6) | (siguiente & 0x3F);
    }
    // Overlong forms, surrogates and values beyond Unicode are not characters.
    const char32_t minimo = resto == 1 ? 0x80 : resto == 2 ? 0x800 : 0x10000;
    if (c < minimo || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++pos;
        return kNoValido;
    }
    pos += static_cast<std::size_t>(resto) + 1;
    return c;
}

} // namespace

std::string Cp1252AUtf8(std::string_view bytes) {
    std::string texto;
    texto.reserve(bytes.size());
    for (char b : bytes) {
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
        const int byte = c == kNoValido ? -1 : Byte1252(c);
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
        } else if (c == kNoValido || Byte1252(c) < 0) {
            limpio += '?';
        } else {
            AnadirUtf8(limpio, c);
        }
    }
    return limpio;
}

} // namespace quilmer
