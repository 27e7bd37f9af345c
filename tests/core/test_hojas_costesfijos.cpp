/*
 * Checks the rules of the three fixed-cost sheets, F1, F2 and F3. A case lists fields to type in
 * order, a flag that is true where a typed value gets corrected, and the fields to find
 * afterwards, which may be on another sheet. One parameterised body hands each case to
 * ComprobarCasoHoja. The two closing tests skip the typing: they write stored fields directly and
 * call DerivarCampos, to check that opening gives figures consistent with editing.
 */
#include "EjemploCalculo.h"
#include "sheets/Hojas.h"

#include <gtest/gtest.h>

namespace quilmer {
namespace {

using prueba::CasoHoja;

using prueba::E;
using prueba::F1;
using prueba::F2;
using prueba::F3;

// The fixture holds no state; the three instantiations share it, and their prefixes CostesFijos1
// to CostesFijos3 keep the test names apart.
class CostesFijosTest : public ::testing::TestWithParam<CasoHoja> {};

// For example, typing 10000000 in F1(1) and then 12.5 in F1(3) leaves 8750000 in F1(4), which is
// 52588.56 euros in F1(5). A euro price under the minimum is raised first and converted
// afterwards: 6010.11 becomes 6010.12, and F1(1) then gets 1000000.
TEST_P(CostesFijosTest, AplicaLasReglasDeLaHoja) {
    prueba::ComprobarCasoHoja(GetParam());
}

// The example: tractive unit 15000000 and semi-trailer 4000000 pesetas, no discounts, residual 20 % and
// 15 %, 80 % financed, EURIBOR 4.5 + 1.5; driver 3500000, allowance 3500 x 220 days, bonus 2.5 per km.
INSTANTIATE_TEST_SUITE_P(
    CostesFijos1, CostesFijosTest,
    ::testing::Values(
        CasoHoja{"PrecioEnPesetasYDescuento",
                 {{F1(1), 10000000}, {F1(3), 12.5}},
                 false,
                 {{F1(2), 60101.21}, {F1(4), 8750000}, {F1(5), 52588.56}}},
        CasoHoja{"PrecioEnEurosQuedaComoSeEscribio",
                 {{F1(2), 60101.21}},
                 false,
                 {{F1(1), 10000000}, {F1(2), 60101.21}, {F1(4), 10000000}}},
        CasoHoja{"PrecioEnEurosBajoElMinimo", {{F1(2), 6010.11}}, true, {{F1(2), 6010.12}, {F1(1), 1000000}}},
        CasoHoja{"DescuentoMaximoSeAcepta", {{F1(3), 60}}, false, {{F1(4), 6000000}}},
        CasoHoja{"DescuentoSobreElMaximoVuelveACero", {{F1(3), 60.1}}, true, {{F1(3), 0}, {F1(4), 15000000}}},
        // The residual value is a share of the list price: a discount leaves it alone.
        CasoHoja{"DescuentoCambiaCapitalPeroNoResidual",
                 {{F1(3), 10}},
                 false,
                 {{F1(4), 13500000}, {F1(25), 17500000}, {F2(14), 14000000}, {F2(15), 84141.69}, {F2(2), 3000000}}},
        CasoHoja{"PrecioCambiaResidualYCapital",
                 {{F1(1), 10000000}},
                 false,
                 {{F2(2), 2000000}, {F2(3), 12020.24}, {F1(25), 14000000}, {F2(14), 11200000}}},
        CasoHoja{"PrecioDelEquipoCuentaEnElTotal",
                 {{F1(17), 6010.12}},
                 false,
                 {{F1(16), 1000000}, {F1(19), 1000000}, {F1(20), 6010.12}, {F1(25), 20000000}}},
        CasoHoja{"VidaCeroDeLaTractoraNoSeAcepta", {{F1(21), 0}}, true, {{F1(21), 1}}},
        CasoHoja{"VidaCeroDelRemolqueSeAcepta", {{F1(23), 0}}, false, {{F1(23), 0}}}),
    prueba::NombreDeCaso<CasoHoja>);

INSTANTIATE_TEST_SUITE_P(
    CostesFijos2, CostesFijosTest,
    ::testing::Values(
        CasoHoja{"ValorResidual", {{F1(1), 10000000}, {F2(1), 30}}, false, {{F2(2), 3000000}, {F2(3), 18030.36}}},
        CasoHoja{"CapitalAFinanciar",
                 {{F1(1), 12000000}, {F1(11), 0}, {F2(13), 80}},
                 false,
                 {{F1(25), 12000000}, {F2(14), 9600000}, {F2(15), 57697.16}}},
        CasoHoja{"InteresNuevoDaElDiferencial", {{F2(17), 6.375}}, false, {{F2(19), 1.875}}},
        CasoHoja{"PeriodoCeroVaAUno", {{F2(16), 0}}, true, {{F2(16), 1}}},
        // Nothing keeps the spread from going negative.
        CasoHoja{"InteresSobreElMaximoVaAlMinimo", {{F2(17), 30}}, true, {{F2(17), 0.1}, {F2(19), 0.1 - 4.5}}}),
    prueba::NombreDeCaso<CasoHoja>);

// Where a field is typed twice, the first 0 clears the annual figure, so the expected one must
// come from the second edit. Annual amounts are worked out in pesetas: 21.05 euros become 3502
// pesetas, times 220 days 770440, which is 4630.44 euros and not 21.05 x 220 = 4631. Euro totals
// add the rounded items instead: 1 peseta shows as 0.01, so two insurances give 0.02, although 2
// pesetas convert to 0.01.
INSTANTIATE_TEST_SUITE_P(
    CostesFijos3, CostesFijosTest,
    ::testing::Values(
        CasoHoja{"DietaAnual", {{F3(5), 0}, {F3(5), 220}}, false, {{F3(6), 770000}, {F3(7), 4627.79}}},
        CasoHoja{
            "DietaAnualNoSaleDeLosEuros", {{F3(4), 21.05}}, false, {{F3(3), 3502}, {F3(6), 770440}, {F3(7), 4630.44}}},
        CasoHoja{"PlusDeActividadAnual", {{F3(8), 0}, {F3(8), 2.5}}, false, {{F3(10), 300000}, {F3(11), 1803.04}}},
        // 1.25 x 10002 = 12502.5 goes to the even neighbour.
        CasoHoja{"PlusMitadAlPar", {{F3(8), 1.25}, {E(2), 10002}}, false, {{F3(10), 12502}}},
        CasoHoja{"PlusMitadAlParHaciaArriba", {{F3(8), 1.25}, {E(2), 10006}}, false, {{F3(10), 12508}}},
        CasoHoja{"PlusEnEurosPasaPorLasPesetas", {{F3(9), 0.015}}, false, {{F3(8), 2.5}, {F3(10), 300000}}},
        CasoHoja{"SumaDeSegurosEnEurosSumaLosRedondeados",
                 {{F3(12), 1}, {F3(14), 1}},
                 false,
                 {{F3(13), 0.01}, {F3(26), 2}, {F3(27), 0.02}}},
        CasoHoja{"CostesFiscalesEnEuros",
                 {{F3(29), 100}, {F3(41), 100}},
                 false,
                 {{F3(28), 16639}, {F3(40), 16639}, {F3(42), 33278}, {F3(43), 200}}},
        CasoHoja{"ConductorEnEuros", {{F3(2), 100}}, false, {{F3(1), 16639}, {F3(2), 100}}},
        CasoHoja{"DiasSobreElMaximoVanACero", {{F3(5), 366}}, true, {{F3(5), 0}, {F3(6), 0}, {F3(7), 0}}}),
    prueba::NombreDeCaso<CasoHoja>);

// After a save and a reopening the euro twin is rebuilt from the pesetas.
TEST(CostesFijos3Apertura, ConductorEnEurosSeReconstruyeDesdeLasPesetas) {
    Calculo calculo{prueba::JuegoEjemplo(), prueba::JuegoEjemplo()};
    // This is the figure that typing 100 euros leaves in pesetas: 100 x 166.386 = 16638.6, rounded
    // to 16639.
    calculo.ValoresS.F3(1) = 16639.0;
    ASSERT_TRUE(DerivarCampos(calculo));
    // 16639 / 166.386 = 100.0024, which rounds back to the 100 euros first typed.
    EXPECT_EQ(calculo.ValoresS.F3(2), Valor(100.0));
}

// Opening runs the relation the other way from an edit of the interest: here F2(17) is the sum of
// F2(18) and F2(19).
TEST(CostesFijos2Apertura, InteresEsEuriborMasDiferencial) {
    Calculo calculo{prueba::JuegoEjemplo(), prueba::JuegoEjemplo()};
    calculo.ValoresO.F2(18) = 4.125;
    calculo.ValoresO.F2(19) = 1.5;
    ASSERT_TRUE(DerivarCampos(calculo));
    // 4.125 + 1.5 has an exact binary form, so it can be compared without a tolerance.
    EXPECT_EQ(calculo.ValoresO.F2(17), Valor(5.625));
    // The personal set keeps 4.5 + 1.5 = 6, which shows that the sets are derived independently.
    EXPECT_EQ(calculo.ValoresS.F2(17), Valor(6.0));
}

} // namespace
} // namespace quilmer
