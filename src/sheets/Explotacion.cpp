#include "Reglas.h"

#include "model/Numeros.h"

namespace quilmer {

namespace {

// E(3) = 0 means loaded and empty kilometres are not told apart.
void KilometrosCarga(JuegoValores& juego) {
    const double porcentaje = juego.Num(Hoja::E, 3);
    if (porcentaje == 0) {
        juego.E(4) = 0.0;
        juego.E(5) = 0.0;
        juego.E(6) = 0.0;
        return;
    }
    const double kilometros = juego.Num(Hoja::E, 2);
    juego.E(4) = Finito(Redondear(porcentaje * kilometros / 100, Decimales(Hoja::E, 4)));
    juego.E(5) = Finito(100 - porcentaje);
    juego.E(6) = Finito(kilometros - juego.Num(Hoja::E, 4));
}

void Recalcular(int k, JuegoValores& juego) {
    switch (k) {
    case 2:
        KilometrosCarga(juego);
        CosteAnualPorKmCostesFijos3(juego);
        CosteAnualPorKmCostesVariables(juego, 28);
        CosteAnualPorKmCostesVariables(juego, 32);
        break;
    case 3:
        KilometrosCarga(juego);
        break;
    default:
        break;
    }
}

// A loaded share of exactly 0 is accepted although it lies below the lower limit.
void Comprobar(int k, const JuegoValores& personal, bool& fallo, std::string&) {
    if (k == 3 && personal.Num(Hoja::E, 3) == 0) {
        fallo = false;
    }
}

} // namespace

const ReglasHoja kReglasExplotacion{&Recalcular, &Comprobar, nullptr};

} // namespace quilmer
