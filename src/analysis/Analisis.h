#pragma once

#include "model/JuegoValores.h"
#include "model/Numeros.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quilmer {

// What a haulier asks of a cost study beyond the results sheet: where the costs differ from the
// reference, what the costs are at other annual kilometres and where a freight rate covers them, and
// which inputs move the cost most. Every figure comes from the sheets' own rules and the cost engine:
// a set "at k kilometres" is the set with k typed into E(2), committed as the sheet commits it.

// The analysis's parameters, named once: the figures and every sentence that mentions them read these.
inline constexpr double kKmDesde = 0.25; // the kilometre points run from a quarter of the annual kilometres
inline constexpr double kKmHasta = 2.0;  // to twice them
inline constexpr int kPasosKm = 40;      // in this many steps
inline constexpr double kVariacionSensibilidad = 0.10; // each input typed this share lower and higher

// One cost row of the results sheet, in euros per year.
struct FilaComparacion {
    std::string_view concepto; // the row caption of the results sheet
    int resultado;             // R(resultado): the row's euros per year
    double personal;
    double referencia; // the reference set has no indirect costs: 0 on that row
    double diferencia; // personal - referencia
    // Each over its own set's annual kilometres; empty for the kinds of transport without a cost per km.
    std::optional<double> personalKm;
    std::optional<double> referenciaKm;
    std::optional<double> efectoKm; // personalKm - referenciaKm
};

// Both sets at the same annual kilometres.
struct PuntoKilometraje {
    double km;
    double personalAnual;   // total cost, R(44) of the personal set
    double referenciaAnual; // direct cost, R(2) of the reference set (it has no indirect costs)
    double personalKm;      // personalAnual / km, not rounded
    double referenciaKm;    // referenciaAnual / km, not rounded
};

// One input 10 % lower and 10 % higher, typed as the box takes it.
struct EntradaSensibilidad {
    CampoId campo;             // the field typed (the pesetas one of a money pair)
    std::string_view concepto; // what the field is, in a few words
    double valor;              // its value now
    double valorMenos;         // what was typed: 10 % lower, at the box's decimals, within the limits
    double valorMas;
    double menos; // the personal total cost per kilometre with valorMenos, not rounded
    double mas;
    double menosAnual; // the personal total cost per year with valorMenos, for the kinds without a cost per km
    double masAnual;
    double Amplitud() const { return mas > menos ? mas - menos : menos - mas; }
};

// Why a calculation has no analysis (or no break-even). A file edited by hand can hold what no sheet
// lets a user type; its figures would be costs at negative kilometres or divisions by zero.
enum class FalloAnalisis {
    Ninguno,
    KmVacios,         // the personal annual kilometres, E(2), are empty
    KmFueraDeLimites, // or outside their limits
    SinCoste,         // the cost engine or a sheet rule fails on a set it costs
    CifraNoFinita,    // a figure computed is an infinity or not a number
};

// Where a freight rate covers the costs.
struct Equilibrio {
    FalloAnalisis fallo = FalloAnalisis::Ninguno; // the rest is meaningless unless Ninguno
    std::optional<double> km; // the smallest whole annual kilometres; empty when none within the limits
    double costeKm = 0;       // the personal total cost per kilometre at km, not rounded
};

// A freight rate against the calculation analysed (the kinds not paid by the kilometre show none, the
// batch command gives it for every calculation).
struct AnalisisTarifa {
    double tarifa = 0;     // euros per loaded kilometre, as typed
    double ingresoKm = 0;  // what it brings per kilometre driven at the current kilometres (IngresoPorKm)
    Equilibrio equilibrio; // where it covers the costs (KmEquilibrio)
};

struct Analisis {
    bool conCostePorKm;                            // false for the kinds of transport paid otherwise
    std::vector<FilaComparacion> comparacion;      // by the size of the effect per km (or of the yearly difference)
    double kmActual;                               // the personal E(2)
    double costeKmActual;                          // the personal total cost per kilometre, not rounded
    std::vector<PuntoKilometraje> kilometraje;     // ascending kilometres
    PuntoKilometraje actual;                       // the point of kilometraje at kmActual
    std::vector<EntradaSensibilidad> sensibilidad; // by the spread, largest first
    std::optional<AnalisisTarifa> tarifa;          // with a freight rate given
};

// The sentence that tells the user why (the limits of E(2) in `formato`); empty for Ninguno.
std::string MensajeAnalisis(FalloAnalisis fallo, const FormatoNumero& formato);

// The analysis, or why there is none.
struct ResultadoAnalisis {
    std::optional<Analisis> analisis; // empty exactly when fallo is not Ninguno
    FalloAnalisis fallo = FalloAnalisis::Ninguno;
};

// The whole analysis of an opened calculation (derived fields up to date), with the freight rate the user
// gave, if any.
ResultadoAnalisis Analizar(const Calculo& calculo, std::optional<double> tarifa = std::nullopt);

// The analysis with another freight rate (or none), the rest as it was: what a rate box runs on each edit.
void CambiarTarifa(ResultadoAnalisis& resultado, const Calculo& calculo, std::optional<double> tarifa);

// The euros per kilometre driven that `tarifa` euros per loaded kilometre bring to the personal set
// `personal` (costed): the rate times its loaded kilometres E(4), all of them when E(3) is 0, over E(2).
double IngresoPorKm(double tarifa, const JuegoValores& personal);

// The smallest whole annual kilometres within the limits of E(2) at which `tarifa` euros per loaded
// kilometre bring per kilometre driven (IngresoPorKm at those kilometres) reach the personal total cost
// per kilometre there.
// Found by bisection: the margin grows with the kilometres whenever a rate can cover the costs at all.
// Refused for the same calculations as the analysis.
Equilibrio KmEquilibrio(const Calculo& calculo, double tarifa);

} // namespace quilmer
