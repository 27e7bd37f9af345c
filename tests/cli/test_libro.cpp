#include "Apoyo.h"
#include "Calc.h"
#include "LectorLibro.h"
#include "libro/LibroCalculos.h"

#include "analysis/Apertura.h"
#include "model/Archivo.h"
#include "model/Catalogo.h"
#include "model/Numeros.h"
#include "model/Utf8.h"
#include "results/FilasResultados.h"
#include "results/Rotulos.h"

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <unistd.h>

namespace quilmer {
namespace {

namespace fs = std::filesystem;

const std::string kDatos = QUILMER_TEST_DATA;
const std::string kEjemplo = kDatos + "/ejemplo.qlm";
const std::string kArticulado = std::string(QUILMER_ALMADREL) + "/Articulado Carga General.alm";

std::string LeerArchivo(const fs::path& ruta) {
    std::ifstream entrada(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(entrada), std::istreambuf_iterator<char>()};
}

// A directory of its own for each test, removed afterwards.
class Temporal : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder of its own, so that two runs of the suite at once never share one; open to all, as the
        // read-only case runs the command as another user.
        std::string plantilla = (fs::temp_directory_path() / "quilmer-libro-XXXXXX").string();
        ASSERT_NE(::mkdtemp(plantilla.data()), nullptr);
        m_dir = plantilla;
        fs::permissions(m_dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                   fs::perms::others_read | fs::perms::others_exec);
    }
    void TearDown() override {
        if (!m_dir.empty()) {
            fs::remove_all(m_dir);
        }
    }
    fs::path m_dir;
};

std::string Columna(int i) {
    std::string nombre;
    for (++i; i > 0; i = (i - 1) / 26) {
        nombre.insert(nombre.begin(), static_cast<char>('A' + (i - 1) % 26));
    }
    return nombre;
}

std::string Formato(int decimales) {
    return decimales == 0 ? "#,##0" : "#,##0." + std::string(static_cast<std::size_t>(decimales), '0');
}

Calculo Costeado(const std::string& archivo) {
    Calculo calculo;
    EXPECT_EQ(AbrirCalculo(archivo, calculo), ErrorArchivo::Ninguno);
    return calculo;
}

// The spreadsheet must not depend on the locale the program runs in: the desktop program runs under
// the user's, where printf would write "92496,56".
class EnEspanol {
public:
    EnEspanol() : m_antes(std::setlocale(LC_ALL, nullptr)) { std::setlocale(LC_ALL, "es_ES.UTF-8"); }
    ~EnEspanol() { std::setlocale(LC_ALL, m_antes.c_str()); }
    EnEspanol(const EnEspanol&) = delete;
    EnEspanol& operator=(const EnEspanol&) = delete;

private:
    std::string m_antes;
};

using CalcLibro = Temporal;

// Every field of both sets, to the last digit, with its type and format; the two header rows; an
// empty field; a file that cannot be read; the header rows frozen; columns wide enough.
TEST_F(CalcLibro, CalculosTieneCadaCampoConSuTipoYFormato) {
    const fs::path libro = m_dir / "flota.xlsx";
    Ejecucion ejecucion;
    {
        EnEspanol espanol;
        ejecucion = Ejecutar({"--xlsx", libro, kEjemplo, kDatos + "/no-existe.qlm"});
    }
    EXPECT_EQ(ejecucion.estado, 1);
    EXPECT_EQ(ejecucion.out, "");
    EXPECT_EQ(ejecucion.err, "quilmer-calc: " + kDatos + "/no-existe.qlm: Archivo no encontrado.\n");
    EXPECT_EQ(fs::directory_iterator(m_dir)->path(), libro) << "nada más que el libro";

    EXPECT_EQ(NombresHojas(libro), (std::vector<std::string>{"Cálculos", "Resultados"}));
    const HojaLeida hoja = LeerHoja(libro, 1);
    EXPECT_EQ(hoja.panel,
              (std::map<std::string, std::string>{
                  {"ySplit", "2"}, {"topLeftCell", "A3"}, {"activePane", "bottomLeft"}, {"state", "frozen"}}));

    const Calculo calculo = Costeado(kEjemplo);
    const std::array<std::pair<std::string, const JuegoValores*>, 2> juegos{
        {{"personal", &calculo.ValoresS}, {"referencia", &calculo.ValoresO}}};
    const auto celda = [&](int columna, int fila) { return hoja.En(Columna(columna) + std::to_string(fila)); };
    ASSERT_NE(celda(0, 1), nullptr);
    EXPECT_EQ(celda(0, 1)->valor, "archivo");
    EXPECT_EQ(celda(2, 2)->valor, "Fecha");
    int vacios = 0;
    for (std::size_t n = 0; n < juegos.size(); ++n) {
        const int fila = 3 + static_cast<int>(n);
        ASSERT_NE(celda(1, fila), nullptr);
        EXPECT_EQ(celda(0, fila)->valor, kEjemplo);
        EXPECT_EQ(celda(1, fila)->valor, juegos[n].first);
        EXPECT_EQ(celda(2, fila)->formato, "dd/mm/yyyy hh:mm:ss");
        for (const DescripcionCampo& d : Catalogo()) {
            const int columna = 2 + d.campo.Slot();
            SCOPED_TRACE(NombreCampo(d.campo) + " " + juegos[n].first);
            ASSERT_NE(celda(columna, 1), nullptr);
            EXPECT_EQ(celda(columna, 1)->valor, NombreCampo(d.campo));
            EXPECT_EQ(celda(columna, 2)->valor, RotuloCampo(d.campo));
            const Valor& valor = (*juegos[n].second)(d.campo);
            const Celda* escrita = celda(columna, fila);
            if (valor.EsVacio()) {
                EXPECT_EQ(escrita, nullptr);
                ++vacios;
            } else if (valor.EsTexto()) {
                ASSERT_NE(escrita, nullptr);
                EXPECT_EQ(escrita->tipo, 's');
                EXPECT_EQ(escrita->valor, valor.Txt());
            } else {
                ASSERT_NE(escrita, nullptr);
                EXPECT_EQ(escrita->tipo, 'n');
                EXPECT_EQ(escrita->Numero(), valor.Num()) << escrita->valor;
                EXPECT_EQ(escrita->formato, Formato(d.decimales));
            }
        }
    }
    EXPECT_GT(vacios, 0);
    EXPECT_EQ(celda(2 + CampoId{Hoja::F1, 26}.Slot(), 3), nullptr) << "F1(26) queda vacío";
    EXPECT_EQ(celda(2, 3)->Numero(), 45366 + 10.5 / 24) << "15/03/2024 10:30:00";
    EXPECT_EQ(celda(2, 4)->Numero(), 36892) << "01/01/2001";
    EXPECT_EQ(celda(2 + kNumSlots, 3)->Numero(), 0.964) << "R(51)";

    // The file that could not be read: its name, "error" and its message, nothing else.
    EXPECT_EQ(celda(0, 5)->valor, kDatos + "/no-existe.qlm");
    EXPECT_EQ(celda(1, 5)->valor, "error");
    EXPECT_EQ(celda(2, 5)->valor, "Archivo no encontrado.");
    EXPECT_EQ(celda(3, 5), nullptr);
    EXPECT_EQ(hoja.En("A6"), nullptr);

    // Columns at least as wide as what they show.
    std::map<int, double> anchos = hoja.anchos;
    for (const DescripcionCampo& d : Catalogo()) {
        const int columna = 2 + d.campo.Slot();
        const Valor& valor = calculo.ValoresS(d.campo);
        const std::string texto =
            valor.EsNumero() ? FormatearDecimales(valor.Num(), d.decimales, FormatoEspanol()) : valor.Txt();
        EXPECT_GE(anchos[columna], static_cast<double>(LargoUtf8(texto))) << NombreCampo(d.campo);
    }
}

std::string BuscarFila(const HojaLeida& hoja, const std::string& concepto) {
    for (const auto& [referencia, celda] : hoja.celdas) {
        if (referencia[0] == 'A' && celda.valor == concepto) {
            return referencia.substr(1);
        }
    }
    return {};
}

// The results as a person reads the results sheet: each cost row with both sets, the kilometre block.
TEST_F(CalcLibro, ResultadosComoLaHojaDeResultados) {
    const fs::path libro = m_dir / "flota.xlsx";
    ASSERT_EQ(Ejecutar({"--xlsx", libro, kEjemplo}).estado, 0);
    const HojaLeida hoja = LeerHoja(libro, 2);
    const Calculo calculo = Costeado(kEjemplo);
    EXPECT_EQ(hoja.En("B1")->valor, kEjemplo);
    EXPECT_EQ(hoja.En("B3")->valor, kTituloPersonal);
    EXPECT_EQ(hoja.En("E3")->valor, kTituloReferencia);
    // What the reference column is: the worked example was made from an edition no folder holds.
    EXPECT_EQ(hoja.En("B" + BuscarFila(hoja, "Referencia"))->valor,
              "Almadrel de Costes: edición del 01/01/2001 (fuente no indicada)");
    for (const FilaResultado& fila : kFilasResultados) {
        const std::string numero = BuscarFila(hoja, std::string(fila.concepto));
        ASSERT_NE(numero, "") << fila.concepto;
        for (int k = 0; k < 3; ++k) {
            const Valor& personal = calculo.ValoresS.R(fila.primero + k);
            const Valor& referencia = calculo.ValoresO.R(fila.primero + k);
            for (const auto& [columna, valor] : {std::pair{'B', &personal}, std::pair{'E', &referencia}}) {
                const Celda* celda = hoja.En(std::string(1, static_cast<char>(columna + k)) + numero);
                SCOPED_TRACE(std::string(fila.concepto) + " " + std::string(1, static_cast<char>(columna + k)));
                if (valor->EsVacio()) {
                    EXPECT_EQ(celda, nullptr);
                } else {
                    ASSERT_NE(celda, nullptr);
                    EXPECT_EQ(celda->Numero(), valor->Num());
                }
            }
        }
    }
    const std::string totales = BuscarFila(hoja, "Costes Totales");
    EXPECT_EQ(hoja.En("C" + totales)->Numero(), 92496.56);
    EXPECT_EQ(hoja.En("C" + totales)->formato, "#,##0.00");
    const std::string euroKm = BuscarFila(hoja, "Euros / km recorrido");
    EXPECT_EQ(hoja.En("B" + euroKm)->Numero(), 0.771);
    EXPECT_EQ(hoja.En("E" + euroKm)->Numero(), 0.721);
}

// Writing the workbook can fail after every file was read: that is reported, never success, and a
// workbook already there stays as it was.
TEST_F(CalcLibro, UnLibroQueNoSePuedeEscribirSeDiceYNoEstropeaElAnterior) {
    const Ejecucion sinDirectorio = Ejecutar({"--xlsx", m_dir / "no-existe" / "flota.xlsx", kEjemplo});
    EXPECT_EQ(sinDirectorio.estado, 1);
    EXPECT_EQ(sinDirectorio.err,
              "quilmer-calc: " + (m_dir / "no-existe" / "flota.xlsx").string() + ": El subdirectorio no existe.\n");

    const fs::path libro = m_dir / "flota.xlsx";
    ASSERT_EQ(Ejecutar({"--xlsx", libro, kEjemplo}).estado, 0);
    const std::string antes = LeerArchivo(libro);
    // A disk that takes no more than 4 kB from the command: the sheets cannot be written whole.
    const SalidaOrden fallo =
        EjecutarOrden("trap '' XFSZ; ulimit -f 4; " + EntreComillasDeShell(QUILMER_CALC_BIN) + " --xlsx " +
                      EntreComillasDeShell(libro) + " " + EntreComillasDeShell(kEjemplo) + " 2>&1");
    EXPECT_EQ(fallo.estado, 1);
    EXPECT_EQ(fallo.salida, "quilmer-calc: " + libro.string() + ": No se ha podido escribir la hoja de cálculo.\n");
    EXPECT_EQ(LeerArchivo(libro), antes);
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 1) << "sin restos";
}

// A user's workbook they may not write: a read-only file, a folder without write permission. Each is
// said in its own words, and only in ours: nothing of the library's reaches standard error. The file
// stays as it was and nothing is left beside it. Root may write anywhere, so as root the command runs as
// an ordinary user (nobody), from copies that user can read.
TEST_F(CalcLibro, SinPermisoDeEscrituraSeDiceConPalabrasPropias) {
    std::string usuario;
    if (::geteuid() == 0) {
        if (EjecutarOrden("command -v setpriv >/dev/null").estado != 0) {
            GTEST_SKIP() << "como root hace falta setpriv para probar como usuario corriente";
        }
        usuario = "setpriv --reuid=65534 --regid=65534 --clear-groups -- ";
    }
    fs::copy_file(QUILMER_CALC_BIN, m_dir / "quilmer-calc");
    fs::copy_file(kEjemplo, m_dir / "ejemplo.qlm");
    const fs::path carpeta = m_dir / "solo-lectura";
    fs::create_directory(carpeta);
    const fs::path libro = carpeta / "flota.xlsx";
    ASSERT_EQ(Ejecutar({"--xlsx", libro, kEjemplo}).estado, 0);
    const std::string antes = LeerArchivo(libro);
    fs::permissions(libro, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(carpeta, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);

    const std::string calc = usuario + EntreComillasDeShell(m_dir / "quilmer-calc") + " --xlsx ";
    const std::string ejemplo = " " + EntreComillasDeShell(m_dir / "ejemplo.qlm") + " 2>&1";
    const SalidaOrden soloLectura = EjecutarOrden(calc + EntreComillasDeShell(libro) + ejemplo);
    EXPECT_EQ(soloLectura.estado, 1);
    EXPECT_EQ(soloLectura.salida,
              "quilmer-calc: " + libro.string() + ": El archivo es de solo lectura: no se puede escribir en él.\n");
    const fs::path nuevo = carpeta / "nuevo.xlsx";
    const SalidaOrden sinCarpeta = EjecutarOrden(calc + EntreComillasDeShell(nuevo) + ejemplo);
    EXPECT_EQ(sinCarpeta.estado, 1);
    EXPECT_EQ(sinCarpeta.salida, "quilmer-calc: " + nuevo.string() + ": No se puede escribir en la carpeta.\n");

    EXPECT_EQ(LeerArchivo(libro), antes);
    EXPECT_EQ(std::distance(fs::directory_iterator(carpeta), fs::directory_iterator()), 1) << "sin restos";
    fs::permissions(carpeta, fs::perms::owner_all);
}

// A fleet longer than a sheet goes on in the next sheet of its kind, the header rows again at its top,
// each file's rows together; nothing is lost or repeated. The sheets are made short for the test.
TEST_F(CalcLibro, UnaFlotaMayorQueUnaHojaSigueEnLaSiguiente) {
    constexpr int kFilas = 70; // two header rows and 34 files; two files' results
    const fs::path ruta = m_dir / "flota.xlsx";
    const Calculo calculo = Costeado(kEjemplo);
    std::vector<std::string> nombres;
    {
        LibroCalculos libro(ruta, kFilas);
        for (int n = 0; n < 40; ++n) {
            nombres.push_back("c" + std::to_string(n) + ".qlm");
            if (n % 7 == 3) {
                libro.AnadirError(nombres.back(), "Archivo no encontrado.");
            } else {
                libro.Anadir(nombres.back(), calculo);
            }
        }
        ASSERT_EQ(libro.Cerrar(), "");
    }
    const std::vector<std::string> hojas = NombresHojas(ruta);
    std::vector<std::string> enCalculos;
    std::vector<std::string> enResultados;
    std::vector<std::string> nombresCalculos;
    for (std::size_t i = 0; i < hojas.size(); ++i) {
        SCOPED_TRACE(hojas[i]);
        const HojaLeida hoja = LeerHoja(ruta, static_cast<int>(i) + 1);
        int ultima = 0;
        for (const auto& [referencia, celda] : hoja.celdas) {
            ultima = std::max(ultima, std::stoi(referencia.substr(referencia.find_first_of("0123456789"))));
        }
        EXPECT_LE(ultima, kFilas);
        if (hojas[i].starts_with("Cálculos")) {
            nombresCalculos.push_back(hojas[i]);
            EXPECT_EQ(hoja.En("A1")->valor, "archivo");
            EXPECT_EQ(hoja.En("A2")->valor, "Archivo");
            for (int fila = 3; fila <= ultima; ++fila) {
                const std::string archivo = hoja.En("A" + std::to_string(fila))->valor;
                if (hoja.En("B" + std::to_string(fila))->valor != "referencia") {
                    enCalculos.push_back(archivo);
                } else {
                    EXPECT_EQ(archivo, enCalculos.back()) << "las dos filas de un archivo en la misma hoja";
                }
            }
        } else {
            EXPECT_TRUE(hojas[i].starts_with("Resultados"));
            EXPECT_EQ(hoja.En("A1")->valor, "Archivo");
            for (int fila = 1; fila <= ultima; ++fila) {
                const Celda* celda = hoja.En("A" + std::to_string(fila));
                if (celda != nullptr && celda->valor == "Archivo") {
                    enResultados.push_back(hoja.En("B" + std::to_string(fila))->valor);
                }
            }
        }
    }
    EXPECT_EQ(nombresCalculos, (std::vector<std::string>{"Cálculos", "Cálculos 2"}));
    EXPECT_EQ(hojas.at(1), "Resultados");
    EXPECT_EQ(enCalculos, nombres);
    EXPECT_EQ(enResultados, nombres);
}

// Texts a file name may hold and XML may not, or not as they are: control characters, markup, blanks at
// the ends, line ends of both kinds, what reads like the workbook's own escape. Each reads back as it was
// through an XML reader (the "_x0001_" escapes undone as spreadsheets undo them).
TEST_F(CalcLibro, LosTextosRarosVuelvenComoEran) {
    const std::vector<std::string> nombres{
        "ctl\x01\x1f.qlm", "a_x0041_b.qlm", "x&<y>\"q'.qlm", " blancos \t", "_x00_", "cr\rlf\ncrlf\r\n.qlm", "\r"};
    const fs::path ruta = m_dir / "raros.xlsx";
    {
        LibroCalculos libro(ruta);
        for (const std::string& nombre : nombres) {
            libro.AnadirError(nombre, "Archivo no encontrado.");
        }
        ASSERT_EQ(libro.Cerrar(), "");
    }
    const HojaLeida hoja = LeerHoja(ruta, 1);
    for (std::size_t i = 0; i < nombres.size(); ++i) {
        const Celda* celda = hoja.En("A" + std::to_string(3 + i));
        ASSERT_NE(celda, nullptr) << i;
        EXPECT_EQ(celda->valor, nombres[i]);
    }
}

// A text longer than a cell holds (32.767 characters) is cut there with a mark that says so; its file keeps
// its row, and so does every other file.
TEST_F(CalcLibro, UnTextoDemasiadoLargoSeCortaYSuArchivoSigue) {
    Calculo calculo = Costeado(kEjemplo);
    const std::string descripcion(40000, 'd');
    calculo.ValoresS.E(1) = Valor::Texto(descripcion);
    const fs::path ruta = m_dir / "largo.xlsx";
    {
        LibroCalculos libro(ruta);
        libro.Anadir("largo.qlm", calculo);
        libro.Anadir(kEjemplo, Costeado(kEjemplo));
        ASSERT_EQ(libro.Cerrar(), "");
    }
    const HojaLeida hoja = LeerHoja(ruta, 1);
    const std::string columna = Columna(2 + CampoId{Hoja::E, 1}.Slot());
    const Celda* cortada = hoja.En(columna + "3");
    ASSERT_NE(cortada, nullptr);
    const std::string marca = "… [texto cortado]";
    EXPECT_EQ(LargoUtf8(cortada->valor), 32767U);
    EXPECT_EQ(cortada->valor, descripcion.substr(0, 32767 - LargoUtf8(marca)) + marca);
    EXPECT_EQ(hoja.En("A5")->valor, kEjemplo);
    EXPECT_EQ(hoja.En(columna + "5")->valor, Costeado(kEjemplo).ValoresS.E(1).Txt());
}

// A date no spreadsheet calendar holds (before March 1900, after 9999) is written as text, as the date
// cells show dates; the others stay dates.
TEST_F(CalcLibro, LasFechasFueraDelCalendarioVanComoTexto) {
    Calculo calculo = Costeado(kEjemplo);
    const fs::path ruta = m_dir / "fechas.xlsx";
    {
        LibroCalculos libro(ruta);
        calculo.ValoresS.fecha = Fecha{1899, 12, 30, 0, 0, 0};
        libro.Anadir("cero.qlm", calculo);
        calculo.ValoresS.fecha = Fecha{1900, 3, 1, 12, 0, 0};
        libro.Anadir("marzo.qlm", calculo);
        ASSERT_EQ(libro.Cerrar(), "");
    }
    const HojaLeida hoja = LeerHoja(ruta, 1);
    ASSERT_NE(hoja.En("C3"), nullptr);
    EXPECT_EQ(hoja.En("C3")->tipo, 's');
    EXPECT_EQ(hoja.En("C3")->valor, "30/12/1899 00:00:00");
    ASSERT_NE(hoja.En("C5"), nullptr);
    EXPECT_EQ(hoja.En("C5")->tipo, 'n');
    EXPECT_EQ(hoja.En("C5")->Numero(), 61.5);
    EXPECT_EQ(hoja.En("C5")->formato, "dd/mm/yyyy hh:mm:ss");
}

// ---- The CSV for Spanish spreadsheets.

// The worked example byte for byte: the mark, ";", decimal commas, no grouping, Spanish dates.
TEST(CalcCsvEspanol, LosBytesDelEjemplo) {
    const fs::path antes = fs::current_path();
    fs::current_path(kDatos);
    const Ejecucion ejecucion = Ejecutar({"--csv-es", "ejemplo.qlm"});
    fs::current_path(antes);
    ASSERT_EQ(ejecucion.estado, 0) << ejecucion.err;
    EXPECT_EQ(ejecucion.out, LeerArchivo(kDatos + "/ejemplo-es.csv"));
}

// Field by field the same numbers as the CSV for programs.
TEST(CalcCsvEspanol, LosMismosNumerosQueElCsv) {
    const auto lineas = [](const std::string& texto, char separador) {
        std::vector<std::vector<std::string>> filas;
        std::istringstream entrada(texto);
        for (std::string linea; std::getline(entrada, linea);) {
            std::vector<std::string> campos(1);
            bool comillas = false;
            for (const char c : linea) {
                if (c == '"') {
                    comillas = !comillas;
                } else if (c == separador && !comillas) {
                    campos.emplace_back();
                } else {
                    campos.back() += c;
                }
            }
            filas.push_back(campos);
        }
        return filas;
    };
    const auto csv = lineas(Ejecutar({"--csv", kEjemplo, kArticulado}).out, ',');
    const auto es = lineas(Ejecutar({"--csv-es", kEjemplo, kArticulado}).out.substr(3), ';');
    ASSERT_EQ(csv.size(), es.size());
    for (std::size_t i = 0; i < csv.size(); ++i) {
        ASSERT_EQ(csv[i].size(), es[i].size());
        for (std::size_t j = 3; j < csv[i].size(); ++j) {
            std::string numero = es[i][j];
            std::replace(numero.begin(), numero.end(), ',', '.');
            double a = 0;
            double b = 0;
            const bool esNumero =
                std::from_chars(csv[i][j].data(), csv[i][j].data() + csv[i][j].size(), a).ec == std::errc{};
            if (i > 0 && esNumero) {
                EXPECT_EQ(es[i][j].find_first_of(".e"), std::string::npos) << es[i][j];
                std::from_chars(numero.data(), numero.data() + numero.size(), b);
                EXPECT_EQ(a, b) << csv[0][j] << " " << es[i][j];
            } else {
                EXPECT_EQ(csv[i][j], es[i][j]);
            }
        }
    }
}

// ---- Both files opened by LibreOffice Calc under Spanish settings, as our users open them.

std::string Soffice() {
    const SalidaOrden buscar = EjecutarOrden("command -v soffice 2>/dev/null");
    return buscar.estado == 0 ? buscar.salida.substr(0, buscar.salida.find('\n')) : std::string();
}

// The document as LibreOffice saved it again, in its flat XML form.
std::string AbrirEnLibreOffice(const fs::path& dir, const fs::path& archivo, const std::string& filtro) {
    const std::string orden =
        "cd " + EntreComillasDeShell(dir) +
        " && LC_ALL=es_ES.UTF-8 LANG=es_ES.UTF-8 HOME=" + EntreComillasDeShell(dir) + " " +
        EntreComillasDeShell(Soffice()) + " -env:UserInstallation=file://" + (dir / "perfil").string() + " --headless" +
        filtro + " --convert-to fods --outdir salida " + EntreComillasDeShell(archivo) + " >/dev/null 2>&1";
    EXPECT_EQ(EjecutarOrden(orden).estado, 0);
    fs::path convertido = dir / "salida" / archivo.filename();
    return LeerArchivo(convertido.replace_extension(".fods"));
}

using CalcLibreOffice = Temporal;

TEST_F(CalcLibreOffice, LeeLasCifrasComoNumerosYLosAcentosEnterosEnLibroYCsv) {
    if (Soffice().empty()) {
        GTEST_SKIP() << "LibreOffice no está instalado (soffice): no se comprueba cómo abre el libro y el CSV";
    }
    ASSERT_EQ(Ejecutar({"--xlsx", m_dir / "flota.xlsx", kEjemplo, kArticulado}).estado, 0);
    std::ofstream(m_dir / "flota.csv", std::ios::binary) << Ejecutar({"--csv-es", kEjemplo, kArticulado}).out;
    // The CSV as the import dialog offers it: ";" between fields, UTF-8, the language of the settings.
    for (const auto& [archivo, filtro] :
         {std::pair<std::string, std::string>{"flota.xlsx", ""},
          std::pair<std::string, std::string>{"flota.csv", " --infilter=CSV:59,34,76"}}) {
        SCOPED_TRACE(archivo);
        const std::string hoja = AbrirEnLibreOffice(m_dir, archivo, filtro);
        ASSERT_FALSE(hoja.empty());
        for (const std::string numero : {"92496.56", "0.771"}) {
            EXPECT_NE(hoja.find("office:value-type=\"float\" office:value=\"" + numero + "\""), std::string::npos)
                << numero;
        }
        EXPECT_NE(hoja.find("<text:p>Vehículo Articulado de Carga General</text:p>"), std::string::npos);
    }
}

} // namespace
} // namespace quilmer
