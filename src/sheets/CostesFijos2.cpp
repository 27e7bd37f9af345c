/*
 * Keeps the residual values, the capital to finance and the parts of the interest on sheet F2 in
 * step with their inputs, and shares the first two rules with sheet F1.
 */
#include "Reglas.h"

#include "model/Numeros.h"

namespace quilmer {

void ValorResidual(JuegoValores& juego, int r) {
    // Groups of three fields here match groups of five on F1: r = 7 gives 6 / 3 * 5 + 1 = 11.
    const int precioTarifa = (r - 1) / 3 * 5 + 1;
    const double residual = juego.Num(Hoja::F2, r) * juego.Num(Hoja::F1, precioTarifa) / 100;
    juego.F2(r + 1) = Entero(Redondear(residual, Decimales(Hoja::F2, r + 1)));
    AEuros(juego, Hoja::F2, r + 1, r + 2);
}

void CapitalFinanciar(JuegoValores& juego) {
    const double capital = juego.Num(Hoja::F1, 25) * juego.Num(Hoja::F2, 13) / 100;
    juego.F2(14) = Entero(Redondear(capital, Decimales(Hoja::F2, 14)));
    AEuros(juego, Hoja::F2, 14, 15);
}

namespace {

// The interest is not stored: the EURIBOR rate and the spread are, and the interest is always their sum.
void Recalcular(int k, JuegoValores& juego) {
    switch (k) {
    case 1:
    case 4:
    case 7:
    case 10:
        ValorResidual(juego, k);
        break;
    case 13:
        CapitalFinanciar(juego);
        break;
    case 17:
        // A typed interest keeps the EURIBOR and moves the spread: 5 with 3 gives 2.
        juego.F2(19) = Finito(juego.Num(Hoja::F2, 17) - juego.Num(Hoja::F2, 18));
        break;
    case 18:
    case 19:
        juego.F2(17) = Finito(juego.Num(Hoja::F2, 18) + juego.Num(Hoja::F2, 19));
        break;
    default:
        break;
    }
}

} // namespace

const ReglasHoja kReglasCostesFijos2{&Recalcular, nullptr, nullptr};

} // namespace quilmer
