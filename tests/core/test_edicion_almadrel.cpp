#include "analysis/EdicionAlmadrel.h"
#include "model/Archivo.h"
#include "model/Catalogo.h"
#include "model/Numeros.h"
#include "sheets/Hojas.h"

#include <gtest/gtest.h>

#include <string>

namespace quilmer {
namespace {

const std::string kDatos = QUILMER_TEST_DATA;
const std::string kArticulado = std::string(QUILMER_ALMADREL) + "/Articulado Carga General.alm";
// The same reference file, published a year later with three figures changed.
const std::string kNuevo = kDatos + "/almadrel-2002.alm";

Calculo Cargar(const std::string& ruta) {
    Calculo calculo;
    EXPECT_EQ(CargarCalculo(ruta, calculo), ErrorArchivo::Ninguno) << ruta;
    return calculo;
}

Calculo Abierto(const std::string& ruta) {
    Calculo calculo = Cargar(ruta);
    EXPECT_TRUE(DerivarCampos(calculo));
    return calculo;
}

TEST(EdicionAlmadrelTest, SoloLosCamposGuardadosQueCambiaron) {
    // Opened, so that derived fields are filled: they must not count as differences.
    const ComparacionAlmadrel comparacion = CompararAlmadrel(Abierto(kArticulado), Cargar(kNuevo));
    EXPECT_EQ(comparacion.fechaCalculo, (Fecha{2001, 6, 30}));
    EXPECT_EQ(comparacion.fechaActual, (Fecha{2002, 6, 30}));
    ASSERT_EQ(comparacion.diferencias.size(), 3U);
    const DiferenciaAlmadrel& precio = comparacion.diferencias.at(0);
    EXPECT_EQ(precio.campo, (CampoId{Hoja::F1, 1}));
    EXPECT_EQ(precio.enCalculo, Valor(16700000.0));
    EXPECT_EQ(precio.enActual, Valor(17200000.0));
    EXPECT_EQ(comparacion.diferencias.at(1).campo, (CampoId{Hoja::F3, 1}));
    EXPECT_EQ(comparacion.diferencias.at(2).campo, (CampoId{Hoja::V, 2}));
    EXPECT_EQ(comparacion.diferencias.at(2).enActual, Valor(132.0));
}

TEST(EdicionAlmadrelTest, MismaEdicionSinDiferenciasYTextosComparados) {
    EXPECT_TRUE(CompararAlmadrel(Cargar(kArticulado), Cargar(kArticulado)).diferencias.empty());
    // The worked example was made from an older edition whose description reads otherwise.
    const ComparacionAlmadrel comparacion = CompararAlmadrel(Cargar(kDatos + "/ejemplo.qlm"), Cargar(kArticulado));
    ASSERT_FALSE(comparacion.diferencias.empty());
    EXPECT_EQ(comparacion.diferencias.front().campo, (CampoId{Hoja::T, 1}));
    EXPECT_EQ(comparacion.diferencias.front().enActual.Txt(), "Vehículo Articulado de Carga General");
}

TEST(EdicionAlmadrelTest, AdoptarSustituyeElJuegoDeReferenciaYNadaMas) {
    Calculo calculo = Abierto(kDatos + "/ejemplo.qlm");
    const JuegoValores personal = calculo.ValoresS;
    const Calculo nuevo = Cargar(kNuevo);
    ASSERT_TRUE(AdoptarAlmadrel(calculo, nuevo));
    EXPECT_EQ(calculo.ValoresS, personal);
    EXPECT_EQ(calculo.FechaO(), (Fecha{2002, 6, 30}));
    EXPECT_TRUE(CompararAlmadrel(calculo, nuevo).diferencias.empty());
    // Derived fields follow the new figures, as after opening a file that holds them.
    Calculo reabierto = calculo;
    ASSERT_TRUE(DerivarCampos(reabierto));
    EXPECT_EQ(calculo.ValoresO, reabierto.ValoresO);
    EXPECT_EQ(calculo.ValoresO.F1(2).Num(), PesetasAEuros(17200000, DecimalesCampo({Hoja::F1, 2})));
}

} // namespace
} // namespace quilmer
