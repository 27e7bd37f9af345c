/*
 * Checks the variable costs of sheet V and the indirect costs of sheet I, both through
 * ComprobarCasoHoja. Most rules tie a peseta field to its euro twin: typing one side rewrites the
 * other, and the typed side stays as written. Net prices take off the discount and then the VAT,
 * and annual costs multiply a per-km price by the kilometres of E(2).
 */
#include "EjemploCalculo.h"

#include <gtest/gtest.h>

namespace quilmer {
namespace {

using prueba::CasoHoja;

using prueba::E;
using prueba::I;
using prueba::V;

class CostesVariablesTest : public ::testing::TestWithParam<CasoHoja> {};

// Net prices are worked out separately in each currency: 1.2 euros become 199.7 pesetas, V(7) is
// (199.7 - 5) / 1.16 = 167.84483 and V(8) is (1.2 - 0.03) / 1.16 = 1.0086207. Annual costs go
// through pesetas: 0.0301 euros become 5.01, times 120000 km 601200, or 3613.28 euros.
TEST_P(CostesVariablesTest, AplicaLasReglasDeLaHoja) {
    prueba::ComprobarCasoHoja(GetParam());
}

// The example: VAT 16 %, fuel 150 less 5 pesetas per litre, no equipment fuel; maintenance 2.5 and
// repairs 3 pesetas per km over 120000 km; indirect costs 1000000 pesetas.
INSTANTIATE_TEST_SUITE_P(
    CostesVariables, CostesVariablesTest,
    ::testing::Values(
        CasoHoja{"PrecioNetoConIva",
                 {{V(1), 0}, {V(1), 16}},
                 false,
                 {{V(7), 125}, {V(3), 0.902}, {V(6), 0.03}, {V(8), 0.7517241}}},
        CasoHoja{"SinIvaElNetoEsPrecioMenosDescuento", {{V(1), 0}}, false, {{V(7), 145}, {V(8), 0.872}}},
        CasoHoja{"PrecioEnEurosDaLasPesetas",
                 {{V(3), 1.2}},
                 false,
                 {{V(2), 199.7}, {V(3), 1.2}, {V(7), 167.84483}, {V(8), 1.0086207}}},
        CasoHoja{"PrecioBajoElMinimo", {{V(2), 40}}, true, {{V(2), 50}, {V(3), 0.301}, {V(7), 38.7931}}},
        CasoHoja{"DescuentoIgualAlPrecioPasa", {{V(9), 5}, {V(12), 5}}, false, {{V(14), 0}, {V(15), 0}}},
        CasoHoja{"DescuentoMayorQueElPrecio", {{V(9), 5}, {V(12), 6}}, true, {{V(12), 0}, {V(14), 4.31034}}},
        // The reset value is not checked again: the price may stay below its discount.
        CasoHoja{"PrecioMenorQueElDescuentoVaACero",
                 {{V(9), 30}, {V(12), 20}, {V(9), 10}},
                 true,
                 {{V(9), 0}, {V(12), 20}, {V(14), -17.24138}}},
        CasoHoja{
            "EquiposEnEuros", {{V(10), 0.6}, {V(13), 0.1}}, false, {{V(9), 99.8}, {V(12), 16.6}, {V(15), 0.4310345}}},
        CasoHoja{"NeumaticoEnEuros", {{V(17), 300}}, false, {{V(16), 49916}, {V(17), 300}}},
        CasoHoja{"NeumaticoBajoElMinimo", {{V(18), 4999}}, true, {{V(18), 5000}, {V(19), 30.05}}},
        CasoHoja{"DuracionCeroDelRemolqueSeAcepta", {{V(27), 0}}, false, {{V(27), 0}}},
        CasoHoja{"DuracionBajoElMinimo", {{V(24), 9999}}, true, {{V(24), 10000}}},
        CasoHoja{"MantenimientoAnual",
                 {{E(2), 100000}, {V(28), 0}, {V(28), 2.5}},
                 false,
                 {{V(29), 0.015}, {V(30), 250000}, {V(31), 1502.53}}},
        CasoHoja{"ReparacionesEnEurosPasanPorLasPesetas",
                 {{V(33), 0.0301}},
                 false,
                 {{V(32), 5.01}, {V(34), 601200}, {V(35), 3613.28}}}),
    prueba::NombreDeCaso<CasoHoja>);

// The limit is applied to the side that was typed: 30050.62 euros is over it and clears both
// fields, while 30050.61 passes and converts to 5000000.8, rounded to 5000001 pesetas. 12000 euros
// give exactly 1996632.
INSTANTIATE_TEST_SUITE_P(
    CostesIndirectos, CostesVariablesTest,
    ::testing::Values(CasoHoja{"Pesetas", {{I(1), 2000000}}, false, {{I(2), 12020.24}}},
                      CasoHoja{"EurosDanLasPesetas", {{I(2), 12000}}, false, {{I(1), 1996632}, {I(2), 12000}}},
                      CasoHoja{"EurosSobreElMaximoVuelvenACero", {{I(2), 30050.62}}, true, {{I(1), 0}, {I(2), 0}}},
                      // The twin that follows is never checked: one peseta above the peseta limit.
                      CasoHoja{"EurosMaximosDanUnaPesetaDeMas", {{I(2), 30050.61}}, false, {{I(1), 5000001}}},
                      CasoHoja{"VaciarLasPesetasVaciaLosEuros", {{I(1), 0}}, false, {{I(2), 0}}}),
    prueba::NombreDeCaso<CasoHoja>);

} // namespace
} // namespace quilmer
