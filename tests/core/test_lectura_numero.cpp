/*
 * Feeds typed texts to LeerNumeroTecleado and compares the number and the message it gives back. A
 * case joins a text, a box description and a number format with the expected outcome, and one test
 * body serves the whole table. The outcome takes three forms: a value without a message, a message
 * without a value, or neither for a blank text. Descriptions come from kTarifa and Limite, so the
 * cases also pin the names, limits, units and decimals that the messages quote.
 */
#include "EjemploCalculo.h"
#include "analysis/Porte.h"
#include "analysis/Tarifa.h"
#include "model/LecturaNumero.h"

#include <gtest/gtest.h>

namespace quilmer {
namespace {

using prueba::NombreDeCaso;

// Every number typed outside the sheets, read by the boxes' own descriptions.
struct CasoLectura {
    // Becomes part of the test name, so it must be unique in the table and use only letters,
    // digits or underscores.
    std::string nombre;
    // Decides what the same text means for a box: "1.100" is read as 1100 in both money boxes,
    // which the tolls accept and the rate, limited to 50, refuses.
    NumeroAdmitido admitido;
    // Passed on with its blanks: those at the ends are dropped, also in the quoted message, but an
    // ordinary space inside, as in "1 000", makes the text no number.
    std::string texto;
    // Holds the decimal character first and the grouping one second; an empty second string means
    // that digits cannot be grouped.
    FormatoNumero formato;
    // Empty for a refused text and for a blank one; the message tells the two apart.
    std::optional<double> valor;
    // Compared to the letter, so a change of wording, limit or unit in the boxes has to be carried
    // over here.
    std::string mensaje;
};

class LeerNumeroTecleadoTest : public ::testing::TestWithParam<CasoLectura> {};

// The cases fix which complaint wins. A sign is refused before the range is looked at, so "-3" in
// the tolls gets the sign message. Decimals are counted on the text: 1 followed by 25 decimals,
// the last one a 1, would be exactly 1 as a double, yet it is refused for its decimals. Trailing
// zeros do not count, so "12,50" fits a box with one decimal.
TEST_P(LeerNumeroTecleadoTest, LeeOExplica) {
    const CasoLectura& caso = GetParam();
    const NumeroLeido leido = LeerNumeroTecleado(caso.texto, caso.admitido, caso.formato);
    // The comparison is exact: the reader must give the same double as the literal in the table,
    // with no rounding error gathered digit by digit.
    EXPECT_EQ(leido.valor, caso.valor);
    EXPECT_EQ(leido.mensaje, caso.mensaje);
}

// Takes 0 to 10000000 euros with two decimals and no sign. Even 400 nines, too large for a double,
// must end in the range message.
const NumeroAdmitido kPeajes = Limite(EntradaPorte::Peajes).numero;
// Allows one decimal, so "12,25" is refused.
const NumeroAdmitido kKm = Limite(EntradaPorte::KmCarga).numero;
// A whole number from 1 to 366; its not-a-number message therefore leaves out the hint about the
// decimal character.
const NumeroAdmitido kDias = Limite(EntradaPorte::Dias).numero;
// Both ends of 0 to 1 are accepted, and a typed 0 comes back as 0.
const NumeroAdmitido kFactor = Limite(EntradaPorte::Factor).numero;
// Accepts a sign, "+" as well as "-", and runs from -100 to 1000, so "-100,001" is refused for its
// range.
const NumeroAdmitido kVariacion = Limite(EntradaPorte::Variacion).numero;
// Its lower limit, 0.1, has a decimal, which shows that messages write limits in the format in
// use: "0,1" in Spanish and "0.1" in English.
const NumeroAdmitido kGasoleo = Limite(EntradaPorte::GasoleoActual).numero;
// Here "." has two readings. It groups when exactly three digits follow and the group before it is
// valid, so "1.100" is 1100; otherwise a single "." is the decimal point, as in "1.10", "1234.5"
// or "0.950", where a leading 0 cannot be grouped.
const FormatoNumero kEs = FormatoEspanol();
// The comma gets no second reading as a decimal: "1,234.5" is 1234.5, but "1,10" is refused
// because two digits do not make a group.
const FormatoNumero kEn = FormatoIngles();
// Since "." does not group here, "1.100" is 1.1 and not 1100.
const FormatoNumero kEspacio{",", "\u00a0"}; // grouped by a non-breaking space
// With no grouping character, the comma of "12,5" has no meaning and the text is refused.
const FormatoNumero kOrden{".", ""};         // the batch command's options

// Shared ending for the rate cases, which all use the Spanish format; it names the comma, so it
// would not fit a format whose decimal character is ".".
const std::string kTarifaNoEsNumero = "no es un número. Escriba solo cifras y «,» para los decimales.";

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Casos, LeerNumeroTecleadoTest,
    ::testing::Values(
        // The same texts in the rate box and in a money box.
        CasoLectura{"TarifaPuntoDecimal",      kTarifa,    "1.10",     kEs, 1.10, ""},
        CasoLectura{"TarifaMilAgrupado",       kTarifa,    "1.100",    kEs, std::nullopt, "«Tarifa» debe estar entre 0 y 50 €/km."},
        CasoLectura{"TarifaLetraFinal",        kTarifa,    "1,1x",     kEs, std::nullopt, "«Tarifa»: «1,1x» " + kTarifaNoEsNumero},
        CasoLectura{"TarifaLetras",            kTarifa,    "abc",      kEs, std::nullopt, "«Tarifa»: «abc» " + kTarifaNoEsNumero},
        CasoLectura{"TarifaAgrupadaConComa",   kTarifa,    "1.234,5",  kEs, std::nullopt, "«Tarifa» debe estar entre 0 y 50 €/km."},
        CasoLectura{"PeajesPuntoDecimal",      kPeajes,    "1.10",     kEs, 1.10, ""},
        CasoLectura{"PeajesMilAgrupado",       kPeajes,    "1.100",    kEs, 1100.0, ""},
        CasoLectura{"PeajesAgrupadoConComa",   kPeajes,    "1.234,5",  kEs, 1234.5, ""},
        CasoLectura{"PeajesLetraFinal",        kPeajes,    "1,1x",     kEs, std::nullopt, "«Peajes»: «1,1x» no es un número. Escriba solo cifras y «,» para los decimales."},
        // Blanks, the decimal character alone, "." where it cannot group.
        CasoLectura{"Vacio",                   kPeajes,    "",         kEs, std::nullopt, ""},
        CasoLectura{"SoloBlancos",             kPeajes,    " \t ",     kEs, std::nullopt, ""},
        CasoLectura{"ConComa",                 kTarifa,    "1,10",     kEs, 1.10, ""},
        CasoLectura{"ConBlancos",              kTarifa,    " 1,10\t",  kEs, 1.10, ""},
        CasoLectura{"CeroPunto",               kTarifa,    "0.95",     kEs, 0.95, ""},
        CasoLectura{"CeroPuntoNoAgrupa",       kTarifa,    "0.950",    kEs, 0.95, ""},
        CasoLectura{"PuntoTrasCuatroCifras",   kPeajes,    "1234.5",   kEs, 1234.5, ""},
        CasoLectura{"DosGrupos",               kPeajes,    "1.234.567",kEs, 1234567.0, ""},
        CasoLectura{"SinEntera",               kPeajes,    ",5",       kEs, 0.5, ""},
        CasoLectura{"ComaFinal",               kPeajes,    "5,",       kEs, 5.0, ""},
        CasoLectura{"CerosFinalesNoCuentan",   kKm,        "12,50",    kEs, 12.5, ""},
        // Not numbers.
        CasoLectura{"DosComas",                kPeajes,    "1,1,0",    kEs, std::nullopt, "«Peajes»: «1,1,0» no es un número. Escriba solo cifras y «,» para los decimales."},
        CasoLectura{"DosPuntosMalAgrupados",   kPeajes,    "1.1.0",    kEs, std::nullopt, "«Peajes»: «1.1.0» no es un número. Escriba solo cifras y «,» para los decimales."},
        CasoLectura{"GrupoMalFormadoYComa",    kPeajes,    "1.10,5",   kEs, std::nullopt, "«Peajes»: «1.10,5» no es un número. Escriba solo cifras y «,» para los decimales."},
        CasoLectura{"PuntoYComaDecimal",       kPeajes,    "1,5.2",    kEs, std::nullopt, "«Peajes»: «1,5.2» no es un número. Escriba solo cifras y «,» para los decimales."},
        CasoLectura{"SoloComa",                kPeajes,    ",",        kEs, std::nullopt, "«Peajes»: «,» no es un número. Escriba solo cifras y «,» para los decimales."},
        CasoLectura{"Exponente",               kKm,        "1e3",      kEs, std::nullopt, "«Kilómetros en carga»: «1e3» no es un número. Escriba solo cifras y «,» para los decimales."},
        CasoLectura{"Unidad",                  kKm,        " 12km",    kEs, std::nullopt, "«Kilómetros en carga»: «12km» no es un número. Escriba solo cifras y «,» para los decimales."},
        CasoLectura{"EspacioDentro",           kKm,        "1 000",    kEs, std::nullopt, "«Kilómetros en carga»: «1 000» no es un número. Escriba solo cifras y «,» para los decimales."},
        CasoLectura{"EnteroConLetras",         kDias,      "3d",       kEs, std::nullopt, "«Días fuera»: «3d» no es un número. Escriba solo cifras."},
        // Signs.
        CasoLectura{"Negativo",                kPeajes,    "-3",       kEs, std::nullopt, "«Peajes» no admite signo: escriba un número entre 0 y 10.000.000 €."},
        CasoLectura{"MenosCero",               kTarifa,    "-0",       kEs, std::nullopt, "«Tarifa» no admite signo: escriba un número entre 0 y 50 €/km."},
        CasoLectura{"Mas",                     kPeajes,    "+3",       kEs, std::nullopt, "«Peajes» no admite signo: escriba un número entre 0 y 10.000.000 €."},
        CasoLectura{"VariacionNegativa",       kVariacion, "-4,99",    kEs, -4.99, ""},
        CasoLectura{"VariacionConMas",         kVariacion, "+2.5",     kEs, 2.5, ""},
        CasoLectura{"VariacionMenosCero",      kVariacion, "-0",       kEs, 0.0, ""},
        CasoLectura{"VariacionBajoElLimite",   kVariacion, "-100,001", kEs, std::nullopt, "«Variación del gasóleo» debe estar entre -100 y 1.000 %."},
        // Decimals, digits and limits.
        CasoLectura{"DemasiadosDecimales",     kKm,        "12,25",    kEs, std::nullopt, "«Kilómetros en carga» admite como máximo 1 decimal."},
        CasoLectura{"TarifaCuatroDecimales",   kTarifa,    "1,1234",   kEs, std::nullopt, "«Tarifa» admite como máximo 3 decimales."},
        CasoLectura{"DecimalesSinFin",         kPeajes,    "1,0000000000000000000000001", kEs, std::nullopt, "«Peajes» admite como máximo 2 decimales."},
        CasoLectura{"DiasConDecimales",        kDias,      "1,5",      kEs, std::nullopt, "«Días fuera» debe ser un número entero."},
        CasoLectura{"CeroDias",                kDias,      "0",        kEs, std::nullopt, "«Días fuera» debe estar entre 1 y 366 días."},
        CasoLectura{"FactorCeroComoSeEscribe", kFactor,    "0",        kEs, 0.0, ""},
        CasoLectura{"FactorUno",               kFactor,    "1",        kEs, 1.0, ""},
        CasoLectura{"FactorSobreUno",          kFactor,    "1,01",     kEs, std::nullopt, "«Factor del vehículo» debe estar entre 0 y 1."},
        CasoLectura{"TarifaJustoElLimite",     kTarifa,    "50",       kEs, 50.0, ""},
        CasoLectura{"DemasiadasCifras",        kPeajes,    "99999999999999999999", kEs, std::nullopt, "«Peajes» debe estar entre 0 y 10.000.000 €."},
        CasoLectura{"CifrasSinFin",            kPeajes,    std::string(400, '9'), kEs, std::nullopt, "«Peajes» debe estar entre 0 y 10.000.000 €."},
        CasoLectura{"LimitesConDecimales",     kGasoleo,   "0,05",     kEs, std::nullopt, "«Gasóleo ahora» debe estar entre 0,1 y 10 €/l."},
        // Other settings: "." is their decimal point, or cannot group at all.
        CasoLectura{"InglesPunto",             kTarifa,    "1.10",     kEn, 1.10, ""},
        CasoLectura{"InglesAgrupado",          kPeajes,    "1,234.5",  kEn, 1234.5, ""},
        CasoLectura{"InglesComaNoEsDecimal",   kPeajes,    "1,10",     kEn, std::nullopt, "«Peajes»: «1,10» no es un número. Escriba solo cifras y «.» para los decimales."},
        CasoLectura{"InglesLimites",           kGasoleo,   "12",       kEn, std::nullopt, "«Gasóleo ahora» debe estar entre 0.1 y 10 €/l."},
        CasoLectura{"EspacioAgrupa",           kPeajes,    "1\u00a0234,5", kEspacio, 1234.5, ""},
        CasoLectura{"EspacioPuntoDecimal",     kPeajes,    "1.100",    kEspacio, 1.1, ""},
        CasoLectura{"OrdenPunto",              kKm,        "12.5",     kOrden, 12.5, ""},
        CasoLectura{"OrdenComaNoEsDecimal",    kKm,        "12,5",     kOrden, std::nullopt, "«Kilómetros en carga»: «12,5» no es un número. Escriba solo cifras y «.» para los decimales."}),
    NombreDeCaso<CasoLectura>);
// clang-format on

} // namespace
} // namespace quilmer
