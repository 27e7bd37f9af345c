#pragma once

#include "model/Aritmetica.h"
#include "model/JuegoValores.h"

#include <optional>
#include <string>

namespace quilmer {

// What one input sheet adds to the common editing protocol. Its functions signal an arithmetic failure
// with FalloCalculo; Hojas.cpp catches it.
struct ReglasHoja {
    // RecalcularCampo: the derived fields that depend on field k, in the sheet's order.
    void (*recalcular)(int k, JuegoValores& juego);
    // The sheet's own conditions on personal field k after the range check: each may set `fallo` (E(3)
    // may also clear it) and appends its lines, each ended by CR LF, whether or not it failed.
    // nullptr: the sheet has none.
    void (*comprobar)(int k, const JuegoValores& personal, bool& fallo, std::string& lineas);
    // The reset value of a failing field when it is not the lower limit; nullptr: always the lower limit.
    std::optional<Valor> (*reinicio)(int k, const JuegoValores& personal);
};

extern const ReglasHoja kReglasTecnicas;
extern const ReglasHoja kReglasExplotacion;
extern const ReglasHoja kReglasCostesFijos1;
extern const ReglasHoja kReglasCostesFijos2;
extern const ReglasHoja kReglasCostesFijos3;
extern const ReglasHoja kReglasCostesVariables;
extern const ReglasHoja kReglasCostesIndirectos;

// The rules that other sheets run into these sheets' fields.

// Sheet F2: the residual value of group r (1, 4, 7, 10) from its list price on sheet F1, and the
// capital to finance from F1(25).
void ValorResidual(JuegoValores& juego, int r);
void CapitalFinanciar(JuegoValores& juego);

// Sheet F3: the annual activity bonus F3(10), F3(11) from F3(8) and the annual kilometres E(2).
void CosteAnualPorKmCostesFijos3(JuegoValores& juego);

// Sheet V: the annual amount V(c + 2), V(c + 3) from the cost per km V(c) (28 maintenance, 32 repairs)
// and the annual kilometres E(2).
void CosteAnualPorKmCostesVariables(JuegoValores& juego, int c);

} // namespace quilmer
