/*
 * Checks that no output carries a number that is not finite and that the JSON written is strict.
 * One suite spoils a figure of a good calculation and expects the JSON, CSV and summary writers to
 * return false; another tries prueba::LectorJson on small texts, because the last test relies on
 * it to judge the real output of the command.
 */
#include "Apoyo.h"
#include "CifrasSalida.h"
#include "LectorJson.h"
#include "ResumenCalc.h"
#include "SalidaCsv.h"
#include "SalidaJson.h"

#include "analysis/Apertura.h"
#include "model/Archivo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <vector>

namespace quilmer {
namespace {

// Every writer refuses a number that is not finite, whichever field holds it: no program reads "inf"
// or "nan", and the batch command gives that file its error entry instead.
struct CasoEscritor {
    std::string nombre;
    // Gives the writers one signature, true when the whole file was written, so that a single test
    // body serves them all.
    std::function<bool(std::string&, const ArchivoCalculado&)> escribir;
};

class EscritorNoFinito : public ::testing::TestWithParam<CasoEscritor> {};

TEST_P(EscritorNoFinito, RechazaElArchivo) {
    const std::string nombre = QUILMER_TEST_DATA "/ejemplo.qlm";
    ArchivoCalculado archivo{nombre, {}, {}};
    ASSERT_EQ(AbrirCalculo(nombre, archivo.calculo), ErrorArchivo::Ninguno);
    std::string salida;
    // The control: with its own figures the file is written, so a refusal further down is due to
    // the spoiled figure.
    ASSERT_TRUE(GetParam().escribir(salida, archivo));
    for (const double cifra : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN()}) {
        for (const Juego juego : kJuegos) {
            // A fresh copy each time, so that just one set holds one bad figure and a writer that
            // checks only the other set is found out.
            ArchivoCalculado estropeado{nombre, archivo.calculo, {}};
            estropeado.calculo.Valores(juego).R(49) = Valor(cifra);
            salida.clear();
            EXPECT_FALSE(GetParam().escribir(salida, estropeado)) << salida.substr(0, 200);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Escritores, EscritorNoFinito,
    ::testing::Values(
        CasoEscritor{"Json", [](std::string& s, const ArchivoCalculado& a) { return AnadirJson(s, a, {}); }},
        CasoEscritor{"Csv", [](std::string& s, const ArchivoCalculado& a) { return AnadirCsv(s, a, kCsv); }},
        CasoEscritor{"CsvEspanol",
                     [](std::string& s, const ArchivoCalculado& a) { return AnadirCsv(s, a, kCsvEspanol); }},
        CasoEscritor{"Resumen", [](std::string& s, const ArchivoCalculado& a) { return AnadirResumen(s, a); }}),
    [](const auto& info) { return info.param.nombre; });

TEST(CifrasSalida, UnaCifraNoFinitaNoSeEscribe) {
    std::string salida = "x";
    // 100000 has to come out in plain digits, not as 1e+05, without asking for Exponente::Nunca.
    EXPECT_TRUE(AnadirNumero(salida, 100000));
    EXPECT_FALSE(AnadirNumero(salida, std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(AnadirNumero(salida, std::numeric_limits<double>::quiet_NaN(), ',', Exponente::Nunca));
    // The refused numbers left no trace: what was there before stays and nothing is half written.
    EXPECT_EQ(salida, "x100000");
}

// The checker of the fuzz target and of the test below: what a strict reader refuses.
struct CasoJson {
    std::string nombre;
    std::string texto;
    bool valido;
};

class LectorJsonTest : public ::testing::TestWithParam<CasoJson> {};

TEST_P(LectorJsonTest, SoloJsonEstrictoConNumerosFinitos) {
    // An empty error text means that the reader accepted the input.
    EXPECT_EQ(prueba::LectorJson::Error(GetParam().texto).empty(), GetParam().valido) << GetParam().texto;
}

// 1e999 is well-formed but beyond the largest double, about 1.8e308, so it would be read as
// infinity. The byte e9 is é in Latin-1, but in UTF-8 it opens a sequence of three bytes that the
// quote breaks off. The accepted case has é both escaped and as UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Casos, LectorJsonTest,
    ::testing::Values(CasoJson{"Entrada", "[\n{\"a\": -0.5e-3, \"b\": [true, false, null], \"c\": \"\\u00e9é\"}\n]\n",
                               true},
                      CasoJson{"Infinito", "{\"a\": -inf}", false}, CasoJson{"NoEsNumero", "[nan]", false},
                      CasoJson{"FueraDelDoble", "[1e999]", false}, CasoJson{"ComaFinal", "[1,]", false},
                      CasoJson{"CeroALaIzquierda", "[01]", false}, CasoJson{"ControlEnCadena", "[\"a\tb\"]", false},
                      CasoJson{"Utf8Roto", "[\"caf\xe9\"]", false}, CasoJson{"DosValores", "[] []", false}),
    [](const auto& info) { return info.param.nombre; });

// Every JSON the batch command writes for the fixtures and the reference files, failures included, reads.
TEST(CifrasSalida, TodaSalidaJsonSeLee) {
    std::vector<std::string> archivos;
    for (const char* carpeta : {QUILMER_TEST_DATA, QUILMER_ALMADREL}) {
        for (const auto& entrada : std::filesystem::directory_iterator(carpeta)) {
            // Bad fixtures such as corto.qlm are taken too, so error entries are read along with
            // the good ones.
            if (entrada.path().extension() == ".qlm" || entrada.path().extension() == ".alm") {
                archivos.push_back(entrada.path().string());
            }
        }
    }
    // The tariff gets a run of its own because it adds figures to the analysis that could be null
    // without it.
    for (const std::vector<std::string>& opciones :
         std::vector<std::vector<std::string>>{{"--json"}, {"--analisis"}, {"--analisis", "--tarifa", "1.10"}}) {
        std::vector<std::string> args = opciones;
        args.insert(args.end(), archivos.begin(), archivos.end());
        const Ejecucion ejecucion = Ejecutar(args);
        // The status is not checked, since the bad fixtures make it 1. Comparing the error with an
        // empty text shows the reader's message when the test fails.
        EXPECT_EQ(prueba::LectorJson::Error(ejecucion.out), "") << opciones.back();
    }
}

} // namespace
} // namespace quilmer
