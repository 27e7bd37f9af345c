/*
 * Encodes and decodes UTF-8 one character at a time. SiguienteUtf8 does the checking and moves the
 * caller's position on even over malformed bytes, so a loop over a text ends. Utf8Valido pairs it
 * with AnadirUtf8, which encodes the value it receives without checking it.
 */
#include "Utf8.h"

#include <algorithm>
#include <cctype>

namespace quilmer {

void AnadirUtf8(std::string& destino, char32_t c) {
    // U+20AC takes the third branch and gives 0xE2, 0x82, 0xAC.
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

char32_t SiguienteUtf8(std::string_view texto, std::size_t& pos) {
    // `pos` must be inside the text: this read is not checked.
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
        return kCaracterNoValido;
    }
    // The last byte of the sequence is at pos + resto, so a sequence cut short by the end of the
    // text stops here.
    if (pos + static_cast<std::size_t>(resto) >= texto.size()) {
        ++pos;
        return kCaracterNoValido;
    }
    for (int i = 1; i <= resto; ++i) {
        const auto siguiente = static_cast<unsigned char>(texto[pos + static_cast<std::size_t>(i)]);
        if ((siguiente & 0xC0) != 0x80) {
            // Only the lead byte is skipped, so after 0xE2 0x41 the letter A is still read.
            ++pos;
            return kCaracterNoValido;
        }
        c = (c << 6) | (siguiente & 0x3F);
    }
    // Overlong forms, surrogates and values beyond Unicode are not characters.
    const char32_t minimo = resto == 1 ? 0x80 : resto == 2 ? 0x800 : 0x10000;
    // 0xE0 0x80 0x80 decodes to 0, below the 0x800 that three bytes require, and is refused.
    if (c < minimo || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++pos;
        return kCaracterNoValido;
    }
    pos += static_cast<std::size_t>(resto) + 1;
    return c;
}

std::size_t LargoUtf8(std::string_view texto) {
    std::size_t largo = 0;
    for (const char c : texto) {
        // Continuation bytes (10xxxxxx) add nothing; the text is not validated.
        largo += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return largo;
}

std::string Utf8Valido(std::string_view texto) {
    std::string valido;
    valido.reserve(texto.size());
    for (std::size_t pos = 0; pos < texto.size();) {
        const char32_t c = SiguienteUtf8(texto, pos);
        AnadirUtf8(valido, c == kCaracterNoValido ? U'\uFFFD' : c);
    }
    return valido;
}

std::string Minusculas(std::string texto) {
    // tolower takes values in the unsigned char range; a negative char would be undefined
    // behaviour.
    std::ranges::transform(texto, texto.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return texto;
}

} // namespace quilmer
