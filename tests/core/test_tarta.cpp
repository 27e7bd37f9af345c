/*
 * Checks the pie chart of the results sheet, from the shares of a value set to the place of each
 * label. CalcularPorciones turns the shares into a chain of angles, CalcularGeometria gives the
 * circle for a chart size, and EsquinaEtiqueta and ColocarEtiquetas combine both to place the
 * labels. The early tests use the shares of one worked example, changed one or two at a time. The
 * later ones run a single placement check over invented shares and over the sets stored in files.
 * Slices, label sizes and placements are parallel lists, so an index k means the same slice in all
 * of them.
 */
#include "analysis/Apertura.h"
#include "model/Archivo.h"
#include "model/Catalogo.h"
#include "model/Numeros.h"
#include "results/Tarta.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

using namespace quilmer;

namespace {

// The shares of the worked example, personal set (over the total cost).
JuegoValores CuotasEjemplo() {
    JuegoValores juego;
    // Each pair is a result number of sheet R and its percentage, in slice order: k = 0 is R(9)
    // and k = 10 is R(42). The numbers go up by three except that 27 is left out, so k cannot be
    // computed from them directly.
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

// Verifies the chain that every set of slices must form: no gap, no overlap and a closed circle. A
// failed ASSERT leaves only this function, so the calling test goes on.
void ComprobarEncadenadas(const std::vector<Porcion>& porciones) {
    ASSERT_FALSE(porciones.empty());
    EXPECT_DOUBLE_EQ(porciones.front().inicio, kInicioTarta);
    for (std::size_t i = 1; i < porciones.size(); ++i) {
        // Compared exactly, since a start must be the very end of the slice before it; a
        // difference in the last digit would already be a break in the chain.
        EXPECT_EQ(porciones[i].inicio, porciones[i - 1].fin) << "slice " << i;
        EXPECT_EQ(porciones[i].color, static_cast<int>(i));
    }
    EXPECT_EQ(porciones.back().fin, kCirculo);
}

} // namespace

TEST(Tarta, GeometriaDelGraficoDeLaHoja) {
    const GeometriaTarta g = CalcularGeometria(3315, 3315);
    // In these cases the diameter is the smaller side less 1338 and each centre is its side less
    // 38, halved: 3315 - 1338 = 1977 and (3315 - 38) / 2 = 1638.5.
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
    // 1000 - 1338 would be negative, so the diameter stops at 0.
    EXPECT_EQ(CalcularGeometria(1000, 1000).diametro, 0);
}

TEST(Tarta, EjemploPersonalPrimeraPorcionYCierreConIndirectos) {
    const std::vector<Porcion> porciones = CalcularPorciones(CuotasEjemplo(), Juego::Personal);
    // Fatal, because the slices are indexed up to 10 below.
    ASSERT_EQ(porciones.size(), 11u);
    ComprobarEncadenadas(porciones);

    const Porcion& amortizacion = porciones[0];
    EXPECT_EQ(amortizacion.resultado, 9);
    EXPECT_TRUE(amortizacion.dibujada);
    // The end is the running total of the shares as a part of the circle, so for the first slice
    // it is its own share alone.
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
    // 93.5 without the indirect costs, less the 4.8 taken from R(9), is 88.7. The last slice must
    // fill the other 11.3 %, whatever its share of 50 says.
    juego.R(9) = 10.0;  // the others now add up to 88.7
    const std::vector<Porcion> porciones = CalcularPorciones(juego, Juego::Personal);
    ComprobarEncadenadas(porciones);
    EXPECT_NEAR((porciones[10].fin - porciones[10].inicio) / kCirculo, 1 - 0.887, 1e-9);
}

TEST(Tarta, ReferenciaSinIndirectosLasReparacionesCierranElCirculo) {
    JuegoValores juego = CuotasEjemplo();
    juego.R(39) = 0.0;
    juego.R(42) = Valor(); // empty in the reference set
    const std::vector<Porcion> porciones = CalcularPorciones(juego, Juego::Referencia);
    // The reference set has no slice for the indirect costs, so its chain ends at R(39), k = 9.
    ASSERT_EQ(porciones.size(), 10u);
    ComprobarEncadenadas(porciones);
    const Porcion& reparaciones = porciones[9];
    EXPECT_EQ(reparaciones.resultado, 39);
    EXPECT_TRUE(reparaciones.dibujada);
    // The first nine shares add up to 91.2, so the repairs take the remaining 8.8 % and are drawn
    // although their own share was set to 0.
    EXPECT_NEAR((reparaciones.fin - reparaciones.inicio) / kCirculo, 1 - 0.912, 1e-9);
}

TEST(Tarta, CuotaCeroNoSeDibuja) {
    JuegoValores juego = CuotasEjemplo();
    // One share is zero and the other is empty; both must give a slice that is not drawn.
    juego.R(12) = 0.0;
    juego.R(24) = Valor();
    const std::vector<Porcion> porciones = CalcularPorciones(juego, Juego::Personal);
    ComprobarEncadenadas(porciones);
    EXPECT_FALSE(porciones[1].dibujada);
    // The slice stays in the list with no width, so the slices after it keep their index and
    // colour.
    EXPECT_EQ(porciones[1].inicio, porciones[1].fin);
    EXPECT_FALSE(porciones[5].dibujada);
    EXPECT_TRUE(porciones[6].dibujada);
}

TEST(Tarta, PrimeraPorcionVaciaNoDejaRadioSinDibujar) {
    JuegoValores juego = CuotasEjemplo();
    juego.R(9) = 0.0;
    const std::vector<Porcion> porciones = CalcularPorciones(juego, Juego::Personal);
    // With nothing in slice 0, the next slice must take over at the start and the chain must still
    // reach the full circle.
    EXPECT_FALSE(porciones[0].dibujada);
    EXPECT_TRUE(porciones[1].dibujada);
    EXPECT_EQ(porciones.back().fin, kCirculo);
}

TEST(Tarta, CuotasDeMasDeCienSeRecortanEnElCirculoCompleto) {
    JuegoValores juego = CuotasEjemplo();
    juego.R(9) = 60.0;
    juego.R(12) = 30.0;
    juego.R(15) = 22.7; // passes the full circle
    const std::vector<Porcion> porciones = CalcularPorciones(juego, Juego::Personal);
    ComprobarEncadenadas(porciones);
    EXPECT_TRUE(porciones[2].dibujada);
    // 60 + 30 + 22.7 is 112.7, so this slice is cut to the 10 % that was left.
    EXPECT_EQ(porciones[2].fin, kCirculo);
    // From here on there is no room: every slice, the closing one included, starts at the full
    // circle and is not drawn.
    for (std::size_t k = 3; k < porciones.size(); ++k) {
        EXPECT_FALSE(porciones[k].dibujada) << "k = " << k;
        EXPECT_EQ(porciones[k].inicio, kCirculo);
    }
}

struct CasoEsquina {
    const char* nombre;
    // The angle in radians, counted anticlockwise from the right of the circle. The two flags say
    // whether the label's width and height are taken from the point on the circle to get its top
    // left corner.
    double m;
    bool restaAncho;
    bool restaAlto;
};

class EsquinaEtiquetaTest : public testing::TestWithParam<CasoEsquina> {};

TEST_P(EsquinaEtiquetaTest, LaEsquinaMasCercanaAlCentroQuedaSobreElCirculo) {
    const CasoEsquina& caso = GetParam();
    const GeometriaTarta g = CalcularGeometria(3315, 3315);
    // Start and end are both m, so the middle of the slice is m too and the case fixes the angle
    // directly.
    const Porcion porcion{0, 9, caso.m, caso.m, false};
    const double w = 600;
    const double h = 240;
    const Esquina e = EsquinaEtiqueta(g, porcion, w, h);
    const double x = g.centroX + g.radio * std::cos(caso.m);
    // The sine is subtracted because the chart's vertical coordinate grows downwards.
    const double y = g.centroY - g.radio * std::sin(caso.m);
    // The expected corner is rounded to float so that it can be compared exactly. For m = 2.5 the
    // point is near (846.6, 1046.9); less 600 and 240, the corner is near (246.6, 806.9).
    EXPECT_EQ(e.izquierda, static_cast<float>(caso.restaAncho ? x - w : x));
    EXPECT_EQ(e.arriba, static_cast<float>(caso.restaAlto ? y - h : y));
}

// An angle on an axis belongs to the quadrant that begins there: straight up counts as the second,
// so both width and height are subtracted. The angle itself has to decide, because the computed
// cosine or sine there is a tiny number whose sign comes from rounding. A small negative angle
// behaves like the fourth quadrant.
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
    const std::vector<Porcion> porciones = CalcularPorciones(juego, Juego::Personal);
    const GeometriaTarta g = CalcularGeometria(3315, 3315);
    // With a size of 0 by 0 there is nothing to subtract, so the corner is the point on the circle
    // itself.
    const Esquina e = EsquinaEtiqueta(g, porciones[1], 0, 0);
    const double m = porciones[1].inicio;
    EXPECT_EQ(e.izquierda, static_cast<float>(g.centroX + g.radio * std::cos(m)));
    EXPECT_EQ(e.arriba, static_cast<float>(g.centroY - g.radio * std::sin(m)));
}

struct CasoTexto {
    const char* nombre;
    std::optional<double> cuota; // empty: no share
    FormatoNumero formato;
    const char* esperado;
};

class TextoPorcionTest : public testing::TestWithParam<CasoTexto> {};

// The label shows the share as its result box does, and is left off when that reads 0.
TEST_P(TextoPorcionTest, CuotaQueNoSeMuestraComoCeroLlevaPorcentaje) {
    const CasoTexto& caso = GetParam();
    const Valor cuota = caso.cuota ? Valor(*caso.cuota) : Valor();
    // The decimals come from the catalogue entry of R(9). The text is judged after rounding: with
    // one decimal 0.04 reads as zero and gives no label, while 0.05 gives "0,1%".
    EXPECT_EQ(TextoPorcion(cuota, Descripcion(Hoja::R, 9).decimales, caso.formato), caso.esperado);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Tarta, TextoPorcionTest,
    testing::Values(
        CasoTexto{"ComaEspanola",         14.8,         FormatoEspanol(), "14,8%"},
        CasoTexto{"PuntoIngles",          14.8,         FormatoIngles(),  "14.8%"},
        CasoTexto{"DecimaEspanola",       0.1,          FormatoEspanol(), "0,1%"},
        CasoTexto{"CeroEspanol",          0.0,          FormatoEspanol(), ""},
        CasoTexto{"CeroIngles",           0.0,          FormatoIngles(),  ""},
        CasoTexto{"Negativa",             -2.5,         FormatoEspanol(), "-2,5%"},
        CasoTexto{"ResultadoVacio",       std::nullopt, FormatoEspanol(), ""},
        CasoTexto{"RedondeadaACero",      0.04,         FormatoEspanol(), ""},
        CasoTexto{"RedondeadaACeroIngles", 0.04,        FormatoIngles(),  ""},
        CasoTexto{"NegativaRedondeadaACero", -0.04,     FormatoEspanol(), ""},
        CasoTexto{"MediaDecimaSube",      0.05,         FormatoEspanol(), "0,1%"},
        CasoTexto{"MediaDecimaSubeIngles", 0.05,        FormatoIngles(),  "0.1%"},
        CasoTexto{"Toda",                 100.0,        FormatoEspanol(), "100,0%"},
        CasoTexto{"TodaIngles",           100.0,        FormatoIngles(),  "100.0%"}),
    [](const testing::TestParamInfo<CasoTexto>& info) { return info.param.nombre; });
// clang-format on

// ---- Label placement ----

namespace {

// A bold 8.25-point label measured generously in twips: wider and taller than the sheet draws it, so
// that room found here is room on screen.
TamanoEtiqueta TamanoDe(const std::string& texto) {
    if (texto.empty()) {
        // A size of zero stands for a slice without a label, and the checks below skip it.
        return {0, 0};
    }
    // Counts characters rather than bytes by leaving out UTF-8 continuation bytes, whose two top
    // bits are 10. "14,8%" has 5 characters, so it measures 60 + 5 * 120 = 660.
    const auto caracteres = std::count_if(texto.begin(), texto.end(), [](char c) { return (c & 0xC0) != 0x80; });
    return {60 + 120.0 * static_cast<double>(caracteres), 240};
}

// The labels of one set, as the results sheet writes them (Spanish separator), with their sizes.
std::vector<TamanoEtiqueta> Tamanos(const JuegoValores& juego, const std::vector<Porcion>& porciones) {
    std::vector<TamanoEtiqueta> tamanos;
    for (const Porcion& porcion : porciones) {
        const int decimales = Descripcion(Hoja::R, porcion.resultado).decimales;
        // The text comes from the stored share, not from the angle, so the closing slice may span
        // something other than its label says. An entry is added for every slice, labelled or not,
        // to keep the lists parallel.
        tamanos.push_back(TamanoDe(TextoPorcion(juego.R(porcion.resultado), decimales, FormatoEspanol())));
    }
    return tamanos;
}

// Every label read whole: inside the chart, off the circle, clear of each other; an unmoved label
// where the corner rule puts it, a moved one further out along its slice or joined to it by its line.
void ComprobarColocacion(const JuegoValores& valores, Juego juego, const std::string& que) {
    const double lado = 3315;
    const GeometriaTarta g = CalcularGeometria(lado, lado);
    const std::vector<Porcion> porciones = CalcularPorciones(valores, juego);
    const std::vector<TamanoEtiqueta> tamanos = Tamanos(valores, porciones);
    const std::vector<ColocacionEtiqueta> puestas = ColocarEtiquetas(g, lado, lado, porciones, tamanos);
    // Fatal, because the loop uses one index for placements, sizes and slices.
    ASSERT_EQ(puestas.size(), porciones.size()) << que;
    for (std::size_t i = 0; i < puestas.size(); ++i) {
        const ColocacionEtiqueta& a = puestas[i];
        const TamanoEtiqueta& ta = tamanos[i];
        if (ta.ancho == 0) {
            continue;
        }
        SCOPED_TRACE(que + ", k = " + std::to_string(i));
        EXPECT_GE(a.izquierda, 0);
        EXPECT_GE(a.arriba, 0);
        EXPECT_LE(a.izquierda + ta.ancho, lado);
        EXPECT_LE(a.arriba + ta.alto, lado);
        // Clamping the centre to the label's box gives the point of the box nearest to it; if that
        // point is outside the circle, the whole label is. A box from 2600 to 3200 across and 1500
        // to 1740 down has its nearest point at (2600, 1638.5), only 961.5 from the centre, and
        // would fail against a radius of 988.5.
        const double cercaX = std::clamp(g.centroX, a.izquierda, a.izquierda + ta.ancho);
        const double cercaY = std::clamp(g.centroY, a.arriba, a.arriba + ta.alto);
        EXPECT_GE(std::hypot(cercaX - g.centroX, cercaY - g.centroY), g.radio - 0.5) << "covers the circle";
        if (!a.desplazada) {
            const Esquina regla = EsquinaEtiqueta(g, porciones[i], ta.ancho, ta.alto);
            EXPECT_EQ(a.izquierda, regla.izquierda);
            EXPECT_EQ(a.arriba, regla.arriba);
        } else {
            // The line of a moved label must start on the edge of the circle and end within the
            // label's box, borders included.
            EXPECT_NEAR(std::hypot(a.lineaDesdeX - g.centroX, a.lineaDesdeY - g.centroY), g.radio, 1e-6);
            EXPECT_GE(a.lineaHastaX, a.izquierda);
            EXPECT_LE(a.lineaHastaX, a.izquierda + ta.ancho);
            EXPECT_GE(a.lineaHastaY, a.arriba);
            EXPECT_LE(a.lineaHastaY, a.arriba + ta.alto);
        }
        // Looking only at earlier labels compares each pair once.
        for (std::size_t j = 0; j < i; ++j) {
            const ColocacionEtiqueta& b = puestas[j];
            const TamanoEtiqueta& tb = tamanos[j];
            if (tb.ancho == 0) {
                continue;
            }
            // Two boxes are apart when one ends before the other begins, across or down. Touching
            // edges count as apart.
            const bool aparte = a.izquierda + ta.ancho <= b.izquierda || b.izquierda + tb.ancho <= a.izquierda ||
                                a.arriba + ta.alto <= b.arriba || b.arriba + tb.alto <= a.arriba;
            EXPECT_TRUE(aparte) << "overlaps the label of k = " << j;
        }
    }
}

JuegoValores ConCuotas(const std::vector<double>& cuotas) {
    JuegoValores juego;
    // Shares are given by slice and stored under the result number that the legend holds for it.
    // Results beyond the end of a short list are not set, as in the reference cases with ten
    // shares; shares beyond the legend are ignored.
    for (std::size_t k = 0; k < cuotas.size() && k < kLeyenda.size(); ++k) {
        juego.R(kLeyenda[k].resultado()) = cuotas[k];
    }
    return juego;
}

struct CasoCuotas {
    std::string nombre;
    std::vector<double> cuotas; // k = 0 to 10
    Juego juego;
};

class ColocarEtiquetasTest : public testing::TestWithParam<CasoCuotas> {};

TEST_P(ColocarEtiquetasTest, NingunaTapaOtraNiSaleDelGrafico) {
    ComprobarColocacion(ConCuotas(GetParam().cuotas), GetParam().juego, GetParam().nombre);
}

// The cases crowd the labels in different places. In "TodasFinas" a 0.5 % slice has about 31 units
// of arc on a circumference of some 6211, against a label height of 240, so labels must move.
// "FinasJuntoAlEjeHorizontal" puts thin slices at the right and left ends of the horizontal axis.
// In "AnchasDeTresCifras" the first slice fills the circle, and nine more labels start from the
// same point.
INSTANTIATE_TEST_SUITE_P(
    Tarta, ColocarEtiquetasTest,
    testing::Values(
        // The worked example: 1,0 % between 3,9 % and 7,0 %; 3,0 %, 1,9 % and 2,3 % side by side.
        CasoCuotas{"Ejemplo", {14.8, 2.8, 22.7, 3.9, 1.0, 7.0, 34.1, 3.0, 1.9, 2.3, 6.5}, Juego::Personal},
        CasoCuotas{"EjemploReferencia", {14.8, 2.8, 22.7, 3.9, 1.0, 7.0, 34.1, 3.0, 1.9, 2.3}, Juego::Referencia},
        CasoCuotas{"TodasFinas", {0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 95.0}, Juego::Personal},
        CasoCuotas{"FinasAlFinal", {60.0, 30.0, 2.0, 1.5, 1.2, 1.1, 1.0, 0.9, 0.8, 0.7, 0.8}, Juego::Personal},
        CasoCuotas{
            "FinasJuntoAlEjeHorizontal", {0.1, 0.2, 0.3, 0.4, 48.0, 0.4, 0.3, 0.2, 0.1, 50.0, 0.0}, Juego::Personal},
        CasoCuotas{"AnchasDeTresCifras",
                   {100.0, 100.0, 100.0, 100.0, 100.0, 100.0, 100.0, 100.0, 100.0, 100.0},
                   Juego::Referencia},
        CasoCuotas{"Iguales", {9.1, 9.1, 9.1, 9.1, 9.1, 9.1, 9.1, 9.1, 9.1, 9.1, 9.0}, Juego::Personal},
        CasoCuotas{"ConCeros", {0.0, 50.0, 0.0, 0.0, 0.1, 0.0, 49.8, 0.0, 0.0, 0.1, 0.0}, Juego::Personal}),
    [](const testing::TestParamInfo<CasoCuotas>& info) { return info.param.nombre; });

TEST(Tarta, EtiquetaSinVecinasQuedaEnSuEsquina) {
    const GeometriaTarta g = CalcularGeometria(3315, 3315);
    // Slices 0 and 9 take half the circle each, so their labels belong at the top and the bottom,
    // far from each other.
    const std::vector<Porcion> porciones =
        CalcularPorciones(ConCuotas({50.0, 0, 0, 0, 0, 0, 0, 0, 0, 50.0}), Juego::Referencia);
    // The slices between have no label, so nothing can push the two that do.
    std::vector<TamanoEtiqueta> tamanos(porciones.size(), TamanoEtiqueta{0, 0});
    tamanos[0] = {600, 240};
    tamanos[9] = {600, 240};
    const std::vector<ColocacionEtiqueta> puestas = ColocarEtiquetas(g, 3315, 3315, porciones, tamanos);
    for (std::size_t k : {0u, 9u}) {
        const Esquina regla = EsquinaEtiqueta(g, porciones[k], 600, 240);
        EXPECT_FALSE(puestas[k].desplazada);
        EXPECT_EQ(puestas[k].izquierda, regla.izquierda);
        EXPECT_EQ(puestas[k].arriba, regla.arriba);
    }
}

// The chart of every set of the fifteen reference files and of the worked example, as the results
// sheet computes it.
class ColocarEtiquetasArchivoTest : public testing::TestWithParam<std::string> {};

TEST_P(ColocarEtiquetasArchivoTest, TodasSeLeenEnterasEnAmbosGraficos) {
    Calculo calculo;
    // Fatal, so that the placement is not checked on a file that did not open.
    ASSERT_EQ(AbrirCalculo(GetParam(), calculo), ErrorArchivo::Ninguno);
    ComprobarColocacion(calculo.ValoresS, Juego::Personal, "personal");
    ComprobarColocacion(calculo.ValoresO, Juego::Referencia, "referencia");
}

std::vector<std::string> ArchivosConGrafico() {
    std::vector<std::string> archivos{std::string(QUILMER_TEST_DATA) + "/ejemplo.qlm"};
    for (const auto& entrada : std::filesystem::directory_iterator(QUILMER_ALMADREL)) {
        if (entrada.path().extension() == ".alm") {
            archivos.push_back(entrada.path().string());
        }
    }
    // The order of a directory listing is unspecified; sorting gives the cases a stable order. The
    // worked example is left out of the sort and stays first.
    std::sort(archivos.begin() + 1, archivos.end());
    return archivos;
}

INSTANTIATE_TEST_SUITE_P(Tarta, ColocarEtiquetasArchivoTest, testing::ValuesIn(ArchivosConGrafico()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string nombre = std::filesystem::path(info.param).stem().string();
                             // Test names may not hold spaces or punctuation, so the file name is
                             // reduced to letters and digits. What remains must still differ
                             // between files, as gtest requires unique names. The cast is needed
                             // because isalnum is undefined for negative char values, which
                             // accented letters can give.
                             std::erase_if(nombre, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
                             return nombre;
                         });

} // namespace
