/*
 * Decides which numbers may be written and appends them in file spelling; the text is complete
 * before salida is touched.
 */
#include "CifrasSalida.h"

#include <cmath>
#include <optional>

namespace quilmer {

bool CifraEscribible(double x) {
    return std::isfinite(x);
}

bool AnadirNumero(std::string& salida, double x, char decimal, Exponente exponente) {
    const std::optional<std::string> texto =
        CifraEscribible(x) ? TextoNumeroArchivo(x, decimal, exponente) : std::nullopt;
    if (!texto) {
        return false;
    }
    salida += *texto;
    return true;
}

} // namespace quilmer
