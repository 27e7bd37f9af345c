/*
 * Checks the kilometre rules of sheet E and their effect on other sheets. The annual distance E(2)
 * feeds the loaded and empty kilometres, the activity bonus in F3 and the maintenance and repairs
 * in V, while the loaded share E(3) stays within its own sheet. Each case types fields through
 * ComprobarCasoHoja and then looks at the fields that should have followed.
 */
#include "EjemploCalculo.h"

#include <gtest/gtest.h>

namespace quilmer {
namespace {

using prueba::CasoHoja;

using prueba::E;
using prueba::F3;
using prueba::V;

class ExplotacionTest : public ::testing::TestWithParam<CasoHoja> {};

// Rounding example: 50.5 % of 100001 km is 50500.505, kept as 50501, and the empty kilometres are
// the remaining 49500. A corrected value drives the recalculation: 300000 km falls to 5000, so the
// bonus becomes 5000 x 2.5 = 12500. A share of 0 is accepted and clears E(4), E(5) and E(6) alike.
TEST_P(ExplotacionTest, AplicaLasReglasDeLaHoja) {
    prueba::ComprobarCasoHoja(GetParam());
}

// The example: 120000 km, 80 % loaded; activity bonus 2.5, maintenance 2.5 and repairs 3 pesetas per km.
INSTANTIATE_TEST_SUITE_P(
    Casos, ExplotacionTest,
    ::testing::Values(
        CasoHoja{"KilometrosEnCargaYEnVacio", {{E(3), 75}}, false, {{E(4), 90000}, {E(5), 25}, {E(6), 30000}}},
        CasoHoja{"KilometrosEnCargaRedondeados",
                 {{E(2), 100001}, {E(3), 50.5}},
                 false,
                 {{E(4), 50501}, {E(5), 49.5}, {E(6), 49500}}},
        CasoHoja{"PorcentajeCeroNoDistingue", {{E(3), 0}}, false, {{E(4), 0}, {E(5), 0}, {E(6), 0}}},
        CasoHoja{"PorcentajeBajoElMinimoVaAlMinimo", {{E(3), 10}}, true, {{E(3), 20}, {E(4), 24000}, {E(6), 96000}}},
        CasoHoja{"CambiarElPorcentajeNoTocaOtrasHojas",
                 {{E(3), 50}},
                 false,
                 {{F3(10), 300000}, {V(30), 300000}, {V(34), 360000}}},
        CasoHoja{"CambiarLosKilometrosRecalculaPlusMantenimientoYReparaciones",
                 {{E(2), 100000}},
                 false,
                 {{E(4), 80000},
                  {F3(10), 250000},
                  {F3(11), 1502.53},
                  {V(30), 250000},
                  {V(31), 1502.53},
                  {V(34), 300000},
                  {V(35), 1803.04}}},
        CasoHoja{"KilometrosSobreElMaximoVanAlMinimoYRecalculan",
                 {{E(2), 300000}},
                 true,
                 {{E(2), 5000}, {E(4), 4000}, {F3(10), 12500}, {V(30), 12500}, {V(34), 15000}}},
        // 1.25 x 150001 = 187501.25: rounded to the 2 decimals of the per-km field, then to a whole number.
        CasoHoja{"PlusDeActividadRedondeado", {{F3(8), 1.25}, {E(2), 150001}}, false, {{F3(10), 187501}}}),
    prueba::NombreDeCaso<CasoHoja>);

} // namespace
} // namespace quilmer
