#include "EjemploCalculo.h"
#include "analysis/Analisis.h"
#include "analysis/Apertura.h"
#include "analysis/Ediciones.h"
#include "analysis/Flota.h"
#include "analysis/PresentacionFlota.h"
#include "model/Archivo.h"
#include "model/Mensajes.h"
#include "sheets/Edicion.h"
#include "sheets/Hojas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <sys/stat.h>

namespace quilmer {
namespace {

using prueba::NombreDeCaso;
using prueba::PrintTo;
namespace fs = std::filesystem;

const fs::path kDatos = QUILMER_TEST_DATA;
const fs::path kArticulado = fs::path(QUILMER_ALMADREL) / "Articulado Carga General.alm";
constexpr Fecha kAhora{2026, 12, 15, 10, 30, 0};

// A date as a person in Spain writes it: 30/06/2001.
std::string FechaEspanola(const Fecha& fecha) {
    const auto dos = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    return dos(fecha.dia) + "/" + dos(fecha.mes) + "/" + std::to_string(fecha.anio);
}

std::string Bytes(const fs::path& ruta) {
    std::ifstream archivo(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(archivo), {}};
}

// A folder of its own for each test, removed afterwards.
class CarpetaTemporal {
public:
    CarpetaTemporal() {
        std::random_device azar;
        m_ruta = fs::temp_directory_path() / ("quilmer-flota-" + std::to_string(azar()));
        fs::create_directories(m_ruta);
    }
    ~CarpetaTemporal() {
        std::error_code error;
        fs::remove_all(m_ruta, error);
    }
    CarpetaTemporal(const CarpetaTemporal&) = delete;
    CarpetaTemporal& operator=(const CarpetaTemporal&) = delete;
    fs::path Copia(const fs::path& origen, const std::string& nombre) const {
        const fs::path destino = m_ruta / nombre;
        fs::copy_file(origen, destino);
        return destino;
    }
    const fs::path& ruta() const { return m_ruta; }

private:
    fs::path m_ruta;
};

Calculo Costeado(const fs::path& ruta) {
    Calculo calculo;
    EXPECT_EQ(AbrirCalculo(ruta, calculo), ErrorArchivo::Ninguno);
    return calculo;
}

struct CasoFixture {
    std::string nombre;
    fs::path ruta;
    bool conCostePorKm;
};

class FilaDeArchivo : public ::testing::TestWithParam<CasoFixture> {};

// Every figure of the row is the engine's for the file as the desktop program opens it.
TEST_P(FilaDeArchivo, FigurasDelMotor) {
    const CasoFixture& caso = GetParam();
    constexpr double kTarifa = 1.10;
    const Calculo calculo = Costeado(caso.ruta);
    const FilaFlota fila = LeerFilaFlota(caso.ruta, kTarifa);
    ASSERT_TRUE(fila.error.empty()) << fila.error;
    EXPECT_EQ(fila.vehiculo, calculo.ValoresS.T(1).Txt());
    EXPECT_EQ(fila.tipo, calculo.ValoresO.T(1).Txt());
    EXPECT_EQ(fila.km, calculo.ValoresS.Num(Hoja::E, 2));
    EXPECT_EQ(fila.carga, calculo.ValoresS.Num(Hoja::E, 3));
    EXPECT_EQ(fila.costeAnual, calculo.ValoresS.Num(Hoja::R, 44));
    EXPECT_EQ(fila.conCostePorKm, caso.conCostePorKm);
    if (caso.conCostePorKm) {
        EXPECT_EQ(fila.costeKm, calculo.ValoresS.Num(Hoja::R, 49));
        EXPECT_EQ(fila.costeKmReferencia, calculo.ValoresO.Num(Hoja::R, 49));
        ASSERT_TRUE(fila.diferencia.has_value());
        EXPECT_NEAR(*fila.diferencia, 100 * (calculo.ValoresS.Num(Hoja::R, 49) / calculo.ValoresO.Num(Hoja::R, 49) - 1),
                    1e-9);
        EXPECT_EQ(fila.kmEquilibrio, KmEquilibrio(calculo, kTarifa).km);
    } else {
        for (const ColumnaFlota columna : {ColumnaFlota::CosteKm, ColumnaFlota::CosteKmReferencia,
                                           ColumnaFlota::Diferencia, ColumnaFlota::KmEquilibrio}) {
            EXPECT_FALSE(fila.Numero(columna).has_value()) << DescripcionColumna(columna).clave;
        }
    }
    EXPECT_EQ(fila.Numero(ColumnaFlota::CosteAnual), fila.costeAnual);
    EXPECT_EQ(fila.Texto(ColumnaFlota::Archivo), caso.ruta.string());
}

INSTANTIATE_TEST_SUITE_P(Flota, FilaDeArchivo,
                         ::testing::Values(CasoFixture{"Ejemplo", kDatos / "ejemplo.qlm", true},
                                           CasoFixture{"Furgoneta", kDatos / "furgoneta.qlm", false},
                                           CasoFixture{"Almadrel", kArticulado, true}),
                         NombreDeCaso<CasoFixture>);

TEST(Flota, ArchivoQueNoSeLeeConservaSuFilaYSuMensaje) {
    for (const auto& [ruta, mensaje] :
         {std::pair{kDatos / "corto.qlm", MensajeArchivo(ErrorArchivo::MalEstado)},
          std::pair{kDatos / "no-existe.qlm", MensajeArchivo(ErrorArchivo::NoEncontrado)}}) {
        const FilaFlota fila = LeerFilaFlota(ruta, 1.1);
        EXPECT_EQ(fila.error, mensaje);
        EXPECT_EQ(fila.archivo, ruta.string());
        EXPECT_FALSE(fila.Numero(ColumnaFlota::CosteAnual).has_value());
    }
}

TEST(Flota, SinTarifaNoHayKmDeEquilibrio) {
    EXPECT_FALSE(LeerFilaFlota(kDatos / "ejemplo.qlm", std::nullopt).kmEquilibrio.has_value());
}

// As the file chooser lists: regular files and links to them, the extension in any case, by name.
TEST(Flota, ListaLosCalculosComoElSelectorDeArchivos) {
    const CarpetaTemporal carpeta;
    carpeta.Copia(kDatos / "ejemplo.qlm", "b.qlm");
    carpeta.Copia(kDatos / "ejemplo.qlm", "A.QLM");
    carpeta.Copia(kDatos / "ejemplo.qlm", "notas.txt");
    fs::create_directory(carpeta.ruta() / "carpeta.qlm");
    fs::create_symlink(carpeta.ruta() / "b.qlm", carpeta.ruta() / "c-enlace.qlm");
    fs::create_symlink(carpeta.ruta() / "no-existe.qlm", carpeta.ruta() / "roto.qlm");
    ASSERT_EQ(::mkfifo((carpeta.ruta() / "tuberia.qlm").c_str(), 0600), 0);
    std::vector<std::string> nombres;
    for (const fs::path& ruta : ArchivosDeFlota(carpeta.ruta())) {
        nombres.push_back(ruta.filename().string());
    }
    EXPECT_EQ(nombres, (std::vector<std::string>{"A.QLM", "b.qlm", "c-enlace.qlm"}));
    EXPECT_TRUE(ArchivosDeFlota(carpeta.ruta() / "no-existe").empty());

    // Two at a time, in the folder's own order: the same files, each once.
    ListadoFlota listado(carpeta.ruta());
    std::vector<std::string> aPocos;
    while (!listado.Terminado()) {
        const std::vector<fs::path> rutas = listado.Siguientes(2);
        EXPECT_LE(rutas.size(), 2u);
        for (const fs::path& ruta : rutas) {
            aPocos.push_back(ruta.filename().string());
        }
    }
    std::ranges::sort(aPocos);
    EXPECT_EQ(aPocos, (std::vector<std::string>{"A.QLM", "b.qlm", "c-enlace.qlm"}));
    EXPECT_TRUE(ListadoFlota(carpeta.ruta() / "no-existe").Terminado());
}

// The fleet's cost per km is the annual cost of the vehicles that have one over their km, not an average
// of their rounded figures; the kinds without one add their cost and km to the other totals, and a file
// that fails adds nothing. Each total says how many vehicles it covers.
TEST(Flota, TotalesYLosVehiculosQueCubren) {
    std::vector<FilaFlota> filas(4);
    filas[0].costeAnual = 100000;
    filas[0].km = 100000;
    filas[0].costeKm = 1.001; // as rounded for its row; the total does not start from it
    filas[1].costeAnual = 100000.01;
    filas[1].km = 50000;
    filas[1].costeKm = 2.0;
    filas[2].costeAnual = 20000;
    filas[2].km = 30000;
    filas[2].conCostePorKm = false;
    filas[3].error = "Archivo en mal estado.";
    filas[3].costeAnual = 1e9; // never set for a failing file; must not count even so
    const TotalFlota total = TotalizarFlota(filas);
    EXPECT_EQ(total.vehiculos, 3);
    EXPECT_EQ(total.costeAnual, 220000.01);
    EXPECT_EQ(total.km, 180000);
    EXPECT_EQ(total.vehiculosCosteKm, 2);
    EXPECT_EQ(total.costeAnualCosteKm, 200000.01);
    EXPECT_EQ(total.kmCosteKm, 150000);
    ASSERT_TRUE(total.costeKm.has_value());
    EXPECT_DOUBLE_EQ(*total.costeKm, 200000.01 / 150000);
    EXPECT_FALSE(TotalizarFlota(std::span(filas).subspan(2)).costeKm.has_value());
}

// A back office's fleet of thousands: the totals row and its note write their counts as every other
// number on screen, "4.000", never "4000".
TEST(Flota, LasCuentasDeUnaFlotaGrandeSeAgrupan) {
    std::vector<FilaFlota> filas(4000);
    for (std::size_t i = 0; i < filas.size(); ++i) {
        filas[i].costeAnual = 100000;
        filas[i].km = 100000;
        filas[i].conCostePorKm = i >= 1500;
        if (filas[i].conCostePorKm) {
            filas[i].costeKm = 1.0;
        }
    }
    for (std::size_t i = 0; i < 1200; ++i) {
        filas[i].error = "Archivo en mal estado.";
    }
    const std::vector<CeldaFlota> total = TotalesFlota(filas, FormatoEspanol());
    EXPECT_EQ(total[static_cast<std::size_t>(ColumnaFlota::Vehiculo)].texto,
              "2.800 vehículos (los 1.200 archivos con error no cuentan)");
    EXPECT_EQ(total[static_cast<std::size_t>(ColumnaFlota::Tipo)].texto, "€ / km: 2.500 de 2.800 vehículos");
}

// What the window, its chart and its page show: a row per file in order and the totals last, the failing
// file's message in the vehicle's place, the van's empty cells and why, and a bar pair per vehicle with a
// cost per km under the vehicle's name, the average across them.
TEST(Flota, LaPresentacion) {
    const std::vector<FilaFlota> filas{LeerFilaFlota(kDatos / "ejemplo.qlm", 1.1),
                                       LeerFilaFlota(kDatos / "corto.qlm", 1.1),
                                       LeerFilaFlota(kDatos / "furgoneta.qlm", 1.1)};
    const EdicionesEncontradas programa = BuscarEdiciones({QUILMER_ALMADREL, {}, {}});
    const EntornoEdiciones entorno{programa, kAhora, FechaEspanola};
    const PresentacionFlota presentacion = PresentarFlota(filas, 1.1, FormatoEspanol(), entorno);
    const auto columna = [](ColumnaFlota c) { return static_cast<std::size_t>(c); };
    ASSERT_EQ(presentacion.filas.size(), 3u);
    EXPECT_EQ(presentacion.filas[0][columna(ColumnaFlota::Archivo)].texto, "ejemplo.qlm");
    EXPECT_EQ(presentacion.filas[0][columna(ColumnaFlota::Km)].texto, "120.000");
    EXPECT_EQ(presentacion.filas[0][columna(ColumnaFlota::Km)].valor, 120000);
    EXPECT_EQ(presentacion.filas[1][columna(ColumnaFlota::Vehiculo)].texto, MensajeArchivo(ErrorArchivo::MalEstado));
    EXPECT_EQ(presentacion.filas[2][columna(ColumnaFlota::CosteKm)].texto, "—");
    EXPECT_EQ(presentacion.filas[2][columna(ColumnaFlota::CosteKm)].aviso, MotivoSinCostePorKm());

    const Apartado& apartado = presentacion.apartado;
    ASSERT_EQ(apartado.frases.size(), 1u);
    EXPECT_EQ(apartado.frases[0].texto, "«Km de equilibrio»: los kilómetros al año con los que una tarifa de 1,100 € "
                                        "por kilómetro en carga cubre el coste anual de cada vehículo.");
    EXPECT_EQ(PresentarFlota(filas, std::nullopt, FormatoEspanol(), entorno).apartado.frases[0].texto,
              "Sin tarifa: la columna «Km de equilibrio» queda vacía.");
    ASSERT_TRUE(apartado.tabla.has_value());
    EXPECT_EQ(apartado.tabla->columnas.size(), kColumnasFlota.size());
    ASSERT_EQ(apartado.tabla->filas.size(), 4u);
    EXPECT_TRUE(apartado.tabla->filas.back().negrita);
    for (std::size_t c = 0; c < presentacion.total.size(); ++c) {
        EXPECT_EQ(apartado.tabla->filas.back().celdas.at(c), presentacion.total[c].texto);
    }
    // The totals say which vehicles they cover: the failing file none, the van all but the cost per km.
    EXPECT_EQ(presentacion.total[columna(ColumnaFlota::Archivo)].texto, "Total de la flota");
    EXPECT_EQ(presentacion.total[columna(ColumnaFlota::Vehiculo)].texto,
              "2 vehículos (el archivo con error no cuenta)");
    EXPECT_EQ(presentacion.total[columna(ColumnaFlota::Tipo)].texto, "€ / km: 1 de 2 vehículos");
    EXPECT_EQ(presentacion.total[columna(ColumnaFlota::CosteKm)].texto, "0,771");
    EXPECT_EQ(presentacion.total[columna(ColumnaFlota::CosteKm)].aviso,
              "El coste anual del único vehículo con coste por kilómetro (92.496,56 €) entre sus km (120.000).");
    ASSERT_EQ(apartado.notas.size(), 4u);
    EXPECT_NE(apartado.notas[0].texto.find(MotivoSinCostePorKm()), std::string::npos);
    EXPECT_EQ(apartado.notas[1].texto, "Total de la flota: el coste anual y los km suman sus 2 vehículos; el € / km es "
                                       "el coste anual del único vehículo con coste por kilómetro (92.496,56 €) entre "
                                       "sus km (120.000).");
    // Both files were made from a reference dated 01/01/2001, which no edition found bears; the newest
    // editions of their two types are the program's, of 2001.
    EXPECT_EQ(apartado.notas[2].texto, "Referencia: Almadrel de Costes: edición del 01/01/2001 (fuente no indicada).");
    EXPECT_EQ(apartado.notas[3].texto,
              "La edición más reciente del Almadrel de los tipos de vehículo de la flota es del 30/06/2001: tiene más "
              "de dos años, y sus cifras pueden estar lejos de los costes de hoy.");
    EXPECT_EQ(apartado.notas[3].tono, Tono::Aviso);

    ASSERT_TRUE(apartado.barras.has_value());
    const GraficoBarras& grafico = *apartado.barras;
    EXPECT_FALSE(grafico.apiladas);
    ASSERT_EQ(grafico.categorias.size(), 1u);
    EXPECT_EQ(grafico.categorias[0].nombre, "Articulado Carga General");
    EXPECT_EQ(grafico.categorias[0].valores, (std::vector<double>{*filas[0].costeKm, *filas[0].costeKmReferencia}));
    ASSERT_EQ(grafico.lineas.size(), 1u);
    EXPECT_EQ(grafico.lineas[0].valor, TotalizarFlota(filas).costeKm);
    EXPECT_LE(grafico.valor.desde, 0);
    EXPECT_GE(grafico.valor.hasta, std::max(*filas[0].costeKm, *filas[0].costeKmReferencia));
    // Without the example, no vehicle has a cost per km (a broken file and a van): no chart, not an empty axis.
    for (const std::span<const FilaFlota> sinCoste : {std::span(filas).subspan(1), std::span(filas).first(0)}) {
        EXPECT_FALSE(GraficoFlota(sinCoste, FormatoEspanol()).has_value()) << sinCoste.size();
        EXPECT_FALSE(PresentarFlota(sinCoste, 1.1, FormatoEspanol(), entorno).apartado.barras.has_value());
    }
}

// What the «€ / km Almadrel» column rests on, said once for the fleet.
struct CasoEdicionFlota {
    std::string nombre;
    std::vector<std::pair<int, Fecha>> referencias; // each vehicle's reference: type and date
    Fecha hoy;
    std::vector<std::string> notas;
};

class NotasEdicion : public ::testing::TestWithParam<CasoEdicionFlota> {};

// The editions found: the program's of 30/06/2001 for every type, an association's of 01/10/2026 for the
// articulated vehicle (type 0) and the user's own of 15/03/2025 for the van (type 14).
EdicionesEncontradas EdicionesDePrueba() {
    EdicionesEncontradas encontradas;
    for (int tipo = 0; tipo < kNumTiposVehiculo; ++tipo) {
        encontradas.todas.push_back({tipo, "programa.alm", {2001, 6, 30}, "", OrigenEdicion::Programa});
    }
    encontradas.todas.push_back(
        {0, "asociacion.alm", {2026, 10, 1}, "Publicación de la asociación", OrigenEdicion::Compartida});
    encontradas.todas.push_back({14, "mia.alm", {2025, 3, 15}, "Mis cifras", OrigenEdicion::Usuario});
    for (const Edicion& edicion : encontradas.todas) {
        std::optional<Edicion>& actual = encontradas.actuales.at(static_cast<std::size_t>(edicion.tipo));
        if (!actual || DiaAnterior(actual->fecha, edicion.fecha)) {
            actual = edicion;
        }
    }
    return encontradas;
}

TEST_P(NotasEdicion, UnaVezParaLaFlota) {
    const CasoEdicionFlota& caso = GetParam();
    std::vector<FilaFlota> filas;
    for (const auto& [tipo, fecha] : caso.referencias) {
        FilaFlota fila;
        fila.tipoReferencia = tipo < 0 ? std::nullopt : std::optional<int>(tipo);
        fila.fechaReferencia = fecha;
        filas.push_back(fila);
    }
    // A file that does not read rests on nothing.
    filas.push_back(FilaConError("/flota/roto.qlm", "Archivo en mal estado."));
    const EdicionesEncontradas encontradas = EdicionesDePrueba();
    std::vector<std::string> notas;
    for (const Frase& nota : NotasEdicionFlota(filas, FormatoEspanol(), {encontradas, caso.hoy, FechaEspanola})) {
        notas.push_back(nota.texto);
    }
    EXPECT_EQ(notas, caso.notas);
}

const std::string kAntigua = ": tiene más de dos años, y sus cifras pueden estar lejos de los costes de hoy.";
const std::string kDelPrograma = "Referencia: Almadrel de Costes: edición del 30/06/2001 (incluida en el programa).";
constexpr Fecha kPrograma{2001, 6, 30};
constexpr Fecha kAsociacion{2026, 10, 1};

INSTANTIATE_TEST_SUITE_P(
    Flota, NotasEdicion,
    ::testing::Values(
        // Every type's edition of the program is one edition: one note for all, and its age.
        CasoEdicionFlota{"TodosDeLaMismaEdicion",
                         {{1, kPrograma}, {2, kPrograma}, {1, kPrograma}},
                         {2026, 12, 18},
                         {kDelPrograma, "La edición más reciente del Almadrel de los tipos de vehículo de la flota es "
                                        "del 30/06/2001" +
                                            kAntigua}},
        CasoEdicionFlota{
            "UnSoloTipo",
            {{3, kPrograma}},
            {2026, 12, 18},
            {kDelPrograma,
             "La edición más reciente del Almadrel del tipo de vehículo de la flota es del 30/06/2001" + kAntigua}},
        // Two years to the day is not more than two years.
        CasoEdicionFlota{"DosAnosJustosNoEsAntigua", {{1, kPrograma}}, {2003, 6, 30}, {kDelPrograma}},
        // Each edition with its vehicles, the most used first; only the types whose newest edition is old
        // are named, each group under its own date, the newest first.
        CasoEdicionFlota{"EdicionesDistintas",
                         {{0, kAsociacion},
                          {1, kPrograma},
                          {0, kAsociacion},
                          {0, kAsociacion},
                          {14, {2025, 3, 15}},
                          {0, kPrograma},
                          {11, kPrograma}},
                         {2027, 6, 1},
                         {"Referencia: 3 ediciones del Almadrel de Costes, según el vehículo: edición del 01/10/2026 "
                          "(Publicación de la asociación), 3 vehículos; edición del 30/06/2001 (incluida en el "
                          "programa), 3 vehículos; edición del 15/03/2025 (Mis cifras), 1 vehículo.",
                          "La edición más reciente del Almadrel de Furgoneta es del 15/03/2025" + kAntigua,
                          "La edición más reciente del Almadrel de Rígido de 3 Ejes de Carga General y "
                          "Portacontenedores es del 30/06/2001" +
                              kAntigua}},
        // A reference that no edition found bears, or of no known type, still says its date.
        CasoEdicionFlota{"SinEdicionConocida",
                         {{0, {2001, 1, 1}}, {-1, {2001, 1, 1}}},
                         {2026, 10, 2},
                         {"Referencia: Almadrel de Costes: edición del 01/01/2001 (fuente no indicada)."}},
        // Past six editions, the rest are counted.
        CasoEdicionFlota{"MuchasEdiciones",
                         {{0, {2020, 1, 1}},
                          {0, {2020, 1, 1}},
                          {0, {2020, 1, 2}},
                          {0, {2020, 1, 3}},
                          {0, {2020, 1, 4}},
                          {0, {2020, 1, 5}},
                          {0, {2020, 1, 6}},
                          {0, {2020, 1, 7}},
                          {0, {2020, 1, 8}}},
                         {2026, 10, 2},
                         {"Referencia: 8 ediciones del Almadrel de Costes, según el vehículo: edición del 01/01/2020 "
                          "(fuente no indicada), 2 vehículos; edición del 02/01/2020 (fuente no indicada), 1 vehículo; "
                          "edición del 03/01/2020 (fuente no indicada), 1 vehículo; edición del 04/01/2020 (fuente no "
                          "indicada), 1 vehículo; edición del 05/01/2020 (fuente no indicada), 1 vehículo; edición del "
                          "06/01/2020 (fuente no indicada), 1 vehículo; y otras 2 ediciones, 2 vehículos."}},
        CasoEdicionFlota{"UnaMasDeLasNombradas",
                         {{0, {2020, 1, 1}},
                          {0, {2020, 1, 2}},
                          {0, {2020, 1, 3}},
                          {0, {2020, 1, 4}},
                          {0, {2020, 1, 5}},
                          {0, {2020, 1, 6}},
                          {0, {2020, 1, 7}}},
                         {2026, 10, 2},
                         {"Referencia: 7 ediciones del Almadrel de Costes, según el vehículo: edición del 01/01/2020 "
                          "(fuente no indicada), 1 vehículo; edición del 02/01/2020 (fuente no indicada), 1 vehículo; "
                          "edición del 03/01/2020 (fuente no indicada), 1 vehículo; edición del 04/01/2020 (fuente no "
                          "indicada), 1 vehículo; edición del 05/01/2020 (fuente no indicada), 1 vehículo; edición del "
                          "06/01/2020 (fuente no indicada), 1 vehículo; y otra edición, 1 vehículo."}},
        CasoEdicionFlota{"NingunVehiculo", {}, {2026, 12, 18}, {}}),
    NombreDeCaso<CasoEdicionFlota>);

// The chart of a fleet of any size: which vehicles, in which order, by which names, on which scale.
struct CasoGrafico {
    std::string nombre;
    std::vector<double> costes;         // each vehicle's cost per km; its reference 1,000
    std::vector<std::string> vehiculos; // T(1); a vehicle past the list is "Camión <n>"
    std::vector<std::string> esperados; // the bars' names, top first
    std::vector<double> primeros = {};  // the first bars' personal lengths, when checked
};

class GraficoDeFlota : public ::testing::TestWithParam<CasoGrafico> {};

TEST_P(GraficoDeFlota, LosNombresYLaEscala) {
    const CasoGrafico& caso = GetParam();
    std::vector<FilaFlota> filas;
    for (std::size_t i = 0; i < caso.costes.size(); ++i) {
        FilaFlota fila;
        fila.archivo = "/flota/v" + std::to_string(i + 1) + ".qlm";
        fila.vehiculo = i < caso.vehiculos.size() ? caso.vehiculos[i] : "Camión " + std::to_string(i + 1);
        fila.km = 100000;
        fila.costeAnual = caso.costes[i] * fila.km;
        fila.costeKm = caso.costes[i];
        fila.costeKmReferencia = 1.0;
        filas.push_back(fila);
    }
    const std::optional<GraficoBarras> resultado = GraficoFlota(filas, FormatoEspanol());
    ASSERT_TRUE(resultado);
    const GraficoBarras& grafico = *resultado;
    std::vector<std::string> nombres;
    for (const CategoriaBarras& categoria : grafico.categorias) {
        nombres.push_back(categoria.nombre);
        for (const double valor : categoria.valores) {
            EXPECT_LE(valor, grafico.valor.hasta) << categoria.nombre;
        }
    }
    EXPECT_EQ(nombres, caso.esperados);
    for (std::size_t i = 0; i < caso.primeros.size(); ++i) {
        EXPECT_DOUBLE_EQ(grafico.categorias.at(i).valores.at(0), caso.primeros[i]) << i;
    }
    ASSERT_EQ(grafico.lineas.size(), 1u);
}

std::vector<double> Costes(int n, double desde, double paso) {
    std::vector<double> costes;
    for (int i = 0; i < n; ++i) {
        costes.push_back(desde + paso * i);
    }
    return costes;
}

std::vector<std::string> Camiones(std::initializer_list<int> numeros) {
    std::vector<std::string> nombres;
    for (const int n : numeros) {
        nombres.push_back("Camión " + std::to_string(n));
    }
    return nombres;
}

// The bars of a fleet of 30: the ten costliest, the others, the ten cheapest.
std::vector<std::string> Extremos(std::initializer_list<int> caros, std::initializer_list<int> baratos) {
    std::vector<std::string> nombres = Camiones(caros);
    nombres.push_back("· · · otros 10 vehículos · · ·");
    std::ranges::move(Camiones(baratos), std::back_inserter(nombres));
    return nombres;
}

INSTANTIATE_TEST_SUITE_P(
    Flota, GraficoDeFlota,
    ::testing::Values(CasoGrafico{"PocosDelMayorAlMenor",
                                  {1.1, 1.3, 1.2},
                                  {"Tractora", "Rígido", "Furgón"},
                                  {"Rígido", "Furgón", "Tractora"},
                                  {1.3, 1.2, 1.1}},
                      CasoGrafico{"SinNombreElDelArchivo", {1.1}, {""}, {"v1"}},
                      CasoGrafico{"NombresRepetidosConSuArchivo",
                                  {1.2, 1.1, 1.0},
                                  {"Tractora", "Tractora", "Rígido"},
                                  {"Tractora (v1.qlm)", "Tractora (v2.qlm)", "Rígido"}},
                      CasoGrafico{"MuchosLosExtremos",
                                  Costes(30, 1.0, 0.01),
                                  {},
                                  Extremos({30, 29, 28, 27, 26, 25, 24, 23, 22, 21}, {10, 9, 8, 7, 6, 5, 4, 3, 2, 1})},
                      // All alike: the files' names decide, in byte order, whatever
                      // order the rows came in.
                      CasoGrafico{"EmpatadosPorElArchivo",
                                  Costes(30, 1.0, 0.0),
                                  {},
                                  Extremos({1, 10, 11, 12, 13, 14, 15, 16, 17, 18}, {28, 29, 3, 30, 4, 5, 6, 7, 8, 9})},
                      CasoGrafico{"UnoMuyLejosSeSaleDeLaEscala",
                                  {50.0, 1.0, 1.1, 1.2, 1.3, 1.15},
                                  {"Grúa"},
                                  {"Grúa · 50,000 €/km, fuera de escala", "Camión 5", "Camión 4", "Camión 6",
                                   "Camión 3", "Camión 2"},
                                  {2.0, 1.3}}),
    NombreDeCaso<CasoGrafico>);

// ---- The new diesel price ----

struct CasoComprobacion {
    std::string nombre;
    NuevoGasoleo nuevo;
    std::string mensaje; // empty: passes
};

class ComprobacionGasoleo : public ::testing::TestWithParam<CasoComprobacion> {};

// Each message names only what failed: the box and its own limits, or the price below the discount.
TEST_P(ComprobacionGasoleo, SoloLoQueFalla) {
    EXPECT_EQ(ComprobarNuevoGasoleo(GetParam().nuevo, FormatoEspanol()), GetParam().mensaje);
}

INSTANTIATE_TEST_SUITE_P(
    Flota, ComprobacionGasoleo,
    ::testing::Values(
        CasoComprobacion{"Valido", {1.25, std::nullopt}, ""}, CasoComprobacion{"ConDescuento", {1.25, 0.05}, ""},
        CasoComprobacion{"EnElLimite", {1.803, 0.301}, ""},
        CasoComprobacion{
            "PrecioBajo", {0.3, std::nullopt}, "«Precio con IVA del carburante» debe estar entre 0,301 y 1,803 €/l."},
        CasoComprobacion{"PrecioAltoConDescuentoBueno",
                         {1.804, 0.05},
                         "«Precio con IVA del carburante» debe estar entre 0,301 y 1,803 €/l."},
        CasoComprobacion{"DescuentoAlto", {1.25, 0.302}, "«Descuento» debe estar entre 0 y 0,301 €/l."},
        CasoComprobacion{"DescuentoNegativo", {1.25, -0.01}, "«Descuento» debe estar entre 0 y 0,301 €/l."},
        CasoComprobacion{"DemasiadosDecimales",
                         {1.2345, std::nullopt},
                         "«Precio con IVA del carburante» admite como máximo 3 decimales."}),
    NombreDeCaso<CasoComprobacion>);

// The preview reads and computes, and writes nothing.
TEST(Flota, LaVistaPreviaNoEscribeNada) {
    const CarpetaTemporal carpeta;
    const std::vector<fs::path> rutas{carpeta.Copia(kDatos / "ejemplo.qlm", "a.qlm"),
                                      carpeta.Copia(kDatos / "furgoneta.qlm", "b.qlm"),
                                      carpeta.Copia(kDatos / "corto.qlm", "c.qlm")};
    std::vector<std::string> antes;
    for (const fs::path& ruta : rutas) {
        antes.push_back(Bytes(ruta));
    }
    for (const fs::path& ruta : rutas) {
        (void)PrepararCambioGasoleo(ruta, {1.5, 0.02}, FormatoEspanol());
    }
    for (std::size_t i = 0; i < rutas.size(); ++i) {
        EXPECT_EQ(Bytes(rutas[i]), antes[i]) << rutas[i];
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(carpeta.ruta()), fs::directory_iterator()), 3);
}

// The new price typed on the sheet and saved gives the very same file.
struct CasoTecleo {
    std::string nombre;
    fs::path origen;
    NuevoGasoleo nuevo;
};

class CambioComoTecleado : public ::testing::TestWithParam<CasoTecleo> {};

TEST_P(CambioComoTecleado, MismosBytesQueTecleandoYGrabando) {
    const CasoTecleo& caso = GetParam();
    const CarpetaTemporal carpeta;
    const fs::path flota = carpeta.Copia(caso.origen, "flota.qlm");
    const fs::path hoja = carpeta.Copia(caso.origen, "hoja.qlm");

    Calculo tecleado = Costeado(hoja);
    const std::string original = Bytes(hoja);
    ASSERT_FALSE(ConfirmarCampo(tecleado.ValoresS, Hoja::V, 3, Valor(caso.nuevo.precio), FormatoEspanol()).fallo);
    if (caso.nuevo.descuento) {
        ASSERT_FALSE(
            ConfirmarCampo(tecleado.ValoresS, Hoja::V, 6, Valor(*caso.nuevo.descuento), FormatoEspanol()).fallo);
    }
    ASSERT_EQ(GrabarCalculo(hoja, tecleado, kAhora), ErrorArchivo::Ninguno);

    CambioGasoleo cambio = PrepararCambioGasoleo(flota, caso.nuevo, FormatoEspanol());
    ASSERT_TRUE(cambio.error.empty()) << cambio.error;
    ASSERT_TRUE(cambio.cambia);
    EXPECT_EQ(cambio.precioDespues, caso.nuevo.precio);
    EXPECT_NE(cambio.costeAnualDespues, cambio.costeAnualAntes);
    ASSERT_EQ(GrabarCambioGasoleo(cambio, caso.nuevo, FormatoEspanol(), kAhora), "");
    EXPECT_EQ(Bytes(flota), Bytes(hoja));

    // Only the price and discount lines and the personal date differ from the original.
    const auto lineas = [](const std::string& bytes) {
        std::vector<std::string> resultado;
        for (std::size_t i = 0, fin; (fin = bytes.find("\r\n", i)) != std::string::npos; i = fin + 2) {
            resultado.push_back(bytes.substr(i, fin - i));
        }
        return resultado;
    };
    const std::vector<std::string> antes = lineas(original);
    const std::vector<std::string> despues = lineas(Bytes(flota));
    ASSERT_EQ(antes.size(), despues.size());
    std::vector<std::size_t> distintas;
    for (std::size_t i = 0; i < antes.size(); ++i) {
        if (antes[i] != despues[i]) {
            distintas.push_back(i + 1);
        }
    }
    // Line numbers of the personal set: V(2) is line 55, V(5) line 56, the date line 70.
    std::vector<std::size_t> esperadas{55};
    if (caso.nuevo.descuento) {
        esperadas.push_back(56);
    }
    esperadas.push_back(70);
    EXPECT_EQ(distintas, esperadas);
}

INSTANTIATE_TEST_SUITE_P(Flota, CambioComoTecleado,
                         ::testing::Values(CasoTecleo{"Precio", kDatos / "ejemplo.qlm", {1.25, std::nullopt}},
                                           CasoTecleo{"PrecioYDescuento", kDatos / "ejemplo.qlm", {1.302, 0.045}},
                                           CasoTecleo{"Furgoneta", kDatos / "furgoneta.qlm", {0.999, std::nullopt}}),
                         NombreDeCaso<CasoTecleo>);

TEST(Flota, ElMismoPrecioNoCambiaNada) {
    const Calculo calculo = Costeado(kDatos / "ejemplo.qlm");
    const CambioGasoleo cambio = PrepararCambioGasoleo(
        kDatos / "ejemplo.qlm", {calculo.ValoresS.Num(Hoja::V, 3), std::nullopt}, FormatoEspanol());
    EXPECT_TRUE(cambio.error.empty());
    EXPECT_FALSE(cambio.cambia);
    EXPECT_EQ(cambio.costeKmAntes, cambio.costeKmDespues);
}

// A file whose discount lies above the new price (a value out of the sheet's range, as a file may hold)
// refuses it with the sheet's message, and is left alone rather than saved with the reset value.
TEST(Flota, PrecioQueElVehiculoRechazaLoDejaComoEsta) {
    const CarpetaTemporal carpeta;
    const fs::path ruta = carpeta.ruta() / "descuento.qlm";
    std::string bytes = Bytes(kDatos / "ejemplo.qlm");
    std::size_t inicio = 0;
    for (int linea = 1; linea < 56; ++linea) {
        inicio = bytes.find("\r\n", inicio) + 2;
    }
    bytes.replace(inicio, bytes.find("\r\n", inicio) - inicio, "200"); // V(5): 200 pesetas, 1,202 euros
    std::ofstream(ruta, std::ios::binary) << bytes;
    const CambioGasoleo cambio = PrepararCambioGasoleo(ruta, {1.0, std::nullopt}, FormatoEspanol());
    EXPECT_NE(cambio.error.find("El precio no puede ser menor"), std::string::npos) << cambio.error;
    EXPECT_FALSE(cambio.cambia);
    EXPECT_EQ(Bytes(ruta), bytes);
}

// A read-only file keeps its bytes and is reported; the next one is saved. Read-only means no write
// permission bit at all, which stops the superuser too.
TEST(Flota, ArchivoDeSoloLecturaConservaSusBytes) {
    const CarpetaTemporal carpeta;
    const fs::path soloLectura = carpeta.Copia(kDatos / "ejemplo.qlm", "a.qlm");
    const fs::path escribible = carpeta.Copia(kDatos / "ejemplo.qlm", "b.qlm");
    fs::permissions(soloLectura, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string antes = Bytes(soloLectura);
    std::vector<std::string> mensajes;
    for (const fs::path& ruta : {soloLectura, escribible}) {
        CambioGasoleo cambio = PrepararCambioGasoleo(ruta, {1.4, std::nullopt}, FormatoEspanol());
        ASSERT_TRUE(cambio.cambia);
        mensajes.push_back(GrabarCambioGasoleo(cambio, {1.4, std::nullopt}, FormatoEspanol(), kAhora));
    }
    EXPECT_EQ(mensajes[0], "El archivo es de solo lectura: no se puede escribir en él.");
    EXPECT_EQ(mensajes[1], "");
    EXPECT_EQ(Bytes(soloLectura), antes);
    EXPECT_NE(Bytes(escribible), antes);
    EXPECT_EQ(std::distance(fs::directory_iterator(carpeta.ruta()), fs::directory_iterator()), 2);
}

TEST(Flota, ArchivoCambiadoDespuesDeLaVistaPreviaNoSeSobrescribe) {
    const CarpetaTemporal carpeta;
    const fs::path ruta = carpeta.Copia(kDatos / "ejemplo.qlm", "a.qlm");
    CambioGasoleo cambio = PrepararCambioGasoleo(ruta, {1.4, std::nullopt}, FormatoEspanol());
    Calculo otro = Costeado(ruta);
    ASSERT_FALSE(ConfirmarCampo(otro.ValoresS, Hoja::E, 2, Valor(90000.0), FormatoEspanol()).fallo);
    ASSERT_EQ(GrabarCalculo(ruta, otro, kAhora), ErrorArchivo::Ninguno);
    const std::string guardado = Bytes(ruta);
    EXPECT_EQ(GrabarCambioGasoleo(cambio, {1.4, std::nullopt}, FormatoEspanol(), kAhora),
              "El archivo ha cambiado desde la vista previa.");
    EXPECT_EQ(Bytes(ruta), guardado);
}

TEST(Flota, FraseDelCambio) {
    EXPECT_EQ(
        FraseCambioGasoleo(3, 1.193, 1.221, FormatoEspanol()),
        "Se ha cambiado el precio del gasóleo en 3 cálculos; el coste medio de la flota pasa de 1,193 a 1,221 €/km.");
    EXPECT_EQ(
        FraseCambioGasoleo(1, 1.2, 1.25, FormatoIngles()),
        "Se ha cambiado el precio del gasóleo en 1 cálculo; el coste medio de la flota pasa de 1.200 a 1.250 €/km.");
    EXPECT_EQ(FraseCambioGasoleo(0, std::nullopt, std::nullopt, FormatoEspanol()),
              "Se ha cambiado el precio del gasóleo en 0 cálculos.");
}

} // namespace
} // namespace quilmer
