#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace quilmer {

// How a cell looks. Column widths follow what is written: the text of a number as a person reads
// it, a text, a date; a wrapped caption asks for a width at which it fits in a few lines.
struct EstiloCelda {
    int decimales = -1; // a number with this many decimals, grouped in thousands
    bool fecha = false; // a date and time
    bool negrita = false;
    bool ajustar = false;    // the text wraps inside its cell
    int sangria = 0;         // indent level
    bool derecha = false;    // aligned to the right
    bool cuentaAncho = true; // false: the text may run over the empty cells beside it
    auto operator<=>(const EstiloCelda&) const = default;
};

inline EstiloCelda EstiloDecimales(int decimales) {
    EstiloCelda estilo;
    estilo.decimales = decimales;
    return estilo;
}

// The number format of a date cell, also the text whose width its column takes.
inline constexpr std::string_view kFormatoFecha = "dd/mm/yyyy hh:mm:ss";

// The workbook's style sheet: each style used gets a number, in the order of first use, and the sheet
// lists them all at the end.
class EstilosLibro {
public:
    // The style's number; 0 for the plain one.
    int Numero(const EstiloCelda& estilo);
    // ` s="3"`, the attribute of a cell of the style numbered `numero` (from 1).
    const std::string& Atributo(int numero) const { return m_atributos.at(static_cast<std::size_t>(numero) - 1); }
    // xl/styles.xml: the plain style, then each style in the order of its number.
    std::string Xml() const;

private:
    std::map<EstiloCelda, int> m_numeros;
    std::vector<EstiloCelda> m_estilos;      // in the order of their numbers, from 1
    std::vector<std::string> m_atributos;    // in the same order
    std::array<int, 16> m_numeroDecimales{}; // the number of the style with only these decimals, once made
};

} // namespace quilmer
