#pragma once

#include "analysis/Analisis.h"
#include "analysis/Presentacion.h"
#include "analysis/Tarifa.h"

#include <optional>

namespace quilmer {

// The analysis as its window and the report show it: one Apartado per question, in tab order.
struct PresentacionAnalisis {
    Apartado comparacion;
    Apartado kilometraje;
    Apartado sensibilidad;
};

// The presentation of an analysis (with the freight rate it was given, if any) in the user's number
// format; `tarifa` is what the rate box read, for its message when the text is no rate. Without an
// analysis (it was refused) every Apartado holds the one sentence that says why, and nothing to draw.
PresentacionAnalisis PresentarAnalisis(const ResultadoAnalisis& resultado, const NumeroLeido& tarifa,
                                       const FormatoNumero& formato);

} // namespace quilmer
