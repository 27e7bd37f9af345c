#include "Reglas.h"

#include "model/Numeros.h"

namespace quilmer {

namespace {

// The four price groups start at fields 1, 6, 11 and 16; their residual values on sheet F2 at 1, 4, 7, 10.
int GrupoResidual(int g) {
    return (g - 1) / 5 * 3 + 1;
}

void PrecioAdquisicion(JuegoValores& juego, int g) {
    const double adquisicion = (100 - juego.Num(Hoja::F1, g + 2)) * juego.Num(Hoja::F1, g) / 100;
    juego.F1(g + 3) = Entero(Redondear(adquisicion, Decimales(Hoja::F1, g + 3)));
    // The euro price always comes from the rounded pesetas, never from the euro list price.
    AEuros(juego, Hoja::F1, g + 3, g + 4);
    juego.F1(25) =
        Finito(juego.Num(Hoja::F1, 4) + juego.Num(Hoja::F1, 9) + juego.Num(Hoja::F1, 14) + juego.Num(Hoja::F1, 19));
    CapitalFinanciar(juego);
}

void Recalcular(int k, JuegoValores& juego) {
    if (k < 1 || k > 20) {
        return;
    }
    const int g = (k - 1) / 5 * 5 + 1;
    switch (k - g) {
    case 0:
        AEuros(juego, Hoja::F1, g, g + 1);
        PrecioAdquisicion(juego, g);
        ValorResidual(juego, GrupoResidual(g));
        break;
    case 1:
        // The euro price stays as typed.
        APesetas(juego, Hoja::F1, g + 1, g);
        PrecioAdquisicion(juego, g);
        ValorResidual(juego, GrupoResidual(g));
        break;
    case 2:
        // The residual value is a share of the list price, so a discount leaves it alone.
        PrecioAdquisicion(juego, g);
        break;
    default:
        break;
    }
}

} // namespace

const ReglasHoja kReglasCostesFijos1{&Recalcular, nullptr, nullptr};

} // namespace quilmer
