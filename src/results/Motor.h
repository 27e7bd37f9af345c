#pragma once

#include "model/JuegoValores.h"

#include <optional>
#include <string_view>

namespace quilmer {

inline constexpr std::string_view kTextoComentario =
    "No se calcula el coste por kilómetro por no ser la unidad en la que se abona este tipo de transporte.";

// The two kinds of transport whose cost is not paid by the kilometre (exact, case-sensitive).
bool SinCostePorKm(const Valor& descripcionReferencia);

// CalcularResultados of one set: R(1) to R(51); only the personal set has indirect costs. Returns false
// when a 32-bit conversion overflows; every other zero divisor gives an empty or zero result as the
// rules say, never an infinity or a NaN.
[[nodiscard]] bool CalcularResultados(JuegoValores& valores, Juego juego, const Valor& descripcionReferencia);

// Actualizar: the personal set, then the reference set, with the reference T(1).
[[nodiscard]] bool Actualizar(Calculo& calculo);

// The three 32-bit amounts of pesetas per year; nullopt on overflow.
std::optional<double> Amortizacion(const JuegoValores& juego);
std::optional<double> Financiacion(const JuegoValores& juego);
std::optional<double> CosteNeumaticos(const JuegoValores& juego);

} // namespace quilmer
