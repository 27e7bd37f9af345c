#include "results/Tarta.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace quilmer;

namespace {

// The shares of the worked example, personal set (over the total cost).
JuegoValores CuotasEjemplo() {
    JuegoValores juego;
    const std::array<std::pair<int, double>, 11> cuotas{{{9, 14.8},
                                                         {12, 2.8},
                                                         {15, 22.7},
                                                         {18, 3.9},
                                                         {21, 1.0},
                                                         {24, 7.0},
                                                         {30, 34.1},
                                                         {33, 3.0},
                                                         {36, 1.9},
                                                         {39, 2.3},
                                                         {42, 6.5}}};
    for (const auto& [j, s] : cuotas) {
        juego.R(j) = s;
    }
    return juego;
}

void ComprobarEncadenadas(const std::vector<Porcion>& porciones) {
    ASSERT_FALSE(porciones.empty());
    EXPECT_DOUBLE_EQ(porciones.front().inicio, kInicioTarta);
    for (std::size_t i = 1; i < porciones.size(); ++i) {
        EXPECT_EQ(porciones[i].inicio, porciones[i - 1].fin) << "slice " << i;
        EXPECT_EQ(porciones[i].color, static_cast<int>(i));
    }
    EXPECT_EQ(porciones.back().fin, kCirculo);
}

} // namespace

TEST(Tarta, GeometriaDelGraficoDeLaHoja) {
    const GeometriaTarta g = CalcularGeometria(3315, 3315);
    EXPECT_EQ(g.diametro, 1977);
    EXPECT_EQ(g.radio, 988.5);
    EXPECT_EQ(g.centroX, 1638.5);
    EXPECT_EQ(g.centroY, 1638.5);
    EXPECT_EQ(g.desplazamiento, 0);

    // The smaller side sets the circle; the centre stays the middle of each side.
    const GeometriaTarta ancho = CalcularGeometria(4000, 3315);
    EXPECT_EQ(ancho.diametro, 1977);
    EXPECT_EQ(ancho.centroX, 1981);
    EXPECT_EQ(CalcularGeometria(3000, 3315).diametro, 1662);
    EXPECT_EQ(CalcularGeometria(1000, 1000).diametro, 0);
}

TEST(Tarta, EjemploPersonalPrimeraPorcionYCierreConIndirectos) {
    const std::vector<Porcion> porciones = CalcularPorciones(CuotasEjemplo(), 'S');
    ASSERT_EQ(porciones.size(), 11u);
    ComprobarEncadenadas(porciones);

    const Porcion& amortizacion = porciones[0];
    EXPECT_EQ(amortizacion.resultado, 9);
    EXPECT_TRUE(amortizacion.dibujada);
    EXPECT_DOUBLE_EQ(amortizacion.fin, 14.8 * kCirculo / 100);
    EXPECT_NEAR((amortizacion.fin - amortizacion.inicio) / kCirculo, 0.148, 1e-10);

    const Porcion& indirectos = porciones[10];
    EXPECT_EQ(indirectos.resultado, 42);
    EXPECT_TRUE(indirectos.dibujada);
    // The shares add up to 100.0 here, so the indirect slice spans its own 6.5 %.
    EXPECT_NEAR((indirectos.fin - indirectos.inicio) / kCirculo, 0.065, 1e-9);
    for (const Porcion& p : porciones) {
        EXPECT_TRUE(p.dibujada) << "k = " << p.color;
    }
}

TEST(Tarta, LaUltimaPorcionCierraElCirculoAunqueLasCuotasNoSumenCien) {
    JuegoValores juego = CuotasEjemplo();
    juego.R(42) = 50.0; // its own share is never used for the angle
    juego.R(9) = 10.0;  // the others now add up to 88.7
    const std::vector<Porcion> porciones = CalcularPorciones(juego, 'S');
    ComprobarEncadenadas(porciones);
    EXPECT_NEAR((porciones[10].fin - porciones[10].inicio) / kCirculo, 1 - 0.887, 1e-9);
}

TEST(Tarta, ReferenciaSinIndirectosLasReparacionesCierranElCirculo) {
    JuegoValores juego = CuotasEjemplo();
    juego.R(39) = 0.0;
    juego.R(42) = Valor(); // empty in the reference set
    const std::vector<Porcion> porciones = CalcularPorciones(juego, 'O');
    ASSERT_EQ(porciones.size(), 10u);
    ComprobarEncadenadas(porciones);
    const Porcion& reparaciones = porciones[9];
    EXPECT_EQ(reparaciones.resultado, 39);
    EXPECT_TRUE(reparaciones.dibujada);
    EXPECT_NEAR((reparaciones.fin - reparaciones.inicio) / kCirculo, 1 - 0.912, 1e-9);
}

TEST(Tarta, CuotaCeroNoSeDibuja) {
    JuegoValores juego = CuotasEjemplo();
    juego.R(12) = 0.0;
    juego.R(24) = Valor();
    const std::vector<Porcion> porciones = CalcularPorciones(juego, 'S');
    ComprobarEncadenadas(porciones);
    EXPECT_FALSE(porciones[1].dibujada);
    EXPECT_EQ(porciones[1].inicio, porciones[1].fin);
    EXPECT_FALSE(porciones[5].dibujada);
    EXPECT_TRUE(porciones[6].dibujada);
}

TEST(Tarta, PrimeraPorcionVaciaNoDejaRadioSinDibujar) {
    JuegoValores juego = CuotasEjemplo();
    juego.R(9) = 0.0;
    const std::vector<Porcion> porciones = CalcularPorciones(juego, 'S');
    EXPECT_FALSE(porciones[0].dibujada);
    EXPECT_TRUE(porciones[1].dibujada);
    EXPECT_EQ(porciones.back().fin, kCirculo);
}

TEST(Tarta, CuotasDeMasDeCienSeRecortanEnElCirculoCompleto) {
    JuegoValores juego = CuotasEjemplo();
    juego.R(9) = 60.0;
    juego.R(12) = 30.0;
    juego.R(15) = 22.7; // passes the full circle
    const std::vector<Porcion> porciones = CalcularPorciones(juego, 'S');
    ComprobarEncadenadas(porciones);
    EXPECT_TRUE(porciones[2].dibujada);
    EXPECT_EQ(porciones[2].fin, kCirculo);
    for (std::size_t k = 3; k < porciones.size(); ++k) {
        EXPECT_FALSE(porciones[k].dibujada) << "k = " << k;
        EXPECT_EQ(porciones[k].inicio, kCirculo);
    }
}

struct CasoEsquina {
    const char* nombre;
    double m;
    bool restaAncho;
    bool restaAlto;
};

class EsquinaEtiquetaTest : public testing::TestWithParam<CasoEsquina> {};

TEST_P(EsquinaEtiquetaTest, LaEsquinaMasCercanaAlCentroQuedaSobreElCirculo) {
    const CasoEsquina& caso = GetParam();
    const GeometriaTarta g = CalcularGeometria(3315, 3315);
    const Porcion porcion{0, 9, caso.m, caso.m, false};
    const double w = 600;
    const double h = 240;
    const Esquina e = EsquinaEtiqueta(g, porcion, w, h);
    const double x = g.centroX + g.radio * std::cos(caso.m);
    const double y = g.centroY - g.radio * std::sin(caso.m);
    EXPECT_EQ(e.izquierda, static_cast<float>(caso.restaAncho ? x - w : x));
    EXPECT_EQ(e.arriba, static_cast<float>(caso.restaAlto ? y - h : y));
}

INSTANTIATE_TEST_SUITE_P(
    Tarta, EsquinaEtiquetaTest,
    testing::Values(CasoEsquina{"Cero", 0.0, false, true}, CasoEsquina{"PrimerCuadrante", 0.46, false, true},
                    CasoEsquina{"JustoArriba", kPi / 2, true, true}, CasoEsquina{"SegundoCuadrante", 2.5, true, true},
                    CasoEsquina{"JustoIzquierda", kPi, true, false}, CasoEsquina{"TercerCuadrante", 4.0, true, false},
                    CasoEsquina{"JustoAbajo", 3 * kPi / 2, false, false},
                    CasoEsquina{"CuartoCuadrante", 5.5, false, false}, CasoEsquina{"Negativo", -0.1, false, false}),
    [](const testing::TestParamInfo<CasoEsquina>& info) { return info.param.nombre; });

TEST(Tarta, LaEtiquetaSeMueveAunqueSuPorcionNoSeDibuje) {
    JuegoValores juego = CuotasEjemplo();
    juego.R(12) = 0.0;
    const std::vector<Porcion> porciones = CalcularPorciones(juego, 'S');
    const GeometriaTarta g = CalcularGeometria(3315, 3315);
    const Esquina e = EsquinaEtiqueta(g, porciones[1], 0, 0);
    const double m = porciones[1].inicio;
    EXPECT_EQ(e.izquierda, static_cast<float>(g.centroX + g.radio * std::cos(m)));
    EXPECT_EQ(e.arriba, static_cast<float>(g.centroY - g.radio * std::sin(m)));
}

struct CasoTexto {
    const char* nombre;
    const char* texto;
    const char* separador;
    const char* esperado;
};

class TextoPorcionTest : public testing::TestWithParam<CasoTexto> {};

TEST_P(TextoPorcionTest, CuotaDistintaDeCeroLlevaPorcentaje) {
    const CasoTexto& caso = GetParam();
    EXPECT_EQ(TextoPorcion(caso.texto, caso.separador), caso.esperado);
}

INSTANTIATE_TEST_SUITE_P(
    Tarta, TextoPorcionTest,
    testing::Values(CasoTexto{"ComaEspanola", "14,8", ",", "14,8%"}, CasoTexto{"PuntoIngles", "14.8", ".", "14.8%"},
                    CasoTexto{"DecimaEspanola", "0,1", ",", "0,1%"}, CasoTexto{"CeroEspanol", "0,0", ",", ""},
                    CasoTexto{"CeroIngles", "0.0", ".", ""}, CasoTexto{"Negativa", "-2,5", ",", "-2,5%"},
                    CasoTexto{"ResultadoVacio", "", ",", ""}),
    [](const testing::TestParamInfo<CasoTexto>& info) { return info.param.nombre; });
