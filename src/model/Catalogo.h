#pragma once

#include "JuegoValores.h"

#include <optional>
#include <span>

namespace quilmer {

enum class Clase {
    Entrada,     // editable in the personal set
    Derivado,    // computed by a sheet and shown
    Oculto,      // computed, shown nowhere (F1(25))
    SoloLectura, // shown, never computed: comes from the file (F2(18), F2(19))
    SinUso,      // stays empty (F1(26), V(4), V(11))
    Resultado,   // R(1) to R(51), computed by the cost engine
};

// Everything the program knows about one field; the only place that states a decimal count or a limit.
struct DescripcionCampo {
    CampoId campo;
    int decimales;          // the box's Tag: -1 a free text, 0 to 8 a number (0 for fields without a box)
    int decimalesMostrados; // what the box shows: three fewer for V(7), V(8), V(14), V(15)
    int maxLength;          // characters the box takes; 0 without a box
    Clase clase;
    bool guardado;                // in the sheet's stored-field list
    std::optional<double> minimo; // lower limit of a numeric input field
    std::optional<double> maximo; // upper limit of a numeric input field
    bool EsTexto() const { return decimales == -1; }
};

// The 195 descriptions in slot order.
std::span<const DescripcionCampo> Catalogo();
const DescripcionCampo& Descripcion(CampoId campo);
inline const DescripcionCampo& Descripcion(Hoja hoja, int i) {
    return Descripcion(CampoId{hoja, i});
}

// The decimals (Tag) of a field, read straight from the table: every rounding of the rules asks for it.
int DecimalesCampo(CampoId campo);

// The stored-field list of an input sheet (ListaT ... ListaI), in file order; empty for R.
std::span<const int> ListaGuardados(Hoja hoja);

// The limit tables: the lower and the upper limit of each input field in its own element, the two
// description fields with the empty text, everything else empty.
struct Limites {
    JuegoValores Minimos;
    JuegoValores Maximos;
};

// Builds the limit tables from the catalogue; the euro limits are the peseta limits converted by
// PesetasAEuros at the euro field's decimals.
Limites InicializarValores();

// The tables built once; what the editing protocol reads.
const Limites& LimitesActuales();

} // namespace quilmer
