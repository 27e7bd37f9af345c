/*
 * Checks the set of values of a calculation, which is reached both by sheet and index and by one
 * running slot number, and the rule that decides whether two field values count as the same. The
 * first two tests tie the two ways of addressing together and guard the sheet limits; the others
 * deal with empty values, which read as zero or as empty text.
 */
#include "model/JuegoValores.h"

#include <gtest/gtest.h>

namespace quilmer {
namespace {

// Indices start at 1 and the sheets lie end to end: T(10) is slot 10, E(1) is 11, and F1(26) is
// 45, so F1(1) is slot 20. R(51) closes the set at 195.
TEST(JuegoValores, CadaHojaEmpiezaEnSuSlot) {
    JuegoValores juego;
    juego.T(10) = 1.0;
    juego.E(1) = 2.0;
    juego.F1(26) = 3.0;
    juego.I(2) = 4.0;
    juego.R(1) = 5.0;
    juego.R(51) = 6.0;
    EXPECT_EQ(juego.Slot(10), Valor(1.0));
    EXPECT_EQ(juego.Slot(11), Valor(2.0));
    EXPECT_EQ(juego.Slot(45), Valor(3.0));
    EXPECT_EQ(juego.Slot(144), Valor(4.0));
    EXPECT_EQ(juego.Slot(145), Valor(5.0));
    EXPECT_EQ(juego.Slot(195), Valor(6.0));
    EXPECT_EQ(NombreCampo({Hoja::F1, 21}), "F1(21)");
}

TEST(JuegoValores, UnIndiceFueraDeSuHojaNoAlcanzaLaSiguiente) {
    JuegoValores juego;
    EXPECT_EQ(juego.Buscar(Hoja::T, 11), nullptr);
    EXPECT_EQ(juego.Buscar(Hoja::E, 0), nullptr);
    EXPECT_NE(juego.Buscar(Hoja::E, 9), nullptr);
    // The extra parentheses keep the comma inside the braces from splitting the macro's argument.
    EXPECT_FALSE((CampoId{Hoja::I, 3}.Valido()));
    // A death test runs its statement in a child process, so the parent's values stay as they
    // were. T(11) would otherwise fall on the slot of E(1).
    EXPECT_DEATH(juego.T(11) = 1.0, "fuera de rango");
    EXPECT_DEATH(juego.Slot(196), "fuera de rango");
}

TEST(Valor, VacioCuentaComoCero) {
    const JuegoValores juego;
    EXPECT_TRUE(juego.F1(1).EsVacio());
    EXPECT_EQ(juego.Num(Hoja::F1, 1), 0.0);
    EXPECT_EQ(juego.T(1).Txt(), "");
    EXPECT_EQ(juego.fecha, Fecha{});
}

struct CasoMismoValor {
    std::string nombre;
    Valor a;
    Valor b;
    bool mismo;
};

class MismoValorTest : public ::testing::TestWithParam<CasoMismoValor> {};

TEST_P(MismoValorTest, DecideSiElCampoCambio) {
    EXPECT_EQ(MismoValor(GetParam().a, GetParam().b), GetParam().mismo);
    // The same pair the other way round, because the comparison must be symmetric.
    EXPECT_EQ(MismoValor(GetParam().b, GetParam().a), GetParam().mismo);
}

// An empty value equals both zero and empty text, yet the text "5" is not the number 5: the kind
// matters once there is content.
INSTANTIATE_TEST_SUITE_P(Casos, MismoValorTest,
                         ::testing::Values(CasoMismoValor{"VacioYCero", Valor(), Valor(0.0), true},
                                           CasoMismoValor{"VacioYTextoVacio", Valor(), Valor::Texto(""), true},
                                           CasoMismoValor{"VacioYNumero", Valor(), Valor(1.0), false},
                                           CasoMismoValor{"NumerosIguales", Valor(12.5), Valor(12.5), true},
                                           CasoMismoValor{"NumerosDistintos", Valor(12.5), Valor(12.0), false},
                                           CasoMismoValor{"Textos", Valor::Texto("a"), Valor::Texto("a"), true},
                                           CasoMismoValor{"TextoYNumero", Valor::Texto("5"), Valor(5.0), false}),
                         [](const auto& info) { return info.param.nombre; });

} // namespace
} // namespace quilmer
