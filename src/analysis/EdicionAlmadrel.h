#pragma once

#include "model/JuegoValores.h"

#include <vector>

namespace quilmer {

// The reference figures are published again from time to time, while a saved calculation keeps the
// reference set it was made with. These compare that set with a newer edition and take the newer one in.

// One stored field of the reference set whose value differs between the two editions.
struct DiferenciaAlmadrel {
    CampoId campo;
    Valor enCalculo; // in the calculation's reference set
    Valor enActual;  // in the current reference file
};

struct ComparacionAlmadrel {
    Fecha fechaCalculo;                          // FechaO of the calculation
    Fecha fechaActual;                           // FechaO of the current reference file
    std::vector<DiferenciaAlmadrel> diferencias; // in file order; an empty field equals 0
};

// The stored reference fields of `calculo` that differ from those of `actual` (a reference file as read).
ComparacionAlmadrel CompararAlmadrel(const Calculo& calculo, const Calculo& actual);

// Replaces the reference set of `calculo` (its stored fields and FechaO) with that of `actual` and
// rebuilds its derived fields as an opening does; the personal set is not touched. Results are left to
// the cost engine. False, with `calculo` unchanged, when a rule fails on the new set.
[[nodiscard]] bool AdoptarAlmadrel(Calculo& calculo, const Calculo& actual);

} // namespace quilmer
