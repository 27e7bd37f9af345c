#pragma once

#include "model/JuegoValores.h"

namespace quilmer {

// An arithmetic failure inside a rule of a sheet or of the cost engine: a zero divisor, a value that is
// not finite, a 32-bit conversion that overflows. It never leaves the core: the public functions of the
// sheets and of the engine catch it and report the failure as a value.
struct FalloCalculo {};

// The decimals of a field's box, from the catalogue.
int Decimales(Hoja hoja, int i);

// x itself; a value that is not finite fails.
double Finito(double x);

// a / b; a zero divisor fails.
double Dividir(double a, double b);

// The 32-bit whole number nearest to x, an exact half to the even neighbour; an overflow fails.
double Entero(double x);

// The twin of a money field, rounded to the twin's decimals: pesetas to euros, and euros to pesetas
// (kept a 32-bit whole number when the peseta field has no decimals).
void AEuros(JuegoValores& juego, Hoja hoja, int pesetas, int euros);
void APesetas(JuegoValores& juego, Hoja hoja, int euros, int pesetas);

} // namespace quilmer
