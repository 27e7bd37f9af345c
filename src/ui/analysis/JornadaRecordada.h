#pragma once

#include "analysis/Porte.h"

#include <optional>

// The vehicle's working year (hours and days) as the user last typed it in the job window, kept between
// runs: the job window starts from it, and the report prices its three terms on it.
namespace JornadaRecordada {

// The figure kept for EntradaPorte::HorasAnuales or DiasAnuales; empty when none, or when it is not one
// the box takes.
std::optional<double> Leer(quilmer::EntradaPorte entrada);

// Keeps the year of a box; empty forgets it.
void Guardar(quilmer::EntradaPorte entrada, std::optional<double> valor);

// Both figures, the defaults where none is kept.
quilmer::Jornada Jornada();

} // namespace JornadaRecordada
