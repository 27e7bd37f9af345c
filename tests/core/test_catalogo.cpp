#include "model/Catalogo.h"

#include <gtest/gtest.h>

namespace quilmer {
namespace {

TEST(Catalogo, TieneUnaFilaPorSlotEnOrden) {
    const auto catalogo = Catalogo();
    ASSERT_EQ(catalogo.size(), static_cast<std::size_t>(kNumSlots));
    for (std::size_t i = 0; i < catalogo.size(); ++i) {
        EXPECT_TRUE(catalogo[i].campo.Valido()) << NombreCampo(catalogo[i].campo);
        EXPECT_EQ(catalogo[i].campo.Slot(), static_cast<int>(i) + 1) << NombreCampo(catalogo[i].campo);
    }
}

TEST(Catalogo, LimitesEnEurosCalculadosDesdeLasPesetas) {
    const Limites& limites = LimitesActuales();
    EXPECT_EQ(limites.Minimos.F1(2), Valor(6010.12));
    EXPECT_EQ(limites.Maximos.F1(2), Valor(300506.05));
    EXPECT_EQ(limites.Maximos.F3(9), Valor(0.3005));
    EXPECT_EQ(limites.Minimos.V(3), Valor(0.301));
    EXPECT_EQ(limites.Maximos.V(3), Valor(1.803));
}

} // namespace
} // namespace quilmer
