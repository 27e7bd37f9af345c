/*
 * Builds a small zip archive through a raw file descriptor and has unzip test, extract and list
 * it, so the writer is judged by a separate reader. Each case writes the same three members: one
 * given whole, one joined from literal pieces around a deflated stream, and one empty. Only the
 * threshold handed to the writer changes between cases.
 */
#include "Apoyo.h"
#include "LectorLibro.h"
#include "libro/Zip.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace quilmer {
namespace {

namespace fs = std::filesystem;

// An archive written with the Zip64 fields from a given size or offset on, read back by unzip: the
// members whole and in order, the Zip64 records there exactly when something reached the threshold.
struct CasoZip {
    std::string nombre;
    std::uint64_t umbral;
    bool zip64;

    // GoogleTest finds this by argument-dependent lookup and shows the case's name instead of the
    // struct's raw bytes.
    friend void PrintTo(const CasoZip& caso, std::ostream* salida) { *salida << caso.nombre; }
};

class ZipTest : public ::testing::TestWithParam<CasoZip> {
protected:
    void SetUp() override {
        // mkdtemp overwrites the X's in place, so the template has to be a writable string.
        std::string plantilla = (fs::temp_directory_path() / "quilmer-zip-XXXXXX").string();
        ASSERT_NE(::mkdtemp(plantilla.data()), nullptr);
        m_dir = plantilla;
    }
    void TearDown() override { fs::remove_all(m_dir); }
    fs::path m_dir;
};

TEST_P(ZipTest, UnzipLeeCadaMiembroEntero) {
    const std::string entero = "<a>un miembro dado entero</a>";
    std::string largo;
    for (int i = 0; i < 20000; ++i) {
        // For i = 2 this appends <c r="A2"><v>14</v></c>; at 20 characters or more a turn, the
        // text passes 400000 bytes.
        largo += "<c r=\"A" + std::to_string(i) + "\"><v>" + std::to_string(i * 7) + "</v></c>";
    }
    const fs::path ruta = m_dir / "prueba.zip";
    {
        const int fd = ::open(ruta.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        FlujoDeflate flujo(m_dir);
        ASSERT_TRUE(flujo.Escribir(largo.substr(0, largo.size() / 2)));
        ASSERT_TRUE(flujo.Escribir(largo.substr(largo.size() / 2)));
        ASSERT_TRUE(flujo.Terminar());
        EscritorZip zip(fd, GetParam().umbral);
        zip.Anadir("entero.xml", entero);
        // The pieces hold views and a pointer, not the data, so the finished stream must stay
        // alive until Anadir returns.
        const std::vector<EscritorZip::Pieza> piezas{std::string_view("<hoja>"), &flujo, std::string_view("</hoja>")};
        zip.Anadir("dir/piezas.xml", piezas);
        zip.Anadir("vacio.txt", "");
        EXPECT_TRUE(zip.Terminar());
        ::close(fd);
    }
    const SalidaOrden prueba = EjecutarOrden("unzip -t " + EntreComillasDeShell(ruta) + " 2>&1");
    EXPECT_EQ(prueba.estado, 0) << prueba.salida;
    EXPECT_EQ(MiembroZip(ruta, "entero.xml"), entero);
    EXPECT_EQ(MiembroZip(ruta, "dir/piezas.xml"), "<hoja>" + largo + "</hoja>");
    EXPECT_EQ(MiembroZip(ruta, "vacio.txt"), "");
    // -Z1 prints bare names, one per line, in archive order.
    const SalidaOrden lista = EjecutarOrden("unzip -Z1 " + EntreComillasDeShell(ruta));
    EXPECT_EQ(lista.salida, "entero.xml\ndir/piezas.xml\nvacio.txt\n");

    std::ifstream entrada(ruta, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(entrada), std::istreambuf_iterator<char>()};
    const bool registroZip64 = bytes.find(std::string("PK\x06\x06", 4)) != std::string::npos;
    EXPECT_EQ(registroZip64, GetParam().zip64);
}

// With a threshold of 100 the 29-byte first member stays below it and the second goes far beyond.
// The names become part of the test names, so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(Umbrales, ZipTest,
                         ::testing::Values(CasoZip{"SinZip64", EscritorZip::kUmbralZip64, false},
                                           CasoZip{"TodoEnZip64", 0, true},
                                           CasoZip{"DesdeElSegundoMiembro", 100, true}),
                         [](const auto& caso) { return caso.param.nombre; });

} // namespace
} // namespace quilmer
