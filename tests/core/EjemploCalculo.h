#pragma once

#include "model/JuegoValores.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace quilmer::prueba {

// Field identities by sheet, as the tables of cases write them: E(2) is the annual kilometres.
inline CampoId T(int i) {
    return {Hoja::T, i};
}
inline CampoId E(int i) {
    return {Hoja::E, i};
}
inline CampoId F1(int i) {
    return {Hoja::F1, i};
}
inline CampoId F2(int i) {
    return {Hoja::F2, i};
}
inline CampoId F3(int i) {
    return {Hoja::F3, i};
}
inline CampoId V(int i) {
    return {Hoja::V, i};
}
inline CampoId I(int i) {
    return {Hoja::I, i};
}

// The stored fields of the worked example of the cost engine: a tractor with semi-trailer, 120000 km a
// year, 80 % of them loaded. Derived fields are empty until the calculation is opened.
JuegoValores JuegoEjemplo();

// Both sets hold the example, opened as the desktop program opens it.
Calculo CalculoEjemplo();

// The personal set of CalculoEjemplo(): a realistic state to edit from.
JuegoValores PersonalEjemplo();

// A field after a rule ran: the same kind and, for a number, the same value to a millionth (sums of
// rounded euro items leave the last bits of a double free; every rounded value is exact anyway).
void EsperarValor(const Valor& obtenido, const Valor& esperado);

// Edits of the personal set, committed in order as the sheets commit them; every edit but the last
// must pass its check, the last one passes or fails as `falla` says. Then the personal set must hold
// `esperados`.
struct CasoHoja {
    std::string nombre;
    std::vector<std::pair<CampoId, Valor>> ediciones;
    bool falla;
    std::vector<std::pair<CampoId, Valor>> esperados;
};

// Runs a case from PersonalEjemplo().
void ComprobarCasoHoja(const CasoHoja& caso);

// A case prints as its name, so that test listings stay readable.
template <typename T>
requires requires(const T& caso) {
    caso.nombre;
}
void PrintTo(const T& caso, std::ostream* os) {
    *os << caso.nombre;
}

template <typename T> std::string NombreDeCaso(const ::testing::TestParamInfo<T>& info) {
    return info.param.nombre;
}

} // namespace quilmer::prueba
