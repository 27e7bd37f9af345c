/*
 * Tests how the command-line calculator creates new editions of the reference files and how it
 * then picks the current edition to compare a calculation with. Each fixture test works in a
 * temporary folder and steers the program through two environment variables, which the in-process
 * `Ejecutar` runs see directly. The main test depends on its order: it first writes fifteen new
 * files, then points the shared folder at them, and finally removes the variable to see the
 * shipped edition return. The parameterised cases check that a refused command gives status 2 and
 * leaves no output folder. One last test asks the built binary for its table of groups.
 */
#include "Apoyo.h"
#include "LectorJson.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

namespace quilmer {
namespace {

namespace fs = std::filesystem;

// This macro is the folder of the shipped editions, fixed when the tests are built. The
// environment variable of the same name, which the tests set and unset, is a different thing: it
// points to the shared folder.
const fs::path kAlmadrel = QUILMER_ALMADREL;
const std::string kEjemplo = std::string(QUILMER_TEST_DATA) + "/ejemplo.qlm";

std::vector<std::string> LosQuince() {
    std::vector<std::string> archivos;
    // Takes each entry of the folder with no filter on the extension, so an extra file there
    // breaks the count of fifteen. The iterator throws if the folder is missing.
    for (const auto& entrada : fs::directory_iterator(kAlmadrel)) {
        archivos.push_back(entrada.path().string());
    }
    std::ranges::sort(archivos);
    return archivos;
}

std::string Leer(const fs::path& ruta) {
    std::ifstream archivo(ruta, std::ios::binary);
    // Binary mode keeps the CR LF pairs, which the checks on the written files search for. A file
    // that cannot be opened reads as an empty string.
    return {std::istreambuf_iterator<char>(archivo), {}};
}

std::size_t Cuenta(const std::string& texto, const std::string& trozo) {
    std::size_t n = 0;
    // Resumes one character after each hit, so overlapping matches count and `trozo` must not be
    // empty.
    for (std::size_t pos = texto.find(trozo); pos != std::string::npos; pos = texto.find(trozo, pos + 1)) {
        ++n;
    }
    return n;
}

// A folder of its own for each test, with the user's and the shared editions folders pointed into it, so
// that nothing of the machine's user counts.
class CalcEdicion : public ::testing::Test {
protected:
    void SetUp() override {
        std::string plantilla = (fs::temp_directory_path() / "quilmer-calc-edicion-XXXXXX").string();
        // mkdtemp fills in the X's inside `plantilla`, so the path can be stored only afterwards.
        // If it fails, the assertion leaves `SetUp` and the test body does not run.
        ASSERT_NE(::mkdtemp(plantilla.data()), nullptr);
        m_raiz = plantilla;
        ::setenv("XDG_DATA_HOME", (m_raiz / "datos").c_str(), 1);
        ::unsetenv("QUILMER_ALMADREL");
    }
    void TearDown() override {
        ::unsetenv("XDG_DATA_HOME");
        ::unsetenv("QUILMER_ALMADREL");
        // The error code overload does not throw, so a problem in deleting the folder cannot fail
        // a test that has passed.
        std::error_code error;
        fs::remove_all(m_raiz, error);
    }
    // Only the path: the fixture does not create the folder. The usage tests rely on that, as they
    // take its existence to mean that something was written.
    fs::path Salida() const { return m_raiz / "asociacion"; }

    fs::path m_raiz;
};

TEST_F(CalcEdicion, LasQuinceEdicionesNuevasYLaFlotaFrenteAEllas) {
    // The two variations use both accepted forms, the value as a separate argument and after an
    // equals sign; the second has a second equals sign between group and percentage.
    std::vector<std::string> args{"--nueva-edicion",
                                  "--fecha",
                                  "2026-10-01",
                                  "--fuente",
                                  "Publicación de la asociación, 3.er trimestre de 2026",
                                  "--variacion",
                                  "precios=3",
                                  "--variacion=conductor=4.5",
                                  "--gasoleo",
                                  "1.459",
                                  "--salida",
                                  Salida().string()};
    const std::vector<std::string> quince = LosQuince();
    ASSERT_EQ(quince.size(), 15U);
    args.insert(args.end(), quince.begin(), quince.end());
    const Ejecucion nueva = Ejecutar(args);
    ASSERT_EQ(nueva.estado, 0) << nueva.err;
    // An empty string means that the reader found the text to be well-formed JSON.
    EXPECT_EQ(prueba::LectorJson::Error(nueva.out), "");
    EXPECT_EQ(Cuenta(nueva.out, "\"antes\": {\"coste_anual\": "), 15U);
    EXPECT_EQ(Cuenta(nueva.out, "\"despues\": {\"coste_anual\": "), 15U);
    EXPECT_NE(nueva.out.find("\"tipo\": \"Frigorífico de 2 Ejes\", \"fecha\": \"2026-10-01\""), std::string::npos);
    for (const std::string& archivo : quince) {
        // The new files keep the names of the ones they come from, in the output folder.
        EXPECT_TRUE(fs::is_regular_file(Salida() / fs::path(archivo).filename())) << archivo;
    }
    const std::string fuentes = Leer(Salida() / "Fuentes.txt");
    // The tab before and the newline after tie each match to the end of a line, so the fifteen
    // matches are fifteen lines.
    EXPECT_EQ(Cuenta(fuentes, "\tPublicación de la asociación, 3.er trimestre de 2026\n"), 15U);
    // Its figures as typed: 100.369,02 € three per cent dearer is 103.380,09 €, 17.201.000 pesetas.
    const std::string articulado = Leer(Salida() / "Articulado Carga General.alm");
    // With the line ends on both sides the number has to fill a line of its own, so it cannot
    // match inside a longer one.
    EXPECT_NE(articulado.find("\r\n17201000\r\n"), std::string::npos);
    EXPECT_EQ(Cuenta(articulado, "#2026-10-01#"), 2U);

    // The worked example against the current edition of its type: the association's.
    ::setenv("QUILMER_ALMADREL", Salida().c_str(), 1);
    const Ejecucion frente = Ejecutar({"--json", "--referencia-actual", kEjemplo});
    ASSERT_EQ(frente.estado, 0) << frente.err;
    // The searches below start from here, because the personal set has the same field names and
    // comes first.
    const std::size_t referencia = frente.out.find("\"referencia\": {");
    ASSERT_NE(referencia, std::string::npos);
    EXPECT_NE(frente.out.find("\"fecha\": \"2026-10-01T00:00:00\"", referencia), std::string::npos);
    EXPECT_NE(frente.out.find("\"F1(1)\": 17201000,", referencia), std::string::npos);
    // The fleet says which edition each vehicle's reference rests on.
    const Ejecucion flota = Ejecutar({"--flota", "--referencia-actual", kEjemplo});
    ASSERT_EQ(flota.estado, 0) << flota.err;
    EXPECT_NE(flota.out.find("\"referencia\": {\"fecha\": \"2026-10-01T00:00:00\", \"fuente\": \"Publicación de la "
                             "asociación, 3.er trimestre de 2026\"}"),
              std::string::npos)
        << flota.out;
    // Without the shared folder the shipped edition is the current one again.
    ::unsetenv("QUILMER_ALMADREL");
    const Ejecucion enviada = Ejecutar({"--json", "--referencia-actual", kEjemplo});
    // If the `referencia` key were missing, the inner search would give npos, the outer one would
    // find nothing and the check would fail as it should.
    EXPECT_NE(enviada.out.find("\"fecha\": \"2001-06-30T00:00:00\"", enviada.out.find("\"referencia\": {")),
              std::string::npos);
}

TEST_F(CalcEdicion, UnaCarpetaCompartidaIlegibleSeNombraYNoCuenta) {
    ::setenv("QUILMER_ALMADREL", (m_raiz / "no-existe").c_str(), 1);
    // A shared folder that cannot be read is only a warning: the status stays 0, standard error
    // names the folder, and the comparison uses the shipped edition of 30/06/2001.
    const Ejecucion frente = Ejecutar({"--referencia-actual", kEjemplo});
    EXPECT_EQ(frente.estado, 0);
    EXPECT_NE(frente.err.find("«" + (m_raiz / "no-existe").string() + "»"), std::string::npos) << frente.err;
    EXPECT_NE(frente.out.find("Almadrel de Costes (30/06/2001)"), std::string::npos);
}

// `motivo` is searched for anywhere in standard error, so it can be a fragment from the middle of
// the message.
struct CasoUso {
    const char* nombre;
    std::vector<std::string> args; // before the files
    const char* motivo;
};

// Takes the temporary folder and environment from `CalcEdicion` and adds the parameter, so each
// case starts with no output folder.
class UsoEdicion : public CalcEdicion, public ::testing::WithParamInterface<CasoUso> {};

TEST_P(UsoEdicion, ErrorDeUsoSinEscribirNada) {
    std::vector<std::string> args;
    for (const std::string& arg : GetParam().args) {
        // The cases are built before any temporary folder exists, so they carry the word SALIDA
        // and the real path is put in here.
        args.push_back(arg == "SALIDA" ? Salida().string() : arg);
    }
    // The limit cases need these two files. A fuel price of 0.2 falls below the van's minimum of
    // 0.301, and 300 % on the articulated lorry's 100369.02 gives 401476.08, above its maximum of
    // 300506.05.
    args.push_back((kAlmadrel / "Furgoneta.alm").string());
    args.push_back((kAlmadrel / "Articulado Carga General.alm").string());
    const Ejecucion ejecucion = Ejecutar(args);
    EXPECT_EQ(ejecucion.estado, 2);
    EXPECT_NE(ejecucion.err.find(GetParam().motivo), std::string::npos) << ejecucion.err;
    EXPECT_EQ(ejecucion.out, "");
    // A case that fails on one vehicle must write nothing for the other either, so not even the
    // folder may appear.
    EXPECT_FALSE(fs::exists(Salida()));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Casos, UsoEdicion, ::testing::Values(
    CasoUso{"GrupoDesconocido", {"--nueva-edicion", "--fecha", "2026-10-01", "--fuente", "F", "--variacion", "combustible=3", "--salida", "SALIDA"},
            "grupo desconocido «combustible»"},
    CasoUso{"ComaDecimal", {"--nueva-edicion", "--fecha", "2026-10-01", "--fuente", "F", "--variacion", "precios=3,5", "--salida", "SALIDA"},
            "--variacion: escriba GRUPO=PORCENTAJE"},
    CasoUso{"SinPorcentaje", {"--nueva-edicion", "--fecha", "2026-10-01", "--fuente", "F", "--variacion", "precios", "--salida", "SALIDA"},
            "--variacion: escriba GRUPO=PORCENTAJE"},
    CasoUso{"CaidaDeCienPorCien", {"--nueva-edicion", "--fecha", "2026-10-01", "--fuente", "F", "--variacion", "seguros=-100", "--salida", "SALIDA"},
            "--variacion: «Seguros» debe estar entre -99.99 y 1000 %"},
    CasoUso{"GrupoDosVeces", {"--nueva-edicion", "--fecha", "2026-10-01", "--fuente", "F", "--variacion", "seguros=1", "--variacion", "seguros=2", "--salida", "SALIDA"},
            "el grupo seguros aparece dos veces"},
    CasoUso{"GasoleoConLetras", {"--nueva-edicion", "--fecha", "2026-10-01", "--fuente", "F", "--gasoleo", "1.4x", "--salida", "SALIDA"},
            "--gasoleo: escriba el nuevo precio"},
    CasoUso{"FechaImposible", {"--nueva-edicion", "--fecha", "2026-02-30", "--fuente", "F", "--salida", "SALIDA"},
            "--fecha: escriba una fecha real como AAAA-MM-DD"},
    CasoUso{"SinFecha", {"--nueva-edicion", "--fuente", "F", "--salida", "SALIDA"}, "falta la fecha de la edición"},
    CasoUso{"SinFuente", {"--nueva-edicion", "--fecha", "2026-10-01", "--fuente", " ", "--salida", "SALIDA"},
            "falta la fuente de la edición"},
    CasoUso{"SinSalida", {"--nueva-edicion", "--fecha", "2026-10-01", "--fuente", "F"}, "falta la carpeta"},
    CasoUso{"LimiteCruzado", {"--nueva-edicion", "--fecha", "2026-10-01", "--fuente", "F", "--variacion", "precios=300", "--salida", "SALIDA"},
            "Vehículo Articulado de Carga General: Vehículo de tracción: precio de tarifa sin IVA (euros): el nuevo valor, "
            "401476.08, supera el máximo, 300506.05."},
    CasoUso{"GasoleoPorDebajoDelMinimo", {"--nueva-edicion", "--fecha", "2026-10-01", "--fuente", "F", "--gasoleo", "0.2", "--salida", "SALIDA"},
            "Furgoneta: Carburante del vehículo: precio con IVA (euros / litro): el nuevo valor, 0.200, queda por debajo del mínimo, 0.301."},
    CasoUso{"FechaSinNuevaEdicion", {"--json", "--fecha", "2026-10-01"}, "--fecha solo se usa con --nueva-edicion"},
    CasoUso{"DosReferencias", {"--referencia-actual", "--referencia", "x.alm"}, "--referencia y --referencia-actual no pueden usarse a la vez"},
    CasoUso{"GruposConArchivos", {"--grupos-edicion"}, "--grupos-edicion no toma archivos"}),
    [](const auto& info) { return std::string(info.param.nombre); });
// clang-format on

TEST(CalcGruposEdicion, ElBinarioEscribeLaTablaDeGruposEnJson) {
    // Runs the built program through the shell, outside the fixture, with no files: the option
    // refuses them, as one of the cases above checks.
    const SalidaOrden grupos = EjecutarOrden(EntreComillasDeShell(QUILMER_CALC_BIN) + " --grupos-edicion");
    ASSERT_EQ(grupos.estado, 0);
    EXPECT_EQ(prueba::LectorJson::Error(grupos.salida), "");
    EXPECT_NE(grupos.salida.find("\"precios\": [\"F1(2)\", \"F1(7)\", \"F1(12)\", \"F1(17)\"]"), std::string::npos);
    EXPECT_NE(grupos.salida.find("\"kilometros\": [\"E(2)\"]"), std::string::npos);
}

} // namespace
} // namespace quilmer
