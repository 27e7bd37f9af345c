#pragma once

// What an analysis-like output shows, prepared once for every medium: the analysis, the job price, the
// fleet. Like the pie geometry of the results sheet, the content is worked out here, free of any
// toolkit, and each medium only draws it.
//
// How to use it for a new output:
//  1. Write one pure function that turns the output's figures and the user's FormatoNumero into
//     Apartado values (one per tab of its window, one per section of the report): its sentences,
//     its table, its chart. Every text is final (numbers already in the user's format, decimals from
//     the catalogue); every colour is one of the named colours below, with the one meaning it has
//     everywhere; axis ranges and ticks come from EjeRedondo.
//  2. The window shows each Apartado with ui/analysis/PaginaApartado (labels, a table, Qt Charts);
//     the report lays it out with ui/printing/PapelApartado. Neither derives a figure or a text again.
//  3. Test the pure function as a table in tests/core, and look at both media.

#include "model/Numeros.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quilmer {

struct Color {
    std::uint8_t r;
    std::uint8_t g;
    std::uint8_t b;
    friend bool operator==(const Color&, const Color&) = default;
};

// One meaning per colour, on screen and on paper.
inline constexpr Color kColorPersonal{30, 80, 200};     // the personal set (Cálculo Personalizado)
inline constexpr Color kColorReferencia{120, 120, 120}; // the reference set (Almadrel de Costes)
inline constexpr Color kColorTarifa{220, 130, 0};       // a freight rate and what it brings
inline constexpr Color kColorMas{200, 40, 40};          // costs more (above the reference, or a raise)
inline constexpr Color kColorMenos{40, 150, 60};        // costs less (saves, or a fall)
inline constexpr Color kColorMedia{128, 0, 0};          // the average of a group (the fleet's cost per km)

// A sentence. Aviso: an input or a figure the program cannot use, said beside where it comes from.
enum class Tono { Normal, Destacado, Aviso };
struct Frase {
    std::string texto;
    Tono tono = Tono::Normal;
    std::string_view nombre = {}; // the sentence's name for tests and accessibility tools; may be empty
    std::optional<Color> color = {};
};

enum class Alineacion { Izquierda, Derecha };

struct ColumnaTabla {
    std::string titulo; // may hold a line break
    Alineacion alineacion = Alineacion::Derecha;
};

// A bar in a row's last column: `parte` of the column from its middle (-1 to 1), in `color`.
struct BarraFila {
    double parte;
    Color color;
};

struct FilaTabla {
    std::vector<std::string> celdas; // one per column
    bool negrita = false;
    int sangria = 0;                     // levels of indentation of the first cell
    std::optional<BarraFila> barra = {}; // when the table has a bar column
};

struct Tabla {
    std::vector<ColumnaTabla> columnas = {};
    std::vector<FilaTabla> filas = {};
    std::string tituloBarra = {}; // the bar column's heading; empty: no bar column
};

// A legend entry: what a colour stands for, and how its series is drawn.
enum class Trazo { Linea, Discontinua, Punto, Cuadrado, Barra };
struct EntradaLeyenda {
    std::string texto;
    Color color;
    Trazo trazo;
};

struct Marca {
    double valor;
    std::string texto;
};

struct Eje {
    std::string titulo;
    double desde = 0;
    double hasta = 1;
    std::vector<Marca> marcas = {}; // from desde to hasta, each labelled
};

struct PuntoGrafico {
    double x;
    double y;
};

struct Serie {
    EntradaLeyenda leyenda;
    std::vector<PuntoGrafico> puntos = {}; // a single point is a mark (Punto, Cuadrado)
};

// Lines and marks over two axes; the legend lists the series in order.
struct GraficoLineas {
    std::string titulo;
    Eje x;
    Eje y;
    std::vector<Serie> series = {};
};

// Horizontal bars from a base, one category a row, top first; each category has one value per series
// (its length from the base, either side).
struct CategoriaBarras {
    std::string nombre; // the whole name: a medium never cuts it
    std::vector<double> valores = {};
};

// A line across every bar at one value of the scale (a mean, a rate), and what it stands for.
struct LineaValor {
    double valor;
    EntradaLeyenda leyenda;
};

struct GraficoBarras {
    std::string titulo;
    Eje valor; // the axis of the values, in the figures' own terms (the base is within it)
    double base = 0;
    std::vector<EntradaLeyenda> series = {};
    std::vector<CategoriaBarras> categorias = {};
    // Stacked: a category's values end to end from the base, each side on its own (parts of one whole).
    // Side by side: each value its own thinner bar from the base (figures to compare).
    bool apiladas = true;
    std::vector<LineaValor> lineas = {};
};

// One tab of a window, one section of the report.
struct Apartado {
    std::string titulo;
    std::vector<Frase> frases = {}; // above the figures
    std::optional<Tabla> tabla = {};
    std::optional<GraficoLineas> lineas = {};
    std::optional<GraficoBarras> barras = {};
    std::vector<Frase> notas = {}; // under the figures
};

// A round axis over [minimo, maximo]: steps of 1, 2, 2.5 or 5 times a power of ten, about `marcas` of
// them, the ends on whole steps, each tick labelled in `formato` with the decimals its step needs (at
// least `decimalesMinimos`). An empty or non-finite range gives the axis 0 to 1.
Eje EjeRedondo(std::string titulo, double minimo, double maximo, int marcas, const FormatoNumero& formato,
               int decimalesMinimos = 0);

} // namespace quilmer
