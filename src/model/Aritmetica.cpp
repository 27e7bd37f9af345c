/*
 * Checked arithmetic for the sheet rules: results must be finite, and whole ones must fit 32 bits,
 * or FalloCalculo is thrown before the target field is assigned.
 */
#include "Aritmetica.h"

#include "model/Catalogo.h"
#include "model/Numeros.h"

#include <cmath>

namespace quilmer {

int Decimales(Hoja hoja, int i) {
    return DecimalesCampo({hoja, i});
}

double Finito(double x) {
    if (!std::isfinite(x)) {
        throw FalloCalculo{};
    }
    return x;
}

double Dividir(double a, double b) {
    if (b == 0.0) {
        throw FalloCalculo{};
    }
    return Finito(a / b);
}

double Entero(double x) {
    const std::optional<double> entero = EnteroLargo(x);
    if (!entero) {
        throw FalloCalculo{};
    }
    return *entero;
}

void AEuros(JuegoValores& juego, Hoja hoja, int pesetas, int euros) {
    juego(hoja, euros) = Finito(PesetasAEuros(juego.Num(hoja, pesetas), Decimales(hoja, euros)));
}

void APesetas(JuegoValores& juego, Hoja hoja, int euros, int pesetas) {
    const int decimales = Decimales(hoja, pesetas);
    const double valor = Finito(EurosAPesetas(juego.Num(hoja, euros), decimales));
    // With no decimals the rounded amount still goes through Entero, so a finite figure too large
    // for 32 bits fails.
    juego(hoja, pesetas) = decimales == 0 ? Entero(valor) : valor;
}

} // namespace quilmer
