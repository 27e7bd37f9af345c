/*
 * Pins the conversions between UTF-8 and the single-byte code page 1252, and the filters that keep
 * text storable. The first tests take bytes to UTF-8 and back, then the cases with no target byte;
 * a parameterised suite asks about single characters; the last two tests check a whole description
 * and the repair of malformed UTF-8. The tests share no state and can run in any order.
 */
#include "model/Texto1252.h"
#include "model/Utf8.h"

#include <gtest/gtest.h>

namespace quilmer {
namespace {

// The round trip covers byte 0 as well, since the bytes are appended to a std::string and no C
// string is involved.
TEST(Texto1252, TodoByteIdaYVuelta) {
    std::string todos;
    for (int b = 0; b < 256; ++b) {
        todos += static_cast<char>(b);
    }
    EXPECT_EQ(Utf8ACp1252(Cp1252AUtf8(todos)), todos);
}

TEST(Texto1252, LetrasDelCodigoYBytesSinDefinir) {
    EXPECT_EQ(Cp1252AUtf8("Cami\xF3n \x80"), "Camión €");
    // These five bytes have no character in the code page, so each maps to the C1 control of the
    // same number; without that the round trip of every byte would lose them.
    EXPECT_EQ(Cp1252AUtf8("\x81\x8D\x8F\x90\x9D"), "\u0081\u008D\u008F\u0090\u009D");
    EXPECT_EQ(Utf8ACp1252("Frigorífico ñ “€”"), "Frigor\xED"
                                                "fico \xF1 \x93\x80\x94");
}

TEST(Texto1252, LoQueNoCabeSeEscribeComoInterrogacion) {
    // One mark per character, not per byte: each of these two takes three bytes in UTF-8.
    // Malformed input below gets one per bad byte instead.
    EXPECT_EQ(Utf8ACp1252("日本"), "??");
    EXPECT_EQ(Utf8ACp1252("\u0080"), "?"); // a C1 control the code page reuses for the euro
    // The literal is split because a hex escape takes in every hex digit after it, and "b" is one.
    EXPECT_EQ(Utf8ACp1252("a\xFF"
                          "b"),
              "a?b");                         // not UTF-8
    EXPECT_EQ(Utf8ACp1252("\xC3"), "?");      // cut short
    EXPECT_EQ(Utf8ACp1252("\xC0\xAF"), "??"); // overlong
}

struct CasoCaracter {
    std::string nombre;
    char32_t c;
    bool admitido;
};

class CaracterAdmitidoTest : public ::testing::TestWithParam<CasoCaracter> {};

TEST_P(CaracterAdmitidoTest, SoloLoQueElArchivoPuedeGuardar) {
    EXPECT_EQ(CaracterAdmitido(GetParam().c), GetParam().admitido);
}

// The name of each case becomes part of the test's name, so names must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Casos, CaracterAdmitidoTest,
                         ::testing::Values(CasoCaracter{"Letra", U'a', true}, CasoCaracter{"Enye", U'ñ', true},
                                           CasoCaracter{"Euro", U'€', true}, CasoCaracter{"Coma", U',', true},
                                           CasoCaracter{"Comillas", U'"', false},
                                           CasoCaracter{"SaltoDeLinea", U'\n', false},
                                           CasoCaracter{"Retorno", U'\r', false}, CasoCaracter{"Kanji", U'日', false},
                                           CasoCaracter{"ByteSinDefinir", U'\u0081', true}),
                         [](const auto& info) { return info.param.nombre; });

TEST(LimpiarDescripcion, NadaQueEstropeeElArchivo) {
    // Double quotes turn into apostrophes, CR and LF into one space each (hence the two spaces),
    // and the kanji into a question mark.
    EXPECT_EQ(LimpiarDescripcion("Cisterna \"ADR\"\r\nGases 日"), "Cisterna 'ADR'  Gases ?");
    EXPECT_EQ(LimpiarDescripcion("Frigorífico Articulado"), "Frigorífico Articulado");
}

// Well-formed text passes untouched; a stray Latin-1 byte, a cut sequence and an overlong form do not.
TEST(Utf8Valido, CadaByteMalFormadoEsUnReemplazo) {
    EXPECT_EQ(Utf8Valido("Frigorífico 日 \U0001F69A"), "Frigorífico 日 \U0001F69A");
    EXPECT_EQ(Utf8Valido("Frigor\xED"
                         "fico"),
              "Frigor\uFFFDfico");
    EXPECT_EQ(Utf8Valido("cami\xC3"), "cami\uFFFD");
    EXPECT_EQ(Utf8Valido("\xC0\xAF"), "\uFFFD\uFFFD");
}

} // namespace
} // namespace quilmer
