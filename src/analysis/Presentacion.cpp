#include "Presentacion.h"

#include <algorithm>
#include <cmath>

namespace quilmer {

namespace {

// A round step for about `marcas` divisions of `rango`: 1, 2, 2.5 or 5 times a power of ten.
double Paso(double rango, int marcas) {
    const double bruto = rango / marcas;
    const double potencia = std::pow(10.0, std::floor(std::log10(bruto)));
    for (const double factor : {1.0, 2.0, 2.5, 5.0}) {
        if (bruto <= factor * potencia * (1 + 1e-12)) {
            return factor * potencia;
        }
    }
    return 10 * potencia;
}

// The decimals a tick label needs for steps of `paso`.
int DecimalesPaso(double paso) {
    int decimales = 0;
    while (decimales < 6 && std::fabs(paso * std::pow(10.0, decimales) - std::round(paso * std::pow(10.0, decimales))) >
                                1e-9 * std::pow(10.0, decimales)) {
        ++decimales;
    }
    return decimales;
}

} // namespace

Eje EjeRedondo(std::string titulo, double minimo, double maximo, int marcas, const FormatoNumero& formato,
               int decimalesMinimos) {
    Eje eje{std::move(titulo), 0, 1, {}};
    const double rango = maximo - minimo;
    if (!std::isfinite(minimo) || !std::isfinite(maximo) || !(rango > 0) || marcas < 1) {
        eje.marcas = {{0, FormatearDecimales(0, decimalesMinimos, formato)},
                      {1, FormatearDecimales(1, decimalesMinimos, formato)}};
        return eje;
    }
    const double paso = Paso(rango, marcas);
    const int decimales = std::max(decimalesMinimos, DecimalesPaso(paso));
    const long long primero = std::llround(std::floor(minimo / paso + 1e-9));
    const long long ultimo = std::llround(std::ceil(maximo / paso - 1e-9));
    eje.desde = static_cast<double>(primero) * paso;
    eje.hasta = static_cast<double>(ultimo) * paso;
    // Each tick from its index, so that no sum of steps drifts off a round figure.
    for (long long i = primero; i <= ultimo; ++i) {
        const double valor = static_cast<double>(i) * paso;
        eje.marcas.push_back({valor, FormatearDecimales(valor, decimales, formato)});
    }
    return eje;
}

} // namespace quilmer
