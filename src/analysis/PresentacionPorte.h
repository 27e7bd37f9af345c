#pragma once

#include "analysis/Porte.h"
#include "analysis/Presentacion.h"

#include <string_view>

namespace quilmer {

// A job's price as people read it, prepared once for its window, its printed justification and the
// report: one Apartado for each thing they show.

// The names of the sentences that answer the question of each tab, for tests and accessibility tools.
inline constexpr std::string_view kFrasePorte = "lblFrasePorte";
inline constexpr std::string_view kFraseRevision = "lblFraseRevision";

// "Los tres términos del coste del vehículo": each term's annual euros, the year's quantity and the euros
// per unit, the total, and where each term comes from.
Apartado ApartadoTerminos(const Terminos& terminos, const FormatoNumero& formato);
// The same Apartado when the terms cannot be computed: the reason (MensajeTerminos).
Apartado ApartadoTerminosSinCalcular(std::string error);

// "El porte": the job's inputs as typed, with the year they were priced on.
Apartado ApartadoDatosPorte(const Porte& porte, const Jornada& jornada, const FormatoNumero& formato);

// "Coste y precio del porte": the answer in a sentence; each term's part, the tolls, the other costs, the
// cost, the price with the margin and by the kilometre, the price offered with its difference; and the
// job's cost by term and item as stacked bars.
Apartado ApartadoPorte(const Terminos& terminos, const Porte& porte, const FormatoNumero& formato);
// The same Apartado while there is no job to price: what to do, or (`conError`) to correct the inputs.
Apartado ApartadoPortePendiente(bool conError);

// "Revisión por gasóleo": the answer in a sentence; the variation, the threshold, whether it applies, the
// factor, the amount and the revised price, and the amount by the vehicle's fuel share.
Apartado ApartadoRevision(const DatosRevision& datos, const Revision& revision, const FormatoNumero& formato);
// The same while there is no revision: what to type, or nothing beside an input's error (`conError`).
Apartado ApartadoRevisionPendiente(bool conError);

} // namespace quilmer
