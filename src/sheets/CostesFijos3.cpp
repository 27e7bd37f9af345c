#include "Reglas.h"

#include "model/Numeros.h"

namespace quilmer {

// The decimals are those of the per-km box F3(8), not of the annual one.
void CosteAnualPorKmCostesFijos3(JuegoValores& juego) {
    const double anual = juego.Num(Hoja::F3, 8) * juego.Num(Hoja::E, 2);
    juego.F3(10) = Entero(Redondear(anual, Decimales(Hoja::F3, 8)));
    AEuros(juego, Hoja::F3, 10, 11);
}

namespace {

// The euro allowance follows the pesetas one, never F3(4).
void DietaAnual(JuegoValores& juego) {
    juego.F3(6) = Finito(juego.Num(Hoja::F3, 3) * juego.Num(Hoja::F3, 5));
    AEuros(juego, Hoja::F3, 6, 7);
}

// The seven pesetas fields from `primero` on, every other one, into `total`; their euro twins into
// total + 1. The euro total adds the rounded euro items, it is not the conversion of the pesetas total.
void SumarCostes(JuegoValores& juego, int primero, int total) {
    double pesetas = juego.Num(Hoja::F3, primero);
    double euros = juego.Num(Hoja::F3, primero + 1);
    for (int i = primero + 2; i < total; i += 2) {
        pesetas += juego.Num(Hoja::F3, i);
        euros += juego.Num(Hoja::F3, i + 1);
    }
    juego.F3(total) = Finito(pesetas);
    juego.F3(total + 1) = Finito(euros);
}

void Recalcular(int k, JuegoValores& juego) {
    switch (k) {
    case 1:
        AEuros(juego, Hoja::F3, 1, 2);
        return;
    case 2:
        APesetas(juego, Hoja::F3, 2, 1);
        return;
    case 3:
        AEuros(juego, Hoja::F3, 3, 4);
        DietaAnual(juego);
        return;
    case 4:
        APesetas(juego, Hoja::F3, 4, 3);
        DietaAnual(juego);
        return;
    case 5:
        DietaAnual(juego);
        return;
    case 8:
        AEuros(juego, Hoja::F3, 8, 9);
        CosteAnualPorKmCostesFijos3(juego);
        return;
    case 9:
        APesetas(juego, Hoja::F3, 9, 8);
        CosteAnualPorKmCostesFijos3(juego);
        return;
    default:
        break;
    }
    // Insurance 12 to 25 into 26, fiscal costs 28 to 41 into 42: pesetas on even fields, euros on odd.
    const int total = k >= 12 && k <= 25 ? 26 : k >= 28 && k <= 41 ? 42 : 0;
    if (total == 0) {
        return;
    }
    if (k % 2 == 0) {
        AEuros(juego, Hoja::F3, k, k + 1);
    } else {
        APesetas(juego, Hoja::F3, k, k - 1);
    }
    SumarCostes(juego, total - 14, total);
}

} // namespace

const ReglasHoja kReglasCostesFijos3{&Recalcular, nullptr, nullptr};

} // namespace quilmer
