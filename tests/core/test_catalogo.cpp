/*
 * Checks the field catalogue and the limits built on it. The catalogue is first tested as a table
 * whose row order must match the slot numbers, then for the saved fields of each sheet, and last
 * for single properties of chosen fields. Limits are tested both as exact values for chosen fields
 * and as a rule that holds over the whole catalogue. Fields are addressed by sheet and number,
 * with numbers starting at 1.
 */
#include "model/Catalogo.h"
#include "model/Numeros.h"

#include <gtest/gtest.h>

#include <vector>

namespace quilmer {
namespace {

TEST(Catalogo, TieneUnaFilaPorSlotEnOrden) {
    const auto catalogo = Catalogo();
    ASSERT_EQ(catalogo.size(), static_cast<std::size_t>(kNumSlots));
    for (std::size_t i = 0; i < catalogo.size(); ++i) {
        EXPECT_TRUE(catalogo[i].campo.Valido()) << NombreCampo(catalogo[i].campo);
        // Slots count from 1 while rows count from 0, so row 0 must hold slot 1. A row inserted or
        // moved without renumbering fails here.
        EXPECT_EQ(catalogo[i].campo.Slot(), static_cast<int>(i) + 1) << NombreCampo(catalogo[i].campo);
    }
}

struct CasoLista {
    Hoja hoja;
    std::vector<int> esperada;
};

class ListaGuardadosTest : public ::testing::TestWithParam<CasoLista> {};

// The lists fix the order of the 69 items of each set in a file.
TEST_P(ListaGuardadosTest, SonLasDelFormatoDeArchivo) {
    const auto lista = ListaGuardados(GetParam().hoja);
    // Copying into a vector makes the comparison cover length and order as well as content; the
    // empty list of R becomes an empty vector.
    EXPECT_EQ(std::vector<int>(lista.begin(), lista.end()), GetParam().esperada);
}

// The lists hold 9 + 6 + 12 + 8 + 18 + 15 + 1 + 0 = 69 numbers. Codigo supplies the case names,
// which GoogleTest requires to be unique.
INSTANTIATE_TEST_SUITE_P(
    Hojas, ListaGuardadosTest,
    ::testing::Values(CasoLista{Hoja::T, {1, 2, 3, 4, 5, 6, 7, 8, 9}}, CasoLista{Hoja::E, {1, 2, 3, 7, 8, 9}},
                      CasoLista{Hoja::F1, {1, 3, 6, 8, 11, 13, 16, 18, 21, 22, 23, 24}},
                      CasoLista{Hoja::F2, {1, 4, 7, 10, 13, 16, 18, 19}},
                      CasoLista{Hoja::F3, {1, 3, 5, 8, 12, 14, 16, 18, 20, 22, 24, 28, 30, 32, 34, 36, 38, 40}},
                      CasoLista{Hoja::V, {1, 2, 5, 9, 12, 16, 18, 20, 22, 24, 25, 26, 27, 28, 32}},
                      CasoLista{Hoja::I, {1}}, CasoLista{Hoja::R, {}}),
    [](const auto& info) { return std::string(Codigo(info.param.hoja)); });

struct CasoLimites {
    CampoId campo;
    double minimo;
    double maximo;
};

class LimitesTest : public ::testing::TestWithParam<CasoLimites> {};

TEST_P(LimitesTest, EnSuPropioElemento) {
    const Limites& limites = LimitesActuales();
    // Rounding matters to the result: 50 pesetas / 166.386 is 0.30051, which becomes 0.301 in a
    // field with three decimals such as V 3.
    EXPECT_EQ(limites.Minimos(GetParam().campo), Valor(GetParam().minimo));
    EXPECT_EQ(limites.Maximos(GetParam().campo), Valor(GetParam().maximo));
}

// Euro limits are computed from the peseta ones, at the euro field's decimals.
INSTANTIATE_TEST_SUITE_P(
    Casos, LimitesTest,
    ::testing::Values(CasoLimites{{Hoja::F1, 1}, 1000000, 50000000}, CasoLimites{{Hoja::F1, 2}, 6010.12, 300506.05},
                      CasoLimites{{Hoja::F1, 17}, 0, 120202.42}, CasoLimites{{Hoja::F3, 4}, 0, 150.25},
                      CasoLimites{{Hoja::F3, 9}, 0, 0.3005}, CasoLimites{{Hoja::V, 3}, 0.301, 1.803},
                      CasoLimites{{Hoja::V, 6}, 0, 0.301}, CasoLimites{{Hoja::V, 17}, 30.05, 1803.04},
                      CasoLimites{{Hoja::V, 29}, 0, 0.1803}, CasoLimites{{Hoja::I, 2}, 0, 30050.61},
                      CasoLimites{{Hoja::E, 2}, 5000, 250000}, CasoLimites{{Hoja::E, 3}, 20, 100},
                      CasoLimites{{Hoja::T, 5}, 2, 8}, CasoLimites{{Hoja::F2, 17}, 0.1, 25},
                      CasoLimites{{Hoja::V, 24}, 10000, 300000}),
    [](const auto& info) {
        std::string nombre = NombreCampo(info.param.campo);
        // GoogleTest accepts only letters, digits and underscores in case names, so the
        // parentheses must go. Names must also be unique, so a field can appear only once in the
        // list.
        std::erase_if(nombre, [](char c) { return c == '(' || c == ')'; });
        return nombre;
    });

TEST(Limites, DescripcionesConTextoVacioYElRestoSinLimite) {
    const Limites limites = InicializarValores();
    for (const DescripcionCampo& d : Catalogo()) {
        const std::string nombre = NombreCampo(d.campo);
        // Text is tested before the class, so a text field gets the empty-text check whatever its
        // class is.
        if (d.EsTexto()) {
            EXPECT_EQ(limites.Minimos(d.campo), Valor::Texto("")) << nombre;
            EXPECT_EQ(limites.Maximos(d.campo), Valor::Texto("")) << nombre;
        } else if (d.clase == Clase::Entrada) {
            EXPECT_LE(limites.Minimos(d.campo).Num(), limites.Maximos(d.campo).Num()) << nombre;
        } else {
            EXPECT_TRUE(limites.Minimos(d.campo).EsVacio()) << nombre;
            EXPECT_TRUE(limites.Maximos(d.campo).EsVacio()) << nombre;
        }
    }
}

TEST(Catalogo, PropiedadesQueLeenOtrasPartes) {
    EXPECT_EQ(Descripcion(Hoja::T, 1).maxLength, 45);
    EXPECT_EQ(Descripcion(Hoja::E, 1).decimales, -1);
    // Net fuel prices are rounded to five and seven decimals but show three fewer.
    EXPECT_EQ(Descripcion(Hoja::V, 7).decimales, 5);
    EXPECT_EQ(Descripcion(Hoja::V, 7).decimalesMostrados, 2);
    EXPECT_EQ(Descripcion(Hoja::V, 15).decimalesMostrados, 4);
    // This agrees with the saved list of F2, which goes from 16 to 18.
    EXPECT_EQ(Descripcion(Hoja::F2, 17).guardado, false);
    // Read-only does not mean unsaved: F2 18 is in the saved list.
    EXPECT_EQ(Descripcion(Hoja::F2, 18).clase, Clase::SoloLectura);
    EXPECT_EQ(Descripcion(Hoja::F1, 25).clase, Clase::Oculto);
    EXPECT_EQ(Descripcion(Hoja::V, 11).clase, Clase::SinUso);
    const std::vector<int> decimalesResultados{0, 2, 1, 0, 2, 1};
    for (int j = 1; j <= 6; ++j) {
        // The vector counts from 0 and the fields from 1, so R 3 is compared with element 2, which
        // is 1.
        EXPECT_EQ(Descripcion(Hoja::R, j).decimales, decimalesResultados[static_cast<std::size_t>(j - 1)]);
    }
    EXPECT_EQ(Descripcion(Hoja::R, 47).decimales, 0);
    EXPECT_EQ(Descripcion(Hoja::R, 48).decimales, 1);
    EXPECT_EQ(Descripcion(Hoja::R, 51).decimales, 3);
}

} // namespace
} // namespace quilmer
