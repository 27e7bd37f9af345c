#include "AnchosLibro.h"

#include "model/Utf8.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace quilmer {

namespace {

constexpr double kAnchoMinimo = 8;
constexpr double kAnchoMaximo = 60;
constexpr double kHolgura = 2;    // characters a column gets beyond what it shows
constexpr double kAltoLinea = 15; // points, a line of the default font
constexpr double kMargenFila = 3; // points above and below the lines of a caption row

// How wide a character is, in widths of a digit of the sheet's font. The sans-serif fonts a spreadsheet
// shows the workbook in differ, so each class takes the widest of them.
constexpr std::u32string_view kEstrechos = U" .,:;'!|iljíïÍI";
constexpr std::u32string_view kMedios = U"frt()[]{}-/\\\"";
constexpr std::u32string_view kAnchos = U"mw%";
constexpr std::u32string_view kMuyAnchos = U"MW@";
constexpr std::u32string_view kMayusculas = U"ÁÉÓÚÑÜÇ";

constexpr double AnchoCaracterLento(char32_t c) {
    if (kEstrechos.find(c) != std::u32string_view::npos) {
        return 0.65;
    }
    if (kMedios.find(c) != std::u32string_view::npos) {
        return 0.8;
    }
    if (kAnchos.find(c) != std::u32string_view::npos) {
        return 1.6;
    }
    if (kMuyAnchos.find(c) != std::u32string_view::npos) {
        return 1.8;
    }
    if ((c >= U'A' && c <= U'Z') || kMayusculas.find(c) != std::u32string_view::npos) {
        return 1.4;
    }
    return c < 0x80 || (c >= 0xC0 && c <= 0x17F) ? 1.05 : 1.8;
}

// The same for the first 384 characters (Latin), looked up.
constexpr auto kAnchosLatinos = [] {
    std::array<double, 0x180> anchos{};
    for (std::size_t c = 0; c < anchos.size(); ++c) {
        anchos[c] = AnchoCaracterLento(static_cast<char32_t>(c));
    }
    return anchos;
}();

double AnchoCaracter(char32_t c) {
    return c < kAnchosLatinos.size() ? kAnchosLatinos[c] : AnchoCaracterLento(c);
}

} // namespace

double AnchoTexto(std::string_view texto) {
    double ancho = 0;
    for (std::size_t pos = 0; pos < texto.size();) {
        ancho += AnchoCaracter(SiguienteUtf8(texto, pos));
    }
    return ancho;
}

namespace {

// The words of a caption: what lies between blanks.
std::vector<std::string_view> Palabras(std::string_view texto) {
    std::vector<std::string_view> palabras;
    for (std::size_t inicio = 0; inicio <= texto.size();) {
        const std::size_t fin = std::min(texto.find(' ', inicio), texto.size());
        if (fin > inicio) {
            palabras.push_back(texto.substr(inicio, fin - inicio));
        }
        inicio = fin + 1;
    }
    return palabras;
}

// The lines a text takes, broken at blanks, in a column `ancho` digits wide (at least as wide as its
// longest word).
int Lineas(std::string_view texto, double ancho) {
    const double blanco = AnchoCaracter(U' ');
    int lineas = 1;
    double ocupado = 0;
    for (const std::string_view palabra : Palabras(texto)) {
        const double largo = AnchoTexto(palabra);
        if (ocupado > 0 && ocupado + blanco + largo > ancho) {
            ++lineas;
            ocupado = 0;
        }
        ocupado += (ocupado > 0 ? blanco : 0) + largo;
    }
    return lineas;
}

} // namespace

// From its longest word up, until the caption takes few enough lines.
MedidaRotulo MedirRotulo(std::string_view rotulo, int lineasMaximas) {
    double ancho = 0;
    for (const std::string_view palabra : Palabras(rotulo)) {
        ancho = std::max(ancho, AnchoTexto(palabra));
    }
    ancho = std::min(std::ceil(ancho), kAnchoMaximo - kHolgura);
    while (Lineas(rotulo, ancho) > lineasMaximas && ancho < kAnchoMaximo - kHolgura) {
        ++ancho;
    }
    return {ancho, Lineas(rotulo, ancho)};
}

double AltoLineas(int lineas) {
    return kAltoLinea * lineas + 2 * kMargenFila;
}

double AnchoColumna(double ancho) {
    constexpr double kDigito = 7;
    constexpr double kRelleno = 5;
    const double pixeles =
        std::floor(std::clamp(ancho + kHolgura, kAnchoMinimo, kAnchoMaximo) * kDigito + 0.5) + kRelleno;
    return std::floor(pixeles / kDigito * 256) / 256;
}

double CotaCifras(double numero, int decimales) {
    const double entero = std::floor(std::fabs(numero)) + 1;
    int digitos = 1;
    for (double potencia = 10; potencia <= entero && digitos < 400; potencia *= 10) {
        ++digitos;
    }
    return (std::signbit(numero) ? 1 : 0) + digitos + (digitos - 1) / 3 + (decimales > 0 ? decimales + 1 : 0);
}

} // namespace quilmer
