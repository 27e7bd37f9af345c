/*
 * Runs the command-line calculator with chosen arguments and checks its exit status, standard
 * output and standard error against literal text. Most cases go through `Ejecutar`, in the test's
 * own process; a last group starts the built program through the shell to check what only a real
 * process shows. The statuses follow one scheme: 0 when the files were handled, 1 when some file
 * got an error entry, 2 for a usage error with nothing on standard output. The expected figures
 * come from the data files, mainly `ejemplo.qlm`, so editing one of those files means revisiting
 * the numbers here.
 */
#include "Apoyo.h"
#include "Calc.h"

#include "model/Catalogo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace quilmer {
namespace {

// A case prints as its name, so that test listings stay readable.
template <typename T>
requires requires(const T& caso) {
    // The constraint limits this template to types with a `nombre` member. GoogleTest finds it by
    // argument-dependent lookup, so it has to stay in the same namespace as the case types.
    caso.nombre;
}
void PrintTo(const T& caso, std::ostream* os) {
    *os << caso.nombre;
}

const std::string kDatos = QUILMER_TEST_DATA;
const std::string kEjemplo = kDatos + "/ejemplo.qlm";

// Counts overlapping matches too, since the search resumes one character after the last hit: "aa"
// occurs twice in "aaa". `buscado` must not be empty, as an empty string matches at each position.
std::size_t Contar(const std::string& texto, const std::string& buscado) {
    std::size_t veces = 0;
    for (std::size_t pos = texto.find(buscado); pos != std::string::npos; pos = texto.find(buscado, pos + 1)) {
        ++veces;
    }
    return veces;
}

// The fields of one CSV line, quotes undone.
std::vector<std::string> CamposCsv(const std::string& linea) {
    // Starts with one field, so a line with n separating commas gives n + 1 fields and an empty
    // line gives a single empty one.
    std::vector<std::string> campos(1);
    bool entreComillas = false;
    for (std::size_t i = 0; i < linea.size(); ++i) {
        const char c = linea[i];
        // Inside quotes a doubled quote stands for one: `"a""b"` reads as a"b. This test has to
        // come before the plain quote branch, which would otherwise close the field at the first
        // of the two.
        if (entreComillas && c == '"' && i + 1 < linea.size() && linea[i + 1] == '"') {
            campos.back() += '"';
            ++i;
        } else if (c == '"') {
            entreComillas = !entreComillas;
        } else if (c == ',' && !entreComillas) {
            campos.emplace_back();
        } else {
            campos.back() += c;
        }
    }
    return campos;
}

// The newline that ends the text adds no empty last line, so the line counts in the tests are
// counts of written lines.
std::vector<std::string> Lineas(const std::string& texto) {
    std::vector<std::string> lineas;
    std::istringstream entrada(texto);
    for (std::string linea; std::getline(entrada, linea);) {
        lineas.push_back(linea);
    }
    return lineas;
}

// ---- JSON ----

TEST(CalcJson, CadaJuegoTieneLos195CamposEnOrdenYLosResultados) {
    const Ejecucion ejecucion = Ejecutar({"--json", kEjemplo});
    ASSERT_EQ(ejecucion.estado, 0) << ejecucion.err;
    EXPECT_EQ(ejecucion.err, "");
    const std::string& json = ejecucion.out;
    // The personal set is written before the reference one, so cutting at the first `referencia`
    // key leaves one set of fields on each side. Without the cut each field name would be counted
    // twice.
    const std::size_t referencia = json.find("\"referencia\": ");
    ASSERT_NE(referencia, std::string::npos);
    const std::string personal = json.substr(0, referencia);
    const std::string deReferencia = json.substr(referencia);
    for (const std::string* juego : {&personal, &deReferencia}) {
        // Each key must lie strictly after the one before it, which checks the catalogue's order.
        // Starting at 0 costs nothing, because position 0 holds the opening bracket in one half
        // and the `referencia` key itself in the other.
        std::size_t anterior = 0;
        for (const DescripcionCampo& descripcion : Catalogo()) {
            const std::string clave = "\"" + NombreCampo(descripcion.campo) + "\": ";
            EXPECT_EQ(Contar(*juego, clave), 1u) << clave;
            const std::size_t pos = juego->find(clave);
            EXPECT_GT(pos, anterior) << clave << " fuera de orden";
            anterior = pos;
        }
    }
    // `rfind` with position 0 can match only at the start of the text, so a result of 0 means
    // "begins with".
    EXPECT_EQ(json.rfind("[\n{\"archivo\": \"" + kEjemplo +
                             "\", \"personal\": {\"fecha\": \"2024-03-15T10:30:00\", "
                             "\"T(1)\": \"Articulado Carga General\", \"T(2)\": 420, ",
                         0),
              0u);
    // The per-kilometre figures checked next follow from these totals and the 120000 km of the
    // example: 15390131 / 120000 gives 128.3, and 92496.56 / 120000 gives 0.771.
    EXPECT_NE(personal.find("\"R(43)\": 15390131, \"R(44)\": 92496.56, \"R(45)\": 100, "), std::string::npos);
    EXPECT_NE(personal.find("\"R(48)\": 128.3, \"R(49)\": 0.771, \"R(50)\": 160.3, \"R(51)\": 0.964}"),
              std::string::npos);
    // A field without a value is written as null, and its key stays, so that the set of keys is
    // the same for any file.
    EXPECT_NE(personal.find("\"F1(26)\": null, "), std::string::npos);
    // Plain digits where they are as exact as the exponent form.
    EXPECT_NE(personal.find("\"F1(1)\": 15000000, "), std::string::npos);
    EXPECT_EQ(Contar(json, "e+"), 0u);
    EXPECT_NE(deReferencia.find("{\"fecha\": \"2001-01-01T00:00:00\", "), std::string::npos);
    EXPECT_NE(deReferencia.find("\"R(40)\": null, \"R(41)\": null, \"R(42)\": null, \"R(43)\": null, "),
              std::string::npos);
    EXPECT_NE(deReferencia.find("\"R(48)\": 119.9, \"R(49)\": 0.721, "), std::string::npos);
    // The two braces close the field set and the file's entry; then come the closing bracket of
    // the array and a final newline.
    EXPECT_EQ(json.substr(json.size() - 5), "}}\n]\n");
}

// `mensaje` is compared whole, both in the JSON entry and on standard error.
struct CasoError {
    std::string nombre;
    std::string archivo;
    std::string mensaje;
};

class CalcErrores : public ::testing::TestWithParam<CasoError> {};

// A file that cannot be read or opened still has its entry, with the message the file chooser shows.
TEST_P(CalcErrores, DaLaEntradaDeErrorYEstado1) {
    const CasoError& caso = GetParam();
    // The failing file sits between two good ones, so the test also shows that the run carries on
    // after an error and that the status stays 1 though the last file succeeds.
    const Ejecucion ejecucion = Ejecutar({"--json", kEjemplo, caso.archivo, kEjemplo});
    EXPECT_EQ(ejecucion.estado, 1);
    // The separators are part of the searched text: the comma before the entry and the one after
    // it show that an error entry joins the array like any other.
    EXPECT_NE(ejecucion.out.find(",\n{\"archivo\": \"" + caso.archivo + "\", \"error\": \"" + caso.mensaje + "\"},\n"),
              std::string::npos)
        << ejecucion.out.substr(0, 300);
    EXPECT_EQ(Contar(ejecucion.out, "\"personal\": "), 2u);
    EXPECT_EQ(ejecucion.err, "quilmer-calc: " + caso.archivo + ": " + caso.mensaje + "\n");
}

// GoogleTest builds the test's name from `nombre`, so it may hold only ASCII letters and digits
// and must be unique within the suite.
INSTANTIATE_TEST_SUITE_P(
    Casos, CalcErrores,
    ::testing::Values(CasoError{"NoExiste", kDatos + "/no-existe.qlm", "Archivo no encontrado."},
                      CasoError{"DirectorioNoExiste", kDatos + "/no-existe/ejemplo.qlm", "El subdirectorio no existe."},
                      CasoError{"ArchivoCorto", kDatos + "/corto.qlm", "Archivo en mal estado."},
                      // The reference VAT of -100 % divides by zero while the sheets fill.
                      CasoError{"ReglaQueDivideEntreCero", kDatos + "/iva-imposible.qlm", "Archivo en mal estado."}),
    [](const auto& info) { return info.param.nombre; });

TEST(CalcJson, NombreQueNoEsUtf8SaleComoJsonValido) {
    const Ejecucion ejecucion = Ejecutar({"--json", "caf\xe9\".qlm"});
    EXPECT_EQ(ejecucion.estado, 1);
    EXPECT_EQ(ejecucion.out, "[\n{\"archivo\": \"caf\\ufffd\\\".qlm\", \"error\": \"Archivo no encontrado.\"}\n]\n");
}

// ---- The analysis ----

TEST(CalcAnalisis, UnaEntradaPorArchivoConLasCuatroPartes) {
    // The short file in the middle gives the status of 1, while the files on either side of it
    // still get their analysis.
    const Ejecucion ejecucion =
        Ejecutar({"--analisis", "--tarifa", "1.10", kEjemplo, kDatos + "/corto.qlm", kDatos + "/furgoneta.qlm"});
    EXPECT_EQ(ejecucion.estado, 1);
    EXPECT_EQ(ejecucion.err, "quilmer-calc: " + kDatos + "/corto.qlm: Archivo en mal estado.\n");
    const std::vector<std::string> lineas = Lineas(ejecucion.out);
    // One line for each bracket and one for each of the three files.
    ASSERT_EQ(lineas.size(), 5u);
    EXPECT_EQ(lineas.front(), "[");
    EXPECT_EQ(lineas.back(), "]");
    EXPECT_EQ(lineas[2], "{\"archivo\": \"" + kDatos + "/corto.qlm\", \"error\": \"Archivo en mal estado.\"},");

    // The worked example: the rows of the results sheet, the indirect costs first (the reference has
    // none), numbers in their shortest exact form.
    const std::string& ejemplo = lineas[1];
    // With 120000 km, 6010.12 / 120000 is 0.050084333333333335. The reference amount is 0, so the
    // difference and the effect per kilometre equal the personal figures.
    EXPECT_EQ(ejemplo.rfind("{\"archivo\": \"" + kEjemplo +
                                "\", \"comparacion\": [{\"concepto\": \"Costes Indirectos\", "
                                "\"personal\": 6010.12, \"referencia\": 0, \"diferencia\": 6010.12, "
                                "\"personal_km\": 0.050084333333333335, \"referencia_km\": 0, "
                                "\"efecto_km\": 0.050084333333333335}, {\"concepto\": ",
                            0),
              0u)
        << ejemplo.substr(0, 400);
    // The brace in the searched text matters: the sensitivity entries also have a `concepto`, but
    // theirs comes second, after `campo`, and is not counted here.
    EXPECT_EQ(Contar(ejemplo, "{\"concepto\": "), 11u);
    EXPECT_EQ(Contar(ejemplo, "{\"campo\": "), 41u);
    EXPECT_NE(ejemplo.find("\"kilometraje\": {\"actual\": 120000, \"puntos\": [{\"km\": 30000, \"personal_anual\": "),
              std::string::npos);
    // The break-even object also has a `km`, but it opens with `tarifa`, so only the points of the
    // mileage curve are counted.
    EXPECT_EQ(Contar(ejemplo, "{\"km\": "), 42u);
    // At the file's own 120000 km the curve has to give the same annual cost as the results,
    // 92496.56.
    EXPECT_NE(ejemplo.find("{\"km\": 120000, \"personal_anual\": 92496.56, "), std::string::npos);
    EXPECT_NE(ejemplo.find("]}, \"equilibrio\": {\"tarifa\": 1.1, \"km\": 96007}, \"sensibilidad\": [{\"campo\": \""),
              std::string::npos);
    EXPECT_NE(ejemplo.find("{\"campo\": \"E(3)\", \"concepto\": \"Porcentaje de kilómetros en carga\", \"menos\": "),
              std::string::npos);
    // The comma follows because this is not the last file's entry.
    EXPECT_EQ(ejemplo.substr(ejemplo.size() - 3), "]},");

    // A van has no cost per kilometre: the per-km figures of the comparison are null.
    EXPECT_EQ(Contar(lineas[3], "\"personal_km\": null, \"referencia_km\": null, \"efecto_km\": null"), 11u);
    // The searched text stops before the value: the test asks only that the break-even part be
    // there once for a van too.
    EXPECT_EQ(Contar(lineas[3], "\"equilibrio\": {\"tarifa\": 1.1, \"km\": "), 1u);
}

TEST(CalcAnalisis, SinTarifaNoHayEquilibrioYUnaTarifaBajaNoCubre) {
    EXPECT_EQ(Contar(Ejecutar({"--analisis", kEjemplo}).out, "equilibrio"), 0u);
    // This run uses the `--tarifa=0.4` form, where the earlier ones give the rate as a separate
    // argument.
    const Ejecucion baja = Ejecutar({"--analisis", "--tarifa=0.4", kEjemplo});
    // A rate that never covers the costs is an answer, with `km` null, and not an error: the
    // status stays 0.
    EXPECT_EQ(baja.estado, 0);
    EXPECT_EQ(Contar(baja.out, "\"equilibrio\": {\"tarifa\": 0.4, \"km\": null}"), 1u);
}

// Files edited by hand whose personal annual kilometres no box would take: no figure of the analysis
// would mean anything (costs at negative kilometres, divisions by zero).
TEST(CalcAnalisis, LosKilometrosFueraDeSusLimitesDanLaEntradaDeError) {
    const std::string vacios = kDatos + "/analisis-km-vacios.qlm";
    const std::string negativos = kDatos + "/analisis-km-negativos.qlm";
    const std::string mensajeVacios = "No se puede analizar este cálculo: faltan los kilómetros recorridos anualmente.";
    const std::string mensajeNegativos = "No se puede analizar este cálculo: los kilómetros recorridos anualmente "
                                         "están fuera de sus límites (de 5.000 a 250.000).";
    // The good file goes between the two rejected ones, so its entry shows that a rejection
    // affects only its own file.
    const Ejecucion ejecucion = Ejecutar({"--analisis", "--tarifa", "1.10", vacios, kEjemplo, negativos});
    EXPECT_EQ(ejecucion.estado, 1);
    const std::vector<std::string> lineas = Lineas(ejecucion.out);
    ASSERT_EQ(lineas.size(), 5u);
    EXPECT_EQ(lineas[1], "{\"archivo\": \"" + vacios + "\", \"error\": \"" + mensajeVacios + "\"},");
    EXPECT_EQ(lineas[2].rfind("{\"archivo\": \"" + kEjemplo + "\", \"comparacion\": ", 0), 0u);
    // The last entry has no comma after it, unlike the first rejected one.
    EXPECT_EQ(lineas[3], "{\"archivo\": \"" + negativos + "\", \"error\": \"" + mensajeNegativos + "\"}");
    // The messages keep the order of the arguments, and the good file adds nothing between them.
    EXPECT_EQ(ejecucion.err, "quilmer-calc: " + vacios + ": " + mensajeVacios + "\nquilmer-calc: " + negativos + ": " +
                                 mensajeNegativos + "\n");
    // Their fields and results are what the file holds: the other outputs write them.
    for (const std::vector<std::string>& opciones :
         std::vector<std::vector<std::string>>{{"--json"}, {"--csv"}, {"--csv-es"}, {}}) {
        std::vector<std::string> args = opciones;
        args.insert(args.end(), {vacios, negativos});
        // `args.front()` is valid even for the empty list of options, because the files have been
        // added by now.
        EXPECT_EQ(Ejecutar(args).estado, 0) << args.front();
    }
}

struct CasoUsoAnalisis {
    std::string nombre;
    std::vector<std::string> args;
    std::string errores;
};

class CalcAnalisisUso : public ::testing::TestWithParam<CasoUsoAnalisis> {};

// The file name `a.qlm` need not exist: these commands must be refused before any output is
// written, with status 2 and not the 1 of a file that fails.
TEST_P(CalcAnalisisUso, EsUnErrorDeUso) {
    const Ejecucion ejecucion = Ejecutar(GetParam().args);
    EXPECT_EQ(ejecucion.estado, 2);
    EXPECT_EQ(ejecucion.out, "");
    // Only the start of the message is compared, and the usage cases give just enough of it to
    // tell one error from another. `substr` from 0 is valid for a shorter text too, which then
    // simply fails to match.
    EXPECT_EQ(ejecucion.err.substr(0, GetParam().errores.size()), GetParam().errores);
}

// The rate has to be a finite positive number with a decimal point: "1,10" has a comma, 0 is not
// positive and 1e999 exceeds the range of a double. In the last case the option ends the command
// line, with no value after it.
INSTANTIATE_TEST_SUITE_P(
    Casos, CalcAnalisisUso,
    ::testing::Values(
        CasoUsoAnalisis{
            "ConJson", {"--json", "--analisis", "a.qlm"}, "quilmer-calc: --json y --analisis no pueden usarse"},
        CasoUsoAnalisis{"TarifaSinAnalisis", {"--tarifa", "1.1", "a.qlm"}, "quilmer-calc: --tarifa solo se usa con"},
        CasoUsoAnalisis{
            "TarifaConComa", {"--analisis", "--tarifa", "1,10", "a.qlm"}, "quilmer-calc: tarifa no válida: 1,10"},
        CasoUsoAnalisis{
            "TarifaCero", {"--analisis", "--tarifa=0", "a.qlm"}, "quilmer-calc: tarifa no válida: --tarifa=0"},
        CasoUsoAnalisis{
            "TarifaInfinita", {"--analisis", "--tarifa", "1e999", "a.qlm"}, "quilmer-calc: tarifa no válida"},
        CasoUsoAnalisis{"FaltaLaTarifa", {"--analisis", "a.qlm", "--tarifa"}, "quilmer-calc: falta la tarifa"}),
    [](const auto& info) { return info.param.nombre; });

// ---- CSV ----

TEST(CalcCsv, UnaLineaPorArchivoYJuegoConLos198Campos) {
    const Ejecucion ejecucion = Ejecutar({"--csv", kEjemplo, kDatos + "/no-existe.qlm"});
    EXPECT_EQ(ejecucion.estado, 1);
    const std::vector<std::string> lineas = Lineas(ejecucion.out);
    // The header, two lines for the file that was read and one for the file that was not found.
    ASSERT_EQ(lineas.size(), 4u);
    const std::vector<std::string> cabecera = CamposCsv(lineas[0]);
    // Three columns for the file, the set and the date, then the 195 fields, which fill positions
    // 3 to 197.
    ASSERT_EQ(cabecera.size(), 198u);
    EXPECT_EQ(cabecera[0], "archivo");
    EXPECT_EQ(cabecera[3], "T(1)");
    EXPECT_EQ(cabecera[197], "R(51)");
    const std::vector<std::string> personal = CamposCsv(lineas[1]);
    const std::vector<std::string> referencia = CamposCsv(lineas[2]);
    ASSERT_EQ(personal.size(), 198u);
    ASSERT_EQ(referencia.size(), 198u);
    // Looks the column up by its header, so the checks do not depend on positions. The name must
    // be in the header: for a missing one the index would be 198, one past the end of the row. The
    // size checks above have to come first for the same reason.
    const auto campo = [&](const std::vector<std::string>& fila, const std::string& nombre) {
        return fila[static_cast<std::size_t>(std::find(cabecera.begin(), cabecera.end(), nombre) - cabecera.begin())];
    };
    EXPECT_EQ(personal[1], "personal");
    EXPECT_EQ(personal[2], "2024-03-15T10:30:00");
    EXPECT_EQ(campo(personal, "E(1)"), "Carga general, nacional");
    // The raw line is checked as well, since the parsed field alone would not show that the value
    // with a comma was written in quotes.
    EXPECT_NE(lineas[1].find(",\"Carga general, nacional\","), std::string::npos);
    EXPECT_EQ(campo(personal, "R(44)"), "92496.56");
    EXPECT_EQ(campo(personal, "V(8)"), "0.7517241");
    EXPECT_EQ(campo(personal, "F1(1)"), "15000000");
    EXPECT_EQ(referencia[1], "referencia");
    // What the JSON writes as null is an empty field here.
    EXPECT_EQ(campo(referencia, "R(43)"), "");
    EXPECT_EQ(campo(referencia, "R(50)"), "149.9");
    const std::vector<std::string> error = CamposCsv(lineas[3]);
    // An error line has as many columns as the others, so the table stays rectangular.
    ASSERT_EQ(error.size(), 198u);
    EXPECT_EQ(error[1], "error");
}

// ---- The summary ----

TEST(CalcResumen, MuestraLasFilasDeLaHojaDeResultadosEnEspanol) {
    const Ejecucion ejecucion = Ejecutar({kEjemplo});
    ASSERT_EQ(ejecucion.estado, 0);
    const std::string& texto = ejecucion.out;
    // Returns the line that begins with `inicio`, without its newline, or an empty string if there
    // is none. The search includes the preceding newline, so it never finds the first line of the
    // text. In "\nab\n" the hits are at 0 and 3, which gives a length of 3 - 0 - 1 = 2.
    const auto linea = [&](const std::string& inicio) {
        const std::size_t pos = texto.find("\n" + inicio);
        return pos == std::string::npos ? std::string() : texto.substr(pos + 1, texto.find('\n', pos + 1) - pos - 1);
    };
    EXPECT_EQ(texto.rfind("Archivo: " + kEjemplo + "\nVehículo: Articulado Carga General\n", 0), 0u);
    const std::string totales = linea("Costes Totales  ");
    EXPECT_NE(totales.find("15.390.131    92.496,56   100,0"), std::string::npos) << totales;
    const std::string directos = linea("  Costes Directos");
    // 14390131 of 15390131 is 93.5 %. The reference has no indirect costs, so the same amount is
    // 100 % of its total, as the next check expects.
    EXPECT_NE(directos.find("14.390.131    86.486,44    93,5"), std::string::npos) << directos;
    EXPECT_NE(directos.find("14.390.131    86.486,44   100,0"), std::string::npos) << directos;
    EXPECT_NE(linea("      Financiación del vehículo").find("433.798"), std::string::npos);
    const std::string porKm = linea("Pesetas / km recorrido");
    // 15390131 / 120000 gives 128.3 and 14390131 / 120000 gives 119.9, the same values as R(48) in
    // the JSON, now with a decimal comma.
    EXPECT_NE(porKm.find("128,3"), std::string::npos) << porKm;
    EXPECT_NE(porKm.find("119,9"), std::string::npos) << porKm;
    EXPECT_EQ(texto.find("COMENTARIOS"), std::string::npos);
    // No line may end in a space, so columns without a figure must not leave padding behind.
    EXPECT_EQ(texto.find(" \n"), std::string::npos);
}

TEST(CalcResumen, SinCostePorKilometroMuestraElComentario) {
    const Ejecucion ejecucion = Ejecutar({kDatos + "/furgoneta.qlm"});
    ASSERT_EQ(ejecucion.estado, 0);
    EXPECT_NE(ejecucion.out.find("\nCOMENTARIOS: No se calcula el coste por kilómetro por no ser la unidad en la que "
                                 "se abona este tipo de transporte.\n"),
              std::string::npos);
    // The newline right after the label shows that the row is kept but has no figures.
    EXPECT_NE(ejecucion.out.find("\nPesetas / km recorrido\n"), std::string::npos);
}

// ---- Usage ----

struct CasoUso {
    std::string nombre;
    std::vector<std::string> args;
    int estado;
    std::string salida;  // the start of standard output
    std::string errores; // the start of standard error
};

class CalcUso : public ::testing::TestWithParam<CasoUso> {};

TEST_P(CalcUso, ResponderComoUnaOrdenDeLaConsola) {
    const Ejecucion ejecucion = Ejecutar(GetParam().args);
    EXPECT_EQ(ejecucion.estado, GetParam().estado);
    EXPECT_EQ(ejecucion.out.substr(0, GetParam().salida.size()), GetParam().salida);
    EXPECT_EQ(ejecucion.err.substr(0, GetParam().errores.size()), GetParam().errores);
    // An empty expected prefix matches any text, so the prefix checks alone would let unexpected
    // output through. Comparing emptiness makes "" mean that nothing at all was written.
    EXPECT_EQ(ejecucion.out.empty(), GetParam().salida.empty());
    EXPECT_EQ(ejecucion.err.empty(), GetParam().errores.empty());
}

// In the case of the double dash, `--csv` comes after `--` and is taken as a file name. That is
// why it ends with status 1 and a JSON entry, and not with the usage error for two formats.
INSTANTIATE_TEST_SUITE_P(
    Casos, CalcUso,
    ::testing::Values(
        CasoUso{"Ayuda",
                {"--help"},
                0,
                "Uso: quilmer-calc [--json | --csv | --csv-es | --xlsx LIBRO.xlsx] ARCHIVO...\n",
                ""},
        CasoUso{"Version", {"--version"}, 0, "quilmer-calc 1.0.0\n", ""},
        CasoUso{"SinArchivos", {"--json"}, 2, "", "quilmer-calc: falta el ARCHIVO que calcular\n\nUso: "},
        CasoUso{"OpcionDesconocida", {"--xml", "a.qlm"}, 2, "", "quilmer-calc: opción desconocida: --xml\n"},
        CasoUso{"DosFormatos", {"--json", "--csv", "a.qlm"}, 2, "", "quilmer-calc: --json y --csv no pueden usarse"},
        CasoUso{"CsvEspanolYLibro",
                {"--csv-es", "--xlsx", "a.xlsx", "a.qlm"},
                2,
                "",
                "quilmer-calc: --csv-es y --xlsx no pueden usarse a la vez\n"},
        CasoUso{
            "LibroSinNombre", {"a.qlm", "--xlsx"}, 2, "", "quilmer-calc: falta el LIBRO.xlsx que escribir tras --xlsx"},
        CasoUso{"GuionesDobleTerminanLasOpciones",
                {"--json", "--", "--csv"},
                1,
                "[\n{\"archivo\": \"--csv\"",
                "quilmer-calc: --csv: Archivo no encontrado.\n"}),
    [](const auto& info) { return info.param.nombre; });

// ---- The reference files and the built program ----

std::vector<std::string> ArchivosAlmadrel() {
    // Without the directory check the iterator would throw; with it, a missing folder gives an
    // empty list and the count in the test below fails.
    std::vector<std::string> archivos;
    if (std::filesystem::is_directory(QUILMER_ALMADREL)) {
        for (const auto& entrada : std::filesystem::directory_iterator(QUILMER_ALMADREL)) {
            if (entrada.path().extension() == ".alm") {
                archivos.push_back(entrada.path().string());
            }
        }
    }
    // The order in which a directory is iterated is unspecified, so sorting makes the command line
    // the same on each run.
    std::sort(archivos.begin(), archivos.end());
    return archivos;
}

TEST(CalcAlmadrel, CalculaLosQuinceArchivosDeReferencia) {
    const std::vector<std::string> archivos = ArchivosAlmadrel();
    ASSERT_EQ(archivos.size(), 15u);
    std::vector<std::string> args{"--json"};
    args.insert(args.end(), archivos.begin(), archivos.end());
    const Ejecucion ejecucion = Ejecutar(args);
    EXPECT_EQ(ejecucion.estado, 0) << ejecucion.err;
    // The brace limits the count to the objects that open a reference set, one for each file.
    EXPECT_EQ(Contar(ejecucion.out, "\"referencia\": {"), 15u);
    EXPECT_EQ(Contar(ejecucion.out, "\"error\""), 0u);
}

// Runs the built program; `antes` goes in front of it on the shell's line (as "timeout 20").
Ejecucion EjecutarPrograma(const std::vector<std::string>& args, const std::string& antes = {}) {
    // `antes` is joined as it is, unquoted and with no space added, so it has to end in a space of
    // its own.
    std::string orden = antes + EntreComillasDeShell(QUILMER_CALC_BIN);
    for (const std::string& arg : args) {
        orden += " " + EntreComillasDeShell(arg);
    }
    orden += " 2>/dev/null";
    const SalidaOrden programa = EjecutarOrden(orden);
    // Standard error was sent to /dev/null above, so the third member is left empty and must not
    // be checked by the callers.
    return {programa.estado, programa.salida, {}};
}

// The built program: the same output as in-process, the exit status through the shell.
TEST(CalcPrograma, ElProgramaConstruidoCalculaYDevuelveElEstado) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--json", kEjemplo, kDatos + "/corto.qlm"},
          std::vector<std::string>{"--analisis", "--tarifa", "1.10", kEjemplo, kDatos + "/corto.qlm"}}) {
        const Ejecucion ejecucion = EjecutarPrograma(args);
        EXPECT_EQ(ejecucion.estado, 1) << args.front();
        // Only standard output and the status are compared; the messages are covered by the
        // in-process tests.
        EXPECT_EQ(ejecucion.out, Ejecutar(args).out) << args.front();
    }
}

// A named pipe with no writer, a directory, a device, links to them and a dangling link: one error
// entry each, and the command returns at once (`timeout` would end a command that waits, status 124).
TEST(CalcPrograma, LasRutasEspecialesDanSuErrorSinEsperar) {
    std::string plantilla = (std::filesystem::temp_directory_path() / "quilmer-calc-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs a writable buffer, and `plantilla` holds the
    // real folder name only after this call.
    ASSERT_NE(::mkdtemp(plantilla.data()), nullptr);
    const std::filesystem::path dir = plantilla;
    const std::string tuberia = dir / "tuberia.qlm";
    // Opening a pipe for reading normally blocks until some process opens it for writing, which no
    // one does here. That is the wait the program must avoid.
    ASSERT_EQ(::mkfifo(tuberia.c_str(), 0666), 0);
    std::filesystem::create_directory(dir / "carpeta.qlm");
    std::filesystem::create_symlink(tuberia, dir / "enlace.qlm");
    // The link's target is never created, so this case expects the message of a missing file and
    // not that of an invalid name.
    std::filesystem::create_symlink(dir / "no-existe.qlm", dir / "roto.qlm");
    const std::string noValido = "Nombre de archivo no válido.";
    const std::vector<std::pair<std::string, std::string>> casos{
        {tuberia, noValido},
        {dir / "carpeta.qlm", noValido},
        {"/dev/null", noValido},
        {dir / "enlace.qlm", noValido},
        {dir / "roto.qlm", "Archivo no encontrado."},
    };
    // A good file goes first, to show that the special paths after it do not spoil its result.
    std::vector<std::string> args{"--json", kEjemplo};
    for (const auto& caso : casos) {
        args.push_back(caso.first);
    }

    const Ejecucion ejecucion = EjecutarPrograma(args, "timeout 20 ");
    EXPECT_EQ(ejecucion.estado, 1);
    for (const auto& [archivo, mensaje] : casos) {
        // The searched text ends at the brace and leaves out the comma, so that it also matches
        // the last entry.
        EXPECT_EQ(Contar(ejecucion.out, "{\"archivo\": \"" + archivo + "\", \"error\": \"" + mensaje + "\"}"), 1u)
            << archivo;
    }
    // One entry for each special path and one for the good file: nothing is skipped or written
    // twice.
    EXPECT_EQ(Contar(ejecucion.out, "\"archivo\": "), casos.size() + 1);
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace quilmer
