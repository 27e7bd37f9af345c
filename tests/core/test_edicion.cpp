/*
 * Tests how a typed value enters a sheet, from the single key to the committed field. FiltrarTecla
 * decides on each key, ComprobarCampo judges a stored value and words its message, ValorReinicio
 * gives the value a field is reset to, and ConfirmarCampo stores a new value, checks it if it
 * changed and reports which fields differ afterwards. The tests on values start from their own
 * copy of the set given by PersonalEjemplo, so a change made in one case does not reach another.
 * Expected messages and numbers depend on the contents of that set.
 */
#include "EjemploCalculo.h"
#include "sheets/Edicion.h"
#include "sheets/Hojas.h"

#include <gtest/gtest.h>

#include <functional>

namespace quilmer {
namespace {

using prueba::PrintTo;

// ---- The key filter ----

struct CasoTecla {
    std::string nombre;
    // Texts are UTF-32, so an accented letter or the euro sign is one element, and the cursor and
    // selection count whole characters: typing ó after "Cami" moves the cursor from 4 to 5.
    std::u32string texto;
    int cursor;
    // The selection starts at this offset and runs for largoSeleccion characters; a length of 0
    // means nothing is selected.
    int inicioSeleccion;
    int largoSeleccion;
    char32_t tecla;
    // The value -1 stands for free text, 0 for whole numbers, and a positive value is the number
    // of decimals allowed after the separator.
    int decimales;
    // In text fields this limits the characters typed. In numeric fields the group separators of
    // the displayed number count too, although texto does not hold them: nine digits would show as
    // 123.456.789, eleven characters, so a limit of 10 refuses the ninth.
    int maxLength;
    std::u32string textoFinal;
    int cursorFinal;
    // This is not the same as "the text changed". A refused letter can still shorten the text by
    // deleting the selection, and a key typed in a full text box counts as accepted while nothing
    // is inserted.
    bool aceptada;
};

class FiltrarTeclaTest : public ::testing::TestWithParam<CasoTecla> {};

TEST_P(FiltrarTeclaTest, AceptaORechazaComoLaCajaDelCampo) {
    const CasoTecla& caso = GetParam();
    // The input is filled by position. Cursor, selection start and selection length are all
    // integers, as are decimals and maximum length, so swapping two of them would still compile
    // and only show up as failing cases.
    const SalidaTecla salida = FiltrarTecla({caso.texto, caso.cursor, caso.inicioSeleccion, caso.largoSeleccion,
                                             caso.tecla, caso.decimales, caso.maxLength, U','});
    // A failure here prints neither text, so the case name is what tells which row broke.
    EXPECT_TRUE(salida.texto == caso.textoFinal);
    EXPECT_EQ(salida.cursor, caso.cursorFinal);
    EXPECT_EQ(salida.aceptada, caso.aceptada);
}

// Some rows depend on the order of steps. In LetraBorraLaSeleccion the selection starts at 1 and
// covers "23", so "12345" becomes "145" with the cursor at 1 before the letter is refused. In
// SeleccionBorradaAntesDeContar eight digits already fill the box, and the 9 fits only because the
// selected digits are removed first. In SeparadorConTresCifrasDetras a comma at offset 2 would
// leave 345 as decimals, one more than allowed. With a comma present, six integer digits are the
// most that fit: 123.456,78 takes ten characters.
INSTANTIATE_TEST_SUITE_P(
    Casos, FiltrarTeclaTest,
    ::testing::Values(
        // Two decimals, typing 1234, the separator, then 5, 6, 7.
        CasoTecla{"SeparadorTrasLasCifras", U"1234", 4, 4, 0, U',', 2, 10, U"1234,", 5, true},
        CasoTecla{"PrimerDecimal", U"1234,", 5, 5, 0, U'5', 2, 10, U"1234,5", 6, true},
        CasoTecla{"SegundoDecimal", U"1234,5", 6, 6, 0, U'6', 2, 10, U"1234,56", 7, true},
        CasoTecla{"TercerDecimalRechazado", U"1234,56", 7, 7, 0, U'7', 2, 10, U"1234,56", 7, false},
        CasoTecla{"SeparadorConTresCifrasDetras", U"12345", 2, 2, 0, U',', 2, 10, U"12345", 2, false},
        CasoTecla{"SegundoSeparador", U"12,3", 4, 4, 0, U',', 2, 10, U"12,3", 4, false},
        CasoTecla{"SeparadorSinDecimales", U"123", 3, 3, 0, U',', 0, 10, U"123", 3, false},
        CasoTecla{"PuntoNoEsElSeparador", U"12", 2, 2, 0, U'.', 2, 10, U"12", 2, false},
        // No decimals, maximum length 10: 8 digits show with two group separators.
        CasoTecla{"OctavaCifraSinDecimales", U"1234567", 7, 7, 0, U'8', 0, 10, U"12345678", 8, true},
        CasoTecla{"NovenaCifraSinDecimales", U"12345678", 8, 8, 0, U'9', 0, 10, U"12345678", 8, false},
        // Two decimals, maximum length 10: 7 integer digits without a separator; 6 before one are full.
        CasoTecla{"SeptimaCifraEntera", U"123456", 6, 6, 0, U'7', 2, 10, U"1234567", 7, true},
        CasoTecla{"OctavaCifraEntera", U"1234567", 7, 7, 0, U'8', 2, 10, U"1234567", 7, false},
        CasoTecla{"CifraEnteraConCincoAntesDelSeparador", U"12345,5", 0, 0, 0, U'1', 2, 10, U"112345,5", 1, true},
        CasoTecla{"CifraEnteraConSeisAntesDelSeparador", U"123456,5", 0, 0, 0, U'1', 2, 10, U"123456,5", 0, false},
        CasoTecla{"CifraEnteraConDecimalesLlenos", U"1,25", 0, 0, 0, U'3', 2, 10, U"31,25", 1, true},
        // A refused key still deletes the selection.
        CasoTecla{"LetraBorraLaSeleccion", U"12345", 3, 1, 2, U'a', 0, 10, U"145", 1, false},
        CasoTecla{"MenosRechazado", U"12", 2, 2, 0, U'-', 0, 10, U"12", 2, false},
        CasoTecla{"EspacioRechazado", U"12", 2, 2, 0, U' ', 1, 10, U"12", 2, false},
        CasoTecla{"SeleccionBorradaAntesDeContar", U"12345678", 8, 0, 8, U'9', 0, 10, U"9", 1, true},
        CasoTecla{"TextoAceptaLetrasAcentuadas", U"Cami", 4, 4, 0, U'ó', -1, 45, U"Camió", 5, true},
        CasoTecla{"TextoAceptaElEuro", U"", 0, 0, 0, U'€', -1, 45, U"€", 1, true},
        CasoTecla{"TextoRechazaComillas", U"Ab", 1, 1, 0, U'"', -1, 45, U"Ab", 1, false},
        CasoTecla{"TextoRechazaLoQueElArchivoNoGuarda", U"Ab", 2, 2, 0, U'中', -1, 45, U"Ab", 2, false},
        // A full box takes nothing more, without a refusal beep.
        CasoTecla{"TextoLlenoNoInserta", std::u32string(45, U'a'), 45, 45, 0, U'b', -1, 45, std::u32string(45, U'a'),
                  45, true}),
    prueba::NombreDeCaso<CasoTecla>);

TEST(FiltrarTeclaTest, UsaElSeparadorDelUsuario) {
    EntradaTecla entrada{U"12", 2, 2, 0, U'.', 1, 5, U'.'};
    EXPECT_TRUE(FiltrarTecla(entrada).aceptada);
    // Only the key changes. The text still has no separator, so the refusal comes from the comma
    // not being this user's separator, and not from a second one being typed.
    entrada.tecla = U',';
    EXPECT_FALSE(FiltrarTecla(entrada).aceptada);
}

// ---- The check and its message ----

struct CasoComprobacion {
    std::string nombre;
    CampoId campo;
    Valor valor;
    // The result and the message are independent: fields with limits give their full message even
    // when the value passes, as the even number 4 in T 6 shows.
    bool fallo;
    std::string mensaje;
    // It comes last and has a default, so a row can leave it out and get the Spanish format. A
    // member added after it would force rows that set that member to name a format too.
    FormatoNumero formato = FormatoEspanol();
};

class ComprobarCampoTest : public ::testing::TestWithParam<CasoComprobacion> {};

// A value can fail by its range, by a rule that involves another field, or by both. A mass of
// 20000 lies within 0 to 44000 but fails against the payload of 25000, while 25000 passes because
// equality is allowed. For T 7, 15 is both odd and above 14, and the message stays the same. A
// percentage of 0 passes in E 3 although its minimum is 20, whereas 10 fails.
TEST_P(ComprobarCampoTest, DaElMensajeLiteral) {
    const CasoComprobacion& caso = GetParam();
    JuegoValores personal = prueba::PersonalEjemplo();
    // The value goes straight into the set, so ComprobarCampo finds it there next to the fields it
    // is compared with, such as the payload for the mass.
    personal(caso.campo) = caso.valor;
    // The format affects only how the limits are written: the same minimum reads 6.010,12 in
    // Spanish and 6,010.12 in English.
    const Comprobacion comprobacion = ComprobarCampo(caso.campo.hoja, caso.campo.numero, personal, caso.formato);
    EXPECT_EQ(comprobacion.fallo, caso.fallo);
    EXPECT_EQ(comprobacion.mensaje, caso.mensaje);
}

// The example holds a mass of 40000, a payload of 25000, fuel at 150 pesetas and no equipment fuel.
INSTANTIATE_TEST_SUITE_P(
    Casos, ComprobarCampoTest,
    ::testing::Values(
        CasoComprobacion{"NumeroImpar",
                         {Hoja::T, 6},
                         3.0,
                         true,
                         "Valor mínimo = 2\r\n\r\nValor máximo = 6\r\n\r\nEste número debe ser par.\r\n"},
        CasoComprobacion{"LineasAunqueLaReglaSeCumpla",
                         {Hoja::T, 6},
                         4.0,
                         false,
                         "Valor mínimo = 2\r\n\r\nValor máximo = 6\r\n\r\nEste número debe ser par.\r\n"},
        CasoComprobacion{"ImparFueraDeRango",
                         {Hoja::T, 7},
                         15.0,
                         true,
                         "Valor mínimo = 2\r\n\r\nValor máximo = 14\r\n\r\nEste número debe ser par.\r\n"},
        CasoComprobacion{"MasaMenorQueCarga",
                         {Hoja::T, 3},
                         20000.0,
                         true,
                         "Valor mínimo = 0\r\n\r\nValor máximo = 44.000\r\n\r\n"
                         "La Masa Máxima Autorizada debe\r\nser mayor que la Carga Útil.\r\n"},
        CasoComprobacion{"MasaIgualACarga",
                         {Hoja::T, 3},
                         25000.0,
                         false,
                         "Valor mínimo = 0\r\n\r\nValor máximo = 44.000\r\n\r\n"
                         "La Masa Máxima Autorizada debe\r\nser mayor que la Carga Útil.\r\n"},
        CasoComprobacion{"CargaFueraDeRango",
                         {Hoja::T, 4},
                         36000.0,
                         true,
                         "Valor mínimo = 0\r\n\r\nValor máximo = 35.000\r\n\r\n"
                         "La Carga Útil debe ser menor\r\nque la Masa Máxima Autorizada.\r\n"},
        CasoComprobacion{
            "PorcentajeCeroSeAcepta", {Hoja::E, 3}, 0.0, false, "Valor mínimo = 20\r\n\r\nValor máximo = 100\r\n\r\n"},
        CasoComprobacion{
            "PorcentajeBajoElMinimo", {Hoja::E, 3}, 10.0, true, "Valor mínimo = 20\r\n\r\nValor máximo = 100\r\n\r\n"},
        CasoComprobacion{"KilometrosSobreElMaximo",
                         {Hoja::E, 2},
                         300000.0,
                         true,
                         "Valor mínimo = 5.000\r\n\r\nValor máximo = 250.000\r\n\r\n"},
        CasoComprobacion{"LimitesInclusivos",
                         {Hoja::E, 2},
                         250000.0,
                         false,
                         "Valor mínimo = 5.000\r\n\r\nValor máximo = 250.000\r\n\r\n"},
        CasoComprobacion{"PrecioBajoElMinimo",
                         {Hoja::F1, 1},
                         900000.0,
                         true,
                         "Valor mínimo = 1.000.000\r\n\r\nValor máximo = 50.000.000\r\n\r\n"},
        CasoComprobacion{"LimitesEnEuros",
                         {Hoja::F1, 2},
                         6010.11,
                         true,
                         "Valor mínimo = 6.010,12\r\n\r\nValor máximo = 300.506,05\r\n\r\n"},
        CasoComprobacion{"LimitesEnEurosEnIngles",
                         {Hoja::F1, 2},
                         6010.11,
                         true,
                         "Valor mínimo = 6,010.12\r\n\r\nValor máximo = 300,506.05\r\n\r\n",
                         FormatoIngles()},
        CasoComprobacion{
            "CuatroDecimales", {Hoja::F3, 9}, 0.4, true, "Valor mínimo = 0\r\n\r\nValor máximo = 0,3005\r\n\r\n"},
        CasoComprobacion{
            "InteresSobreElMaximo", {Hoja::F2, 17}, 30.0, true, "Valor mínimo = 0,1\r\n\r\nValor máximo = 25\r\n\r\n"},
        CasoComprobacion{
            "DiasSobreElMaximo", {Hoja::F3, 5}, 366.0, true, "Valor mínimo = 0\r\n\r\nValor máximo = 365\r\n\r\n"},
        CasoComprobacion{"PrecioDelCarburanteBajoElMinimo",
                         {Hoja::V, 2},
                         40.0,
                         true,
                         "Valor mínimo = 50\r\n\r\nValor máximo = 300\r\n\r\n"
                         "El precio no puede ser menor\r\nque el descuento.\r\n"},
        CasoComprobacion{"PrecioMenorQueElDescuento",
                         {Hoja::V, 3},
                         0.02,
                         true,
                         "Valor mínimo = 0,301\r\n\r\nValor máximo = 1,803\r\n\r\n"
                         "El precio no puede ser menor\r\nque el descuento.\r\n"},
        CasoComprobacion{"DescuentoMayorQueElPrecio",
                         {Hoja::V, 12},
                         6.0,
                         true,
                         "Valor mínimo = 0\r\n\r\nValor máximo = 50\r\n\r\n"
                         "El descuento no puede ser mayor\r\nque el precio.\r\n"},
        CasoComprobacion{"EurosSobreElMaximo",
                         {Hoja::I, 2},
                         30050.62,
                         true,
                         "Valor mínimo = 0\r\n\r\nValor máximo = 30.050,61\r\n\r\n"},
        // A text field never fails: its minimum length is 0, and it shows no limits.
        CasoComprobacion{"TextoLibre", {Hoja::T, 1}, Valor::Texto(""), false, ""}),
    prueba::NombreDeCaso<CasoComprobacion>);

struct CasoReinicio {
    std::string nombre;
    CampoId campo;
    Valor esperado;
};

class ValorReinicioTest : public ::testing::TestWithParam<CasoReinicio> {};

// The mass, T 3, is the exception because its lower limit of 0 would break the rule that it may
// not be less than the payload; it takes the payload, 25000, instead. E 3 goes back to its minimum
// of 20, even though 0 would also be accepted there.
TEST_P(ValorReinicioTest, EsElLimiteInferiorSalvoLaMasa) {
    const JuegoValores personal = prueba::PersonalEjemplo();
    // The set is passed along because the value for the mass depends on another field in it; the
    // other expected values equal the lower limits.
    EXPECT_EQ(ValorReinicio(GetParam().campo.hoja, GetParam().campo.numero, personal), GetParam().esperado);
}

INSTANTIATE_TEST_SUITE_P(Casos, ValorReinicioTest,
                         ::testing::Values(CasoReinicio{"MasaTomaLaCarga", {Hoja::T, 3}, 25000.0},
                                           CasoReinicio{"Ejes", {Hoja::T, 5}, 2.0},
                                           CasoReinicio{"PorcentajeEnCarga", {Hoja::E, 3}, 20.0},
                                           CasoReinicio{"PrecioEnEuros", {Hoja::F1, 2}, 6010.12},
                                           CasoReinicio{"Interes", {Hoja::F2, 17}, 0.1},
                                           CasoReinicio{"NeumaticoEnEuros", {Hoja::V, 17}, 30.05},
                                           CasoReinicio{"Indirectos", {Hoja::I, 1}, 0.0},
                                           CasoReinicio{"Descripcion", {Hoja::T, 1}, Valor::Texto("")}),
                         prueba::NombreDeCaso<CasoReinicio>);

// ---- Committing a field ----

TEST(ConfirmarCampoTest, UnValorSinCambiosNoSeComprueba) {
    JuegoValores personal = prueba::PersonalEjemplo();
    personal.T(5) = 20.0; // outside its limits, as a reference value may be
    // An empty number and 0 count as equal when deciding whether a value changed, so committing 0
    // here must skip the check.
    personal.E(2) = Valor();
    // Both values would fail if they were checked: 20 is above the maximum of 8 for T 5, and 0 is
    // below the minimum of 5000 for E 2. That is what makes the result show that the check was
    // skipped.
    for (const auto& [campo, valor] : {std::pair{CampoId{Hoja::T, 5}, 20.0}, std::pair{CampoId{Hoja::E, 2}, 0.0}}) {
        const ResultadoConfirmacion resultado =
            ConfirmarCampo(personal, campo.hoja, campo.numero, valor, FormatoEspanol());
        EXPECT_FALSE(resultado.comprobado);
        EXPECT_FALSE(resultado.fallo);
        EXPECT_EQ(personal(campo), Valor(valor));
    }
    // Both commits work on the same set, so this also shows that committing E 2 left the
    // out-of-range T 5 as it was.
    EXPECT_EQ(personal.T(5), Valor(20.0));
}

struct CasoConfirmacion {
    std::string nombre;
    CampoId campo;
    Valor nuevo;
    bool fallo;
    // The list includes the committed field itself and is compared in order: by sheet, then by
    // number within the sheet. A dependent field that is missing, added or out of place fails the
    // case.
    std::vector<CampoId> cambiados;
};

class ConfirmarCampoCambiosTest : public ::testing::TestWithParam<CasoConfirmacion> {};

TEST_P(ConfirmarCampoCambiosTest, DiceQueCamposCambiaron) {
    const CasoConfirmacion& caso = GetParam();
    JuegoValores personal = prueba::PersonalEjemplo();
    const ResultadoConfirmacion resultado =
        ConfirmarCampo(personal, caso.campo.hoja, caso.campo.numero, caso.nuevo, FormatoEspanol());
    EXPECT_TRUE(resultado.comprobado);
    EXPECT_EQ(resultado.fallo, caso.fallo);
    // Unlike ComprobarCampo, a commit gives a message only on failure. A valid change to a field
    // with limits must come back with an empty text.
    EXPECT_EQ(resultado.mensaje.empty(), !caso.fallo);
    EXPECT_FALSE(resultado.errorCalculo);
    EXPECT_EQ(resultado.cambiados, caso.cambiados);
}

// One commit can reach several sheets. A new price in F1 1 also changes F1 2, the hidden field F1
// 25 and four fields of F2, while new kilometres in E 2 reach F3 and V. The description changes
// nothing but itself. Adding a formula that reads one of these fields, or altering the sample
// values, can change the expected lists.
INSTANTIATE_TEST_SUITE_P(
    Casos, ConfirmarCampoCambiosTest,
    ::testing::Values(
        CasoConfirmacion{"PrecioDeLaTractoraCambiaLaHojaSiguiente",
                         {Hoja::F1, 1},
                         10000000.0,
                         false,
                         {{Hoja::F1, 1},
                          {Hoja::F1, 2},
                          {Hoja::F1, 4},
                          {Hoja::F1, 5},
                          {Hoja::F1, 25},
                          {Hoja::F2, 2},
                          {Hoja::F2, 3},
                          {Hoja::F2, 14},
                          {Hoja::F2, 15}}},
        // With no equipment fuel its net prices stay 0.
        CasoConfirmacion{
            "IvaSoloCambiaLosPreciosNetos", {Hoja::V, 1}, 0.0, false, {{Hoja::V, 1}, {Hoja::V, 7}, {Hoja::V, 8}}},
        CasoConfirmacion{"KilometrosCambianOtrasHojas",
                         {Hoja::E, 2},
                         100000.0,
                         false,
                         {{Hoja::E, 2},
                          {Hoja::E, 4},
                          {Hoja::E, 6},
                          {Hoja::F3, 10},
                          {Hoja::F3, 11},
                          {Hoja::V, 30},
                          {Hoja::V, 31},
                          {Hoja::V, 34},
                          {Hoja::V, 35}}},
        // The box showed 3: it must be redisplayed although the field is back where it was.
        CasoConfirmacion{"UnFalloQueVuelveAlValorAnteriorSeInforma", {Hoja::T, 6}, 3.0, true, {{Hoja::T, 6}}},
        CasoConfirmacion{"Descripcion", {Hoja::T, 1}, Valor::Texto("Camión grúa"), false, {{Hoja::T, 1}}}),
    prueba::NombreDeCaso<CasoConfirmacion>);

TEST(ConfirmarCampoTest, UnFalloAritmeticoSeInformaSinExcepcion) {
    JuegoValores personal = prueba::PersonalEjemplo();
    personal.E(2) = 1e12; // never checked, as a reference value may hold it
    // The value 50 passes the check of F3 8, so fallo stays false; what fails is the calculation
    // that follows, because of the huge number in E 2. The two flags must be read separately, and
    // an exception leaving ConfirmarCampo would fail this test.
    const ResultadoConfirmacion resultado = ConfirmarCampo(personal, Hoja::F3, 8, 50.0, FormatoEspanol());
    EXPECT_FALSE(resultado.fallo);
    EXPECT_TRUE(resultado.errorCalculo);
}

} // namespace
} // namespace quilmer
