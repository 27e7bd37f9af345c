#include "model/Catalogo.h"
#include "results/Rotulos.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

namespace quilmer {
namespace {

// A slip in the table shifts every caption after it: the unused fields and the peseta and euro twins
// would then fall out of step.
TEST(Rotulos, UnoPorCampoYSinRepetir) {
    std::set<std::string> vistos;
    std::set<std::string_view> conceptos;
    for (const DescripcionCampo& d : Catalogo()) {
        const std::string rotulo = RotuloCampo(d.campo);
        SCOPED_TRACE(NombreCampo(d.campo) + " " + rotulo);
        // Only what a haulier types is varied by the sensitivity and named there.
        if (const std::string_view concepto = ConceptoCampo(d.campo); !concepto.empty()) {
            EXPECT_EQ(d.clase, Clase::Entrada);
            EXPECT_TRUE(conceptos.insert(concepto).second);
        }
        if (d.clase == Clase::SinUso) {
            EXPECT_EQ(rotulo, "Sin uso");
            continue;
        }
        EXPECT_NE(rotulo, "Sin uso");
        EXPECT_TRUE(vistos.insert(rotulo).second);
    }
}

TEST(Rotulos, ElGemeloEnEurosSigueALasPesetas) {
    const auto catalogo = Catalogo();
    int pares = 0;
    for (std::size_t i = 0; i + 1 < catalogo.size(); ++i) {
        std::string pesetas = RotuloCampo(catalogo[i].campo);
        const std::string euros = RotuloCampo(catalogo[i + 1].campo);
        const auto unidad = pesetas.rfind("(pesetas");
        // F1(25), the hidden sum of the acquisition prices, has no euro twin.
        if (unidad == std::string::npos || catalogo[i].clase == Clase::Oculto) {
            continue;
        }
        SCOPED_TRACE(NombreCampo(catalogo[i].campo));
        EXPECT_EQ(euros, pesetas.replace(unidad + 1, 7, "euros"));
        // The twin shows cents where the pesetas show none, or more decimals than the pesetas.
        EXPECT_GT(catalogo[i + 1].decimales, catalogo[i].decimales);
        ++pares;
    }
    EXPECT_EQ(pares, 64);
}

struct CasoRotulo {
    const char* nombre;
    CampoId campo;
    const char* rotulo;
};

class RotuloTest : public ::testing::TestWithParam<CasoRotulo> {};

TEST_P(RotuloTest, EsElDeSuHoja) {
    EXPECT_EQ(RotuloCampo(GetParam().campo), GetParam().rotulo);
}

INSTANTIATE_TEST_SUITE_P(Campos, RotuloTest,
                         ::testing::Values(CasoRotulo{"Descripcion", {Hoja::T, 1}, "Descripción del vehículo"},
                                           CasoRotulo{"Kilometros", {Hoja::E, 2}, "Kilómetros recorridos anualmente"},
                                           CasoRotulo{"Indirectos", {Hoja::I, 2}, "Costes indirectos anuales (euros)"},
                                           CasoRotulo{"PrimerResultado", {Hoja::R, 1}, "Costes Directos (pesetas)"},
                                           CasoRotulo{"SinGuion", {Hoja::R, 6}, "Costes por Tiempo (%)"},
                                           CasoRotulo{"CosteTotalEuros", {Hoja::R, 44}, "Costes Totales (euros)"},
                                           CasoRotulo{"EurosPorKm", {Hoja::R, 49}, "Euros / km recorrido"},
                                           CasoRotulo{"UltimoResultado", {Hoja::R, 51}, "Euros / km carga"}),
                         [](const auto& info) { return std::string(info.param.nombre); });

} // namespace
} // namespace quilmer
