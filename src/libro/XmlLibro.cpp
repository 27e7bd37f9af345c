#include "XmlLibro.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace quilmer {

// Characters XML cannot hold (controls but tab and line ends, U+FFFE and U+FFFF) take the workbook's
// own escape "_x0001_", and so does the "_" of a text that already reads like one, so that it comes
// back as it was. A carriage return is written as a character reference: XML readers turn a literal one
// into a line feed. Inside an attribute, tabs and line ends too, which readers turn into blanks there.
void Escapado(std::string& destino, std::string_view texto, bool atributo) {
    const auto hexadecimal = [&destino](unsigned codigo) {
        constexpr std::string_view kCifras = "0123456789ABCDEF";
        destino += "_x";
        for (int desplazamiento = 12; desplazamiento >= 0; desplazamiento -= 4) {
            destino += kCifras[(codigo >> desplazamiento) & 0xFU];
        }
        destino += '_';
    };
    // Most texts need nothing: they are copied a run at a time.
    static constexpr auto kEspeciales = [] {
        std::array<bool, 256> especiales{};
        for (unsigned c = 0; c < 0x20; ++c) {
            especiales.at(c) = c != '\t' && c != '\n';
        }
        for (const unsigned char c : std::string_view("&<>\"_\xEF")) {
            especiales.at(c) = true;
        }
        return especiales;
    }();
    for (std::size_t i = 0; i < texto.size(); ++i) {
        const std::size_t inicio = i;
        while (i < texto.size() && !kEspeciales.at(static_cast<unsigned char>(texto[i])) &&
               !(atributo && (texto[i] == '\t' || texto[i] == '\n'))) {
            ++i;
        }
        destino.append(texto, inicio, i - inicio);
        if (i == texto.size()) {
            break;
        }
        const auto c = static_cast<unsigned char>(texto[i]);
        switch (c) {
        case '&':
            destino += "&amp;";
            continue;
        case '<':
            destino += "&lt;";
            continue;
        case '>':
            destino += "&gt;";
            continue;
        case '"':
            destino += atributo ? "&quot;" : "\"";
            continue;
        case '\t':
            destino += "&#9;";
            continue;
        case '\n':
            destino += "&#10;";
            continue;
        case '\r':
            destino += "&#13;";
            continue;
        case '_': {
            const std::string_view resto = texto.substr(i);
            const bool pareceEscape = resto.size() >= 7 && resto[1] == 'x' && resto[6] == '_' &&
                                      std::all_of(resto.begin() + 2, resto.begin() + 6,
                                                  [](char h) { return std::isxdigit(static_cast<unsigned char>(h)); });
            if (pareceEscape) {
                hexadecimal('_');
            } else {
                destino += '_';
            }
            continue;
        }
        case 0xEF:
            if (i + 2 < texto.size() && static_cast<unsigned char>(texto[i + 1]) == 0xBF &&
                (static_cast<unsigned char>(texto[i + 2]) & 0xFEU) == 0xBE) {
                hexadecimal(0xFFFEU | (static_cast<unsigned char>(texto[i + 2]) & 1U));
                i += 2;
                continue;
            }
            break;
        default:
            if (c < 0x20) {
                hexadecimal(c);
                continue;
            }
        }
        destino += static_cast<char>(c);
    }
}

} // namespace quilmer
