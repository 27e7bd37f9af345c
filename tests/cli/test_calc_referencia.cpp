/*
 * Checks that --referencia puts the reference set of one given file in place of the one each
 * calculation carries, while the personal inputs stay as saved. Ejecutar runs the command
 * in-process over kFlota, with and without the option, and Objetos cuts the sets out of the JSON
 * so that the runs can be compared as text. The other outputs, the refusal of a reference file
 * that cannot be read and the built program are checked in turn.
 */
#include "Calc.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace quilmer {
namespace {

const std::string kDatos = QUILMER_TEST_DATA;
const std::string kNuevo = kDatos + "/almadrel-2002.alm";
// A fleet of three: the worked example, a van, and a calculation made from the older edition.
const std::vector<std::string> kFlota{kDatos + "/ejemplo.qlm", kDatos + "/furgoneta.qlm",
                                      std::string(QUILMER_ALMADREL) + "/Articulado Carga General.alm"};

struct Ejecucion {
    int estado;
    std::string out;
    std::string err;
};

// Runs the command with string streams in place of the real ones, so a test can look at the status
// and both outputs after one call.
Ejecucion Ejecutar(std::vector<std::string> args) {
    std::ostringstream out;
    std::ostringstream err;
    const int estado = EjecutarCalc(args, out, err);
    return {estado, out.str(), err.str()};
}

std::vector<std::string> Con(std::vector<std::string> args, const std::vector<std::string>& archivos) {
    args.insert(args.end(), archivos.begin(), archivos.end());
    return args;
}

// The JSON object that follows `"nombre": ` in each entry, in order; `sinResultados` stops it before R(1).
std::vector<std::string> Objetos(const std::string& json, const std::string& nombre, bool sinResultados = false) {
    std::vector<std::string> objetos;
    // The opening brace is part of the key, so a member of the same name that holds a string or
    // null is passed over.
    const std::string clave = "\"" + nombre + "\": {";
    for (std::size_t pos = json.find(clave); pos != std::string::npos; pos = json.find(clave, pos + 1)) {
        // Points at the opening brace, the last character of the key: for "personal" the key has
        // 13 characters, so the object starts at pos + 12.
        const std::size_t inicio = pos + clave.size() - 1;
        // The first closing brace ends the object, which holds as long as the sets have no object
        // inside them. With sinResultados the text stops before the comma that leads to R(1),
        // leaving just the inputs.
        const std::size_t fin = sinResultados ? json.find(", \"R(1)\"", inicio) : json.find('}', inicio) + 1;
        objetos.push_back(json.substr(inicio, fin - inicio));
    }
    return objetos;
}

TEST(CalcReferencia, LaFlotaGuardaSuJuegoPersonalYTomaElDeReferenciaDelArchivo) {
    // The baseline: the same fleet with the reference each file was saved with.
    const Ejecucion guardado = Ejecutar(Con({"--json"}, kFlota));
    const Ejecucion frente = Ejecutar(Con({"--json", "--referencia", kNuevo}, kFlota));
    ASSERT_EQ(frente.estado, 0) << frente.err;
    // The personal inputs as saved; its results may differ where the reference description decides the
    // kind of transport (the van against the articulated vehicle's figures).
    EXPECT_EQ(Objetos(frente.out, "personal", true), Objetos(guardado.out, "personal", true));
    // Every calculation now carries the reference set of the file, costed: the file's own entry.
    const std::vector<std::string> referencias = Objetos(frente.out, "referencia");
    // The reference file opened as a calculation of its own gives the set to expect, so the whole
    // set need not be written out here.
    const std::vector<std::string> delArchivo = Objetos(Ejecutar({"--json", kNuevo}).out, "referencia");
    // One set per file of kFlota. Both sizes are asserted before front() is called, as that needs
    // a vector that is not empty.
    ASSERT_EQ(referencias.size(), 3U);
    ASSERT_EQ(delArchivo.size(), 1U);
    for (const std::string& referencia : referencias) {
        EXPECT_EQ(referencia, delArchivo.front());
    }
    // The equality above would also hold if both runs gave the same wrong set, so the date and one
    // figure are pinned. The comma after 17200000 keeps a longer number from matching.
    EXPECT_NE(delArchivo.front().find("\"fecha\": \"2002-06-30T00:00:00\""), std::string::npos);
    EXPECT_NE(delArchivo.front().find("\"F1(1)\": 17200000,"), std::string::npos);
}

TEST(CalcReferencia, CadaSalidaFrenteAlArchivo) {
    // The option is given before the output mode here, after it in the next run, there joined with
    // "=", and with no mode at all in the last.
    const Ejecucion csv = Ejecutar(Con({"--referencia", kNuevo, "--csv"}, kFlota));
    EXPECT_EQ(csv.estado, 0) << csv.err;
    // 1 + 3 x 2 = 7 lines.
    EXPECT_EQ(std::count(csv.out.begin(), csv.out.end(), '\n'), 7); // header and two lines a file
    EXPECT_NE(csv.out.find(",referencia,2002-06-30T00:00:00,"), std::string::npos);

    const Ejecucion analisis = Ejecutar(Con({"--analisis", "--referencia=" + kNuevo}, kFlota));
    EXPECT_EQ(analisis.estado, 0) << analisis.err;
    // The analysis has to change with the reference; equal text would mean that the option was
    // accepted and then ignored.
    EXPECT_NE(analisis.out, Ejecutar(Con({"--analisis"}, kFlota)).out);

    const Ejecucion resumen = Ejecutar({"--referencia", kNuevo, kFlota.front()});
    EXPECT_EQ(resumen.estado, 0) << resumen.err;
    // The summary writes the date as day/month/year, while the CSV and JSON keep the ISO form.
    EXPECT_NE(resumen.out.find("Almadrel de Costes (30/06/2002)"), std::string::npos) << resumen.out;
}

struct CasoMalaReferencia {
    std::string nombre;
    std::vector<std::string> args;
    std::string error; // the start of standard error
};

class CalcMalaReferencia : public ::testing::TestWithParam<CasoMalaReferencia> {};

// A reference that cannot be read stops the whole run: status 2 and nothing on standard output,
// not an error entry for each calculation.
TEST_P(CalcMalaReferencia, EsUnErrorDeUsoConSuMensaje) {
    const Ejecucion ejecucion = Ejecutar(GetParam().args);
    EXPECT_EQ(ejecucion.estado, 2);
    EXPECT_TRUE(ejecucion.out.empty()) << ejecucion.out;
    // Cut to the length of the expected text, because the usage help follows the message after a
    // blank line.
    EXPECT_EQ(ejecucion.err.substr(0, GetParam().error.size()), GetParam().error) << ejecucion.err;
    EXPECT_NE(ejecucion.err.find("\n\nUso: "), std::string::npos);
}

// Three ways in which the file cannot be opened, each with its own message, and the option as last
// word with no value after it.
INSTANTIATE_TEST_SUITE_P(
    Casos, CalcMalaReferencia,
    ::testing::Values(CasoMalaReferencia{"NoExiste",
                                         {"--referencia", kDatos + "/no-existe.alm", kFlota.front()},
                                         "quilmer-calc: archivo de referencia " + kDatos +
                                             "/no-existe.alm: Archivo no encontrado.\n"},
                      CasoMalaReferencia{"MalEstado",
                                         {"--json", "--referencia", kDatos + "/corto.qlm", kFlota.front()},
                                         "quilmer-calc: archivo de referencia " + kDatos +
                                             "/corto.qlm: Archivo en mal estado.\n"},
                      CasoMalaReferencia{"DirectorioInexistente",
                                         {"--referencia", kDatos + "/no-hay/a.alm", kFlota.front()},
                                         "quilmer-calc: archivo de referencia " + kDatos +
                                             "/no-hay/a.alm: El subdirectorio no existe.\n"},
                      CasoMalaReferencia{"FaltaElArchivo",
                                         {kFlota.front(), "--referencia"},
                                         "quilmer-calc: falta el archivo de --referencia\n"}),
    [](const auto& info) { return info.param.nombre; });

// The built program, as a haulier runs it over a directory of calculations.
TEST(CalcReferencia, ElProgramaConstruido) {
    // The quotes are needed because one of the files has spaces in its name.
    std::string orden = std::string("'") + QUILMER_CALC_BIN + "' --json --referencia '" + kNuevo + "'";
    for (const std::string& archivo : kFlota) {
        orden += " '" + archivo + "'";
    }
    FILE* tuberia = popen((orden + " 2>/dev/null").c_str(), "r");
    ASSERT_NE(tuberia, nullptr);
    std::string salida;
    std::array<char, 4096> bloque{};
    // Reads until fread returns 0, so the program has closed its output before pclose waits for it
    // and a long JSON is not cut at one block.
    for (std::size_t leidos; (leidos = std::fread(bloque.data(), 1, bloque.size(), tuberia)) > 0;) {
        salida.append(bloque.data(), leidos);
    }
    const int estado = pclose(tuberia);
    // pclose gives a wait status, not an exit code; WEXITSTATUS has a meaning only after a normal
    // exit, hence the assertion first.
    ASSERT_TRUE(WIFEXITED(estado));
    EXPECT_EQ(WEXITSTATUS(estado), 0);
    EXPECT_EQ(salida, Ejecutar(Con({"--json", "--referencia", kNuevo}, kFlota)).out);
}

} // namespace
} // namespace quilmer
