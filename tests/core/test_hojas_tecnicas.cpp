/*
 * Checks the rules of sheet T: the limits between mass T(3) and payload T(4), and the tyre total
 * T(10), which adds T(6) to T(9). The table types values through ComprobarCasoHoja, while the two
 * single tests call RecalcularCampo on an almost empty set.
 */
#include "EjemploCalculo.h"
#include "sheets/Hojas.h"

#include <gtest/gtest.h>

namespace quilmer {
namespace {

using prueba::CasoHoja;

using prueba::T;

class TecnicasTest : public ::testing::TestWithParam<CasoHoja> {};

// The order of edits matters: the equal-mass case lowers the payload to 20000 first, since a mass
// of 20000 under the example's payload of 25000 would be corrected to 25000. An excessive payload,
// in contrast, goes to 0 and leaves the mass alone.
TEST_P(TecnicasTest, AplicaLasReglasDeLaHoja) {
    prueba::ComprobarCasoHoja(GetParam());
}

// The example starts with a mass of 40000, a payload of 25000 and tyres 2, 4, 2, 6.
INSTANTIATE_TEST_SUITE_P(
    Casos, TecnicasTest,
    ::testing::Values(
        CasoHoja{"MasaIgualACargaSeAcepta", {{T(4), 20000}, {T(3), 20000}}, false, {{T(3), 20000}, {T(4), 20000}}},
        CasoHoja{"CargaMayorQueMasaVuelveACeroSinTocarLaMasa",
                 {{T(3), 30000}, {T(4), 32000}},
                 true,
                 {{T(3), 30000}, {T(4), 0}}},
        CasoHoja{"MasaMenorQueCargaTomaLaCarga", {{T(3), 20000}}, true, {{T(3), 25000}, {T(4), 25000}}},
        CasoHoja{"MasaSobreElMaximoTomaLaCargaNoUnLimite", {{T(4), 20000}, {T(3), 50000}}, true, {{T(3), 20000}}},
        CasoHoja{"CargaSobreElMaximoYSobreLaMasa", {{T(3), 30000}, {T(4), 36000}}, true, {{T(4), 0}}},
        CasoHoja{"EjesBajoElMinimo", {{T(5), 1}}, true, {{T(5), 2}}},
        CasoHoja{"SumaDeNeumaticos", {{T(8), 0}, {T(9), 12}}, false, {{T(10), 18}}},
        CasoHoja{"CambiarDireccionalesActualizaElTotal", {{T(8), 0}, {T(9), 12}, {T(6), 4}}, false, {{T(10), 20}}},
        CasoHoja{"NumeroImparVuelveAlMinimo", {{T(6), 3}}, true, {{T(6), 2}, {T(10), 14}}},
        CasoHoja{"ArrastreImparVuelveACero", {{T(8), 5}}, true, {{T(8), 0}, {T(10), 12}}},
        CasoHoja{"DescripcionVaciaSeAcepta", {{T(1), Valor::Texto("")}}, false, {{T(1), Valor::Texto("")}}}),
    prueba::NombreDeCaso<CasoHoja>);

// Each partial sum is a 32-bit whole number, halves to even: 2.5 gives 2, then 2 + 2.5 gives 4, not 5.
TEST(TecnicasTest, TotalAcumulaSumasParcialesEnteras) {
    // The set starts empty, so T(8) and T(9) add nothing to the total.
    JuegoValores juego;
    juego.T(6) = 2.5;
    juego.T(7) = 2.5;
    ASSERT_TRUE(RecalcularCampo(Hoja::T, 7, juego));
    EXPECT_EQ(juego.T(10), Valor(4.0));
}

TEST(TecnicasTest, SoloLasCuentasDeNeumaticosRecalculanElTotal) {
    JuegoValores juego;
    // With this count in place, a recalculation of the total would leave a number in T(10).
    juego.T(6) = 2.0;
    for (const int k : {1, 2, 3, 4, 5}) {
        ASSERT_TRUE(RecalcularCampo(Hoja::T, k, juego));
    }
    // An empty field, not a 0, is the proof that no sum was made.
    EXPECT_TRUE(juego.T(10).EsVacio());
}

} // namespace
} // namespace quilmer
