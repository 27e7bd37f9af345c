#pragma once

#include "model/Numeros.h"

#include <string>
#include <string_view>

namespace quilmer {

// The rule every writer of the batch command keeps for its numbers: an infinity or a NaN has no text that
// a program or a spreadsheet reads back ("inf", "nan"), so a writer that meets one refuses the whole
// file, which then gets its error entry with this message and the exit status 1, as in the workbook.
inline constexpr std::string_view kMensajeCifraNoFinita = "Alguna de sus cifras no es un número finito.";

// Whether a writer may put out `x`.
[[nodiscard]] bool CifraEscribible(double x);

// Appends `x` as files spell it (TextoNumeroArchivo). False, with nothing appended, when it may not be
// written: the caller abandons the file's entry.
[[nodiscard]] bool AnadirNumero(std::string& salida, double x, char decimal = '.',
                                Exponente exponente = Exponente::SiAcorta);

} // namespace quilmer
