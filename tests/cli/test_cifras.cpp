#include "CifrasSalida.h"
#include "ResumenCalc.h"
#include "SalidaCsv.h"
#include "SalidaJson.h"

#include "model/Archivo.h"
#include "results/Motor.h"
#include "sheets/Hojas.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace quilmer {
namespace {

// Every writer refuses a number that is not finite, whichever field holds it: no program reads "inf"
// or "nan", and the batch command gives that file its error entry instead.
struct CasoEscritor {
    std::string nombre;
    std::function<bool(std::string&, const ArchivoCalculado&)> escribir;
};

class EscritorNoFinito : public ::testing::TestWithParam<CasoEscritor> {};

TEST_P(EscritorNoFinito, RechazaElArchivo) {
    const std::string nombre = QUILMER_TEST_DATA "/ejemplo.qlm";
    ArchivoCalculado archivo{nombre, {}, {}};
    ASSERT_EQ(CargarCalculo(nombre, archivo.calculo), ErrorArchivo::Ninguno);
    ASSERT_TRUE(AbrirCalculo(archivo.calculo) && Actualizar(archivo.calculo));
    std::string salida;
    ASSERT_TRUE(GetParam().escribir(salida, archivo));
    for (const double cifra : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN()}) {
        for (const Juego juego : kJuegos) {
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
    EXPECT_TRUE(AnadirNumero(salida, 100000));
    EXPECT_FALSE(AnadirNumero(salida, std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(AnadirNumero(salida, std::numeric_limits<double>::quiet_NaN(), ',', Exponente::Nunca));
    EXPECT_EQ(salida, "x100000");
}

} // namespace
} // namespace quilmer
