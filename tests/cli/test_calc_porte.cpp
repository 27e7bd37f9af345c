/*
 * Checks the freight price that quilmer-calc works out with --porte, from the three cost terms of
 * a calculation to the cost, the price with margin and the fuel revision. The tests before the
 * last one call Ejecutar in-process with an argument list, often kPorte extended by Con, and
 * compare the text of both output streams and the status: 0 for success, 1 when a file gives an
 * error entry, 2 for a usage error. Two parameterised suites hold the revision figures and the
 * usage messages as tables. The last test runs the built program through the shell and expects the
 * same output as in-process.
 */
#include "Apoyo.h"
#include "Calc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace quilmer {
namespace {

const std::string kDatos = QUILMER_TEST_DATA;
const std::string kEjemplo = kDatos + "/ejemplo.qlm";

// The job worked out by hand on the worked example (tests/core/test_porte.cpp): 599,00 € of cost.
const std::vector<std::string> kPorte{"--porte",  "--km-carga", "400",     "--km-vacio", "100",      "--horas", "9",
                                      "--peajes", "35.5",       "--otros", "12.3",       "--margen", "10"};

// Takes args by value, so the shared kPorte stays unchanged and calls can be nested: extra options
// first, then the files.
std::vector<std::string> Con(std::vector<std::string> args, const std::vector<std::string>& mas) {
    args.insert(args.end(), mas.begin(), mas.end());
    return args;
}

// Cost per km, per hour and per day of the worked example, unrounded. The job multiplies them and
// rounds to cents: 500 km x 0.333862 = 166.93, 9 hours x 11.686344 = 105.18, 2 days x 139.545156 =
// 279.09.
const std::string kTerminos = "\"terminos\": {\"km\": 0.33386233333333337, \"hora\": 11.686344444444444, "
                              "\"dia\": 139.54515555555557}";

TEST(CalcPorte, UnaEntradaPorArchivoConLosTerminosYElPorte) {
    const Ejecucion ejecucion = Ejecutar(Con(kPorte, {"--precio", "650", kEjemplo, kDatos + "/corto.qlm"}));
    // One bad file makes the status 1 but does not stop the batch: the good file keeps its full
    // entry, and the bad one is named both on standard error and in the JSON.
    EXPECT_EQ(ejecucion.estado, 1);
    EXPECT_EQ(ejecucion.err, "quilmer-calc: " + kDatos + "/corto.qlm: Archivo en mal estado.\n");
    // kPorte gives no days, so the 2 is worked out by the command. The cost is 166.93 + 105.18 +
    // 279.09 + 35.5 + 12.3 = 599, and 658.9 with the 10 % margin. The prices per km, 658.9 / 400
    // and 658.9 / 500, are not rounded and show the last digits of the double. "cubre" and
    // "diferencia" measure the offer against the cost, not against the price with margin: 650 is
    // below 658.9 but still covers 599, by 51.
    EXPECT_EQ(ejecucion.out,
              "[\n{\"archivo\": \"" + kEjemplo + "\", " + kTerminos +
                  ", \"porte\": {\"km_carga\": 400, \"km_vacio\": 100, \"horas\": 9, \"dias\": 2, \"peajes\": 35.5, "
                  "\"otros\": 12.3, \"coste_km\": 166.93, \"coste_horas\": 105.18, \"coste_dias\": 279.09, "
                  "\"coste\": 599, \"margen\": 10, \"precio_con_margen\": 658.9, \"precio_km_carga\": "
                  "1.6472499999999999, \"precio_km\": 1.3177999999999999, \"precio\": 650, \"cubre\": true, "
                  "\"diferencia\": 51}},\n"
                  "{\"archivo\": \"" +
                  kDatos + "/corto.qlm\", \"error\": \"Archivo en mal estado.\"}\n]\n");
}

TEST(CalcPorte, SinPrecioNiGasoleoLosNulosYSinRevision) {
    const Ejecucion ejecucion = Ejecutar({"--porte", "--km-vacio=50", "--dias=3", kEjemplo});
    EXPECT_EQ(ejecucion.estado, 0) << ejecucion.err;
    // Figures not given come out as 0, and the 3 days stand although there are no hours. The 50
    // empty km alone satisfy the rule that the km add up to more than 0.
    EXPECT_NE(ejecucion.out.find("\"km_carga\": 0, \"km_vacio\": 50, \"horas\": 0, \"dias\": 3, "), std::string::npos);
    // With no loaded km there is nothing to divide the price by, hence null.
    EXPECT_NE(ejecucion.out.find("\"precio_km_carga\": null, "), std::string::npos);
    EXPECT_NE(ejecucion.out.find("\"precio\": null, \"cubre\": null, \"diferencia\": null}}\n"), std::string::npos);
    // Without --gasoleo or --variacion the member is left out altogether, unlike the price members
    // above, which stay as null.
    EXPECT_EQ(ejecucion.out.find("revision"), std::string::npos);
}

struct CasoRevisionCalc {
    // Becomes the gtest name of the case, so it must be unique in the suite and made of letters,
    // digits or underscores.
    std::string nombre;
    std::vector<std::string> args;
    std::string revision;
};

class CalcPorteRevision : public ::testing::TestWithParam<CasoRevisionCalc> {};

// The price revised is the one offered, else the price with the margin (658,90 €).
TEST_P(CalcPorteRevision, LaRevisionDelPrecio) {
    const Ejecucion ejecucion = Ejecutar(Con(Con(kPorte, GetParam().args), {kEjemplo}));
    EXPECT_EQ(ejecucion.estado, 0) << ejecucion.err;
    // The two closing braces and the line break pin the place of the revision: beside "porte", not
    // inside it, and last in the entry.
    EXPECT_NE(ejecucion.out.find(", \"revision\": {" + GetParam().revision + "}}\n"), std::string::npos)
        << ejecucion.out;
}

INSTANTIATE_TEST_SUITE_P(
    Casos, CalcPorteRevision,
    ::testing::Values(
        CasoRevisionCalc{"GasoleoAlUmbral",
                         {"--precio", "1000", "--gasoleo", "1.200:1.260"},
                         "\"variacion\": 5, \"umbral\": 5, \"aplica\": true, \"factor\": 0.3, \"importe\": 15, "
                         "\"cuota_combustible\": 0.3411277132900942, \"importe_estructura\": 17.06"},
        CasoRevisionCalc{"BajoElUmbral",
                         {"--precio", "1000", "--variacion", "-4.99"},
                         "\"variacion\": -4.99, \"umbral\": 5, \"aplica\": false, \"factor\": 0.3, \"importe\": 0, "
                         "\"cuota_combustible\": 0.3411277132900942, \"importe_estructura\": 0"},
        CasoRevisionCalc{"BajaConUmbralYFactorPactados",
                         {"--precio", "1000", "--variacion=-3", "--umbral", "2", "--factor", "0.25"},
                         "\"variacion\": -3, \"umbral\": 2, \"aplica\": true, \"factor\": 0.25, \"importe\": -7.5, "
                         "\"cuota_combustible\": 0.3411277132900942, \"importe_estructura\": -10.23"},
        CasoRevisionCalc{"DelPrecioConMargen",
                         {"--variacion", "10"},
                         "\"variacion\": 10, \"umbral\": 5, \"aplica\": true, \"factor\": 0.3, \"importe\": 19.77, "
                         "\"cuota_combustible\": 0.3411277132900942, \"importe_estructura\": 22.48"}),
    [](const auto& info) { return info.param.nombre; });

// A calculation without the maximum authorised mass needs --factor: an error entry without it.
TEST(CalcPorte, SinMasaMaximaHaceFaltaElFactor) {
    // A folder of its own, so that the removal at the end leaves the rest of the temporary
    // directory alone.
    const std::filesystem::path carpeta = std::filesystem::path(::testing::TempDir()) / "porte-sin-masa";
    std::filesystem::create_directories(carpeta);
    const std::string sinMasa = (carpeta / "sin-masa.qlm").string();
    {
        // Binary mode on both sides keeps the carriage returns. getline takes off the line feed
        // alone, so a copied line still carries its own '\r' and the replaced one has to bring it.
        std::ifstream entrada(kEjemplo, std::ios::binary);
        std::ofstream salida(sinMasa, std::ios::binary);
        std::string linea;
        for (int n = 1; std::getline(entrada, linea); ++n) {
            salida << (n == 3 ? std::string("0\r") : linea) << '\n';
        }
    }
    // The streams were closed at the end of the block above, so the whole copy is written before
    // the command reads it.
    const Ejecucion sinFactor = Ejecutar(Con(kPorte, {"--variacion", "6", sinMasa}));
    EXPECT_EQ(sinFactor.estado, 1);
    EXPECT_NE(sinFactor.out.find("\"error\": \"El cálculo no tiene la masa máxima autorizada del vehículo: indique el "
                                 "factor del vehículo (0.1, 0.2 o 0.3).\""),
              std::string::npos)
        << sinFactor.out;
    // With the factor given, the same file works: 658.9 x 6 % x 0.1 = 3.95.
    const Ejecucion conFactor = Ejecutar(Con(kPorte, {"--variacion", "6", "--factor", "0.1", sinMasa}));
    EXPECT_EQ(conFactor.estado, 0) << conFactor.out;
    EXPECT_NE(conFactor.out.find("\"factor\": 0.1, \"importe\": 3.95"), std::string::npos) << conFactor.out;
    std::filesystem::remove_all(carpeta);
}

struct CasoUsoPorte {
    std::string nombre;
    // Needs at least one word, since the test inserts the file right after the first.
    std::vector<std::string> args;
    std::string error;
};

class CalcPorteUso : public ::testing::TestWithParam<CasoUsoPorte> {};

// The file goes first, so that an option can be the last word.
TEST_P(CalcPorteUso, EsUnErrorDeUsoConSuMotivo) {
    std::vector<std::string> args = GetParam().args;
    args.insert(args.begin() + 1, kEjemplo);
    const Ejecucion ejecucion = Ejecutar(args);
    EXPECT_EQ(ejecucion.estado, 2);
    EXPECT_EQ(ejecucion.out, "");
    // Compared up to the first line break, so whatever follows the message does not matter here.
    EXPECT_EQ(ejecucion.err.substr(0, ejecucion.err.find('\n')), "quilmer-calc: " + GetParam().error);
}

// The cases go from a single value that cannot be read or is out of range, through values that
// clash or need one another, to options used in the wrong mode. In JornadaImposible, 2500 hours
// over 100 days would be 25 hours a day, above the limit of 24.
INSTANTIATE_TEST_SUITE_P(
    Casos, CalcPorteUso,
    ::testing::Values(
        CasoUsoPorte{"Letras",
                     {"--porte", "--km-carga", "diez"},
                     "--km-carga: «Kilómetros en carga»: «diez» no es un número. Escriba solo cifras y «.» para "
                     "los decimales."},
        CasoUsoPorte{"ComaDecimal",
                     {"--porte", "--km-carga", "10,5"},
                     "--km-carga: «Kilómetros en carga»: «10,5» no es un número. Escriba solo cifras y «.» para "
                     "los decimales."},
        CasoUsoPorte{"KmNegativos",
                     {"--porte", "--km-vacio", "-5"},
                     "--km-vacio: «Kilómetros en vacío» no admite signo: escriba un número entre 0 y 250000 km."},
        CasoUsoPorte{"SinKm",
                     {"--porte", "--horas", "5"},
                     "Los kilómetros del porte, en carga y en vacío, deben sumar "
                     "más de 0."},
        CasoUsoPorte{"KmCero",
                     {"--porte", "--km-carga=0", "--km-vacio=0"},
                     "Los kilómetros del porte, en carga y en "
                     "vacío, deben sumar más de 0."},
        CasoUsoPorte{"DemasiadosDecimales",
                     {"--porte", "--km-carga", "10", "--peajes", "1.255"},
                     "--peajes: «Peajes» admite como máximo 2 decimales."},
        CasoUsoPorte{"FaltaElValor", {"--porte", "--km-carga"}, "falta el valor de --km-carga"},
        CasoUsoPorte{"GasoleoSinDosPrecios",
                     {"--porte", "--km-carga", "10", "--gasoleo", "1.2"},
                     "--gasoleo: escriba los dos precios del gasóleo, antes y ahora, como 1.250:1.320"},
        CasoUsoPorte{"GasoleoYVariacion",
                     {"--porte", "--km-carga", "10", "--gasoleo", "1.2:1.3", "--variacion", "5"},
                     "Indique los precios del gasóleo o la variación publicada, no ambos."},
        CasoUsoPorte{"UmbralSinRevision",
                     {"--porte", "--km-carga", "10", "--umbral", "3"},
                     "--umbral y --factor solo se usan con --gasoleo o --variacion"},
        CasoUsoPorte{"JornadaImposible",
                     {"--porte", "--km-carga", "10", "--horas-anuales", "2500", "--dias-anuales", "100"},
                     "Las horas de trabajo al año no pueden pasar de 24 por cada día de trabajo."},
        CasoUsoPorte{"SinPorte", {"--json", "--km-carga", "10"}, "--km-carga solo se usa con --porte"},
        CasoUsoPorte{"ConJson",
                     {"--porte", "--json", "--km-carga", "10"},
                     "--porte y --json no pueden usarse a la "
                     "vez"}),
    [](const auto& info) { return info.param.nombre; });

// The built program: the same output as in-process, the exit status through the shell.
TEST(CalcPorte, ElProgramaConstruido) {
    // The file that does not exist adds an error entry, so the comparison covers both kinds of
    // entry and the status is 1.
    const std::vector<std::string> args = Con(kPorte, {"--gasoleo", "1.2:1.26", kEjemplo, kDatos + "/no-existe.qlm"});
    std::string orden = EntreComillasDeShell(QUILMER_CALC_BIN);
    for (const std::string& arg : args) {
        orden += " " + EntreComillasDeShell(arg);
    }
    // Standard error is dropped by the shell, so its messages cannot mix with the JSON compared
    // below.
    const SalidaOrden programa = EjecutarOrden(orden + " 2>/dev/null");
    EXPECT_EQ(programa.estado, 1);
    EXPECT_EQ(programa.salida, Ejecutar(args).out);
    EXPECT_NE(programa.salida.find("\"coste\": 599, "), std::string::npos);
    // A negative distance is refused as a usage error, hence 2 and not the 1 of a file that fails.
    EXPECT_EQ(EjecutarOrden(EntreComillasDeShell(QUILMER_CALC_BIN) + " --porte --km-carga -1 a.qlm 2>/dev/null").estado,
              2);
}

} // namespace
} // namespace quilmer
