#include "EjemploCalculo.h"
#include "results/Motor.h"
#include "sheets/Edicion.h"
#include "sheets/Hojas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <vector>

namespace quilmer {
namespace {

using prueba::PrintTo;

using prueba::CalculoEjemplo;
using prueba::NombreDeCaso;

// A result as the sheet shows it: a number, or empty. Sums of euro items are compared to a millionth,
// since adding rounded items leaves the last bits of a double free; every rounded result is exact.
void EsperarResultado(const Valor& obtenido, std::optional<double> esperado) {
    if (!esperado) {
        EXPECT_TRUE(obtenido.EsVacio()) << "obtenido " << obtenido.Num();
        return;
    }
    ASSERT_TRUE(obtenido.EsNumero());
    EXPECT_NEAR(obtenido.Num(), *esperado, 1e-6);
}

// ---- The worked example, both tables ----

struct CifraEjemplo {
    std::string nombre;
    Juego juego;
    int r;
    std::optional<double> valor;
};

class EjemploMotorTest : public ::testing::TestWithParam<CifraEjemplo> {};

TEST_P(EjemploMotorTest, DaLaCifraDelEjemplo) {
    Calculo calculo = CalculoEjemplo();
    ASSERT_TRUE(Actualizar(calculo));
    const JuegoValores& juego = calculo.Valores(GetParam().juego);
    EsperarResultado(juego.R(GetParam().r), GetParam().valor);
}

std::vector<CifraEjemplo> CifrasEjemplo() {
    // The amounts R(1) to R(39) are the same in both sets.
    const std::vector<std::pair<int, double>> importes{
        {7, 2270333},  {8, 13644.98}, {10, 433798},   {11, 2607.18}, {13, 3500000}, {14, 21035.42}, {16, 600000},
        {17, 3606.07}, {19, 150000},  {20, 901.52},   {22, 1070000}, {23, 6430.83}, {28, 5250000},  {29, 31553.14},
        {31, 456000},  {32, 2740.62}, {34, 300000},   {35, 1803.04}, {37, 360000},  {38, 2163.64},  {4, 8024131},
        {5, 48226.00}, {25, 6366000}, {26, 38260.44}, {1, 14390131}, {2, 86486.44}, {46, 120000},   {47, 96000},
    };
    const std::vector<std::pair<int, double>> personal{
        {43, 15390131}, {44, 92496.56}, {40, 1000000}, {41, 6010.12}, {3, 93.5},   {6, 52.1},   {9, 14.8},   {12, 2.8},
        {15, 22.7},     {18, 3.9},      {21, 1.0},     {24, 7.0},     {27, 41.4},  {30, 34.1},  {33, 3.0},   {36, 1.9},
        {39, 2.3},      {42, 6.5},      {45, 100.0},   {48, 128.3},   {49, 0.771}, {50, 160.3}, {51, 0.964},
    };
    const std::vector<std::pair<int, double>> referencia{
        {3, 100.0}, {6, 55.8}, {9, 15.8}, {30, 36.5}, {39, 2.5}, {48, 119.9}, {49, 0.721}, {50, 149.9}, {51, 0.901},
    };
    std::vector<CifraEjemplo> cifras;
    const auto anadir = [&](Juego juego, int r, std::optional<double> valor) {
        cifras.push_back({std::string(juego == Juego::Personal ? "Personal_R" : "Referencia_R") + std::to_string(r),
                          juego, r, valor});
    };
    for (const auto& [r, valor] : importes) {
        anadir(Juego::Personal, r, valor);
        anadir(Juego::Referencia, r, valor);
    }
    for (const auto& [r, valor] : personal) {
        anadir(Juego::Personal, r, valor);
    }
    for (const auto& [r, valor] : referencia) {
        anadir(Juego::Referencia, r, valor);
    }
    for (int r = 40; r <= 45; ++r) {
        anadir(Juego::Referencia, r, std::nullopt);
    }
    return cifras;
}

INSTANTIATE_TEST_SUITE_P(Ejemplo, EjemploMotorTest, ::testing::ValuesIn(CifrasEjemplo()), NombreDeCaso<CifraEjemplo>);

// ---- Variations of the example ----

struct CasoMotor {
    std::string nombre;
    std::function<void(Calculo&)> cambiar; // applied to the opened example, before the engine runs
    std::vector<std::pair<int, std::optional<double>>> personal;
    std::vector<std::pair<int, std::optional<double>>> referencia;
};

class MotorTest : public ::testing::TestWithParam<CasoMotor> {};

TEST_P(MotorTest, CalculaLosResultados) {
    Calculo calculo = CalculoEjemplo();
    GetParam().cambiar(calculo);
    ASSERT_TRUE(Actualizar(calculo));
    for (const auto& [r, valor] : GetParam().personal) {
        SCOPED_TRACE("personal R(" + std::to_string(r) + ")");
        EsperarResultado(calculo.ValoresS.R(r), valor);
    }
    for (const auto& [r, valor] : GetParam().referencia) {
        SCOPED_TRACE("referencia R(" + std::to_string(r) + ")");
        EsperarResultado(calculo.ValoresO.R(r), valor);
    }
}

// Commits a personal field as the sheets do; the case then sees all its consequences.
std::function<void(Calculo&)> Editar(std::vector<std::pair<CampoId, double>> ediciones) {
    return [ediciones](Calculo& calculo) {
        for (const auto& [campo, valor] : ediciones) {
            const ResultadoConfirmacion resultado =
                ConfirmarCampo(calculo.ValoresS, campo.hoja, campo.numero, valor, FormatoEspanol());
            ASSERT_FALSE(resultado.fallo) << NombreCampo(campo) << ": " << resultado.mensaje;
        }
    };
}

std::function<void(Calculo&)> Describir(Valor descripcion) {
    return [descripcion](Calculo& calculo) { calculo.ValoresO.T(1) = descripcion; };
}

const std::vector<std::pair<int, std::optional<double>>> kSinCostePorKm{
    {48, std::nullopt}, {49, std::nullopt}, {50, std::nullopt}, {51, std::nullopt}};
const std::vector<std::pair<int, std::optional<double>>> kConCostePorKm{
    {48, 128.3}, {49, 0.771}, {50, 160.3}, {51, 0.964}};

INSTANTIATE_TEST_SUITE_P(
    Casos, MotorTest,
    ::testing::Values(
        // The kind of transport is the reference description, exact and case-sensitive, for both sets.
        CasoMotor{"Furgoneta", Describir(Valor::Texto("Furgoneta")), kSinCostePorKm, kSinCostePorKm},
        CasoMotor{"VolqueteArticuladoDeObra", Describir(Valor::Texto("Volquete Articulado de Obra")), kSinCostePorKm,
                  kSinCostePorKm},
        CasoMotor{"FurgonetaEnMinusculas", Describir(Valor::Texto("furgoneta")), kConCostePorKm, {}},
        CasoMotor{"FurgonetaConBlancoFinal", Describir(Valor::Texto("Furgoneta ")), kConCostePorKm, {}},
        CasoMotor{"DescripcionNumerica", Describir(Valor(12.0)), kConCostePorKm, {}},
        CasoMotor{"DescripcionVacia", Describir(Valor()), kConCostePorKm, {}},
        CasoMotor{"SoloCuentaLaDescripcionDeReferencia",
                  [](Calculo& calculo) { calculo.ValoresS.T(1) = Valor::Texto("Furgoneta"); },
                  kConCostePorKm,
                  {}},
        // E(3) = 0 leaves E(4) at 0: no loaded kilometres, no cost per loaded kilometre.
        CasoMotor{"SinKilometrosEnCarga",
                  Editar({{{Hoja::E, 3}, 0}}),
                  {{47, std::nullopt}, {48, 128.3}, {49, 0.771}, {50, std::nullopt}, {51, std::nullopt}},
                  {}},
        CasoMotor{
            "ComponenteSinVidaNoAmortizaNiFinancia", Editar({{{Hoja::F1, 23}, 0}}), {{7, 1948333}, {10, 373964}}, {}},
        // The trailer's tyres still reduce the amortisation.
        CasoMotor{"NeumaticoSinDuracionNoCuesta", Editar({{{Hoja::V, 27}, 0}}), {{31, 312000}, {7, 2270333}}, {}},
        // 80 % of the 15000000 list price is above the 6000000 paid.
        CasoMotor{"ResidualMayorQueElPrecioAmortizaEnNegativo",
                  Editar({{{Hoja::F1, 3}, 60}, {{Hoja::F2, 1}, 80}}),
                  {{7, -729667}},
                  {}},
        CasoMotor{"CombustibleDeLosEquipos",
                  Editar({{{Hoja::E, 8}, 2}, {{Hoja::E, 9}, 500}, {{Hoja::V, 9}, 116}}),
                  {{28, 5350000}},
                  {}},
        // Where the rules leave a zero divisor open: no interest means no financing cost.
        CasoMotor{"InteresCero",
                  [](Calculo& calculo) {
                      calculo.ValoresO.F2(17) = 0.0;
                      calculo.ValoresS.F2(16) = 0.0;
                  },
                  {{10, 0}, {11, 0}},
                  {{10, 0}, {11, 0}, {4, 8024131 - 433798}}},
        CasoMotor{"SinKilometros",
                  [](Calculo& calculo) {
                      calculo.ValoresO.E(2) = 0.0;
                      calculo.ValoresO.E(4) = 0.0;
                  },
                  {},
                  {{46, 0},
                   {47, std::nullopt},
                   {48, std::nullopt},
                   {49, std::nullopt},
                   {50, std::nullopt},
                   {51, std::nullopt},
                   {31, 0}}},
        CasoMotor{"KilometrosVacios",
                  [](Calculo& calculo) { calculo.ValoresO.E(2) = Valor(); },
                  {},
                  {{46, std::nullopt}, {48, std::nullopt}, {49, std::nullopt}, {50, 90.5}}}),
    NombreDeCaso<CasoMotor>);

// A set with nothing in it: every sum is 0, so every share is empty; copies of empty fields stay empty.
TEST(MotorVacio, BaseCeroDejaVaciasLasParticipaciones) {
    JuegoValores juego;
    ASSERT_TRUE(CalcularResultados(juego, Juego::Personal, Valor::Texto("Articulado Carga General")));
    for (int r = 3; r <= 45; r += 3) {
        EXPECT_TRUE(juego.R(r).EsVacio()) << "R(" << r << ")";
    }
    for (const int r : {13, 14, 16, 40, 46, 47, 48, 49, 50, 51}) {
        EXPECT_TRUE(juego.R(r).EsVacio()) << "R(" << r << ")";
    }
    for (const int r : {1, 2, 4, 7, 8, 10, 22, 28, 43, 44}) {
        EXPECT_EQ(juego.R(r), Valor(0.0)) << "R(" << r << ")";
    }
}

TEST(MotorDesbordamiento, UnaConversionDe32BitsQueDesbordaEsUnFalloSinResultados) {
    Calculo calculo = CalculoEjemplo();
    calculo.ValoresO.F1(4) = 1e15;
    EXPECT_FALSE(Amortizacion(calculo.ValoresO).has_value());
    EXPECT_FALSE(Financiacion(calculo.ValoresO).has_value());
    EXPECT_EQ(CosteNeumaticos(calculo.ValoresO), 456000.0);
    EXPECT_FALSE(Actualizar(calculo));
    // The personal set is still costed; the reference set has no half-computed figures.
    EXPECT_EQ(calculo.ValoresS.R(7), Valor(2270333.0));
    for (int r = 1; r <= 51; ++r) {
        EXPECT_TRUE(calculo.ValoresO.R(r).EsVacio()) << "R(" << r << ")";
    }
}

TEST(MotorDesbordamiento, UnInteresQueNoDaUnNumeroEsUnFallo) {
    Calculo calculo = CalculoEjemplo();
    calculo.ValoresO.F2(17) = -250.0; // (1 + i) < 0 to a power: not a real number
    calculo.ValoresO.F2(16) = 2.5;
    EXPECT_FALSE(Financiacion(calculo.ValoresO).has_value());
    EXPECT_FALSE(CalcularResultados(calculo.ValoresO, Juego::Referencia, calculo.ValoresO.T(1)));
}

} // namespace
} // namespace quilmer
