#pragma once

#include "model/JuegoValores.h"
#include "model/Numeros.h"

#include <string>

namespace quilmer {

// The rules of the seven input sheets, on value sets only (no boxes): what each sheet recomputes after
// a field changed, how it checks a personal field, and what a failing field is reset to.

// RecalcularCampo of sheet `hoja` for its field k, in `juego`: every derived field that depends on
// it, on this sheet and on the others (annual kilometres to F3 and V, prices of F1 to F2), in the
// order the sheet does it. Returns false on an arithmetic failure (a division by zero, a value
// that is not finite, a 32-bit conversion that overflows); the set may then be partly updated.
[[nodiscard]] bool RecalcularCampo(Hoja hoja, int k, JuegoValores& juego);

// ComprobarCampo of the personal field k: the range check against the limit tables plus the sheet's
// own rules. `mensaje` is the whole text to show when it fails: for a number "Valor mínimo = " +
// limit + CR LF + CR LF + "Valor máximo = " + limit + CR LF + CR LF + the sheet's lines.
struct Comprobacion {
    bool fallo = false;
    std::string mensaje;
};
Comprobacion ComprobarCampo(Hoja hoja, int k, const JuegoValores& personal, const FormatoNumero& formato);

// The value a failing field takes: T(3) the current T(4); every other field its lower limit.
Valor ValorReinicio(Hoja hoja, int k, const JuegoValores& personal);

// After CargarCalculo, rebuilds every derived and hidden field of both sets to
// the state the sheets leave once they have all loaded. Results are not touched. False when a rule
// fails (the caller shows "Archivo en mal estado.").
[[nodiscard]] bool DerivarCampos(Calculo& calculo);

} // namespace quilmer
