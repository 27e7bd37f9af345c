/*
 * Checks the calculation file from its bytes to its handling on disk: what is written, which
 * deviations the reader accepts or refuses, how a save replaces a file, which names and special
 * files are turned down, and how fingerprints and recovery copies behave. The format has 140 items
 * in fixed order, so the tests replace one line of a written example and look at the field that
 * belongs to it. The disk tests get a fresh temporary directory each and count its entries to show
 * that no temporary file stays behind. One rule runs through them: an operation that fails leaves
 * the calculation and the existing file as they were.
 */
#include "EjemploCalculo.h"

#include "model/Archivo.h"
#include "model/Catalogo.h"
#include "model/CopiaRecuperacion.h"
#include "model/Mensajes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quilmer {
namespace {

namespace fs = std::filesystem;
using prueba::PrintTo;

// Every stored field of both sets filled, a description with an accent and a comma.
Calculo CalculoDeEjemplo() {
    Calculo calculo;
    // Runs on through both sets without starting again, so the numbers filled in are all different
    // and a field read into the wrong place shows. Multiples of 1.25 are exact in binary and short
    // in decimal: 1.25, 2.5, 3.75.
    double semilla = 1.0;
    for (JuegoValores* juego : {&calculo.ValoresS, &calculo.ValoresO}) {
        for (std::size_t h = 0; h < kNumHojasEntrada; ++h) {
            for (int numero : ListaGuardados(kHojas[h])) {
                (*juego)(kHojas[h], numero) = semilla * 1.25;
                semilla += 1.0;
            }
        }
        // Set after the loop, which has put numbers into these fields as well.
        juego->T(1) = Valor::Texto("Tráiler, 40 t");
        juego->E(1) = Valor::Texto("Nacional");
        juego->V(28) = 12.5;
    }
    // The hour, minute and second have one digit each, which shows the padding with zeros. The
    // reference date is at midnight, which the writer expresses by leaving the time out.
    calculo.FechaS() = Fecha{2001, 6, 30, 8, 5, 9};
    calculo.FechaO() = Fecha{2001, 6, 30, 0, 0, 0};
    return calculo;
}

// Splits at CR LF only and returns the lines without it. A rest after the last CR LF is not
// returned but reported: "a\r\nb" gives one line and a failed expectation, as `inicio` ends at 3
// and the size is 4.
std::vector<std::string> Lineas(const std::string& bytes) {
    std::vector<std::string> lineas;
    std::size_t inicio = 0;
    for (std::size_t fin = bytes.find("\r\n"); fin != std::string::npos; fin = bytes.find("\r\n", inicio)) {
        lineas.push_back(bytes.substr(inicio, fin - inicio));
        inicio = fin + 2;
    }
    EXPECT_EQ(inicio, bytes.size()) << "the last line has no CR LF";
    return lineas;
}

// Undoes Lineas with the default ending. Another `fin` gives the same items with other line ends.
std::string Unir(const std::vector<std::string>& lineas, const std::string& fin = "\r\n") {
    std::string bytes;
    for (const std::string& linea : lineas) {
        bytes += linea + fin;
    }
    return bytes;
}

// The example file with line n (1-based) replaced.
std::string ConLinea(int n, const std::string& texto) {
    std::vector<std::string> lineas = Lineas(EscribirCalculo(CalculoDeEjemplo()));
    // `n` has to be between 1 and 140, and the new text must not contain a line end unless the
    // count of items is meant to change.
    lineas[static_cast<std::size_t>(n - 1)] = texto;
    return Unir(lineas);
}

TEST(EscribirCalculo, CientoCuarentaLineasEnWindows1252) {
    const std::vector<std::string> lineas = Lineas(EscribirCalculo(CalculoDeEjemplo()));
    // Asserted because the lines are indexed up to 139 below.
    ASSERT_EQ(lineas.size(), 140u);
    // One byte for the accented letter, not the two of UTF-8. The quotes keep the comma inside the
    // text from ending the item.
    EXPECT_EQ(lineas[0], "\"Tr\xE1iler, 40 t\"");
    EXPECT_EQ(lineas[9], "\"Nacional\"");
    // The second number of the counter, 2 × 1.25.
    EXPECT_EQ(lineas[1], "2.5");
    EXPECT_EQ(lineas[66], "12.5"); // V(28), with "." whatever the person's decimal character
    EXPECT_EQ(lineas[69], "#2001-06-30 08:05:09#");
    EXPECT_EQ(lineas[70], lineas[0]);
    EXPECT_EQ(lineas[139], "#2001-06-30#");
}

TEST(EscribirCalculo, SeLeeIgual) {
    const Calculo escrito = CalculoDeEjemplo();
    Calculo leido;
    ASSERT_EQ(LeerCalculo(EscribirCalculo(escrito), leido), ErrorArchivo::Ninguno);
    EXPECT_EQ(leido, escrito);
}

TEST(EscribirCalculo, TextoVacioYValorVacioSeDistinguen) {
    Calculo calculo = CalculoDeEjemplo();
    // An empty text and an empty value are different things: the first is written as a pair of
    // quotes, the second as a line with nothing in it, and the reader has to bring each back as it
    // was.
    calculo.ValoresS.T(1) = Valor::Texto("");
    calculo.ValoresS.E(1) = Valor();
    calculo.ValoresS.F1(3) = Valor();
    const std::string bytes = EscribirCalculo(calculo);
    const std::vector<std::string> lineas = Lineas(bytes);
    EXPECT_EQ(lineas[0], "\"\"");
    EXPECT_EQ(lineas[9], "");
    EXPECT_EQ(lineas[16], "");
    Calculo leido;
    ASSERT_EQ(LeerCalculo(bytes, leido), ErrorArchivo::Ninguno);
    EXPECT_TRUE(leido.ValoresS.T(1).EsTexto());
    EXPECT_TRUE(leido.ValoresS.E(1).EsVacio());
    EXPECT_TRUE(leido.ValoresS.F1(3).EsVacio());
}

TEST(EscribirCalculo, UnaDescripcionNuncaEstropeaElArchivo) {
    Calculo calculo = CalculoDeEjemplo();
    calculo.ValoresS.T(1) = Valor::Texto("Cisterna \"ADR\" 日");
    const std::string bytes = EscribirCalculo(calculo);
    // A double quote inside the text would end the item early, so it becomes an apostrophe. A
    // character that Windows-1252 lacks becomes "?". The text read back is therefore this one and
    // not the one typed.
    EXPECT_EQ(Lineas(bytes)[0], "\"Cisterna 'ADR' ?\"");
    Calculo leido;
    ASSERT_EQ(LeerCalculo(bytes, leido), ErrorArchivo::Ninguno);
    EXPECT_EQ(leido.ValoresS.T(1), Valor::Texto("Cisterna 'ADR' ?"));
}

struct CasoNumero {
    std::string nombre;
    double valor;
    std::string texto;
};

class NumeroArchivoTest : public ::testing::TestWithParam<CasoNumero> {};

TEST_P(NumeroArchivoTest, ElMasCortoQueSeLeeIgualSinExponente) {
    Calculo calculo = CalculoDeEjemplo();
    calculo.ValoresS.F1(1) = GetParam().valor;
    const std::string bytes = EscribirCalculo(calculo);
    EXPECT_EQ(Lineas(bytes)[15], GetParam().texto);
    Calculo leido;
    ASSERT_EQ(LeerCalculo(bytes, leido), ErrorArchivo::Ninguno);
    // Exact, not near: the text has to carry enough digits to give the same double again.
    EXPECT_EQ(leido.ValoresS.F1(1), Valor(GetParam().valor));
}

// 0.1 + 0.2 needs all 17 digits, since 0.3 would read back as another double. 1e20 and 1e-7 are
// written out in full. Negative zero loses its sign, which an equality of doubles does not notice.
INSTANTIATE_TEST_SUITE_P(Casos, NumeroArchivoTest,
                         ::testing::Values(CasoNumero{"Entero", 16000000, "16000000"},
                                           CasoNumero{"Fraccion", 6010.12, "6010.12"},
                                           CasoNumero{"RuidoBinario", 0.1 + 0.2, "0.30000000000000004"},
                                           CasoNumero{"Grande", 1e20, "100000000000000000000"},
                                           CasoNumero{"Pequeno", 1e-7, "0.0000001"}, CasoNumero{"Negativo", -5, "-5"},
                                           CasoNumero{"CeroNegativo", -0.0, "0"}),
                         [](const auto& info) { return info.param.nombre; });

// ---- The reader's tolerant forms ----

struct CasoTolerante {
    std::string nombre;
    // Counted from 1, as ConLinea does.
    int linea;
    std::string texto;
    CampoId campo;
    Valor esperado;
};

class LecturaToleranteTest : public ::testing::TestWithParam<CasoTolerante> {};

TEST_P(LecturaToleranteTest, SeAcepta) {
    const CasoTolerante& caso = GetParam();
    Calculo leido;
    ASSERT_EQ(LeerCalculo(ConLinea(caso.linea, caso.texto), leido), ErrorArchivo::Ninguno);
    EXPECT_EQ(leido.ValoresS(caso.campo), caso.esperado);
}

// Blanks around an item are dropped, those inside quotes are kept, and an item of blanks alone is
// an empty value. The quotes decide what a description is: 123 without them is read as a number.
// The five bytes that Windows-1252 leaves undefined become the code points of the same value, so
// reading them is not an error.
INSTANTIATE_TEST_SUITE_P(
    Casos, LecturaToleranteTest,
    ::testing::Values(CasoTolerante{"BlancosAlrededor", 16, " \t1000000  ", {Hoja::F1, 1}, Valor(1000000.0)},
                      CasoTolerante{"SoloBlancosEsVacio", 16, "   ", {Hoja::F1, 1}, Valor()},
                      CasoTolerante{"SignoMas", 16, "+5", {Hoja::F1, 1}, Valor(5.0)},
                      CasoTolerante{"SinCeroDelante", 16, ".5", {Hoja::F1, 1}, Valor(0.5)},
                      CasoTolerante{"PuntoFinal", 16, "5.", {Hoja::F1, 1}, Valor(5.0)},
                      CasoTolerante{"Exponente", 16, "1.5E+3", {Hoja::F1, 1}, Valor(1500.0)},
                      CasoTolerante{"ExponenteMinuscula", 16, "-1e-2", {Hoja::F1, 1}, Valor(-0.01)},
                      CasoTolerante{"DescripcionSinComillasEsNumero", 1, "123", {Hoja::T, 1}, Valor(123.0)},
                      CasoTolerante{"ComillasConBlancos", 1, "  \"A, B\"  ", {Hoja::T, 1}, Valor::Texto("A, B")},
                      CasoTolerante{"BytesSinDefinir",
                                    1,
                                    "\"\x81\x8D\x8F\x90\x9D\"",
                                    {Hoja::T, 1},
                                    Valor::Texto("\u0081\u008D\u008F\u0090\u009D")}),
    [](const auto& info) { return info.param.nombre; });

struct CasoFecha {
    std::string nombre;
    std::string texto;
    Fecha esperada;
};

class FechaToleranteTest : public ::testing::TestWithParam<CasoFecha> {};

TEST_P(FechaToleranteTest, SeAcepta) {
    Calculo leido;
    ASSERT_EQ(LeerCalculo(ConLinea(70, GetParam().texto), leido), ErrorArchivo::Ninguno);
    EXPECT_EQ(leido.FechaS(), GetParam().esperada);
}

// A date without time is at midnight, and a time without date falls on 1899-12-30. The 29th of
// February is accepted for 2000, a leap year; the malformed cases refuse it for 2001.
INSTANTIATE_TEST_SUITE_P(Casos, FechaToleranteTest,
                         ::testing::Values(CasoFecha{"Completa", "#2003-02-28 23:59:59#", {2003, 2, 28, 23, 59, 59}},
                                           CasoFecha{"SinHora", "#2001-06-30#", {2001, 6, 30, 0, 0, 0}},
                                           CasoFecha{"SoloHora", "#12:34:56#", {1899, 12, 30, 12, 34, 56}},
                                           CasoFecha{"Bisiesto", " #2000-02-29# ", {2000, 2, 29, 0, 0, 0}}),
                         [](const auto& info) { return info.param.nombre; });

TEST(LeerCalculo, FinesDeLineaYComasComoFinDeItem) {
    const Calculo esperado = CalculoDeEjemplo();
    std::vector<std::string> lineas = Lineas(EscribirCalculo(esperado));
    // LF alone and CR alone end an item just as CR LF does.
    for (const std::string fin : {"\n", "\r"}) {
        Calculo leido;
        EXPECT_EQ(LeerCalculo(Unir(lineas, fin), leido), ErrorArchivo::Ninguno);
        EXPECT_EQ(leido, esperado);
    }
    // Two items on one line, and anything after item 140 is not read.
    lineas[1] = lineas[1] + " , " + lineas[2];
    // The third item now stands on the second line behind a comma, so its old line goes. The total
    // stays at 140 items on 139 lines.
    lineas.erase(lineas.begin() + 2);
    // This would be no valid item, so it shows that the reader stops after the 140th.
    lineas.push_back("basura que no se lee");
    Calculo leido;
    EXPECT_EQ(LeerCalculo(Unir(lineas), leido), ErrorArchivo::Ninguno);
    EXPECT_EQ(leido, esperado);
}

// ---- Malformed files leave the calculation as it was ----

struct CasoMalo {
    std::string nombre;
    int linea;
    std::string texto;
};

class ArchivoMaloTest : public ::testing::TestWithParam<CasoMalo> {};

TEST_P(ArchivoMaloTest, FallaSinTocarElCalculo) {
    Calculo calculo = CalculoDeEjemplo();
    // Neither 42 nor 7 is a multiple of 1.25 like the numbers in the example file, so a reader
    // that filled or cleared the target before meeting the bad item would be caught.
    calculo.ValoresS.F1(1) = 42.0;
    calculo.ValoresO.R(1) = 7.0;
    // The comparison covers the whole calculation, including the items read correctly before the
    // bad one. A reader can meet this by filling a separate calculation and handing it over at the
    // end.
    const Calculo antes = calculo;
    EXPECT_EQ(LeerCalculo(ConLinea(GetParam().linea, GetParam().texto), calculo), ErrorArchivo::MalEstado);
    EXPECT_EQ(calculo, antes);
}

// The number cases keep out what a general conversion routine may accept: hexadecimal, "inf",
// "nan" and 1e999, which is beyond a double. In dates, each part needs its full number of digits,
// a time needs its seconds, and the day has to exist. A quoted date is a text, not a date.
INSTANTIATE_TEST_SUITE_P(
    Casos, ArchivoMaloTest,
    ::testing::Values(
        CasoMalo{"ComillasEnCampoNumerico", 16, "\"1000000\""}, CasoMalo{"NoEsNumero", 16, "12a"},
        CasoMalo{"Hexadecimal", 16, "0x10"}, CasoMalo{"BlancoInterior", 16, "1 000"}, CasoMalo{"ExponenteD", 16, "1D5"},
        CasoMalo{"Infinito", 16, "inf"}, CasoMalo{"Indefinido", 16, "nan"}, CasoMalo{"Desbordado", 16, "1e999"},
        CasoMalo{"SoloSigno", 16, "-"}, CasoMalo{"ComillasSinCerrar", 1, "\"Articulado"},
        CasoMalo{"AlgoTrasLasComillas", 1, "\"Articulado\" x"}, CasoMalo{"FechaVacia", 70, ""},
        CasoMalo{"FechaSinAlmohadillas", 70, "2001-06-30"}, CasoMalo{"FechaEntreComillas", 70, "\"#2001-06-30#\""},
        CasoMalo{"DiaInexistente", 70, "#2001-02-29#"}, CasoMalo{"MesInexistente", 140, "#2001-13-01#"},
        CasoMalo{"HoraInexistente", 140, "#24:00:00#"}, CasoMalo{"HoraSinSegundos", 140, "#2001-06-30 12:00#"},
        CasoMalo{"FechaConUnaCifra", 140, "#2001-6-30#"}),
    [](const auto& info) { return info.param.nombre; });

TEST(LeerCalculo, CientoTreintaYNueveItemsFallanEnElUltimo) {
    std::vector<std::string> lineas = Lineas(EscribirCalculo(CalculoDeEjemplo()));
    // The missing item is the reference date, so the failure comes only after 139 good ones.
    lineas.pop_back();
    Calculo calculo;
    calculo.FechaO() = Fecha{1999, 1, 1, 0, 0, 0};
    EXPECT_EQ(LeerCalculo(Unir(lineas), calculo), ErrorArchivo::MalEstado);
    EXPECT_EQ(calculo.FechaO(), (Fecha{1999, 1, 1, 0, 0, 0}));
    // None of the good items has reached the calculation: its number is still empty and its date
    // still the one set above.
    EXPECT_TRUE(calculo.ValoresS.F1(1).EsVacio());
    EXPECT_EQ(LeerCalculo("", calculo), ErrorArchivo::MalEstado);
}

// ---- Files on disk ----

class ArchivoEnDisco : public ::testing::Test {
protected:
    // Runs before each test. mkdtemp writes the final name over the six X, and the directory is
    // new, so tests do not meet each other's files.
    void SetUp() override {
        std::string plantilla = (fs::temp_directory_path() / "quilmer-prueba-XXXXXX").string();
        ASSERT_NE(::mkdtemp(plantilla.data()), nullptr);
        m_dir = plantilla;
    }
    // Also runs when a test has stopped at a failed assertion, so the directory goes in that case
    // too.
    void TearDown() override { fs::remove_all(m_dir); }

    // Replaces what the file held. The stream is a temporary that closes at the end of the
    // statement, so the bytes can be read by the next call.
    static void Escribir(const fs::path& ruta, const std::string& bytes) {
        std::ofstream(ruta, std::ios::binary) << bytes;
    }
    static std::string Leer(const fs::path& ruta) {
        std::ifstream archivo(ruta, std::ios::binary);
        return {std::istreambuf_iterator<char>(archivo), {}};
    }
    // Counts files, folders and links directly in the directory, without entering folders. A
    // temporary file left by a save would raise the number.
    std::size_t Entradas() const { return static_cast<std::size_t>(std::distance(fs::directory_iterator(m_dir), {})); }

    fs::path m_dir;
};

TEST_F(ArchivoEnDisco, CargaUnArchivo) {
    Escribir(m_dir / "a.qlm", EscribirCalculo(CalculoDeEjemplo()));
    Calculo leido;
    EXPECT_EQ(CargarCalculo(m_dir / "a.qlm", leido), ErrorArchivo::Ninguno);
    EXPECT_EQ(leido, CalculoDeEjemplo());
}

TEST_F(ArchivoEnDisco, ClasesDeFalloAlAbrir) {
    Escribir(m_dir / "a.qlm", EscribirCalculo(CalculoDeEjemplo()));
    // Two sound items out of 140: the file can be opened and fails on its content.
    Escribir(m_dir / "corto.qlm", "1\r\n2\r\n");
    fs::create_directory(m_dir / "carpeta.qlm");
    // A regular file in the place of a directory (a.qlm/b.qlm) counts as a directory not found. A
    // directory in the place of the file and an empty path count as names that are not valid.
    const std::vector<std::pair<fs::path, ErrorArchivo>> casos{
        {m_dir / "no-existe.qlm", ErrorArchivo::NoEncontrado},
        {m_dir / "no-existe" / "a.qlm", ErrorArchivo::DirectorioNoEncontrado},
        {m_dir / "a.qlm" / "b.qlm", ErrorArchivo::DirectorioNoEncontrado},
        {m_dir / "carpeta.qlm", ErrorArchivo::NombreNoValido},
        {fs::path(), ErrorArchivo::NombreNoValido},
        {m_dir / "corto.qlm", ErrorArchivo::MalEstado},
    };
    for (const auto& [ruta, esperado] : casos) {
        // Filled anew for each case, so the check after the failed load sees the effect of that
        // load alone.
        Calculo calculo = CalculoDeEjemplo();
        EXPECT_EQ(CargarCalculo(ruta, calculo), esperado) << ruta;
        EXPECT_EQ(calculo, CalculoDeEjemplo()) << ruta;
    }
}

TEST_F(ArchivoEnDisco, GrabarSellaLaFechaPersonalYNoDejaRastro) {
    Calculo calculo = CalculoDeEjemplo();
    const Fecha ahora{2024, 3, 5, 17, 4, 0};
    ASSERT_EQ(GrabarCalculo(m_dir / "a.qlm", calculo, ahora), ErrorArchivo::Ninguno);
    // The date is put into the caller's calculation as well as the file; the reference date
    // belongs to the other set and does not move.
    EXPECT_EQ(calculo.FechaS(), ahora);
    EXPECT_EQ(calculo.FechaO(), CalculoDeEjemplo().FechaO());
    const std::vector<std::string> lineas = Lineas(Leer(m_dir / "a.qlm"));
    EXPECT_EQ(lineas[69], "#2024-03-05 17:04:00#");
    EXPECT_EQ(lineas[139], "#2001-06-30#");
    // Only the saved file is there, so the temporary one used on the way is gone.
    EXPECT_EQ(Entradas(), 1u);
}

TEST_F(ArchivoEnDisco, GrabarEncimaConservaLosPermisos) {
    Escribir(m_dir / "a.qlm", "viejo");
    // Read and write for the owner and read for the group, 0640. The save puts a new file in the
    // place of the old one, so these permissions have to be carried over to it.
    fs::permissions(m_dir / "a.qlm", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    Calculo calculo = CalculoDeEjemplo();
    ASSERT_EQ(GrabarCalculo(m_dir / "a.qlm", calculo, Fecha{2024, 1, 1}), ErrorArchivo::Ninguno);
    // `calculo` has received the new date by now, so writing it again gives the bytes that were
    // saved.
    EXPECT_EQ(Leer(m_dir / "a.qlm"), EscribirCalculo(calculo));
    EXPECT_EQ(fs::status(m_dir / "a.qlm").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(ArchivoEnDisco, UnFalloAMitadDejaElArchivoAnteriorIntacto) {
    const std::string anterior = EscribirCalculo(CalculoDeEjemplo());
    Escribir(m_dir / "a.qlm", anterior);
    Calculo calculo = CalculoDeEjemplo();
    calculo.ValoresS.F1(1) = 17000000.0;
    const Calculo antes = calculo;
    // Stands in for the step that writes the bytes to the open descriptor: it writes half of them
    // and reports a failure. The rest of the save runs as usual.
    const auto escribirMitad = [](int fd, std::string_view bytes) {
        EXPECT_EQ(::write(fd, bytes.data(), bytes.size() / 2), static_cast<ssize_t>(bytes.size() / 2));
        return ErrorArchivo::MalEstado; // as a full disk would
    };
    EXPECT_EQ(detalle::GrabarCalculoCon(m_dir / "a.qlm", calculo, Fecha{2024, 1, 1}, escribirMitad),
              ErrorArchivo::MalEstado);
    // The half-written bytes went to another name beside this one, and the old file is replaced
    // only after a complete write.
    EXPECT_EQ(Leer(m_dir / "a.qlm"), anterior);
    // A failed save does not stamp the date, so the calculation does not claim a save that never
    // happened.
    EXPECT_EQ(calculo, antes);
    // The unfinished temporary file has been removed.
    EXPECT_EQ(Entradas(), 1u);
}

TEST_F(ArchivoEnDisco, ClasesDeFalloAlGrabar) {
    fs::create_directory(m_dir / "carpeta.qlm");
    Escribir(m_dir / "archivo", "x");
    Escribir(m_dir / "protegido.qlm", "x");
    // Replacing a file by renaming needs permission on its directory, not on the file. A read-only
    // file would thus be overwritten if the save did not look at it first.
    fs::permissions(m_dir / "protegido.qlm", fs::perms::owner_read | fs::perms::group_read);
    // In the last case 252 letters and the extension make 256 bytes, one more than a name may have
    // here.
    const std::vector<std::pair<fs::path, ErrorArchivo>> casos{
        {m_dir / "no-existe" / "a.qlm", ErrorArchivo::DirectorioNoEncontrado},
        {m_dir / "archivo" / "a.qlm", ErrorArchivo::DirectorioNoEncontrado},
        {m_dir / "carpeta.qlm", ErrorArchivo::NombreNoValido},
        {fs::path(), ErrorArchivo::NombreNoValido},
        {m_dir / "protegido.qlm", ErrorArchivo::SoloLectura},
        {m_dir / (std::string(252, 'x') + ".qlm"), ErrorArchivo::NombreLargo},
    };
    for (const auto& [ruta, esperado] : casos) {
        Calculo calculo = CalculoDeEjemplo();
        EXPECT_EQ(GrabarCalculo(ruta, calculo, Fecha{2024, 1, 1}), esperado) << ruta;
        EXPECT_EQ(calculo, CalculoDeEjemplo()) << ruta;
    }
    EXPECT_EQ(Leer(m_dir / "protegido.qlm"), "x");
    // The folder and the two files made above and nothing else: no refused save has left a file.
    EXPECT_EQ(Entradas(), 3u);
}

// A name at the file system's limit is saved: the temporary name beside it keeps within the limit too.
TEST_F(ArchivoEnDisco, UnNombreEnElLimiteSeGraba) {
    // The "ñ" lies where the temporary name is cut.
    const fs::path ruta = m_dir / (std::string(243, 'x') + "\xc3\xb1" + std::string(6, 'z') + ".qlm");
    // 243 + 2 + 6 + 4 bytes, the "ñ" taking two.
    ASSERT_EQ(ruta.filename().native().size(), 255u);
    Calculo calculo = CalculoDeEjemplo();
    EXPECT_EQ(GrabarCalculo(ruta, calculo, Fecha{2024, 1, 1}), ErrorArchivo::Ninguno);
    EXPECT_EQ(Leer(ruta), EscribirCalculo(calculo));
    EXPECT_EQ(Entradas(), 1u);
}

// ---- Names a file can be saved under, on this system's volumes and on the other family's ----

struct CasoNombre {
    std::string nombre;
    std::string texto;
    ErrorArchivo aqui;    // on a volume of this system
    ErrorArchivo windows; // on FAT, exFAT, NTFS or a shared folder
};

class NombreTest : public ::testing::TestWithParam<CasoNombre> {};

TEST_P(NombreTest, SeAdmiteOSeDiceQuePasa) {
    // The limit of 255 is in bytes. The last argument chooses the rules: false for this system's
    // volumes, true for the stricter ones of the other family.
    EXPECT_EQ(ComprobarNombre(GetParam().texto, 255, false), GetParam().aqui);
    EXPECT_EQ(ComprobarNombre(GetParam().texto, 255, true), GetParam().windows);
}

constexpr ErrorArchivo kBien = ErrorArchivo::Ninguno;
// The repeating constructor of std::string takes a single char, and an "ñ" in UTF-8 is two.
std::string Repetido(std::string_view texto, int veces) {
    std::string repetido;
    for (int i = 0; i < veces; ++i) {
        repetido += texto;
    }
    return repetido;
}

// A colon, a question mark, quotes, a backslash or a tab are fine in a name here and refused
// there; a zero byte is refused on both, as it would end the path early. That case gives its
// length of 7, or the string would stop after the "a". Names at 255 and 256 bytes lie on either
// side of the limit.
INSTANTIATE_TEST_SUITE_P(
    Casos, NombreTest,
    ::testing::Values(CasoNombre{"Corriente", "Informe 2024 (copia) - Camión 1.pdf", kBien, kBien},
                      CasoNombre{"Vacio", "", ErrorArchivo::SinNombre, ErrorArchivo::SinNombre},
                      CasoNombre{"Punto", ".", ErrorArchivo::NombreNoValido, ErrorArchivo::NombreNoValido},
                      CasoNombre{"DosPuntos", "..", ErrorArchivo::NombreNoValido, ErrorArchivo::NombreNoValido},
                      CasoNombre{"Oculto", ".informe.pdf", kBien, kBien},
                      CasoNombre{"Hora", "porte 10:30.pdf", kBien, ErrorArchivo::CaracterNoAdmitido},
                      CasoNombre{"Interrogacion", "¿cuánto?.pdf", kBien, ErrorArchivo::CaracterNoAdmitido},
                      CasoNombre{"Comillas", "el \"bueno\".pdf", kBien, ErrorArchivo::CaracterNoAdmitido},
                      CasoNombre{"BarraInvertida", "a\\b.pdf", kBien, ErrorArchivo::CaracterNoAdmitido},
                      CasoNombre{"Tabulador", "a\tb.pdf", kBien, ErrorArchivo::CaracterNoAdmitido},
                      CasoNombre{"Nulo", std::string("a\0b.pdf", 7), ErrorArchivo::CaracterNoAdmitido,
                                 ErrorArchivo::CaracterNoAdmitido},
                      CasoNombre{"En255Bytes", std::string(251, 'x') + ".pdf", kBien, kBien},
                      CasoNombre{"En256Bytes", std::string(252, 'x') + ".pdf", ErrorArchivo::NombreLargo,
                                 ErrorArchivo::NombreLargo},
                      // 130 characters, 256 bytes: the limit is in bytes.
                      CasoNombre{"EnesQuePasanEnBytes", Repetido("\xc3\xb1", 126) + ".pdf", ErrorArchivo::NombreLargo,
                                 ErrorArchivo::NombreLargo}),
    [](const auto& info) { return info.param.nombre; });

// Where the file would go counts as much as its name: the reasons are said before anything is made.
TEST_F(ArchivoEnDisco, ElDestinoDiceQuePasaAntesDeGrabar) {
    fs::create_directory(m_dir / "carpeta.pdf");
    Escribir(m_dir / "protegido.pdf", "x");
    fs::permissions(m_dir / "protegido.pdf", fs::perms::owner_read);
    // The second path ends in a separator, so its file name is empty: that is a missing name, not
    // a directory given as the file.
    const std::vector<std::pair<fs::path, ErrorArchivo>> casos{
        {m_dir / "nuevo.pdf", ErrorArchivo::Ninguno},
        {m_dir / "", ErrorArchivo::SinNombre},
        {m_dir / "falta" / "nuevo.pdf", ErrorArchivo::DirectorioNoEncontrado},
        {m_dir / "carpeta.pdf", ErrorArchivo::NombreNoValido},
        {m_dir / "protegido.pdf", ErrorArchivo::SoloLectura},
        {m_dir / (std::string(300, 'x') + ".pdf"), ErrorArchivo::NombreLargo},
    };
    for (const auto& [ruta, esperado] : casos) {
        EXPECT_EQ(ComprobarDestino(ruta), esperado) << ruta;
    }
    // Only the folder and the file made above: checking a destination creates nothing, not even
    // for the name that would be accepted.
    EXPECT_EQ(Entradas(), 2u);
}

TEST_F(ArchivoEnDisco, NoGrabaLoQueNoSePodriaVolverALeer) {
    Escribir(m_dir / "a.qlm", "viejo");
    Calculo calculo = CalculoDeEjemplo();
    // It would be written as something the reader refuses as a number, so the save refuses it
    // beforehand and the old file stays.
    calculo.ValoresS.F1(1) = std::numeric_limits<double>::infinity();
    EXPECT_EQ(GrabarCalculo(m_dir / "a.qlm", calculo, Fecha{2024, 1, 1}), ErrorArchivo::MalEstado);
    // Starts again from the example, so the text below is the only thing wrong in the second
    // attempt.
    calculo = CalculoDeEjemplo();
    calculo.ValoresO.F1(1) = Valor::Texto("texto en un importe");
    EXPECT_EQ(GrabarCalculo(m_dir / "a.qlm", calculo, Fecha{2024, 1, 1}), ErrorArchivo::MalEstado);
    EXPECT_EQ(Leer(m_dir / "a.qlm"), "viejo");
}

// ---- Special files: no name makes reading or saving wait ----

// Runs `operacion` in a child process that an alarm ends after a few seconds, so that a call that
// waits fails the test instead of hanging the suite; nullopt when it did not return.
std::optional<ErrorArchivo> SinEsperar(const std::function<ErrorArchivo()>& operacion) {
    // The child works on its own copy of memory. Whatever `operacion` does to a captured
    // calculation is lost with it, so the tests call it again in their own process to check that.
    const pid_t hijo = ::fork();
    // The child leaves by _exit, which skips the exit handlers, so it does not carry on with the
    // suite or flush the parent's buffers. The result travels as the exit status, which has room
    // for values from 0 to 255.
    if (hijo == 0) {
        ::alarm(5);
        ::_exit(static_cast<int>(operacion()));
    }
    int estado = 0;
    // If the alarm goes off, its signal ends the child, which then has not exited by itself:
    // WIFEXITED is false and the caller gets nullopt.
    if (hijo < 0 || ::waitpid(hijo, &estado, 0) != hijo || !WIFEXITED(estado)) {
        return std::nullopt;
    }
    return static_cast<ErrorArchivo>(WEXITSTATUS(estado));
}

// Opening a named pipe for reading normally waits until a writer appears, and none does here.
fs::path Tuberia(const fs::path& dir) {
    const fs::path ruta = dir / "tuberia.qlm";
    EXPECT_EQ(::mkfifo(ruta.c_str(), 0666), 0);
    return ruta;
}
fs::path Carpeta(const fs::path& dir) {
    fs::create_directory(dir / "carpeta.qlm");
    return dir / "carpeta.qlm";
}
// Takes a directory it does not use, so that it fits the signature of CasoEspecial::crear.
fs::path Dispositivo(const fs::path&) {
    return "/dev/null";
}
// The target does not have to exist; the broken link case depends on that.
fs::path Enlace(const fs::path& dir, const fs::path& destino) {
    fs::create_symlink(destino, dir / "enlace.qlm");
    return dir / "enlace.qlm";
}

struct CasoEspecial {
    std::string nombre;
    // Makes the special entry inside the test's directory and returns the path to open.
    std::function<fs::path(const fs::path& dir)> crear;
    ErrorArchivo esperado;
};

// ArchivoEnDisco already derives from testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class RutaEspecialTest : public ArchivoEnDisco, public ::testing::WithParamInterface<CasoEspecial> {};

TEST_P(RutaEspecialTest, SeRechazaSinEsperarNiTocarElCalculo) {
    const fs::path ruta = GetParam().crear(m_dir);
    Calculo calculo = CalculoDeEjemplo();
    // Asserted, so that a load that waits ends the test here and is not repeated in this process,
    // where no alarm would stop it.
    ASSERT_EQ(SinEsperar([&] { return CargarCalculo(ruta, calculo); }), GetParam().esperado);
    // It returns at once, as the child showed; here too, and the calculation is untouched.
    EXPECT_EQ(CargarCalculo(ruta, calculo), GetParam().esperado);
    EXPECT_EQ(calculo, CalculoDeEjemplo());
}

// Links are judged by what they lead to: one to a pipe, a directory or a device is refused like
// the thing itself, and one that leads nowhere is a file not found.
INSTANTIATE_TEST_SUITE_P(
    Casos, RutaEspecialTest,
    ::testing::Values(CasoEspecial{"TuberiaSinEscritor", Tuberia, ErrorArchivo::NombreNoValido},
                      CasoEspecial{"Directorio", Carpeta, ErrorArchivo::NombreNoValido},
                      CasoEspecial{"DispositivoDeCaracteres", Dispositivo, ErrorArchivo::NombreNoValido},
                      CasoEspecial{"EnlaceATuberia", [](const fs::path& d) { return Enlace(d, Tuberia(d)); },
                                   ErrorArchivo::NombreNoValido},
                      CasoEspecial{"EnlaceADirectorio", [](const fs::path& d) { return Enlace(d, Carpeta(d)); },
                                   ErrorArchivo::NombreNoValido},
                      CasoEspecial{"EnlaceADispositivo", [](const fs::path& d) { return Enlace(d, Dispositivo(d)); },
                                   ErrorArchivo::NombreNoValido},
                      CasoEspecial{"EnlaceRoto", [](const fs::path& d) { return Enlace(d, d / "no-existe.qlm"); },
                                   ErrorArchivo::NoEncontrado}),
    [](const auto& info) { return info.param.nombre; });

// Renaming the new file over a named pipe or a directory would replace it with a calculation.
TEST_F(ArchivoEnDisco, GrabarEncimaDeLoQueNoEsUnArchivoFallaYLoDejaComoEstaba) {
    const fs::path tuberia = Tuberia(m_dir);
    const fs::path carpeta = Carpeta(m_dir);
    const fs::path enlace = Enlace(m_dir, tuberia);
    for (const fs::path& ruta : {tuberia, carpeta, enlace}) {
        Calculo calculo = CalculoDeEjemplo();
        // As with loading, the child goes first and the assertion keeps a save that waits from
        // being repeated outside it.
        ASSERT_EQ(SinEsperar([&] {
                      return GrabarCalculo(ruta, calculo, Fecha{2024, 1, 1});
                  }),
                  ErrorArchivo::NombreNoValido)
            << ruta;
        EXPECT_EQ(GrabarCalculo(ruta, calculo, Fecha{2024, 1, 1}), ErrorArchivo::NombreNoValido) << ruta;
        // The save has not stamped its date on the calculation either.
        EXPECT_EQ(calculo, CalculoDeEjemplo()) << ruta;
    }
    // symlink_status looks at the entry itself. With status, the link would be reported as the
    // pipe behind it, and a link replaced by something else could go unnoticed.
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(tuberia)));
    EXPECT_TRUE(fs::is_directory(fs::symlink_status(carpeta)));
    // Nothing has been written or moved into the folder.
    EXPECT_TRUE(fs::is_empty(carpeta));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(enlace)));
    EXPECT_EQ(Entradas(), 3u);
}

// ---- What a file held when read, and the recovery copy ----

TEST_F(ArchivoEnDisco, LaHuellaCambiaConCualquierEscrituraAjena) {
    const fs::path ruta = m_dir / "a.qlm";
    const std::string bytes = EscribirCalculo(CalculoDeEjemplo());
    Escribir(ruta, bytes);
    Calculo leido;
    HuellaArchivo alAbrir;
    // The third argument receives the fingerprint of the file as it was read, to be compared later
    // with a newly taken one.
    ASSERT_EQ(CargarCalculo(ruta, leido, &alAbrir), ErrorArchivo::Ninguno);
    EXPECT_TRUE(alAbrir.existe);
    EXPECT_EQ(alAbrir.tamano, bytes.size());
    EXPECT_EQ(TomarHuella(ruta), alAbrir) << "nothing written since";

    // Changes one digit at the first "1.25" found, which may be part of a longer figure: 11.25
    // would become 17.25. The size stays the same, so size alone could not tell the two files
    // apart.
    std::string otraCifra = bytes;
    otraCifra[otraCifra.find("1.25")] = '7'; // same size, another figure
    const std::vector<std::pair<const char*, std::function<void()>>> escrituras{
        {"otra cifra del mismo tamaño", [&] { Escribir(ruta, otraCifra); }},
        {"una línea más", [&] { Escribir(ruta, bytes + "\r\n"); }},
        {"guardado por otro programa",
         [&] {
             Calculo c = CalculoDeEjemplo();
             (void)GrabarCalculo(ruta, c, Fecha{2030, 1, 2, 3, 4, 5});
         }},
        {"borrado", [&] { fs::remove(ruta); }},
    };
    for (const auto& [nombre, escribir] : escrituras) {
        // Puts the original bytes back and takes the fingerprint anew, because the write of the
        // previous turn has changed the file.
        Escribir(ruta, bytes);
        const HuellaArchivo antes = TomarHuella(ruta);
        escribir();
        EXPECT_FALSE(TomarHuella(ruta) == antes) << nombre;
    }
    // Relies on the removal being the last entry of the list. A missing file gives a fingerprint
    // too, one that says so.
    EXPECT_FALSE(TomarHuella(ruta).existe);
}

TEST(CopiaRecuperacion, SeLeeComoSeEscribio) {
    // An empty path stands for a calculation without a file. The others carry accents, blanks, a
    // line end, percent signs and control bytes: the path takes one line of the copy, so what
    // would break the line or look like an escape has to be escaped.
    for (const std::string& archivo : {std::string(), std::string("/home/ana/Cálculos/camión 1.qlm"),
                                       std::string("/tmp/raro\r\n%41 100%.qlm"), std::string("/a/\x01\x7f.qlm")}) {
        // The last number of the fingerprint has its top bit set, so reading it back as a signed
        // 64-bit value would not do.
        CopiaRecuperacion copia{CalculoDeEjemplo(), archivo,
                                HuellaArchivo{true, 2048, 1734480000123456789, 0xFEDCBA9876543210}, 1734480000};
        const std::optional<CopiaRecuperacion> leida = LeerCopiaRecuperacion(EscribirCopiaRecuperacion(copia));
        ASSERT_TRUE(leida) << archivo;
        EXPECT_EQ(leida->archivo, archivo);
        EXPECT_EQ(leida->calculo, copia.calculo);
        EXPECT_EQ(leida->huella, copia.huella);
        EXPECT_EQ(leida->ultimaEdicion, copia.ultimaEdicion);
    }
}

TEST(CopiaRecuperacion, LoQueNoEsUnaCopiaEnteraSeRechaza) {
    const std::string buena = EscribirCopiaRecuperacion({CalculoDeEjemplo(), "/a/b.qlm", {}, 1734480000});
    // The offset just after the first line, where the path begins.
    const std::size_t cabecera = buena.find("\r\n") + 2;
    // Removing 40 bytes cuts off more than the last date, so the calculation lacks items. The two
    // texts written out by hand show the layout: header, path, four numbers of the fingerprint,
    // time of the last edit, then the calculation. One ends its path with a percent sign and a
    // single hexadecimal digit, the other has a letter among the numbers.
    const std::vector<std::pair<const char*, std::string>> casos{
        {"vacía", ""},
        {"un archivo de cálculo sin cabecera", EscribirCalculo(CalculoDeEjemplo())},
        {"otra cabecera", "Otra cosa\r\n" + buena.substr(cabecera)},
        {"cortada en la cabecera", buena.substr(0, cabecera + 5)},
        {"cortada en el cálculo", buena.substr(0, buena.size() - 40)},
        {"un escape a medias en la ruta",
         "Quilmer: copia de recuperación 1\r\n/a/%4\r\n0 0 0 0\r\n1\r\n" + EscribirCalculo(CalculoDeEjemplo())},
        {"una huella con letras",
         "Quilmer: copia de recuperación 1\r\n/a\r\n0 x 0 0\r\n1\r\n" + EscribirCalculo(CalculoDeEjemplo())},
    };
    for (const auto& [nombre, bytes] : casos) {
        EXPECT_FALSE(LeerCopiaRecuperacion(bytes)) << nombre;
    }
}

// ---- Messages ----

TEST(Mensajes, UnoPorClaseDeFallo) {
    // The texts are compared whole, so a change of wording or punctuation in a message has to be
    // made here too.
    EXPECT_EQ(MensajeArchivo(ErrorArchivo::NoEncontrado), "Archivo no encontrado.");
    EXPECT_EQ(MensajeArchivo(ErrorArchivo::NombreNoValido), "Nombre de archivo no válido.");
    EXPECT_EQ(MensajeArchivo(ErrorArchivo::DirectorioNoEncontrado), "El subdirectorio no existe.");
    EXPECT_EQ(MensajeArchivo(ErrorArchivo::MalEstado), "Archivo en mal estado.");
    EXPECT_EQ(MensajeArchivo(ErrorArchivo::SoloLectura), "El archivo es de solo lectura: no se puede escribir en él.");
    EXPECT_EQ(MensajeArchivo(ErrorArchivo::CarpetaSinEscritura), "No se puede escribir en la carpeta.");
    EXPECT_EQ(MensajeArchivo(ErrorArchivo::NombreLargo),
              "El nombre del archivo es demasiado largo para el sistema de archivos: escriba uno más corto.");
    // Loading a reference file has its own wording for a missing file and a missing directory,
    // broken into lines with CR LF.
    EXPECT_EQ(MensajeCargaAlmadrel(ErrorArchivo::NoEncontrado),
              "Archivo no encontrado en el\r\nsubdirectorio ...\\Almadrel\r\n\r\n"
              "Los datos del Almadrel deben\r\nestar en este subdirectorio.");
    EXPECT_EQ(MensajeCargaAlmadrel(ErrorArchivo::DirectorioNoEncontrado),
              "El subdirectorio ...\\Almadrel\r\nno existe.\r\n\r\n"
              "Los datos del Almadrel deben\r\nestar en este subdirectorio.");
    // This failure has no wording of its own there and is told as a damaged file, whereas
    // MensajeArchivo speaks of the name.
    EXPECT_EQ(MensajeCargaAlmadrel(ErrorArchivo::NombreNoValido), "Archivo en mal estado.");
}

} // namespace
} // namespace quilmer
