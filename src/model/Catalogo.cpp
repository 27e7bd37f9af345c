/*
 * Turns one compile-time row per field into the catalogue of decimals, box lengths, kinds, stored
 * flags and limits. The first use of Tabla runs ConstruirCatalogo, which walks the rows upwards
 * and lets Resolver work out each euro limit from the peseta row just finished. Lookups by field
 * reach a row through its slot, so the order of the rows is part of the data; a field that does
 * not exist ends the process. The lists of stored fields and the limits LimitesActuales hands out
 * are derived from that table once each and kept until the program ends.
 */
#include "Catalogo.h"

#include "Numeros.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace quilmer {

namespace {

// A limit as the table states it: none, a fixed figure, or the euro twin of the peseta field just
// before it (converted, so that no euro limit is ever typed).
struct Limite {
    // Only Fijo reads `valor`. Ninguno is not a limit of zero: kSin becomes an empty optional in
    // the catalogue, while L(0) becomes a limit of 0 that is there to be read.
    enum class Tipo { Ninguno, Fijo, Euro } tipo;
    double valor;
};
constexpr Limite kSin{Limite::Tipo::Ninguno, 0.0};
// Valid only on a row that follows its peseta field, as F1 2 follows F1 1, with figures on both
// sides. After a kSin row Resolver would read an empty optional; after another kEuro row it would
// convert a figure already in euros.
constexpr Limite kEuro{Limite::Tipo::Euro, 0.0};
constexpr Limite L(double valor) {
    return {Limite::Tipo::Fijo, valor};
}

// The position of a row is its address: the lookups take Slot() - 1 as the index and do not
// compare `campo` with the field asked for. With the 10 T rows first, E 1 is slot 11, at index 10.
// Two swapped rows would compile and give each field the other's data, and a list shorter than
// kNumSlots would end in value-initialised rows.
struct Fila {
    CampoId campo;
    // The precision that rounding uses, which can exceed what the box shows: V 7 and V 14 keep 5
    // decimals and show 2, V 8 and V 15 keep 7 and show 4. In the other rows the two agree.
    int decimales;
    int decimalesMostrados;
    // Has to leave room for the longest figure the limits allow, decimals and separator included:
    // F2 17 goes up to 25 with 3 decimals, so 25.000 takes all 6 characters. A higher maximum may
    // need a longer box.
    int maxLength;
    Clase clase;
    // Independent of the kind: F2 18 and F2 19 are SoloLectura yet stored, while the euro twins
    // and F2 17 are Entrada yet not stored.
    bool guardado;
    Limite minimo;
    Limite maximo;
};

// One row per field, in slot order. Decimals: the box's Tag (-1 a text); shown: what the box shows;
// len: MaxLength (0 without a box).
// clang-format off
constexpr std::array<Fila, kNumSlots> kFilas{{
    // field            dec shown len  kind                 stored min           max
    {{Hoja::T, 1},      -1, -1, 45,  Clase::Entrada,      true,  kSin,         kSin},
    {{Hoja::T, 2},      0, 0, 3,     Clase::Entrada,      true,  L(0),         L(999)},
    {{Hoja::T, 3},      0, 0, 6,     Clase::Entrada,      true,  L(0),         L(44000)},
    {{Hoja::T, 4},      0, 0, 6,     Clase::Entrada,      true,  L(0),         L(35000)},
    {{Hoja::T, 5},      0, 0, 2,     Clase::Entrada,      true,  L(2),         L(8)},
    {{Hoja::T, 6},      0, 0, 1,     Clase::Entrada,      true,  L(2),         L(6)},
    {{Hoja::T, 7},      0, 0, 2,     Clase::Entrada,      true,  L(2),         L(14)},
    {{Hoja::T, 8},      0, 0, 2,     Clase::Entrada,      true,  L(0),         L(14)},
    {{Hoja::T, 9},      0, 0, 2,     Clase::Entrada,      true,  L(0),         L(14)},
    {{Hoja::T, 10},     0, 0, 3,     Clase::Derivado,     false, kSin,         kSin},
    {{Hoja::E, 1},      -1, -1, 45,  Clase::Entrada,      true,  kSin,         kSin},
    {{Hoja::E, 2},      0, 0, 7,     Clase::Entrada,      true,  L(5000),      L(250000)},
    {{Hoja::E, 3},      1, 1, 5,     Clase::Entrada,      true,  L(20),        L(100)},
    {{Hoja::E, 4},      0, 0, 7,     Clase::Derivado,     false, kSin,         kSin},
    {{Hoja::E, 5},      1, 1, 5,     Clase::Derivado,     false, kSin,         kSin},
    {{Hoja::E, 6},      0, 0, 7,     Clase::Derivado,     false, kSin,         kSin},
    {{Hoja::E, 7},      1, 1, 4,     Clase::Entrada,      true,  L(5),         L(80)},
    {{Hoja::E, 8},      1, 1, 4,     Clase::Entrada,      true,  L(0),         L(20)},
    {{Hoja::E, 9},      0, 0, 5,     Clase::Entrada,      true,  L(0),         L(3000)},
    {{Hoja::F1, 1},     0, 0, 10,    Clase::Entrada,      true,  L(1000000),   L(50000000)},
    {{Hoja::F1, 2},     2, 2, 10,    Clase::Entrada,      false, kEuro,        kEuro},
    {{Hoja::F1, 3},     1, 1, 4,     Clase::Entrada,      true,  L(0),         L(60)},
    {{Hoja::F1, 4},     0, 0, 10,    Clase::Derivado,     false, kSin,         kSin},
    {{Hoja::F1, 5},     2, 2, 10,    Clase::Derivado,     false, kSin,         kSin},
    {{Hoja::F1, 6},     0, 0, 10,    Clase::Entrada,      true,  L(0),         L(50000000)},
    {{Hoja::F1, 7},     2, 2, 10,    Clase::Entrada,      false, kEuro,        kEuro},
    {{Hoja::F1, 8},     1, 1, 4,     Clase::Entrada,      true,  L(0),         L(60)},
    {{Hoja::F1, 9},     0, 0, 10,    Clase::Derivado,     false, kSin,         kSin},
    {{Hoja::F1, 10},    2, 2, 10,    Clase::Derivado,     false, kSin,         kSin},
    {{Hoja::F1, 11},    0, 0, 10,    Clase::Entrada,      true,  L(0),         L(50000000)},
    {{Hoja::F1, 12},    2, 2, 10,    Clase::Entrada,      false, kEuro,        kEuro},
    {{Hoja::F1, 13},    1, 1, 4,     Clase::Entrada,      true,  L(0),         L(60)},
    {{Hoja::F1, 14},    0, 0, 10,    Clase::Derivado,     false, kSin,         kSin},
    {{Hoja::F1, 15},    2, 2, 10,    Clase::Derivado,     false, kSin,         kSin},
    {{Hoja::F1, 16},    0, 0, 10,    Clase::Entrada,      true,  L(0),         L(20000000)},
    {{Hoja::F1, 17},    2, 2, 10,    Clase::Entrada,      false, kEuro,        kEuro},
    {{Hoja::F1, 18},    1, 1, 4,     Clase::Entrada,      true,  L(0),         L(60)},
    {{Hoja::F1, 19},    0, 0, 10,    Clase::Derivado,     false, kSin,         kSin},
    {{Hoja::F1, 20},    2, 2, 10,    Clase::Derivado,     false, kSin,         kSin},
    {{Hoja::F1, 21},    0, 0, 2,     Clase::Entrada,      true,  L(1),         L(30)},
    {{Hoja::F1, 22},    0, 0, 2,     Clase::Entrada,      true,  L(0),         L(30)},
    {{Hoja::F1, 23},    0, 0, 2,     Clase::Entrada,      true,  L(0),         L(30)},
    {{Hoja::F1, 24},    0, 0, 2,     Clase::Entrada,      true,  L(0),         L(30)},
    {{Hoja::F1, 25},    0, 0, 0,     Clase::Oculto,       false, kSin,         kSin},
    {{Hoja::F1, 26},    0, 0, 0,     Clase::SinUso,       false, kSin,         kSin},
    {{Hoja::F2, 1},     1, 1, 4,     Clase::Entrada,      true,  L(0),         L(80)},
    {{Hoja::F2, 2},     0, 0, 10,    Clase::Derivado,     false, kSin,         kSin},
    {{Hoja::F2, 3},     2, 2, 10,    Clase::Derivado,     false, kSin,         kSin},
    {{Hoja::F2, 4},     1, 1, 4,     Clase::Entrada,      true,  L(0),         L(80)},
    {{Hoja::F2, 5},     0, 0, 10,    Clase::Derivado,     false, kSin,         kSin},
    {{Hoja::F2, 6},     2, 2, 10,    Clase::Derivado,     false, kSin,         kSin},
    {{Hoja::F2, 7},     1, 1, 4,     Clase::Entrada,      true,  L(0),         L(80)},
    {{Hoja::F2, 8},     0, 0, 10,    Clase::Derivado,     false, kSin,         kSin},
    {{Hoja::F2, 9},     2, 2, 10,    Clase::Derivado,     false, kSin,         kSin},
    {{Hoja::F2, 10},    1, 1, 4,     Clase::Entrada,      true,  L(0),         L(80)},
    {{Hoja::F2, 11},    0, 0, 10,    Clase::Derivado,     false, kSin,         kSin},
    {{Hoja::F2, 12},    2, 2, 10,    Clase::Derivado,     false, kSin,         kSin},
    {{Hoja::F2, 13},    1, 1, 5,     Clase::Entrada,      true,  L(0),         L(100)},
    {{Hoja::F2, 14},    0, 0, 10,    Clase::Derivado,     false, kSin,         kSin},
    {{Hoja::F2, 15},    2, 2, 10,    Clase::Derivado,     false, kSin,         kSin},
    {{Hoja::F2, 16},    0, 0, 2,     Clase::Entrada,      true,  L(1),         L(25)},
    {{Hoja::F2, 17},    3, 3, 6,     Clase::Entrada,      false, L(0.1),       L(25)},
    {{Hoja::F2, 18},    3, 3, 6,     Clase::SoloLectura,  true,  kSin,         kSin},
    {{Hoja::F2, 19},    3, 3, 6,     Clase::SoloLectura,  true,  kSin,         kSin},
    {{Hoja::F3, 1},     0, 0, 10,    Clase::Entrada,      true,  L(0),         L(20000000)},
    {{Hoja::F3, 2},     2, 2, 10,    Clase::Entrada,      false, kEuro,        kEuro},
    {{Hoja::F3, 3},     0, 0, 6,     Clase::Entrada,      true,  L(0),         L(25000)},
    {{Hoja::F3, 4},     2, 2, 6,     Clase::Entrada,      false, kEuro,        kEuro},
    {{Hoja::F3, 5},     0, 0, 3,     Clase::Entrada,      true,  L(0),         L(365)},
    {{Hoja::F3, 6},     0, 0, 9,     Clase::Derivado,     false, kSin,         kSin},
    {{Hoja::F3, 7},     2, 2, 9,     Clase::Derivado,     false, kSin,         kSin},
    {{Hoja::F3, 8},     2, 2, 5,     Clase::Entrada,      true,  L(0),         L(50)},
    {{Hoja::F3, 9},     4, 4, 6,     Clase::Entrada,      false, kEuro,        kEuro},
    {{Hoja::F3, 10},    0, 0, 9,     Clase::Derivado,     false, kSin,         kSin},
    {{Hoja::F3, 11},    2, 2, 9,     Clase::Derivado,     false, kSin,         kSin},
    {{Hoja::F3, 12},    0, 0, 9,     Clase::Entrada,      true,  L(0),         L(2000000)},
    {{Hoja::F3, 13},    2, 2, 9,     Clase::Entrada,      false, kEuro,        kEuro},
    {{Hoja::F3, 14},    0, 0, 9,     Clase::Entrada,      true,  L(0),         L(500000)},
    {{Hoja::F3, 15},    2, 2, 9,     Clase::Entrada,      false, kEuro,        kEuro},
    {{Hoja::F3, 16},    0, 0, 9,     Clase::Entrada,      true,  L(0),         L(500000)},
    {{Hoja::F3, 17},    2, 2, 9,     Clase::Entrada,      false, kEuro,        kEuro},
    {{Hoja::F3, 18},    0, 0, 9,     Clase::Entrada,      true,  L(0),         L(200000)},
    {{Hoja::F3, 19},    2, 2, 9,     Clase::Entrada,      false, kEuro,        kEuro},
    {{Hoja::F3, 20},    0, 0, 9,     Clase::Entrada,      true,  L(0),         L(200000)},
    {{Hoja::F3, 21},    2, 2, 9,     Clase::Entrada,      false, kEuro,        kEuro},
    {{Hoja::F3, 22},    0, 0, 9,     Clase::Entrada,      true,  L(0),         L(1000000)},
    {{Hoja::F3, 23},    2, 2, 9,     Clase::Entrada,      false, kEuro,        kEuro},
    {{Hoja::F3, 24},    0, 0, 9,     Clase::Entrada,      true,  L(0),         L(2000000)},
    {{Hoja::F3, 25},    2, 2, 9,     Clase::Entrada,      false, kEuro,        kEuro},
    {{Hoja::F3, 26},    0, 0, 9,     Clase::Derivado,     false, kSin,         kSin},
    {{Hoja::F3, 27},    2, 2, 9,     Clase::Derivado,     false, kSin,         kSin},
    {{Hoja::F3, 28},    0, 0, 7,     Clase::Entrada,      true,  L(0),         L(200000)},
    {{Hoja::F3, 29},    2, 2, 7,     Clase::Entrada,      false, kEuro,        kEuro},
    {{Hoja::F3, 30},    0, 0, 7,     Clase::Entrada,      true,  L(0),         L(200000)},
    {{Hoja::F3, 31},    2, 2, 7,     Clase::Entrada,      false, kEuro,        kEuro},
    {{Hoja::F3, 32},    0, 0, 7,     Clase::Entrada,      true,  L(0),         L(300000)},
    {{Hoja::F3, 33},    2, 2, 7,     Clase::Entrada,      false, kEuro,        kEuro},
    {{Hoja::F3, 34},    0, 0, 7,     Clase::Entrada,      true,  L(0),         L(300000)},
    {{Hoja::F3, 35},    2, 2, 7,     Clase::Entrada,      false, kEuro,        kEuro},
    {{Hoja::F3, 36},    0, 0, 7,     Clase::Entrada,      true,  L(0),         L(200000)},
    {{Hoja::F3, 37},    2, 2, 7,     Clase::Entrada,      false, kEuro,        kEuro},
    {{Hoja::F3, 38},    0, 0, 7,     Clase::Entrada,      true,  L(0),         L(300000)},
    {{Hoja::F3, 39},    2, 2, 7,     Clase::Entrada,      false, kEuro,        kEuro},
    {{Hoja::F3, 40},    0, 0, 7,     Clase::Entrada,      true,  L(0),         L(300000)},
    {{Hoja::F3, 41},    2, 2, 7,     Clase::Entrada,      false, kEuro,        kEuro},
    {{Hoja::F3, 42},    0, 0, 7,     Clase::Derivado,     false, kSin,         kSin},
    {{Hoja::F3, 43},    2, 2, 7,     Clase::Derivado,     false, kSin,         kSin},
    {{Hoja::V, 1},      1, 1, 4,     Clase::Entrada,      true,  L(0),         L(30)},
    {{Hoja::V, 2},      1, 1, 5,     Clase::Entrada,      true,  L(50),        L(300)},
    {{Hoja::V, 3},      3, 3, 5,     Clase::Entrada,      false, kEuro,        kEuro},
    {{Hoja::V, 4},      0, 0, 0,     Clase::SinUso,       false, kSin,         kSin},
    {{Hoja::V, 5},      1, 1, 5,     Clase::Entrada,      true,  L(0),         L(50)},
    {{Hoja::V, 6},      3, 3, 5,     Clase::Entrada,      false, kEuro,        kEuro},
    {{Hoja::V, 7},      5, 2, 9,     Clase::Derivado,     false, kSin,         kSin},
    {{Hoja::V, 8},      7, 4, 9,     Clase::Derivado,     false, kSin,         kSin},
    {{Hoja::V, 9},      1, 1, 5,     Clase::Entrada,      true,  L(0),         L(300)},
    {{Hoja::V, 10},     3, 3, 5,     Clase::Entrada,      false, kEuro,        kEuro},
    {{Hoja::V, 11},     0, 0, 0,     Clase::SinUso,       false, kSin,         kSin},
    {{Hoja::V, 12},     1, 1, 5,     Clase::Entrada,      true,  L(0),         L(50)},
    {{Hoja::V, 13},     3, 3, 5,     Clase::Entrada,      false, kEuro,        kEuro},
    {{Hoja::V, 14},     5, 2, 9,     Clase::Derivado,     false, kSin,         kSin},
    {{Hoja::V, 15},     7, 4, 9,     Clase::Derivado,     false, kSin,         kSin},
    {{Hoja::V, 16},     0, 0, 7,     Clase::Entrada,      true,  L(5000),      L(300000)},
    {{Hoja::V, 17},     2, 2, 7,     Clase::Entrada,      false, kEuro,        kEuro},
    {{Hoja::V, 18},     0, 0, 7,     Clase::Entrada,      true,  L(5000),      L(300000)},
    {{Hoja::V, 19},     2, 2, 7,     Clase::Entrada,      false, kEuro,        kEuro},
    {{Hoja::V, 20},     0, 0, 7,     Clase::Entrada,      true,  L(0),         L(300000)},
    {{Hoja::V, 21},     2, 2, 7,     Clase::Entrada,      false, kEuro,        kEuro},
    {{Hoja::V, 22},     0, 0, 7,     Clase::Entrada,      true,  L(0),         L(300000)},
    {{Hoja::V, 23},     2, 2, 7,     Clase::Entrada,      false, kEuro,        kEuro},
    {{Hoja::V, 24},     0, 0, 7,     Clase::Entrada,      true,  L(10000),     L(300000)},
    {{Hoja::V, 25},     0, 0, 7,     Clase::Entrada,      true,  L(10000),     L(300000)},
    {{Hoja::V, 26},     0, 0, 7,     Clase::Entrada,      true,  L(0),         L(300000)},
    {{Hoja::V, 27},     0, 0, 7,     Clase::Entrada,      true,  L(0),         L(300000)},
    {{Hoja::V, 28},     2, 2, 5,     Clase::Entrada,      true,  L(0),         L(30)},
    {{Hoja::V, 29},     4, 4, 6,     Clase::Entrada,      false, kEuro,        kEuro},
    {{Hoja::V, 30},     0, 0, 9,     Clase::Derivado,     false, kSin,         kSin},
    {{Hoja::V, 31},     2, 2, 9,     Clase::Derivado,     false, kSin,         kSin},
    {{Hoja::V, 32},     2, 2, 5,     Clase::Entrada,      true,  L(0),         L(30)},
    {{Hoja::V, 33},     4, 4, 6,     Clase::Entrada,      false, kEuro,        kEuro},
    {{Hoja::V, 34},     0, 0, 9,     Clase::Derivado,     false, kSin,         kSin},
    {{Hoja::V, 35},     2, 2, 9,     Clase::Derivado,     false, kSin,         kSin},
    {{Hoja::I, 1},      0, 0, 9,     Clase::Entrada,      true,  L(0),         L(5000000)},
    {{Hoja::I, 2},      2, 2, 9,     Clase::Entrada,      false, kEuro,        kEuro},
    {{Hoja::R, 1},      0, 0, 0,     Clase::Resultado,    false, kSin,         kSin},
    {{Hoja::R, 2},      2, 2, 0,     Clase::Resultado,    false, kSin,         kSin},
    {{Hoja::R, 3},      1, 1, 0,     Clase::Resultado,    false, kSin,         kSin},
    {{Hoja::R, 4},      0, 0, 0,     Clase::Resultado,    false, kSin,         kSin},
    {{Hoja::R, 5},      2, 2, 0,     Clase::Resultado,    false, kSin,         kSin},
    {{Hoja::R, 6},      1, 1, 0,     Clase::Resultado,    false, kSin,         kSin},
    {{Hoja::R, 7},      0, 0, 0,     Clase::Resultado,    false, kSin,         kSin},
    {{Hoja::R, 8},      2, 2, 0,     Clase::Resultado,    false, kSin,         kSin},
    {{Hoja::R, 9},      1, 1, 0,     Clase::Resultado,    false, kSin,         kSin},
    {{Hoja::R, 10},     0, 0, 0,     Clase::Resultado,    false, kSin,         kSin},
    {{Hoja::R, 11},     2, 2, 0,     Clase::Resultado,    false, kSin,         kSin},
    {{Hoja::R, 12},     1, 1, 0,     Clase::Resultado,    false, kSin,         kSin},
    {{Hoja::R, 13},     0, 0, 0,     Clase::Resultado,    false, kSin,         kSin},
    {{Hoja::R, 14},     2, 2, 0,     Clase::Resultado,    false, kSin,         kSin},
    {{Hoja::R, 15},     1, 1, 0,     Clase::Resultado,    false, kSin,         kSin},
    {{Hoja::R, 16},     0, 0, 0,     Clase::Resultado,    false, kSin,         kSin},
    {{Hoja::R, 17},     2, 2, 0,     Clase::Resultado,    false, kSin,         kSin},
    {{Hoja::R, 18},     1, 1, 0,     Clase::Resultado,    false, kSin,         kSin},
    {{Hoja::R, 19},     0, 0, 0,     Clase::Resultado,    false, kSin,         kSin},
    {{Hoja::R, 20},     2, 2, 0,     Clase::Resultado,    false, kSin,         kSin},
    {{Hoja::R, 21},     1, 1, 0,     Clase::Resultado,    false, kSin,         kSin},
    {{Hoja::R, 22},     0, 0, 0,     Clase::Resultado,    false, kSin,         kSin},
    {{Hoja::R, 23},     2, 2, 0,     Clase::Resultado,    false, kSin,         kSin},
    {{Hoja::R, 24},     1, 1, 0,     Clase::Resultado,    false, kSin,         kSin},
    {{Hoja::R, 25},     0, 0, 0,     Clase::Resultado,    false, kSin,         kSin},
    {{Hoja::R, 26},     2, 2, 0,     Clase::Resultado,    false, kSin,         kSin},
    {{Hoja::R, 27},     1, 1, 0,     Clase::Resultado,    false, kSin,         kSin},
    {{Hoja::R, 28},     0, 0, 0,     Clase::Resultado,    false, kSin,         kSin},
    {{Hoja::R, 29},     2, 2, 0,     Clase::Resultado,    false, kSin,         kSin},
    {{Hoja::R, 30},     1, 1, 0,     Clase::Resultado,    false, kSin,         kSin},
    {{Hoja::R, 31},     0, 0, 0,     Clase::Resultado,    false, kSin,         kSin},
    {{Hoja::R, 32},     2, 2, 0,     Clase::Resultado,    false, kSin,         kSin},
    {{Hoja::R, 33},     1, 1, 0,     Clase::Resultado,    false, kSin,         kSin},
    {{Hoja::R, 34},     0, 0, 0,     Clase::Resultado,    false, kSin,         kSin},
    {{Hoja::R, 35},     2, 2, 0,     Clase::Resultado,    false, kSin,         kSin},
    {{Hoja::R, 36},     1, 1, 0,     Clase::Resultado,    false, kSin,         kSin},
    {{Hoja::R, 37},     0, 0, 0,     Clase::Resultado,    false, kSin,         kSin},
    {{Hoja::R, 38},     2, 2, 0,     Clase::Resultado,    false, kSin,         kSin},
    {{Hoja::R, 39},     1, 1, 0,     Clase::Resultado,    false, kSin,         kSin},
    {{Hoja::R, 40},     0, 0, 0,     Clase::Resultado,    false, kSin,         kSin},
    {{Hoja::R, 41},     2, 2, 0,     Clase::Resultado,    false, kSin,         kSin},
    {{Hoja::R, 42},     1, 1, 0,     Clase::Resultado,    false, kSin,         kSin},
    {{Hoja::R, 43},     0, 0, 0,     Clase::Resultado,    false, kSin,         kSin},
    {{Hoja::R, 44},     2, 2, 0,     Clase::Resultado,    false, kSin,         kSin},
    {{Hoja::R, 45},     1, 1, 0,     Clase::Resultado,    false, kSin,         kSin},
    {{Hoja::R, 46},     0, 0, 0,     Clase::Resultado,    false, kSin,         kSin},
    {{Hoja::R, 47},     0, 0, 0,     Clase::Resultado,    false, kSin,         kSin},
    {{Hoja::R, 48},     1, 1, 0,     Clase::Resultado,    false, kSin,         kSin},
    {{Hoja::R, 49},     3, 3, 0,     Clase::Resultado,    false, kSin,         kSin},
    {{Hoja::R, 50},     1, 1, 0,     Clase::Resultado,    false, kSin,         kSin},
    {{Hoja::R, 51},     3, 3, 0,     Clase::Resultado,    false, kSin,         kSin},
}};
// clang-format on

std::optional<double> Resolver(const Limite& limite, const DescripcionCampo* anterior, bool esMinimo, int decimales) {
    // Runs once for each side of a row while the catalogue is being built. `anterior` is read only
    // for Euro, so the null passed for the first row is never followed: that row, T 1, has kSin on
    // both sides.
    switch (limite.tipo) {
    case Limite::Tipo::Fijo:
        return limite.valor;
    case Limite::Tipo::Euro: {
        // Takes the same side of the peseta row, minimum for minimum, so the euro range spans the
        // same money. The figure there is already resolved, and the dereference below relies on
        // its being present.
        const std::optional<double>& pesetas = esMinimo ? anterior->minimo : anterior->maximo;
        // Rounded to the euro field's own decimals. At 166.386 pesetas to the euro, F1 2 gets
        // 6010.12 to 300506.05 from 1000000 to 50000000; V 3, with 3 decimals, gets 0.301 to 1.803
        // from 50 to 300.
        return PesetasAEuros(*pesetas, decimales);
    }
    case Limite::Tipo::Ninguno:
        break;
    }
    return std::nullopt;
}

// Fills the array in ascending order because a euro row reads the entry before it in the same
// array. Any order that reached a euro row first would hand Resolver a peseta entry not yet
// resolved.
std::array<DescripcionCampo, kNumSlots> ConstruirCatalogo() {
    std::array<DescripcionCampo, kNumSlots> catalogo{};
    for (std::size_t i = 0; i < kFilas.size(); ++i) {
        const Fila& fila = kFilas[i];
        const DescripcionCampo* anterior = i > 0 ? &catalogo[i - 1] : nullptr;
        // The initialisers are positional: the two decimals and `maxLength` are three ints in a
        // row, and exchanging two of them would still compile. Once assigned, entry i is complete
        // and can serve as the predecessor of i + 1.
        catalogo[i] = DescripcionCampo{fila.campo,
                                       fila.decimales,
                                       fila.decimalesMostrados,
                                       fila.maxLength,
                                       fila.clase,
                                       fila.guardado,
                                       Resolver(fila.minimo, anterior, true, fila.decimales),
                                       Resolver(fila.maximo, anterior, false, fila.decimales)};
    }
    return catalogo;
}

// Treats a field that does not exist as a programming error, not as a failed calculation: it
// aborts instead of throwing, so no handler of FalloCalculo can report it as an arithmetic
// failure. Being [[noreturn]], it lets callers go straight on to the indexing after their test.
[[noreturn]] void CampoInexistente(CampoId campo) {
    const std::string nombre = NombreCampo(campo);
    std::fprintf(stderr, "quilmer: campo inexistente %s\n", nombre.c_str());
    std::abort();
}

// Built at the first call and not at program start, so static objects of other source files may
// use the catalogue while they are being initialised, in whatever order that happens. The
// initialiser runs once even if several threads arrive together. ConstruirCatalogo and what it
// calls must not come back here: re-entering the initialisation of a local static is undefined.
const std::array<DescripcionCampo, kNumSlots>& Tabla() {
    static const std::array<DescripcionCampo, kNumSlots> tabla = ConstruirCatalogo();
    return tabla;
}

} // namespace

std::span<const DescripcionCampo> Catalogo() {
    return Tabla();
}

const DescripcionCampo& Descripcion(CampoId campo) {
    // Tested before indexing because operator[] of std::array makes no range check of its own.
    if (!campo.Valido()) {
        CampoInexistente(campo);
    }
    // Slots count from 1 and the array from 0, so the first row, T 1, is slot 1 at index 0. The
    // reference is into the static table, so callers may keep it.
    return Tabla()[static_cast<std::size_t>(campo.Slot() - 1)];
}

// Gives the same figure as the `decimales` of Descripcion, but from the constexpr rows, so asking
// for decimals neither builds the catalogue nor needs it finished. Going through Tabla instead
// would make this unusable from anything ConstruirCatalogo calls.
int DecimalesCampo(CampoId campo) {
    if (!campo.Valido()) {
        CampoInexistente(campo);
    }
    // For V 7 this is 5, the precision kept, not the 2 decimals shown. A text field gives -1,
    // which is a mark and not a number of decimals to round to.
    return kFilas[static_cast<std::size_t>(campo.Slot() - 1)].decimales;
}

std::span<const int> ListaGuardados(Hoja hoja) {
    static const std::array<std::vector<int>, kNumHojas> listas = [] {
        std::array<std::vector<int>, kNumHojas> resultado;
        for (const DescripcionCampo& d : Tabla()) {
            // The flags add up to 69 fields: T 9, E 6, F1 12, F2 8, F3 18, V 15 and I 1. That is
            // the number Archivo.h gives for each set in a calculation file, so changing one flag
            // breaks the agreement.
            if (d.guardado) {
                // The sheet's enumerator is the index, so the values of Hoja must run from 0 to
                // kNumHojas - 1. A sheet added without raising kNumHojas would write past the
                // array.
                resultado[static_cast<std::size_t>(d.campo.hoja)].push_back(d.campo.numero);
            }
        }
        return resultado;
    }();
    // `hoja` is not tested, unlike the fields in the lookups above: it must be one of the
    // enumerators. The span looks into static vectors that do not change once built, so it stays
    // valid after later calls.
    return listas[static_cast<std::size_t>(hoja)];
}

Limites InicializarValores() {
    Limites limites;
    for (const DescripcionCampo& d : Tabla()) {
        // Entries of the other kinds stay as a new Limites has them; nothing from the catalogue is
        // written there.
        if (d.clase != Clase::Entrada) {
            continue;
        }
        // Has to be asked before the limits are dereferenced: T 1 and E 1 are Entrada rows with
        // kSin on both sides, so their optionals are empty. They get a text Valor instead of a
        // number.
        if (d.EsTexto()) {
            limites.Minimos(d.campo) = Valor::Texto("");
            limites.Maximos(d.campo) = Valor::Texto("");
        } else {
            // Dereferenced without a test because each numeric Entrada row states L or kEuro on
            // both sides; a new row has to do the same. Euro limits arrive already converted, so
            // F1 2 gets its minimum of 6010.12 with no further arithmetic here.
            limites.Minimos(d.campo) = *d.minimo;
            limites.Maximos(d.campo) = *d.maximo;
        }
    }
    return limites;
}

const Limites& LimitesActuales() {
    // Computed at the first call; later callers get the same const object, so a reference to it
    // may be kept. InicializarValores builds a separate set at each call, and changing one of
    // those has no effect on this one.
    static const Limites limites = InicializarValores();
    return limites;
}

} // namespace quilmer
