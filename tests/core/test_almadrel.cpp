/*
 * Checks every reference file named in kTipos: that it loads, that both of its value sets keep the
 * catalogue's limits and the sheets' rules, and that saving it again changes nothing but the
 * personal date. The fixture turns the test parameter into a path, and each test loads its own
 * Calculo from it, so the tests share no state and need no order. The save test writes to a
 * temporary directory, so the reference files are only read.
 */
#include "model/Archivo.h"
#include "model/Catalogo.h"
#include "model/Numeros.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include <unistd.h>

namespace quilmer {
namespace {

namespace fs = std::filesystem;

struct Tipo {
    // Without extension and without accents. With its spaces removed it also becomes the test's
    // name, so two entries must not differ in spaces alone.
    std::string archivo;
    std::string descripcion;
};

// The vehicle types: file name and the caption the reference set's description must carry.
const Tipo kTipos[] = {
    {"Articulado Carga General", "Vehículo Articulado de Carga General"},
    {"3 Ejes Carga General", "Rígido de 3 Ejes de Carga General"},
    {"2 Ejes Carga General", "Rígido de 2 Ejes de Carga General"},
    {"Frigorifico Articulado", "Frigorífico Articulado"},
    {"Frigorifico 2 Ejes", "Frigorífico de 2 Ejes"},
    {"Cisterna Quimicos", "Cisterna Articulada de Peligrosas (Químicos)"},
    {"Cisterna Gases", "Cisterna Articulada de Peligrosas (Gases)"},
    {"Cisterna Alimentacion", "Cisterna Articulada de Alimentación"},
    {"Cisterna Pulverulentos", "Cisterna Articulada de Pulverulentos"},
    {"Portavehiculos", "Portavehículos"},
    {"Tren Carretera", "Tren de Carretera"},
    {"Portacontenedores", "Portacontenedores"},
    {"Volquete Graneles", "Volquete Articulado de Graneles"},
    {"Volquete Obra", "Volquete Articulado de Obra"},
    {"Furgoneta", "Furgoneta"},
};

// Binary mode keeps CR and LF as they are on disk, which the byte comparisons need. A file that
// cannot be opened reads as an empty string.
std::string Leer(const fs::path& ruta) {
    std::ifstream archivo(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(archivo), {}};
}

// Counts the bytes that are not UTF-8 continuation bytes (binary 10xxxxxx), so "Vehículo" is 8
// although it takes 9 bytes.
std::size_t Caracteres(const std::string& utf8) {
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

class AlmadrelTest : public ::testing::TestWithParam<Tipo> {
protected:
    fs::path Ruta() const { return fs::path(QUILMER_ALMADREL) / (GetParam().archivo + ".alm"); }
};

TEST_P(AlmadrelTest, SeCargaConLaDescripcionDelTipo) {
    Calculo calculo;
    ASSERT_EQ(CargarCalculo(Ruta(), calculo), ErrorArchivo::Ninguno);
    EXPECT_EQ(calculo.ValoresO.T(1), Valor::Texto(GetParam().descripcion));
    // A new calculation starts from the reference figures.
    EXPECT_EQ(calculo.ValoresS, calculo.ValoresO);
}

TEST_P(AlmadrelTest, CadaEntradaDentroDeSusLimites) {
    Calculo calculo;
    ASSERT_EQ(CargarCalculo(Ruta(), calculo), ErrorArchivo::Ninguno);
    const Limites& limites = LimitesActuales();
    for (const JuegoValores* juego : {&calculo.ValoresS, &calculo.ValoresO}) {
        for (const DescripcionCampo& d : Catalogo()) {
            if (!d.guardado || d.clase != Clase::Entrada) {
                continue;
            }
            const Valor& valor = (*juego)(d.campo);
            const std::string nombre = NombreCampo(d.campo);
            // A text has no numeric limits or decimals to check, so its turn ends here.
            if (d.EsTexto()) {
                EXPECT_TRUE(valor.EsTexto()) << nombre;
                EXPECT_LE(Caracteres(valor.Txt()), static_cast<std::size_t>(d.maxLength)) << nombre;
                continue;
            }
            ASSERT_TRUE(valor.EsNumero()) << nombre;
            EXPECT_GE(valor.Num(), limites.Minimos(d.campo).Num()) << nombre;
            EXPECT_LE(valor.Num(), limites.Maximos(d.campo).Num()) << nombre;
            // A figure with more decimals than its field allows differs from its rounded self:
            // with two allowed, 12.345 would fail.
            EXPECT_EQ(valor.Num(), Redondear(valor.Num(), d.decimales)) << nombre;
        }
        // The sheets' own rules: mass not below payload, tyres in pairs, interest within its limits.
        EXPECT_GE(juego->Num(Hoja::T, 3), juego->Num(Hoja::T, 4));
        for (int i = 6; i <= 9; ++i) {
            EXPECT_EQ(std::fmod(juego->Num(Hoja::T, i), 2.0), 0.0) << "T(" << i << ")";
        }
        // The two parts are held together to the limits of F2(17): each could be within its own
        // range while their sum is not.
        const double interes = juego->Num(Hoja::F2, 18) + juego->Num(Hoja::F2, 19);
        EXPECT_GE(interes, limites.Minimos.F2(17).Num());
        EXPECT_LE(interes, limites.Maximos.F2(17).Num());
    }
}

TEST_P(AlmadrelTest, GrabadoDeNuevoSoloCambiaLaFechaPersonal) {
    Calculo calculo;
    ASSERT_EQ(CargarCalculo(Ruta(), calculo), ErrorArchivo::Ninguno);
    // mkdtemp replaces the six X in place, so after the call this string names the new directory.
    std::string plantilla = (fs::temp_directory_path() / "quilmer-almadrel-XXXXXX").string();
    ASSERT_NE(::mkdtemp(plantilla.data()), nullptr);
    const fs::path copia = fs::path(plantilla) / "copia.qlm";
    // Saving also puts the new date into `calculo`, which is why it can be compared whole with the
    // reread copy at the end.
    ASSERT_EQ(GrabarCalculo(copia, calculo, Fecha{2024, 5, 6, 7, 8, 9}), ErrorArchivo::Ninguno);
    const std::string original = Leer(Ruta());
    const std::string grabado = Leer(copia);
    fs::remove_all(plantilla);

    // Lines 1 to 69 and 71 to 140 are the same bytes; line 70 carries the new date.
    const std::size_t inicio70 = [&] {
        std::size_t pos = 0;
        for (int i = 0; i < 69; ++i) {
            pos = original.find("\r\n", pos) + 2;
        }
        return pos;
    }();
    const std::size_t fin70 = original.find("\r\n", inicio70);
    EXPECT_EQ(grabado.substr(0, inicio70), original.substr(0, inicio70));
    EXPECT_EQ(grabado.substr(inicio70, grabado.find("\r\n", inicio70) - inicio70), "#2024-05-06 07:08:09#");
    EXPECT_EQ(grabado.substr(grabado.find("\r\n", inicio70)), original.substr(fin70));

    Calculo releido;
    ASSERT_EQ(LeerCalculo(grabado, releido), ErrorArchivo::Ninguno);
    EXPECT_EQ(releido, calculo);
}

INSTANTIATE_TEST_SUITE_P(Tipos, AlmadrelTest, ::testing::ValuesIn(kTipos), [](const auto& info) {
    std::string nombre = info.param.archivo;
    // gtest takes only letters, digits and underscores in these names: "3 Ejes Carga General"
    // becomes "_3EjesCargaGeneral".
    std::erase(nombre, ' ');
    return "_" + nombre;
});

} // namespace
} // namespace quilmer
