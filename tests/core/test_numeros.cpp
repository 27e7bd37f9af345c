/*
 * Table-driven checks of how numbers are rounded, converted, written for display, written to files
 * and read back from typed text. Each case struct pairs an input with its expected result, and a
 * parameterised test compares the two with exact equality, so a double one bit away fails. Five
 * tables are kept as named vectors because they run twice: once through their own suite and once
 * in LocaleDelProcesoTest, which repeats them under several process locales. Tables written inline
 * in an INSTANTIATE call run only under the locale the process already has.
 */
#include "EjemploCalculo.h"
#include "model/Numeros.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace quilmer {
namespace {

using prueba::NombreDeCaso;

// These formats must stay above the case tables: kCasosPatron and kCasosLimite copy them while
// globals are being initialised, which within one source file happens in order of definition. A
// table placed earlier would copy formats that are not built yet.
const FormatoNumero kEspanol = FormatoEspanol();
const FormatoNumero kIngles = FormatoIngles();
// The decimal mark comes first and the group mark second. The no-break space takes two bytes in
// UTF-8, so this format fails if grouping inserts a single char instead of a whole string.
const FormatoNumero kEspacioDuro{",", "\u00a0"};

// ---- Rounding and conversions ----

struct CasoRedondeo {
    std::string nombre;
    double x;
    int n;
    double esperado;
};

class RedondearTest : public ::testing::TestWithParam<CasoRedondeo> {};

// Halves go towards positive infinity, not away from zero: 2.5 gives 3 but -2.5 gives -2, while
// -2.6, past the half, gives -3. The rounding works on the product in double without correcting
// it.
TEST_P(RedondearTest, RedondeaHaciaArribaSobreElProductoEnDoble) {
    EXPECT_EQ(Redondear(GetParam().x, GetParam().n), GetParam().esperado);
}

// At two decimals 0.125 becomes 12.5, then 13, then 0.13, while -0.125 becomes -12.5, then -12,
// then -0.12. The product 1.005 × 100 is 100.49999999999999 in double, just under the half, so the
// result is 1.0 and not 1.01.
INSTANTIATE_TEST_SUITE_P(Casos, RedondearTest,
                         ::testing::Values(CasoRedondeo{"MedioPositivo", 2.5, 0, 3.0},
                                           CasoRedondeo{"MedioNegativoSubeHaciaCero", -2.5, 0, -2.0},
                                           CasoRedondeo{"NegativoPasadoDelMedio", -2.6, 0, -3.0},
                                           CasoRedondeo{"MilesimaPositiva", 0.125, 2, 0.13},
                                           CasoRedondeo{"MilesimaNegativa", -0.125, 2, -0.12},
                                           CasoRedondeo{"ProductoJustoBajoElMedio", 1.005, 2, 1.0},
                                           CasoRedondeo{"CincoDecimales", 125.123456, 5, 125.12346}),
                         NombreDeCaso<CasoRedondeo>);

struct CasoEntero {
    std::string nombre;
    double x;
    // An empty optional means that the rounded value does not fit, or that the input is not
    // finite.
    std::optional<double> esperado;
};

class EnteroLargoTest : public ::testing::TestWithParam<CasoEntero> {};

// Halves go to the even neighbour here, unlike in Redondear: 2.5 gives 2 and 3.5 gives 4. The
// range applies to the rounded value, not to the input: 2147483647.4 rounds down and fits, while
// 2147483647.5 rounds to 2147483648 and is refused. The lower end, -2147483648, is itself valid.
TEST_P(EnteroLargoTest, MitadAlParYFueraDeRangoEsError) {
    EXPECT_EQ(EnteroLargo(GetParam().x), GetParam().esperado);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, EnteroLargoTest,
    ::testing::Values(CasoEntero{"MitadBajaAlPar", 2.5, 2.0}, CasoEntero{"MitadSubeAlPar", 3.5, 4.0},
                      CasoEntero{"MitadNegativaAlPar", -2.5, -2.0}, CasoEntero{"Cercano", 7.6, 8.0},
                      CasoEntero{"MaximoPorDebajo", 2147483647.4, 2147483647.0},
                      CasoEntero{"MitadSobreElMaximo", 2147483647.5, std::nullopt},
                      CasoEntero{"MinimoExacto", -2147483648.0, -2147483648.0},
                      CasoEntero{"BajoElMinimo", -2147483649.0, std::nullopt},
                      CasoEntero{"Infinito", std::numeric_limits<double>::infinity(), std::nullopt},
                      CasoEntero{"Indefinido", std::numeric_limits<double>::quiet_NaN(), std::nullopt}),
    NombreDeCaso<CasoEntero>);

struct CasoConversion {
    std::string nombre;
    double pesetas;
    int decimalesEuro;
    double euros;
    // It differs from pesetas where rounding to euros lost too much: 1 peseta at two decimals is
    // 0.01 €, which is 1.66386 pesetas and comes back as 2. At four decimals it is 0.006 €, or
    // 0.998 pesetas, and comes back as 1.
    double pesetasDeVuelta; // the euros converted back at 0 decimals
};

class ConversionTest : public ::testing::TestWithParam<CasoConversion> {};

// The way back starts from the table's euros, not from the result of PesetasAEuros, so a failure
// in one direction does not hide or cause one in the other.
TEST_P(ConversionTest, IdaYVueltaAlCentimo) {
    const CasoConversion& caso = GetParam();
    EXPECT_EQ(PesetasAEuros(caso.pesetas, caso.decimalesEuro), caso.euros);
    EXPECT_EQ(EurosAPesetas(caso.euros, 0), caso.pesetasDeVuelta);
}

INSTANTIATE_TEST_SUITE_P(Casos, ConversionTest,
                         ::testing::Values(CasoConversion{"UnMillon", 1000000, 2, 6010.12, 1000000},
                                           CasoConversion{"CincuentaMillones", 50000000, 2, 300506.05, 50000000},
                                           CasoConversion{"UnaPesetaDosDecimales", 1, 2, 0.01, 2},
                                           CasoConversion{"UnaPesetaCuatroDecimales", 1, 4, 0.006, 1},
                                           CasoConversion{"UnEuro", 166.386, 2, 1, 166}),
                         NombreDeCaso<CasoConversion>);

// ---- Display ----

struct CasoPatron {
    std::string nombre;
    double x;
    int decimales;
    FormatoNumero formato;
    std::string esperado;
};

class PatronTest : public ::testing::TestWithParam<CasoPatron> {};

// Rounding has to come before the sign and the groups are written. -0.004 at two decimals rounds
// to zero and must lose its minus, giving "0,00", and -1234.56 at one decimal becomes "-1.234,6".
TEST_P(PatronTest, AgrupaDeTresEnTresConLosCaracteresDados) {
    const CasoPatron& caso = GetParam();
    EXPECT_EQ(FormatearDecimales(caso.x, caso.decimales, caso.formato), caso.esperado);
}

const std::vector<CasoPatron> kCasosPatron{
    CasoPatron{"Espanol", 1234567.5, 1, kEspanol, "1.234.567,5"},
    CasoPatron{"Ingles", 1234567.5, 1, kIngles, "1,234,567.5"},
    CasoPatron{"EspacioDuro", 1234567.5, 1, kEspacioDuro, "1\u00a0234\u00a0567,5"},
    CasoPatron{"CuatroCifras", 1234, 0, kEspanol, "1.234"},
    CasoPatron{"TresCifrasSinGrupo", 999, 0, kEspanol, "999"},
    CasoPatron{"CerosDecimalesEscritos", 123, 2, kEspanol, "123,00"},
    CasoPatron{"MenorQueUno", 0.3005, 4, kEspanol, "0,3005"},
    CasoPatron{"RedondeaAntesDeEscribir", 2.345, 2, kIngles, "2.35"},
    CasoPatron{"Negativo", -1234.56, 1, kEspanol, "-1.234,6"},
    CasoPatron{"NegativoQueQuedaEnCero", -0.004, 2, kEspanol, "0,00"},
    CasoPatron{"MasCifrasQueElPatron", 12345678901234.0, 0, kEspanol, "12.345.678.901.234"},
    CasoPatron{"OchoDecimales", 0.123456789, 8, kEspanol, "0,12345679"}};

INSTANTIATE_TEST_SUITE_P(Casos, PatronTest, ::testing::ValuesIn(kCasosPatron), NombreDeCaso<CasoPatron>);

// Both functions leave an empty Valor blank; they differ on a zero. TextoCampo blanks it, while
// TextoResultado writes it with its full decimals, so that a computed zero can be told from a
// result that is absent.
TEST(MostrarCampo, CeroYVacioDejanLaCajaVaciaPeroUnResultadoCeroSeMuestra) {
    EXPECT_EQ(TextoCampo(Valor(0.0), 2, kEspanol), "");
    EXPECT_EQ(TextoCampo(Valor(), 0, kEspanol), "");
    EXPECT_EQ(TextoCampo(Valor(6010.12), 2, kEspanol), "6.010,12");
    EXPECT_EQ(TextoResultado(Valor(0.0), 0, kEspanol), "0");
    EXPECT_EQ(TextoResultado(Valor(0.0), 2, kEspanol), "0,00");
    EXPECT_EQ(TextoResultado(Valor(0.0), 3, kIngles), "0.000");
    EXPECT_EQ(TextoResultado(Valor(), 1, kEspanol), "");
}

// A decimals argument of -1 marks a text field. Its content is not parsed, so leading zeros and
// the comma of "000123,50" survive, and TextoEntrada even keeps the surrounding blanks.
TEST(MostrarCampo, LosTextosSeMuestranTalCual) {
    EXPECT_EQ(TextoCampo(Valor::Texto("000123,50"), -1, kEspanol), "000123,50");
    EXPECT_EQ(TextoCampo(Valor::Texto(""), -1, kEspanol), "");
    EXPECT_EQ(TextoCampo(Valor(), -1, kEspanol), "");
    EXPECT_EQ(TextoEntrada(Valor::Texto(" Furgoneta "), -1, ","), " Furgoneta ");
}

struct CasoPlano {
    std::string nombre;
    double x;
    std::string esperado;
};

class TextoPlanoTest : public ::testing::TestWithParam<CasoPlano> {};

// Fifteen significant digits are few enough to hide binary noise: 0.1 + 0.2 is written "0,3".
// Digits beyond the fifteenth are rounded away and filled with zeros, so 123456789012345678 ends
// in 346000. This form therefore does not always read back to the same double; TextoNumeroArchivo
// is the one held to that.
TEST_P(TextoPlanoTest, QuinceCifrasSinGruposNiExponente) {
    EXPECT_EQ(TextoPlano(GetParam().x, ","), GetParam().esperado);
}

const std::vector<CasoPlano> kCasosPlano{CasoPlano{"Entero", 16000000, "16000000"},
                                         CasoPlano{"Fraccion", 1234.5, "1234,5"},
                                         CasoPlano{"RuidoBinarioFuera", 0.1 + 0.2, "0,3"},
                                         CasoPlano{"Tercio", 1.0 / 3.0, "0,333333333333333"},
                                         CasoPlano{"NegativoPequeno", -0.000125, "-0,000125"},
                                         CasoPlano{"Grande", 1e20, "100000000000000000000"},
                                         CasoPlano{"MasDeQuinceCifras", 123456789012345678.0, "123456789012346000"},
                                         CasoPlano{"Cero", 0.0, "0"}};

INSTANTIATE_TEST_SUITE_P(Casos, TextoPlanoTest, ::testing::ValuesIn(kCasosPlano), NombreDeCaso<CasoPlano>);

// ---- Numbers in files ----

struct CasoArchivo {
    std::string nombre;
    double x;
    std::optional<std::string> esperado; // for programs ("." and the exponent where it is shorter)
    std::optional<std::string> hoja;     // for spreadsheets ("," and never an exponent)
};

class TextoNumeroArchivoTest : public ::testing::TestWithParam<CasoArchivo> {};

// Only the form with "." is read back, and it must give exactly the same double. Negative zero
// compares equal to zero, so its sign is checked by the text "-0" alone. Infinities and NaN have
// no text, and the guard skips reading them back.
TEST_P(TextoNumeroArchivoTest, LasCifrasJustasQueSeLeenIgual) {
    const CasoArchivo& caso = GetParam();
    const std::optional<std::string> texto = TextoNumeroArchivo(caso.x);
    EXPECT_EQ(texto, caso.esperado);
    EXPECT_EQ(TextoNumeroArchivo(caso.x, ',', Exponente::Nunca), caso.hoja);
    if (texto) {
        EXPECT_EQ(ConvertirNumero(*texto), caso.x) << *texto;
    }
}

// Outside the plain range the shorter form wins: 1e16 is written "1e+16", but
// 1234567890123456789.0 stays plain because its 19 digits beat the 22 characters of
// 1.2345678901234568e+18. That double really holds 1234567890123456768, hence the different last
// digits. At 1e-4 the plain form is kept, although "1e-04" would be one character shorter.
const std::vector<CasoArchivo> kCasosArchivo{
    CasoArchivo{"CienMil", 100000, "100000", "100000"},
    CasoArchivo{"DosMillones", 2e6, "2000000", "2000000"},
    CasoArchivo{"Fraccion", 0.771, "0.771", "0,771"},
    CasoArchivo{"RuidoBinarioSeConserva", 0.1 + 0.2, "0.30000000000000004", "0,30000000000000004"},
    CasoArchivo{"Negativo", -46726.86, "-46726.86", "-46726,86"},
    CasoArchivo{"Cero", 0.0, "0", "0"},
    CasoArchivo{"CeroNegativo", -0.0, "-0", "-0"},
    CasoArchivo{"DiezMilesimasPlano", 1e-4, "0.0001", "0,0001"},
    CasoArchivo{"BajoDiezMilesimasExponente", 1.5e-5, "1.5e-05", "0,000015"},
    CasoArchivo{"DiezALaQuincePlano", 1e15, "1000000000000000", "1000000000000000"},
    CasoArchivo{"SobreDiezALaQuinceExponente", 1e16, "1e+16", "10000000000000000"},
    CasoArchivo{"SobreDiezALaQuinceMasCortoPlano", 1234567890123456789.0, "1234567890123456768", "1234567890123456768"},
    CasoArchivo{"Infinito", std::numeric_limits<double>::infinity(), std::nullopt, std::nullopt},
    CasoArchivo{"MenosInfinito", -std::numeric_limits<double>::infinity(), std::nullopt, std::nullopt},
    CasoArchivo{"NoEsNumero", std::numeric_limits<double>::quiet_NaN(), std::nullopt, std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Casos, TextoNumeroArchivoTest, ::testing::ValuesIn(kCasosArchivo), NombreDeCaso<CasoArchivo>);

// These are the longest plain texts: the largest double has 309 integer digits, and the smallest
// denormal has 323 zeros after the point before its first significant digit. The negative sign on
// the second adds one more character for the text to hold.
TEST(TextoNumeroArchivo, LosExtremosDelDobleCabenSinExponente) {
    for (const double x : {std::numeric_limits<double>::max(), -std::numeric_limits<double>::denorm_min()}) {
        const std::optional<std::string> texto = TextoNumeroArchivo(x, '.', Exponente::Nunca);
        ASSERT_TRUE(texto);
        EXPECT_EQ(texto->find('e'), std::string::npos);
        EXPECT_EQ(ConvertirNumero(*texto), x);
    }
}

// The text to be edited carries no group marks, because LeerNumero would stop at them or take them
// for the decimal mark. Zero and empty both start as a blank box, as in TextoCampo.
TEST(EntrarCampo, MuestraElValorDesnudo) {
    EXPECT_EQ(TextoEntrada(Valor(1234567.5), 1, ","), "1234567,5");
    EXPECT_EQ(TextoEntrada(Valor(-3.0), 0, "."), "-3");
    EXPECT_EQ(TextoEntrada(Valor(0.0), 2, ","), "");
    EXPECT_EQ(TextoEntrada(Valor(), 2, ","), "");
}

struct CasoLimite {
    std::string nombre;
    double x;
    FormatoNumero formato;
    std::string esperado;
};

class FormatearLimiteTest : public ::testing::TestWithParam<CasoLimite> {};

// Trailing zeros go, and the decimal mark goes with them when nothing is left after it: 20 gives
// "20", not "20,". Group marks stay, as in "1.000.000".
TEST_P(FormatearLimiteTest, HastaCincoDecimalesSinCerosFinales) {
    EXPECT_EQ(FormatearLimite(GetParam().x, GetParam().formato), GetParam().esperado);
}

const std::vector<CasoLimite> kCasosLimite{CasoLimite{"EnteroSinSeparador", 20, kEspanol, "20"},
                                           CasoLimite{"Millon", 1000000, kEspanol, "1.000.000"},
                                           CasoLimite{"Euros", 6010.12, kEspanol, "6.010,12"},
                                           CasoLimite{"EurosIngles", 300506.05, kIngles, "300,506.05"},
                                           CasoLimite{"CuatroDecimales", 0.3005, kEspanol, "0,3005"},
                                           CasoLimite{"Decima", 0.1, kEspanol, "0,1"},
                                           CasoLimite{"Cero", 0, kEspanol, "0"}};

INSTANTIATE_TEST_SUITE_P(Casos, FormatearLimiteTest, ::testing::ValuesIn(kCasosLimite), NombreDeCaso<CasoLimite>);

// ---- Reading ----

struct CasoLectura {
    std::string nombre;
    std::string texto;
    std::string separador;
    double esperado;
};

class LeerNumeroTest : public ::testing::TestWithParam<CasoLectura> {};

// Reading takes the longest prefix that forms a number and ignores the rest; it reports no error,
// so a text without a number gives 0.
TEST_P(LeerNumeroTest, LeeHastaDondePuedeSeguirElNumero) {
    EXPECT_EQ(LeerNumero(GetParam().texto, GetParam().separador), GetParam().esperado);
}

// Both the given separator and "." count as the decimal mark, and groups are not recognised: in
// "1.234,5" the point starts the decimals and the comma ends the number, giving 1.234. An exponent
// without digits is dropped, so "7e" is 7, and "0x1A" stops at the x. Overflow gives a signed
// infinity and underflow gives 0.
const std::vector<CasoLectura> kCasosLectura{
    CasoLectura{"Vacio", "", ",", 0},
    CasoLectura{"SinNumero", "abc", ",", 0},
    CasoLectura{"DigitosYLetras", "12abc", ",", 12},
    CasoLectura{"SeparadorDelUsuario", "12,5", ",", 12.5},
    CasoLectura{"PuntoSiempreDecimal", "12.5", ",", 12.5},
    CasoLectura{"GruposMalLeidos", "1.234,5", ",", 1.234},
    CasoLectura{"BlancosDelanteSignoYExponente", "  -3,5e2", ",", -350},
    CasoLectura{"ExponenteIncompleto", "7e", ".", 7},
    CasoLectura{"SoloFraccion", ".5", ".", 0.5},
    CasoLectura{"PuntoFinal", "5.", ".", 5},
    CasoLectura{"Mas", "+7", ".", 7},
    CasoLectura{"Hexadecimal", "0x1A", ".", 0},
    CasoLectura{"EspacioInterior", "1 000", ".", 1},
    CasoLectura{"Desbordado", "1e999", ".", std::numeric_limits<double>::infinity()},
    CasoLectura{"DesbordadoNegativo", "-1e999", ".", -std::numeric_limits<double>::infinity()},
    CasoLectura{"Diminuto", "1e-999", ".", 0},
    CasoLectura{"SeparadorDeVariosBytes", "3\u066b25", "\u066b", 3.25}};

INSTANTIATE_TEST_SUITE_P(Casos, LeerNumeroTest, ::testing::ValuesIn(kCasosLectura), NombreDeCaso<CasoLectura>);

TEST(LeerCampo, UnTextoSinBlancosAlrededorYSeguroParaElArchivo) {
    EXPECT_EQ(LeerCampo("  Frigorífico, \"ATP\"\t", -1, ","), Valor::Texto("Frigorífico, 'ATP'"));
    EXPECT_EQ(LeerCampo("Camión 日本", -1, ","), Valor::Texto("Camión ??"));
    EXPECT_EQ(LeerCampo("   ", -1, ","), Valor::Texto(""));
}

// An empty box read as a number becomes Valor(0.0), which TextoCampo and TextoEntrada show as an
// empty box again.
TEST(LeerCampo, UnNumeroConElSeparadorDelUsuario) {
    EXPECT_EQ(LeerCampo("16000000", 0, ","), Valor(16000000.0));
    EXPECT_EQ(LeerCampo("0,3005", 4, ","), Valor(0.3005));
    EXPECT_EQ(LeerCampo("", 2, ","), Valor(0.0));
}

// ---- Independent of the process's locale ----

// The desktop toolkit sets the C library's locale from the environment, so every table above must give the
// same texts under the locales of our users and of their neighbours (decimal comma, narrow-space grouping).
class LocaleDelProcesoTest : public ::testing::TestWithParam<const char*> {
protected:
    // The name is copied into a string at once because the pointer setlocale returns may be
    // invalidated by the next call. If the requested locale is not installed, the fatal assertion
    // skips the test body, so the tables cannot pass under the wrong locale; TearDown still runs.
    void SetUp() override {
        m_anterior = std::setlocale(LC_ALL, nullptr);
        ASSERT_NE(std::setlocale(LC_ALL, GetParam()), nullptr)
            << "Falta la configuración regional " << GetParam() << " (./test la genera)";
    }
    // The locale belongs to the whole process, so leaving it changed would leak into whichever
    // tests run next.
    void TearDown() override { std::setlocale(LC_ALL, m_anterior.c_str()); }

private:
    std::string m_anterior;
};

// Formatting through printf, for instance, would write 0.771 as "0,771" under de_DE and fail here.
// One test walks whole tables, so each failure prints the case name, and EXPECT lets the remaining
// cases run. From kCasosArchivo only the "." form is repeated.
TEST_P(LocaleDelProcesoTest, LasTablasDanLosMismosTextos) {
    for (const CasoPatron& caso : kCasosPatron) {
        EXPECT_EQ(FormatearDecimales(caso.x, caso.decimales, caso.formato), caso.esperado) << caso.nombre;
    }
    for (const CasoPlano& caso : kCasosPlano) {
        EXPECT_EQ(TextoPlano(caso.x, ","), caso.esperado) << caso.nombre;
    }
    for (const CasoLimite& caso : kCasosLimite) {
        EXPECT_EQ(FormatearLimite(caso.x, caso.formato), caso.esperado) << caso.nombre;
    }
    for (const CasoArchivo& caso : kCasosArchivo) {
        EXPECT_EQ(TextoNumeroArchivo(caso.x), caso.esperado) << caso.nombre;
    }
    for (const CasoLectura& caso : kCasosLectura) {
        EXPECT_EQ(LeerNumero(caso.texto, caso.separador), caso.esperado) << caso.nombre;
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, LocaleDelProcesoTest,
                         ::testing::Values("es_ES.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8", "C"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string nombre = info.param;
                             // gtest accepts only letters, digits and underscores in these names,
                             // so "es_ES.UTF-8" is cut to "es_ES". For "C" the search finds no
                             // point and substr returns the whole name.
                             return nombre.substr(0, nombre.find('.'));
                         });

} // namespace
} // namespace quilmer
