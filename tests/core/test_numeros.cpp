#include "model/Numeros.h"

#include <gtest/gtest.h>

namespace quilmer {
namespace {

struct CasoRedondeo {
    const char* nombre;
    double x;
    int n;
    double esperado;
};

class RedondearTest : public ::testing::TestWithParam<CasoRedondeo> {};

TEST_P(RedondearTest, RedondeaHaciaArribaSobreElProductoEnDoble) {
    EXPECT_EQ(Redondear(GetParam().x, GetParam().n), GetParam().esperado);
}

INSTANTIATE_TEST_SUITE_P(Casos, RedondearTest,
                         ::testing::Values(CasoRedondeo{"MedioPositivo", 2.5, 0, 3.0},
                                           CasoRedondeo{"MedioNegativo", -2.5, 0, -2.0},
                                           CasoRedondeo{"NegativoPasadoDelMedio", -2.6, 0, -3.0},
                                           CasoRedondeo{"MilesimaPositiva", 0.125, 2, 0.13},
                                           CasoRedondeo{"MilesimaNegativa", -0.125, 2, -0.12},
                                           CasoRedondeo{"ProductoJustoBajoElMedio", 1.005, 2, 1.0}),
                         [](const auto& info) { return std::string(info.param.nombre); });

} // namespace
} // namespace quilmer
