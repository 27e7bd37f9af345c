#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace quilmer {

// The results sheet described once: its rows, the kilometre block, the legend of the charts and the column
// titles. The sheet, its printing, the batch command's summary and every export read these tables.

inline constexpr std::string_view kTituloPersonal = "Cálculo Personalizado";
inline constexpr std::string_view kTituloReferencia = "Almadrel de Costes";
inline constexpr std::string_view kTituloConceptos = "Costes Anuales";
inline constexpr std::array<std::string_view, 3> kTitulosColumnas{"Pesetas", "Euros", "%"};

// The results the program reads by name, R(n), each named once.
inline constexpr int kResultadoCosteDirecto = 2;      // the direct cost, euros a year: all the reference set has
inline constexpr int kResultadoCuotaDirecto = 3;      // its share, as every share of the sheet
inline constexpr int kResultadoCombustible = 29;      // fuel, euros a year
inline constexpr int kResultadoCostesIndirectos = 40; // the indirect costs, pesetas a year
inline constexpr int kResultadoCosteTotal = 44;       // the total cost, euros a year
inline constexpr int kResultadoCosteKm = 49;          // the cost per kilometre driven, euros

// One row of annual costs: its caption, its level of indent (0 to 3), whether it is a total (bold), and
// its three results, R(primero) in pesetas, R(primero + 1) in euros, R(primero + 2) the share.
struct FilaResultado {
    std::string_view concepto;
    int sangria;
    bool negrita;
    int primero;
};

// clang-format off
inline constexpr std::array<FilaResultado, 15> kFilasResultados{{
    {"Costes Totales",            0, true,  43},
    {"Costes Indirectos",         1, true,  40},
    {"Costes Directos",           1, true,  1},
    {"- Costes por Tiempo",       2, true,  4},
    {"Amortización del vehículo", 3, false, 7},
    {"Financiación del vehículo", 3, false, 10},
    {"Personal de conducción",    3, false, 13},
    {"Seguros",                   3, false, 16},
    {"Costes Fiscales",           3, false, 19},
    {"Dietas",                    3, false, 22},
    {"- Costes Kilométricos",     2, true,  25},
    {"Combustible",               3, false, 28},
    {"Neumáticos",                3, false, 31},
    {"Mantenimiento",             3, false, 34},
    {"Reparaciones",              3, false, 37},
}};

// The kilometre block: one result a row. The cost per kilometre is of the total cost in the personal set
// and of the direct cost in the reference set, under the titles below.
enum class UnidadKilometraje { Km, Pesetas, Euros };
struct FilaKilometraje {
    std::string_view concepto;
    int resultado;
    UnidadKilometraje unidad;
};
inline constexpr std::array<FilaKilometraje, 6> kFilasKilometraje{{
    {"Kilometraje anual",          46, UnidadKilometraje::Km},
    {"Kilometraje anual en carga", 47, UnidadKilometraje::Km},
    {"Pesetas / km recorrido",     48, UnidadKilometraje::Pesetas},
    {"Euros / km recorrido",       49, UnidadKilometraje::Euros},
    {"Pesetas / km carga",         50, UnidadKilometraje::Pesetas},
    {"Euros / km carga",           51, UnidadKilometraje::Euros},
}};
// clang-format on
// The rows from this one on are costs per kilometre.
inline constexpr std::size_t kPrimeraFilaCosteKm = 2;
inline constexpr std::string_view kCosteKmPersonal = "Costes Totales";
inline constexpr std::string_view kCosteKmReferencia = "Costes Directos";

// One entry of the charts' legend, in drawing order: the row whose share the slice draws, and its colour.
struct FilaLeyenda {
    int fila; // in kFilasResultados
    int rojo;
    int verde;
    int azul;

    constexpr std::string_view leyenda() const { return kFilasResultados[static_cast<std::size_t>(fila)].concepto; }
    constexpr int resultado() const { return kFilasResultados[static_cast<std::size_t>(fila)].primero + 2; }
};

// The row of annual costs whose figures include R(resultado); nullptr when none does.
constexpr const FilaResultado* FilaDeResultado(int resultado) {
    for (const FilaResultado& fila : kFilasResultados) {
        if (resultado >= fila.primero && resultado <= fila.primero + 2) {
            return &fila;
        }
    }
    return nullptr;
}

inline constexpr int kNumPorciones = 11;
// clang-format off
inline constexpr std::array<FilaLeyenda, kNumPorciones> kLeyenda{{
    {4,  0,   0,   255},
    {5,  255, 192, 192},
    {6,  0,   255, 0},
    {7,  255, 255, 192},
    {8,  0,   0,   0},
    {9,  192, 192, 255},
    {11, 255, 0,   255},
    {12, 192, 255, 255},
    {13, 0,   192, 0},
    {14, 192, 192, 192},
    {1,  255, 0,   0},
}};
// clang-format on

} // namespace quilmer
