/*
 * Turns a field id into the text shown for it away from its sheet. Inputs and results take
 * separate paths: an input's slot indexes one constant table directly, while a result number is
 * searched for in the row tables of the results sheet, so its caption follows whatever that sheet
 * shows. RotuloCampo chooses between the two, and ConceptoCampo reads the second column of the
 * input table. There is no mutable state and no order of calls to respect.
 */
#include "Rotulos.h"

#include "FilasResultados.h"

#include <array>
#include <cstdlib>

namespace quilmer {

namespace {

// One row of the input table, found by position alone. A row added or removed in the middle shifts
// the caption of every later field, so the rows must follow the slots exactly. Too many rows do
// not compile, but too few do: the tail is then filled with empty captions. For example, T has ten
// rows, so E(1) is slot 11 and E(2), the annual kilometres, is slot 12, read at index 11.
struct RotuloEntrada {
    // Full caption, with its unit where the row has one. It is not a unique key: "Sin uso" stands
    // for F1(26), V(4) and V(11) alike.
    std::string_view rotulo;
    // Short name, left empty by default so that a row with a caption alone means "not varied".
    // Where an amount exists in both currencies, the name sits on the peseta row only. F1(1) has
    // one, and its euro twin F1(2) is empty, so a caller holding the euro field must ask with the
    // peseta field.
    std::string_view concepto = {};
};

// The fields of the seven input sheets in slot order, T(1) to I(2): the caption of the box's row, with
// what the frame around it and the heading over its column add; and for the inputs the sensitivity
// varies, the few words that name them there.
// clang-format off
constexpr std::array<RotuloEntrada, PrimerSlot(Hoja::R) - 1> kRotulosEntrada{{
    // T
    {"Descripción del vehículo"},
    {"Potencia (C.V.)"},
    {"Masa Máxima Autorizada (kg)"},
    {"Carga útil (kg)"},
    {"Número de ejes"},
    {"Número de neumáticos: direccionales"},
    {"Número de neumáticos: motrices"},
    {"Número de neumáticos: arrastre"},
    {"Número de neumáticos: semirremolque o remolque"},
    {"Número de neumáticos: totales"},
    // E
    {"Descripción de la explotación"},
    {"Kilómetros recorridos anualmente",                                            "Kilómetros anuales"},
    {"Kilómetros recorridos anualmente en carga (%)",                               "Porcentaje de kilómetros en carga"},
    {"Kilómetros recorridos anualmente en carga"},
    {"Kilómetros recorridos anualmente en vacío (%)"},
    {"Kilómetros recorridos anualmente en vacío"},
    {"Consumo medio (litros / 100 km)",                                             "Consumo medio"},
    {"Consumo medio de los equipos (litros / hora)"},
    {"Consumo medio de los equipos: nº de horas anuales"},
    // F1
    {"Vehículo de tracción: precio de tarifa sin IVA (pesetas)",                    "Precio del vehículo de tracción"},
    {"Vehículo de tracción: precio de tarifa sin IVA (euros)"},
    {"Vehículo de tracción: descuento sobre tarifa (%)"},
    {"Vehículo de tracción: precio de adquisición sin IVA (pesetas)"},
    {"Vehículo de tracción: precio de adquisición sin IVA (euros)"},
    {"Carrozado: precio de tarifa sin IVA (pesetas)",                               "Precio del carrozado"},
    {"Carrozado: precio de tarifa sin IVA (euros)"},
    {"Carrozado: descuento sobre tarifa (%)"},
    {"Carrozado: precio de adquisición sin IVA (pesetas)"},
    {"Carrozado: precio de adquisición sin IVA (euros)"},
    {"Semirremolque o remolque: precio de tarifa sin IVA (pesetas)",                "Precio del semirremolque o remolque"},
    {"Semirremolque o remolque: precio de tarifa sin IVA (euros)"},
    {"Semirremolque o remolque: descuento sobre tarifa (%)"},
    {"Semirremolque o remolque: precio de adquisición sin IVA (pesetas)"},
    {"Semirremolque o remolque: precio de adquisición sin IVA (euros)"},
    {"Equipos: precio de tarifa sin IVA (pesetas)",                                 "Precio de los equipos"},
    {"Equipos: precio de tarifa sin IVA (euros)"},
    {"Equipos: descuento sobre tarifa (%)"},
    {"Equipos: precio de adquisición sin IVA (pesetas)"},
    {"Equipos: precio de adquisición sin IVA (euros)"},
    {"Vida útil del vehículo de tracción (años)",                                   "Vida útil del vehículo de tracción"},
    {"Vida útil del carrozado (años)",                                              "Vida útil del carrozado"},
    {"Vida útil del semirremolque o remolque (años)",                               "Vida útil del semirremolque o remolque"},
    {"Vida útil de los equipos (años)",                                             "Vida útil de los equipos"},
    {"Suma de los precios de adquisición sin IVA (pesetas)"},
    {"Sin uso"},
    // F2
    {"Vehículo de tracción: valor residual sobre precio de tarifa (%)"},
    {"Vehículo de tracción: valor residual sin IVA (pesetas)"},
    {"Vehículo de tracción: valor residual sin IVA (euros)"},
    {"Carrozado: valor residual sobre precio de tarifa (%)"},
    {"Carrozado: valor residual sin IVA (pesetas)"},
    {"Carrozado: valor residual sin IVA (euros)"},
    {"Semirremolque o remolque: valor residual sobre precio de tarifa (%)"},
    {"Semirremolque o remolque: valor residual sin IVA (pesetas)"},
    {"Semirremolque o remolque: valor residual sin IVA (euros)"},
    {"Equipos: valor residual sobre precio de tarifa (%)"},
    {"Equipos: valor residual sin IVA (pesetas)"},
    {"Equipos: valor residual sin IVA (euros)"},
    {"Capital a financiar (% sobre el precio de adquisición)"},
    {"Capital a financiar (pesetas)"},
    {"Capital a financiar (euros)"},
    {"Periodo de financiación (años)"},
    {"Interés anual de la financiación (%)",                                        "Interés anual de la financiación"},
    {"Interés anual: EURIBOR a 1 año (%)"},
    {"Interés anual: diferencial (%)"},
    // F3
    {"Coste anual del conductor (pesetas)",                                         "Coste anual del conductor"},
    {"Coste anual del conductor (euros)"},
    {"Dieta diaria (pesetas)",                                                      "Dieta diaria"},
    {"Dieta diaria (euros)"},
    {"Número de días con dieta (año)"},
    {"Dieta total anual (pesetas)"},
    {"Dieta total anual (euros)"},
    {"Plus de actividad (pesetas / km)",                                            "Plus de actividad por kilómetro"},
    {"Plus de actividad (euros / km)"},
    {"Plus de actividad anual (pesetas)"},
    {"Plus de actividad anual (euros)"},
    {"Seguros: Responsabilidad Civil del vehículo de tracción (pesetas)",           "Responsabilidad Civil del vehículo de tracción"},
    {"Seguros: Responsabilidad Civil del vehículo de tracción (euros)"},
    {"Seguros: Responsabilidad Civil del semirremolque o remolque (pesetas)",       "Responsabilidad Civil del semirremolque o remolque"},
    {"Seguros: Responsabilidad Civil del semirremolque o remolque (euros)"},
    {"Seguros: Responsabilidad Civil de la mercancía (pesetas)",                    "Responsabilidad Civil de la mercancía"},
    {"Seguros: Responsabilidad Civil de la mercancía (euros)"},
    {"Seguros: accidente del conductor (pesetas)",                                  "Accidente del conductor"},
    {"Seguros: accidente del conductor (euros)"},
    {"Seguros: retirada del carné de conducir (pesetas)",                           "Retirada del carné de conducir"},
    {"Seguros: retirada del carné de conducir (euros)"},
    {"Seguros: seguro de la mercancía (pesetas)",                                   "Seguro de la mercancía"},
    {"Seguros: seguro de la mercancía (euros)"},
    {"Seguros: daños propios, todo riesgo (pesetas)",                               "Daños propios (todo riesgo)"},
    {"Seguros: daños propios, todo riesgo (euros)"},
    {"Seguros: coste total anual (pesetas)"},
    {"Seguros: coste total anual (euros)"},
    {"Costes fiscales: visados (pesetas)",                                          "Visados"},
    {"Costes fiscales: visados (euros)"},
    {"Costes fiscales: I.T.V. (pesetas)",                                           "I.T.V."},
    {"Costes fiscales: I.T.V. (euros)"},
    {"Costes fiscales: I.A.E. (pesetas)",                                           "I.A.E."},
    {"Costes fiscales: I.A.E. (euros)"},
    {"Costes fiscales: I.V.T.M. (pesetas)",                                         "I.V.T.M."},
    {"Costes fiscales: I.V.T.M. (euros)"},
    {"Costes fiscales: revisión del tacógrafo (pesetas)",                           "Revisión Tacógrafo"},
    {"Costes fiscales: revisión del tacógrafo (euros)"},
    {"Costes fiscales: A.T.P. (pesetas)",                                           "A.T.P."},
    {"Costes fiscales: A.T.P. (euros)"},
    {"Costes fiscales: A.D.R. (pesetas)",                                           "A.D.R."},
    {"Costes fiscales: A.D.R. (euros)"},
    {"Costes fiscales: coste total anual (pesetas)"},
    {"Costes fiscales: coste total anual (euros)"},
    // V
    {"IVA del carburante (%)"},
    {"Carburante del vehículo: precio con IVA (pesetas / litro)",                   "Precio del carburante"},
    {"Carburante del vehículo: precio con IVA (euros / litro)"},
    {"Sin uso"},
    {"Carburante del vehículo: descuento (pesetas / litro)"},
    {"Carburante del vehículo: descuento (euros / litro)"},
    {"Carburante del vehículo: precio de adquisición sin IVA (pesetas / litro)"},
    {"Carburante del vehículo: precio de adquisición sin IVA (euros / litro)"},
    {"Carburante de los equipos: precio con IVA (pesetas / litro)"},
    {"Carburante de los equipos: precio con IVA (euros / litro)"},
    {"Sin uso"},
    {"Carburante de los equipos: descuento (pesetas / litro)"},
    {"Carburante de los equipos: descuento (euros / litro)"},
    {"Carburante de los equipos: precio de adquisición sin IVA (pesetas / litro)"},
    {"Carburante de los equipos: precio de adquisición sin IVA (euros / litro)"},
    {"Precio medio sin IVA de un neumático direccional (pesetas)",                  "Precio neumático direccional"},
    {"Precio medio sin IVA de un neumático direccional (euros)"},
    {"Precio medio sin IVA de un neumático motriz (pesetas)",                       "Precio neumático de tracción"},
    {"Precio medio sin IVA de un neumático motriz (euros)"},
    {"Precio medio sin IVA de un neumático de arrastre (pesetas)",                  "Precio neumático de arrastre"},
    {"Precio medio sin IVA de un neumático de arrastre (euros)"},
    {"Precio medio sin IVA de un neumático del semirremolque o remolque (pesetas)", "Precio neumático del remolque"},
    {"Precio medio sin IVA de un neumático del semirremolque o remolque (euros)"},
    {"Duración media de los neumáticos direccionales (km)",                         "Duración neumático direccional"},
    {"Duración media de los neumáticos motrices (km)",                              "Duración neumático de tracción"},
    {"Duración media de los neumáticos de arrastre (km)",                           "Duración neumático de arrastre"},
    {"Duración media de los neumáticos del semirremolque o remolque (km)",          "Duración neumático del remolque"},
    {"Coste kilométrico sin IVA de mantenimiento (pesetas / km)",                   "Mantenimiento por kilómetro"},
    {"Coste kilométrico sin IVA de mantenimiento (euros / km)"},
    {"Costes anuales sin IVA de mantenimiento (pesetas)"},
    {"Costes anuales sin IVA de mantenimiento (euros)"},
    {"Coste kilométrico sin IVA de reparaciones (pesetas / km)",                    "Reparaciones por kilómetro"},
    {"Coste kilométrico sin IVA de reparaciones (euros / km)"},
    {"Costes anuales sin IVA de reparaciones (pesetas)"},
    {"Costes anuales sin IVA de reparaciones (euros)"},
    // I
    {"Costes indirectos anuales (pesetas)",                                         "Costes indirectos anuales"},
    {"Costes indirectos anuales (euros)"},
}};

// clang-format on

// The columns of a row of annual costs, under kTitulosColumnas.
constexpr std::array<std::string_view, 3> kUnidades{" (pesetas)", " (euros)", " (%)"};

// A result is named by its row of the results sheet, and by its column in the rows of annual costs.
std::string RotuloResultado(int j) {
    // These rows hold a single result each, so an exact match is enough and the caption is
    // returned whole, with no unit added. They are tried first, so they would win if a number were
    // also covered by a row of annual costs.
    for (const FilaKilometraje& fila : kFilasKilometraje) {
        if (fila.resultado == j) {
            return std::string(fila.concepto);
        }
    }
    // A row of annual costs stores only its first result number and covers three consecutive ones,
    // in the column order of kUnidades. With primero = 10, the row answers for 10 (pesetas), 11
    // (euros) and 12 (%), and 13 falls through to the next row.
    for (const FilaResultado& fila : kFilasResultados) {
        // The size is cast to int to keep the comparison signed. Both bounds matter below, because
        // they hold j - primero within 0 to 2 before it becomes an unsigned index.
        if (j >= fila.primero && j < fila.primero + static_cast<int>(kUnidades.size())) {
            std::string_view concepto = fila.concepto;
            // The sheet marks some rows with a leading dash, which would look odd in a caption
            // standing alone. Only the exact prefix of dash and space goes, so "- X" becomes "X"
            // and a dash elsewhere stays. The view is a local copy, so trimming it leaves the
            // table's text as it was.
            if (concepto.starts_with("- ")) {
                concepto.remove_prefix(2);
            }
            // The += yields a reference to the temporary string, which is copied into the return
            // value before the temporary dies. Returning a view or a reference here instead would
            // dangle.
            return std::string(concepto) += kUnidades.at(static_cast<std::size_t>(j - fila.primero));
        }
    }
    // Every result lies in one row of the two tables.
    std::abort();
}

} // namespace

// Bad ids fail in two ways: a result number that no row covers aborts the process, while an input
// slot outside the table throws std::out_of_range. The caller owns the returned string, which is
// built anew on each call.
std::string RotuloCampo(CampoId campo) {
    // Results must be turned aside before the lookup, since the input table ends just before the
    // first slot of R: that slot minus 1 equals the table's size and is already out of range.
    if (campo.hoja == Hoja::R) {
        return RotuloResultado(campo.numero);
    }
    // Slots count from 1 and the array from 0, hence the minus 1. A slot of 0 would become a huge
    // unsigned index, which at() rejects rather than reading outside the table.
    return std::string(kRotulosEntrada.at(static_cast<std::size_t>(campo.Slot() - 1)).rotulo);
}

// The view points into string literals, so it stays valid for the whole run and callers may keep
// it without copying.
std::string_view ConceptoCampo(CampoId campo) {
    // A result gives an empty name whatever its number, without the row search, so unlike
    // RotuloCampo this cannot abort on an unknown result. An input is still checked by at().
    // Callers tell "no name" by testing for empty, as there is no separate flag.
    return campo.hoja == Hoja::R ? std::string_view()
                                 : kRotulosEntrada.at(static_cast<std::size_t>(campo.Slot() - 1)).concepto;
}

} // namespace quilmer
