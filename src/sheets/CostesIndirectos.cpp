/*
 * Keeps the pesetas box I(1) and the euro box I(2) in step, converting whichever was edited.
 */
#include "Reglas.h"

namespace quilmer {

namespace {

void Recalcular(int k, JuegoValores& juego) {
    if (k == 1) {
        AEuros(juego, Hoja::I, 1, 2);
    } else if (k == 2) {
        APesetas(juego, Hoja::I, 2, 1);
    }
}

} // namespace

const ReglasHoja kReglasCostesIndirectos{&Recalcular, nullptr, nullptr};

} // namespace quilmer
