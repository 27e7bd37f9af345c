/*
 * Checks what DerivarCampos and RecalcularCampo do to the fields that are not stored.
 * DerivarCampos takes a whole Calculo and rebuilds both sets, ValoresS and ValoresO;
 * RecalcularCampo takes one set and redoes what follows from one field. The tests compare the
 * rebuilt figures with worked ones, then with those of a dirtied calculation, then with single
 * recalculations. Both functions report an arithmetic failure by returning false, which the last
 * tests provoke.
 */
#include "EjemploCalculo.h"
#include "model/Catalogo.h"
#include "sheets/Hojas.h"

#include <gtest/gtest.h>

#include <functional>

namespace quilmer {
namespace {

using prueba::PrintTo;

// Whether a field is rebuilt when a calculation opens: everything an input sheet holds beyond its stored
// fields, except the unused slots.
bool Reconstruido(const DescripcionCampo& descripcion) {
    // Sheet R is left out because opening does not write results: the dirty-state test expects its
    // marker to be still there afterwards.
    return descripcion.campo.hoja != Hoja::R && !descripcion.guardado && descripcion.clase != Clase::SinUso;
}

TEST(DerivarCamposTest, ReconstruyeCadaCampoDerivadoDeAmbosJuegos) {
    const Calculo calculo = prueba::CalculoEjemplo();
    // Some of the sums: E(4) is 80 % of 120000 km = 96000 and E(6) the other 24000; F2(14) is 80 %
    // of 19000000; V(7) is (150 - 5) / 1.16 = 125. Euro twins divide by 166.386, so I(2) is
    // 1000000 / 166.386 = 6010.12.
    const std::vector<std::pair<CampoId, double>> esperados{
        {{Hoja::T, 10}, 14},       {{Hoja::E, 4}, 96000},      {{Hoja::E, 5}, 20},         {{Hoja::E, 6}, 24000},
        {{Hoja::F1, 2}, 90151.82}, {{Hoja::F1, 4}, 15000000},  {{Hoja::F1, 25}, 19000000}, {{Hoja::F2, 2}, 3000000},
        {{Hoja::F2, 8}, 600000},   {{Hoja::F2, 14}, 15200000}, {{Hoja::F2, 17}, 6},        {{Hoja::F3, 2}, 21035.42},
        {{Hoja::F3, 6}, 770000},   {{Hoja::F3, 10}, 300000},   {{Hoja::F3, 26}, 600000},   {{Hoja::F3, 27}, 3606.07},
        {{Hoja::F3, 42}, 150000},  {{Hoja::F3, 43}, 901.52},   {{Hoja::V, 7}, 125},        {{Hoja::V, 8}, 0.7517241},
        {{Hoja::V, 14}, 0},        {{Hoja::V, 30}, 300000},    {{Hoja::V, 31}, 1803.04},   {{Hoja::V, 34}, 360000},
        {{Hoja::V, 35}, 2163.64},  {{Hoja::I, 2}, 6010.12},
    };
    for (const JuegoValores* juego : {&calculo.ValoresS, &calculo.ValoresO}) {
        for (const auto& [campo, valor] : esperados) {
            SCOPED_TRACE(NombreCampo(campo));
            prueba::EsperarValor((*juego)(campo), Valor(valor));
        }
    }
}

// Whatever a previous calculation left in the derived fields is overwritten, so opening depends only on
// the stored fields; the results and the unused slots are not touched.
TEST(DerivarCamposTest, NoDependeDeLoQueDejoElCalculoAnterior) {
    Calculo sucio{prueba::JuegoEjemplo(), prueba::JuegoEjemplo()};
    for (JuegoValores* juego : {&sucio.ValoresS, &sucio.ValoresO}) {
        for (const DescripcionCampo& descripcion : Catalogo()) {
            // The marker also goes into sheet R and the unused slots, so that the comparison below
            // can tell a field left alone from one rebuilt.
            if (!descripcion.guardado) {
                (*juego)(descripcion.campo) = 987654.0;
            }
        }
    }
    ASSERT_TRUE(DerivarCampos(sucio));
    const Calculo limpio = prueba::CalculoEjemplo();
    const std::pair<const JuegoValores*, const JuegoValores*> juegos[] = {{&sucio.ValoresS, &limpio.ValoresS},
                                                                          {&sucio.ValoresO, &limpio.ValoresO}};
    for (const auto& [abierto, esperado] : juegos) {
        for (const DescripcionCampo& descripcion : Catalogo()) {
            // The || binds tighter than the ?:, so stored and rebuilt fields are compared with the
            // clean calculation and the rest with the marker.
            EXPECT_EQ((*abierto)(descripcion.campo), descripcion.guardado || Reconstruido(descripcion)
                                                         ? (*esperado)(descripcion.campo)
                                                         : Valor(987654.0))
                << NombreCampo(descripcion.campo);
        }
    }
}

// After opening, every derived field agrees with the stored ones: recomputing from any stored field
// changes nothing.
TEST(DerivarCamposTest, DejaUnEstadoEstable) {
    const Calculo calculo = prueba::CalculoEjemplo();
    for (const JuegoValores* abierto : {&calculo.ValoresS, &calculo.ValoresO}) {
        for (int h = 0; h < kNumHojasEntrada; ++h) {
            // Indexing this way needs the input sheets to be the first kNumHojasEntrada entries of
            // kHojas.
            const Hoja hoja = kHojas[static_cast<std::size_t>(h)];
            for (const int k : ListaGuardados(hoja)) {
                // A fresh copy for each field keeps one recalculation from hiding or undoing the
                // change made by another.
                JuegoValores juego = *abierto;
                ASSERT_TRUE(RecalcularCampo(hoja, k, juego));
                EXPECT_EQ(juego, *abierto) << NombreCampo({hoja, k});
            }
        }
    }
}

struct CasoFallo {
    std::string nombre;
    std::function<void(JuegoValores&)> estropear;
};

class DerivarCamposFalloTest : public ::testing::TestWithParam<CasoFallo> {};

TEST_P(DerivarCamposFalloTest, FallaSinExcepcionNiInfinitos) {
    Calculo calculo{prueba::JuegoEjemplo(), prueba::JuegoEjemplo()};
    // The personal set keeps the example's values, so a false result can come only from the
    // damaged reference set.
    GetParam().estropear(calculo.ValoresO);
    EXPECT_FALSE(DerivarCampos(calculo));
}

// V(1) = -100 makes the VAT divisor 1 - 100 / 100 = 0. 3e9 is above 2147483647, the largest 32-bit
// whole number, and 1e12 km at 2.5 pesetas give 2.5e12, which is above it too.
INSTANTIATE_TEST_SUITE_P(
    Casos, DerivarCamposFalloTest,
    ::testing::Values(CasoFallo{"IvaMenosCienDivideEntreCero", [](JuegoValores& o) { o.V(1) = -100.0; }},
                      CasoFallo{"PrecioQueDesbordaLos32Bits", [](JuegoValores& o) { o.F1(1) = 3e9; }},
                      CasoFallo{"NeumaticosQueDesbordanLos32Bits", [](JuegoValores& o) { o.T(9) = 3e9; }},
                      CasoFallo{"DietaNoFinita",
                                [](JuegoValores& o) {
                                    // Both factors are finite, but their product, 1e400, is beyond
                                    // the largest double, about 1.8e308.
                                    o.F3(3) = 1e200;
                                    o.F3(5) = 1e200;
                                }},
                      CasoFallo{"KilometrosQueDesbordanElPlus", [](JuegoValores& o) { o.E(2) = 1e12; }}),
    prueba::NombreDeCaso<CasoFallo>);

TEST(RecalcularCampoTest, UnFalloAritmeticoSeDevuelveComoValor) {
    JuegoValores juego = prueba::PersonalEjemplo();
    juego.V(1) = -100.0;
    EXPECT_FALSE(RecalcularCampo(Hoja::V, 1, juego));
    // V(1) is still -100 here: a field of sheet R has nothing to recalculate, so the call succeeds
    // whatever the other sheets hold.
    EXPECT_TRUE(RecalcularCampo(Hoja::R, 1, juego));
}

} // namespace
} // namespace quilmer
