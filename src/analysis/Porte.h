#pragma once

#include "model/JuegoValores.h"
#include "model/LecturaNumero.h"
#include "model/Numeros.h"
#include "results/FilasResultados.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quilmer {

// What to charge for a job. The vehicle's own annual cost (the personal set, in euros) is split into three
// terms, per kilometre, per hour of work and per day away; a job is priced with them, and the agreed price
// is revised when diesel moves.
//
// Money is counted in whole cents. Each annual item of the results is a whole number of cents, so the
// three annual terms are exact and add up to the personal total R(44). A job's share of a term is that
// term's annual cents × (the job's quantity / the year's quantity), rounded to the cent (half away from
// zero); everything else (the cost, the price with the margin, the difference) is a sum or a rounding of
// cents. A job of the year's kilometres, hours and days therefore costs exactly R(44).

using Centimos = std::int64_t;

inline constexpr double Euros(Centimos centimos) {
    return static_cast<double>(centimos) / 100;
}

// ---- The inputs: their captions and limits, stated once ----

enum class EntradaPorte {
    KmCarga,
    KmVacio,
    Horas,
    Dias,
    Peajes,
    Otros,
    Margen,
    Precio,
    HorasAnuales,
    DiasAnuales,
    PrecioAcordado,
    GasoleoAcordado,
    GasoleoActual,
    Variacion,
    Umbral,
    Factor,
};
inline constexpr int kNumEntradasPorte = 16;

struct LimitePorte {
    EntradaPorte entrada;
    NumeroAdmitido numero;
};

// Why these limits: a job is at most one year of the vehicle's work (the kilometres of E(2)'s own upper
// limit, the hours of a leap year, 366 days); money up to ten million euros; a margin up to 200 %;
// diesel between 0,1 and 10 euros a litre with the three decimals prices are published with; a variation
// typed as published, three decimals; the threshold from 0 (any variation revises) to 50 %; the factor
// between 0 and 1 (the three classes are 0,1; 0,2 and 0,3; another may be agreed).
// clang-format off
inline constexpr std::array<LimitePorte, kNumEntradasPorte> kLimitesPorte{{
    {EntradaPorte::KmCarga,         {"Kilómetros en carga",           "km",    0,       250000,   1}},
    {EntradaPorte::KmVacio,         {"Kilómetros en vacío",           "km",    0,       250000,   1}},
    {EntradaPorte::Horas,           {"Horas de trabajo",              "h",     0,       8784,     2}},
    {EntradaPorte::Dias,            {"Días fuera",                    "días",  1,       366,      0}},
    {EntradaPorte::Peajes,          {"Peajes",                        "€",     0,       10000000, 2}},
    {EntradaPorte::Otros,           {"Otros costes directos",         "€",     0,       10000000, 2}},
    {EntradaPorte::Margen,          {"Margen",                        "%",     0,       200,      2}},
    {EntradaPorte::Precio,          {"Precio ofrecido",               "€",     0,       10000000, 2}},
    {EntradaPorte::HorasAnuales,    {"Horas de trabajo al año",       "h",     1,       8784,     0}},
    {EntradaPorte::DiasAnuales,     {"Días de trabajo al año",        "días",  1,       366,      0}},
    {EntradaPorte::PrecioAcordado,  {"Precio acordado",               "€",     0,       10000000, 2}},
    {EntradaPorte::GasoleoAcordado, {"Gasóleo al acordar el precio",  "€/l",   0.1,     10,       3}},
    {EntradaPorte::GasoleoActual,   {"Gasóleo ahora",                 "€/l",   0.1,     10,       3}},
    {EntradaPorte::Variacion,       {"Variación del gasóleo",         "%",     -100,    1000,     3}},
    {EntradaPorte::Umbral,          {"Umbral de revisión",            "%",     0,       50,       2}},
    {EntradaPorte::Factor,          {"Factor del vehículo",           "",      0,       1,        2}},
}};
// clang-format on

inline constexpr double kHorasAnualesPorDefecto = 1800;
inline constexpr double kDiasAnualesPorDefecto = 225;
inline constexpr double kUmbralPorDefecto = 5;

constexpr const LimitePorte& Limite(EntradaPorte entrada) {
    return kLimitesPorte[static_cast<std::size_t>(entrada)];
}

// A box's text read as a person types it and checked against the entry's limits.
NumeroLeido LeerEntradaPorte(EntradaPorte entrada, std::string_view texto, const FormatoNumero& formato);

// The limit check of a value already read; the empty text when it passes.
std::string ComprobarEntradaPorte(EntradaPorte entrada, double valor, const FormatoNumero& formato);

// ---- The three terms ----

enum class Termino { Km, Hora, Dia };
inline constexpr std::array<Termino, 3> kTerminos{Termino::Km, Termino::Hora, Termino::Dia};

// What one term is paid for: one annual item of the personal results.
struct PartidaPorte {
    Termino termino;
    CampoId campo; // the euro field it is read from
    int resultado; // a result of the row of the results sheet with the same item (kFilasResultados), 0 when none
};
// clang-format off
inline constexpr std::array<PartidaPorte, 12> kPartidasPorte{{
    {Termino::Km,   {Hoja::R, 29},  29}, // Combustible
    {Termino::Km,   {Hoja::R, 32},  32}, // Neumáticos
    {Termino::Km,   {Hoja::R, 35},  35}, // Mantenimiento
    {Termino::Km,   {Hoja::R, 38},  38}, // Reparaciones
    {Termino::Km,   {Hoja::F3, 11}, 0},  // plus de actividad
    {Termino::Hora, {Hoja::R, 14},  14}, // Personal de conducción
    {Termino::Dia,  {Hoja::R, 8},   8},  // Amortización
    {Termino::Dia,  {Hoja::R, 11},  11}, // Financiación
    {Termino::Dia,  {Hoja::R, 17},  17}, // Seguros
    {Termino::Dia,  {Hoja::R, 20},  20}, // Costes Fiscales
    {Termino::Dia,  {Hoja::F3, 7},  23}, // Dietas: the results count the activity bonus among them
    {Termino::Dia,  {Hoja::R, 41},  41}, // Costes Indirectos
}};
// clang-format on

// The place of the item read from `campo` in kPartidasPorte (and in the arrays below, which follow it).
constexpr std::size_t IndicePartida(CampoId campo) {
    std::size_t i = 0;
    while (i < kPartidasPorte.size() && !(kPartidasPorte[i].campo == campo)) {
        ++i;
    }
    return i;
}
inline constexpr std::size_t kPartidaCombustible = IndicePartida({Hoja::R, kResultadoCombustible});
static_assert(kPartidaCombustible < kPartidasPorte.size());

// The item's caption: its row's on the results sheet; the activity bonus, which has none, its own.
std::string_view ConceptoPartida(const PartidaPorte& partida);

// "Por kilómetro", "Por hora", "Por día"; the unit "km", "h", "día".
std::string_view NombreTermino(Termino termino);
std::string_view UnidadTermino(Termino termino);

// The working hours and days of the vehicle's year.
struct Jornada {
    double horasAnuales = kHorasAnualesPorDefecto;
    double diasAnuales = kDiasAnualesPorDefecto;
};

struct Terminos {
    std::array<Centimos, kPartidasPorte.size()> partidas{}; // each item's euros a year, in cents
    std::array<Centimos, 3> anual{};                        // each term's euros a year (sum of its items)
    std::array<double, 3> cantidad{};                       // the year's km (E(2)), hours and days
    Centimos total = 0;                                     // R(44): the sum of the three terms

    // Euros per unit of the term, not rounded.
    double PorUnidad(Termino termino) const;
    Centimos Anual(Termino termino) const { return anual[static_cast<std::size_t>(termino)]; }
    double Cantidad(Termino termino) const { return cantidad[static_cast<std::size_t>(termino)]; }
};

// The check of the year's hours and days: their limits, and no more than 24 hours a working day.
std::string ComprobarJornada(const Jornada& jornada, const FormatoNumero& formato);

// Why a calculation's terms cannot be computed.
enum class FalloTerminos {
    Ninguno,
    Jornada,        // the year's hours and days do not pass ComprobarJornada
    SinCoste,       // the engine fails on the personal set
    SinKm,          // the calculation has no annual kilometres
    FueraDeLimites, // its kilometres or costs are beyond what a count of cents holds
};

// The three terms of an opened calculation's personal set, costed afresh, or why there are none.
struct TerminosOError {
    std::optional<Terminos> terminos;
    FalloTerminos fallo = FalloTerminos::Ninguno;
};
TerminosOError CalcularTerminos(const Calculo& calculo, const Jornada& jornada);

// The sentence that tells the user why (the year's limits in `formato`); empty for Ninguno.
std::string MensajeTerminos(FalloTerminos fallo, const Jornada& jornada, const FormatoNumero& formato);

// ---- A job ----

struct DatosPorte {
    double kmCarga = 0;
    double kmVacio = 0;
    double horas = 0;
    std::optional<double> dias; // empty: DiasPorDefecto
    double peajes = 0;
    double otros = 0;
    double margen = 0; // % over the cost
    std::optional<double> precio;
};

// The hours over the working hours of a day (horasAnuales / diasAnuales), rounded up, at least 1; exact
// for hours with up to two decimals and whole annual figures.
double DiasPorDefecto(double horas, const Jornada& jornada);

struct Porte {
    DatosPorte datos;
    double dias = 0; // as typed, or the default
    std::array<Centimos, 3> costeTermino{};
    std::array<Centimos, kPartidasPorte.size()> costePartida{}; // each term's cost shared by its items
    Centimos coste = 0;                                         // the terms, the tolls and the other costs
    Centimos precioConMargen = 0;
    // The price a diesel revision revises when no agreed price is given: the price offered, else the
    // price with the margin.
    Centimos precioRevisable = 0;
    std::optional<double> precioKmCarga; // the price with the margin over the loaded km, not rounded
    double precioKm = 0;                 // over all the km driven, not rounded
    // With a price offered:
    std::optional<bool> cubre;
    std::optional<Centimos> diferencia; // price - cost
    std::optional<double> margenDejado; // % of the difference over the cost; empty for a cost of 0

    Centimos CosteTermino(Termino termino) const { return costeTermino[static_cast<std::size_t>(termino)]; }
};

// The first error among the job's inputs (limits, and the km that must add up to more than 0), or the
// empty text.
std::string ComprobarPorte(const DatosPorte& datos, const FormatoNumero& formato);

// The job priced with the terms; its inputs must have passed ComprobarPorte.
Porte CalcularPorte(const Terminos& terminos, const DatosPorte& datos, const Jornada& jornada);

// The answer in a sentence: the price offered against the cost, or the price to ask without one.
std::string FrasePorte(const Porte& porte, const FormatoNumero& formato);

// ---- The diesel revision ----

struct DatosRevision {
    double precio = 0; // the agreed price
    // Either both diesel prices (€/l) or the published variation (%).
    std::optional<double> gasoleoAcordado;
    std::optional<double> gasoleoActual;
    std::optional<double> variacion;
    double umbral = kUmbralPorDefecto;
    std::optional<double> factor; // empty: the vehicle's own
};

// 0,3 from 20.000 kg of maximum authorised mass (T(3) of the personal set); 0,2 above 3.500 kg and
// under 20.000 kg, and for a construction vehicle (reference description "Volquete Articulado de Obra")
// above 3.500 kg; 0,1 up to 3.500 kg. Empty when T(3) is empty: the user must give it.
std::optional<double> FactorVehiculo(const Calculo& calculo);
inline constexpr std::string_view kVehiculoObra = "Volquete Articulado de Obra";

// Why the vehicle's factor is what FactorVehiculo gives, in a sentence: its mass, or its being a
// construction vehicle; without a mass, that the user must give it.
std::string MotivoFactorVehiculo(const Calculo& calculo, const FormatoNumero& formato);

struct Revision {
    double variacion = 0; // %, not rounded
    double umbral = 0;
    bool aplica = false; // |variacion| >= umbral, decided exactly on the typed decimals
    double factor = 0;
    Centimos importe = 0;                   // precio × variacion × factor / 100, when it applies
    std::optional<double> cuotaCombustible; // Combustible R(29) over the total R(44); empty for a total of 0
    Centimos importeEstructura = 0;         // the same with the fuel share for the factor, when it applies
};

// The first error among the revision's inputs, or the empty text. `conFactorVehiculo`: whether the
// vehicle gives a factor, so that none needs typing.
std::string ComprobarRevision(const DatosRevision& datos, bool conFactorVehiculo, const FormatoNumero& formato);

// The revision; its inputs must have passed ComprobarRevision. `terminos` gives the fuel share.
Revision CalcularRevision(const DatosRevision& datos, const Terminos& terminos, std::optional<double> factorVehiculo);

// The answer in a sentence.
std::string FraseRevision(const DatosRevision& datos, const Revision& revision, const FormatoNumero& formato);

} // namespace quilmer
