#pragma once

#include "model/JuegoValores.h"
#include "model/Numeros.h"

#include <string>
#include <vector>

namespace quilmer {

// The key filter of a personal box. Positions count characters (code points).
struct EntradaTecla {
    std::u32string texto;      // the box's text before the key
    int cursor = 0;            // caret, 0-based
    int inicioSeleccion = 0;   // start of the selection
    int largoSeleccion = 0;    // selected characters (0: none)
    char32_t tecla = 0;        // the character typed (never Enter or Backspace: the caller handles those)
    int decimales = 0;         // the box's Tag: -1 a free text
    int maxLength = 0;         // the box's MaxLength
    char32_t separador = U','; // the decimal separator of the user's locale
};

struct SalidaTecla {
    std::u32string texto; // the box's text afterwards: selection deleted, the key inserted when accepted
    int cursor = 0;
    bool aceptada = false; // false: the key was refused and the caller beeps
};

// FiltrarTecla: deletes the selection whatever the key, then accepts or refuses the key by the rules
// of the numeric boxes; a free-text box refuses only the double quote and characters the file cannot
// hold. An accepted key is inserted at the caret unless the box is already at its MaxLength.
SalidaTecla FiltrarTecla(const EntradaTecla& entrada);

// What committing a personal field did.
struct ResultadoConfirmacion {
    bool comprobado = false;        // the value differed from the previous one, so it was checked
    bool fallo = false;             // it failed: the field now holds its reset value
    std::string mensaje;            // the message to show when it failed (CR LF lines)
    bool errorCalculo = false;      // a rule failed while recomputing (arithmetic failure)
    std::vector<CampoId> cambiados; // fields of the personal set whose value changed, the field included
};

// Steps 6 to 8 of editing a personal field, after the box's text was read into `nuevo` (LeerCampo):
// stores it; when it differs from the previous value, checks it; on failure stores the reset value;
// then recomputes the dependent fields. The caller shows `mensaje` after displaying the changes.
ResultadoConfirmacion ConfirmarCampo(JuegoValores& personal, Hoja hoja, int k, const Valor& nuevo,
                                     const FormatoNumero& formato);

// The same commit without listing the fields that changed (`cambiados` stays empty), for callers that
// only need the state it leaves: the analysis types one value for each figure it works out.
ResultadoConfirmacion AplicarCampo(JuegoValores& personal, Hoja hoja, int k, const Valor& nuevo,
                                   const FormatoNumero& formato);

} // namespace quilmer
