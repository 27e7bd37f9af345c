/*
 * Checks how a new edition of the reference cost figures is made, written, found again and
 * described. Variations are applied to figures taken from a shipped edition, the result is written
 * to a temporary folder and read back, and its stored lines are compared with the shipped file's.
 * Searches over program, user and shared folders then show which edition is current for a vehicle
 * type, and a hand-built search result shows what a comparison says about its reference. A file
 * keeps just the stored fields, so the derived ones have to be filled before figures are varied or
 * read; Abierto does both steps.
 */
#include "analysis/Apertura.h"
#include "analysis/Ediciones.h"
#include "model/Archivo.h"
#include "model/Catalogo.h"
#include "model/Numeros.h"
#include "sheets/Hojas.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace quilmer {
namespace {

namespace fs = std::filesystem;

// Serves both as the source of figures and as the last argument of GrabarEdiciones, which names
// the folder that must not be written to.
const fs::path kAlmadrel = QUILMER_ALMADREL;

// Owns a uniquely named folder for the length of a test and removes it with its contents at the
// end, also when an ASSERT leaves the test early.
class CarpetaTemporal {
public:
    CarpetaTemporal() {
        // mkdtemp needs the six trailing X and overwrites them in place, so the path has to be a
        // writable string; afterwards it holds the real folder name.
        std::string plantilla = (fs::temp_directory_path() / "quilmer-ediciones-XXXXXX").string();
        // EXPECT rather than ASSERT: the fatal macros contain a return statement that a
        // constructor does not accept.
        EXPECT_NE(::mkdtemp(plantilla.data()), nullptr);
        m_ruta = plantilla;
    }
    ~CarpetaTemporal() {
        std::error_code error;
        // Owner rights are added back first, since a folder left without them could not be
        // emptied. Both calls take an error_code so that nothing is thrown from the destructor.
        fs::permissions(m_ruta, fs::perms::owner_all, fs::perm_options::add, error);
        fs::remove_all(m_ruta, error);
    }
    // A copy would remove the same folder a second time, possibly while the other object still
    // uses it.
    CarpetaTemporal(const CarpetaTemporal&) = delete;
    CarpetaTemporal& operator=(const CarpetaTemporal&) = delete;
    const fs::path& ruta() const { return m_ruta; }

private:
    fs::path m_ruta;
};

// Binary mode keeps the bytes as stored, which the comparisons rely on. A file that cannot be
// opened reads as an empty string.
std::string Leer(const fs::path& ruta) {
    std::ifstream archivo(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(archivo), {}};
}

// Splits at CRLF and drops the separators. A final CRLF adds no empty line, so "a\r\nb\r\n" gives
// two lines, and a last line without a terminator is still returned.
std::vector<std::string> Lineas(const std::string& bytes) {
    std::vector<std::string> lineas;
    for (std::size_t inicio = 0; inicio < bytes.size();) {
        const std::size_t fin = bytes.find("\r\n", inicio);
        // When no separator is left, fin is npos and the length is far too large; substr cuts it
        // at the end of the text.
        lineas.push_back(bytes.substr(inicio, fin - inicio));
        inicio = fin == std::string::npos ? bytes.size() : fin + 2;
    }
    return lineas;
}

// The stored fields in file order: line k of a set is the k-th of them, the date comes last.
std::vector<CampoId> Guardados() {
    std::vector<CampoId> campos;
    for (int h = 0; h < kNumHojasEntrada; ++h) {
        // Sheets in kHojas order, then ListaGuardados order within a sheet: the position in the
        // result is used below as a line number, so neither order may change here alone.
        for (const int numero : ListaGuardados(kHojas.at(static_cast<std::size_t>(h)))) {
            campos.push_back({kHojas.at(static_cast<std::size_t>(h)), numero});
        }
    }
    return campos;
}

// What a person types a figure in keeps in the file: the pesetas twin before a euro box, the field itself
// otherwise; the interest rate is kept as the spread over the EURIBOR.
CampoId GuardadoDe(CampoId campo) {
    // Handled first because the rule below would give F2(16), whereas the rate in F2(17) is stored
    // through F2(19).
    if (campo == CampoId{Hoja::F2, 17}) {
        return {Hoja::F2, 19};
    }
    // A euro box that is not stored has its pesetas twin one number below: F1(2) is kept as F1(1),
    // V(3) as V(2).
    return Descripcion(campo).guardado ? campo : CampoId{campo.hoja, campo.numero - 1};
}

// Builds the calculation from the file's reference set and date alone, so whatever personal
// figures the file holds play no part, then fills the derived fields.
Calculo Abierto(const fs::path& ruta) {
    Calculo leido;
    EXPECT_EQ(CargarCalculo(ruta, leido), ErrorArchivo::Ninguno) << ruta;
    Calculo abierto = CalculoEdicion(leido.ValoresO, leido.FechaO());
    EXPECT_TRUE(DerivarCampos(abierto));
    return abierto;
}

// ---- Every group moves its own figures and nothing else, for every type ----

struct CasoVariacion {
    int tipo;
    // Index into GruposEdicion() and, with the same meaning, into Variaciones::porGrupo.
    std::size_t grupo;
};

// GoogleTest accepts just letters, digits and underscores in these names and needs them unique.
// The extension and spaces go, so "Articulado Carga General.alm" gives "ArticuladoCargaGeneral_"
// followed by the group's key.
std::string NombreCaso(const ::testing::TestParamInfo<CasoVariacion>& info) {
    std::string nombre = fs::path(kTiposVehiculo.at(static_cast<std::size_t>(info.param.tipo)).archivo).stem().string();
    std::erase(nombre, ' ');
    return nombre + "_" + std::string(GruposEdicion()[info.param.grupo].clave);
}

// The full product of types and groups, taken from the program's own tables, so a type or group
// added there is tested without touching this code.
std::vector<CasoVariacion> TodosLosCasos() {
    std::vector<CasoVariacion> casos;
    for (int tipo = 0; tipo < kNumTiposVehiculo; ++tipo) {
        for (std::size_t grupo = 0; grupo < GruposEdicion().size(); ++grupo) {
            casos.push_back({tipo, grupo});
        }
    }
    return casos;
}

class VariacionTest : public ::testing::TestWithParam<CasoVariacion> {};

// Varies a single group, writes the edition and reads it back, then checks three things: the
// group's figures by value, the remaining stored lines as text, and the costed results against
// those computed in memory.
TEST_P(VariacionTest, MueveSusCamposComoSeTecleanYDejaIgualLosDemas) {
    const TipoVehiculo& tipo = kTiposVehiculo.at(static_cast<std::size_t>(GetParam().tipo));
    const GrupoEdicion& grupo = GruposEdicion()[GetParam().grupo];
    const fs::path origen = kAlmadrel / tipo.archivo;
    const Calculo antes = Abierto(origen);
    // A rise a published index could bring, and half a point of interest.
    const double variacion = grupo.medida == MedidaGrupo::Puntos ? 0.5 : 4.7;
    // The other groups and the diesel price keep their defaults, which must mean no change; the
    // line comparison further down would show it if they did not.
    Variaciones variaciones;
    variaciones.porGrupo[GetParam().grupo] = variacion;

    JuegoValores figuras = antes.ValoresO;
    // AplicarVariaciones changes the set it is given, hence the copy; an empty string means
    // success, otherwise it is the message for the user.
    ASSERT_EQ(AplicarVariaciones(figuras, variaciones, tipo.nombre, FormatoEspanol()), "");
    const Fecha fecha{2026, 10, 1};
    const CarpetaTemporal carpeta;
    const std::vector<EdicionNueva> nuevas{{std::string(tipo.archivo), CalculoEdicion(figuras, fecha)}};
    ASSERT_EQ(GrabarEdiciones(carpeta.ruta(), nuevas, "Prueba", kAlmadrel), "");
    const fs::path escrita = carpeta.ruta() / tipo.archivo;

    // Each figure of the group as typed in its box: the variation, rounded to the box's decimals.
    const Calculo despues = Abierto(escrita);
    // Collects the stored fields that are allowed to differ from the source file, not the boxes a
    // person sees.
    std::set<CampoId> movidos;
    for (const CampoId campo : grupo.campos) {
        // Points are added and percentages multiply. An interest rate of 5.6 becomes 6.1 with 0.5
        // points; a price of 100,369.02 becomes 105,086.36394 with 4.7 %, rounded below to
        // 105,086.36.
        const double tecleado = grupo.medida == MedidaGrupo::Puntos
                                    ? antes.ValoresO.Num(campo.hoja, campo.numero) + variacion
                                    : antes.ValoresO.Num(campo.hoja, campo.numero) * (1 + variacion / 100);
        const double esperado = Redondear(tecleado, DecimalesCampo(campo));
        EXPECT_EQ(despues.ValoresO.Num(campo.hoja, campo.numero), esperado) << NombreCampo(campo);
        // The personal set must carry the same figures, because CalculoEdicion makes both sets
        // from one.
        EXPECT_EQ(despues.ValoresS.Num(campo.hoja, campo.numero), esperado) << NombreCampo(campo);
        movidos.insert(GuardadoDe(campo));
        // The pesetas follow the euros as the sheet makes them follow.
        if (GuardadoDe(campo) != campo && campo.hoja != Hoja::F2) {
            // The pesetas are computed from the rounded euros, not from the unrounded product. F2
            // is left out because the stored field of its interest rate is a spread, not an amount
            // in pesetas.
            EXPECT_EQ(despues.ValoresO.Num(campo.hoja, campo.numero - 1),
                      EurosAPesetas(esperado, DecimalesCampo({campo.hoja, campo.numero - 1})))
                << NombreCampo(campo);
        }
    }

    // Every other stored line as it was in the reference set; both sets alike; both dates the edition's.
    const std::vector<std::string> original = Lineas(Leer(origen));
    const std::vector<std::string> nueva = Lineas(Leer(escrita));
    // A file is two sets of 70 lines, the personal one first and the reference one second, each
    // with 69 fields and its date. The size checks are fatal because the indexing below depends on
    // them.
    ASSERT_EQ(original.size(), 140U);
    ASSERT_EQ(nueva.size(), 140U);
    const std::vector<CampoId> guardados = Guardados();
    for (std::size_t k = 0; k < guardados.size(); ++k) {
        // Compared as text, so a change in how a number is written also fails, not just a change
        // in its value.
        EXPECT_EQ(nueva[k], nueva[70 + k]) << NombreCampo(guardados[k]);
        if (!movidos.contains(guardados[k])) {
            // The source's reference half is the one to compare with, since the edition was made
            // from that set.
            EXPECT_EQ(nueva[70 + k], original[70 + k]) << NombreCampo(guardados[k]);
        }
    }
    // The dates sit at index 69 of each half, beyond the stored fields, so the loop does not reach
    // them.
    EXPECT_EQ(nueva[69], "#2026-10-01#");
    EXPECT_EQ(nueva[139], "#2026-10-01#");

    // The results are those of the new file costed afresh.
    Calculo costeado;
    // AbrirCalculo also costs the calculation, unlike the plain load in Abierto. Costing the same
    // figures in memory must agree exactly, or the results shown before saving would differ from
    // those of the saved file.
    ASSERT_EQ(AbrirCalculo(escrita, costeado), ErrorArchivo::Ninguno);
    const std::optional<Calculo> enMemoria = CostearEdicion(CalculoEdicion(figuras, fecha));
    ASSERT_TRUE(enMemoria);
    EXPECT_EQ(enMemoria->ValoresS, costeado.ValoresS);
    EXPECT_EQ(Cifras(*enMemoria).costeAnual, costeado.ValoresS.Num(Hoja::R, 44));
}

INSTANTIATE_TEST_SUITE_P(TodosLosTiposYGrupos, VariacionTest, ::testing::ValuesIn(TodosLosCasos()), NombreCaso);

// ---- Figures a person reads on the sheet ----

TEST(EdicionesTest, ElArticuladoConLosPreciosUnTresPorCientoMasYElGasoleoNuevo) {
    Calculo edicion = Abierto(kAlmadrel / "Articulado Carga General.alm");
    Variaciones variaciones;
    // Group 0 holds the vehicle price and takes a percentage, while gasoleo is the new price
    // itself in euros per litre, not a variation.
    variaciones.porGrupo[0] = 3;
    variaciones.gasoleo = 1.459;
    ASSERT_EQ(AplicarVariaciones(edicion.ValoresO, variaciones, "Articulado", FormatoEspanol()), "");
    // 100.369,02 € a 3 % más: 103.380,09 €, los 17.201.000 pesetas que da teclearlo.
    EXPECT_EQ(edicion.ValoresO.F1(2).Num(), 103380.09);
    // At 166.386 pesetas per euro, 103,380.09 euros are 17,200,999.65, which rounds to 17,201,000.
    EXPECT_EQ(edicion.ValoresO.F1(1).Num(), 17201000);
    // 1,459 €/l tecleado: 242,8 pesetas por litro.
    EXPECT_EQ(edicion.ValoresO.V(3).Num(), 1.459);
    // 1.459 × 166.386 is 242.757, kept with one decimal as 242.8.
    EXPECT_EQ(edicion.ValoresO.V(2).Num(), 242.8);
}

struct CasoLimite {
    const char* nombre;
    std::size_t grupo;
    double variacion;
    // The complete text, compared word for word: vehicle type, field, rejected value and limit.
    const char* mensaje;
};

class LimiteTest : public ::testing::TestWithParam<CasoLimite> {};

// Each case pushes one figure past one limit. The price goes from 100,369.02 to four times that,
// 401,476.08; the rate from 5.6 to 5.6 − 20 = −14.4; the kilometres from 120,000 to 300,000, as
// 150 % is added on top.
TEST_P(LimiteTest, NombraElTipoElCampoYElLimite) {
    JuegoValores figuras = Abierto(kAlmadrel / "Articulado Carga General.alm").ValoresO;
    Variaciones variaciones;
    variaciones.porGrupo[GetParam().grupo] = GetParam().variacion;
    EXPECT_EQ(AplicarVariaciones(figuras, variaciones, "Vehículo Articulado de Carga General", FormatoEspanol()),
              GetParam().mensaje);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Casos, LimiteTest, ::testing::Values(
    CasoLimite{"PrecioPorEncimaDelMaximo", 0, 300,
               "Vehículo Articulado de Carga General: Vehículo de tracción: precio de tarifa sin IVA (euros): el nuevo "
               "valor, 401.476,08, supera el máximo, 300.506,05."},
    CasoLimite{"InteresPorDebajoDelMinimo", 1, -20,
               "Vehículo Articulado de Carga General: Interés anual de la financiación (%): el nuevo valor, -14,400, "
               "queda por debajo del mínimo, 0,1."},
    CasoLimite{"KilometrosPorEncima", 11, 150,
               "Vehículo Articulado de Carga General: Kilómetros recorridos anualmente: el nuevo valor, 300.000, "
               "supera el máximo, 250.000."}),
    [](const auto& info) { return std::string(info.param.nombre); });
// clang-format on

TEST(EdicionesTest, FechasDeEdicion) {
    EXPECT_EQ(LeerFechaEdicion("2024-02-29"), (Fecha{2024, 2, 29}));
    EXPECT_EQ(LeerFechaEdicion("2026-10-01"), (Fecha{2026, 10, 1}));
    // Covers days and months out of range, 29 February in a common year, missing zeros, a
    // two-digit year, other separators, trailing text and the empty string. 1899-12-30 is well
    // formed and still refused.
    for (const char* mala : {"2026-02-29", "2026-13-01", "2026-00-10", "2026-1-01", "26-01-01", "2026/01/01",
                             "2026-01-32", "", "1899-12-30", "2026-01-01x"}) {
        EXPECT_FALSE(LeerFechaEdicion(mala)) << mala;
    }
    // Month and day are padded to two digits, the form LeerFechaEdicion requires, so the text can
    // be read back.
    EXPECT_EQ(TextoFechaEdicion({2026, 1, 5}), "2026-01-05");
    EXPECT_EQ(NombreEdicion(3, {2026, 10, 1}), "Frigorifico Articulado 2026-10-01.alm");
    // More than two years: a day past the second anniversary.
    EXPECT_FALSE(EdicionAntigua({2024, 12, 18}, {2026, 12, 18}));
    // The second anniversary of 17/12/2024 is 17/12/2026, so on the 18th the edition is old; one
    // dated 18/12/2024 is exactly two years old that day and is not.
    EXPECT_TRUE(EdicionAntigua({2024, 12, 17}, {2026, 12, 18}));
    EXPECT_TRUE(EdicionAntigua({2001, 6, 30}, {2026, 12, 18}));
}

// ---- Where editions are kept ----

void Copiar(const fs::path& origen, const fs::path& destino) {
    // copy_file does not create missing folders.
    fs::create_directories(destino.parent_path());
    fs::copy_file(origen, destino, fs::copy_options::overwrite_existing);
}

// An edition of the articulated vehicle dated `fecha`, written as the program writes them.
void EscribirArticulado(const fs::path& carpeta, const std::string& nombre, const Fecha& fecha,
                        const std::string& fuente) {
    const Calculo abierto = Abierto(kAlmadrel / "Articulado Carga General.alm");
    const std::vector<EdicionNueva> nuevas{{nombre, CalculoEdicion(abierto.ValoresO, fecha)}};
    // The target folder need not exist beforehand: callers pass paths they have not created. A
    // failed ASSERT here leaves this helper, not the test that called it.
    ASSERT_EQ(GrabarEdiciones(carpeta, nuevas, fuente, kAlmadrel), "");
}

TEST(EdicionesTest, LaMasRecienteDeCadaTipoEsLaActual) {
    const CarpetaTemporal raiz;
    const fs::path usuario = raiz.ruta() / "usuario";
    const fs::path compartida = raiz.ruta() / "asociacion";
    // The tab in the source text is deliberate: the name is expected back with a space in its
    // place.
    EscribirArticulado(usuario, NombreEdicion(0, {2026, 3, 1}), {2026, 3, 1}, "Mis cifras\tde marzo");
    EscribirArticulado(compartida, "Articulado Carga General.alm", {2026, 10, 1}, "Publicación de la asociación");
    // Articulated figures under a van's file name, dated before the shipped editions: it must
    // become the current edition of neither type.
    EscribirArticulado(compartida, "Furgoneta vieja.alm", {2000, 1, 1}, "no es una furgoneta");

    const EdicionesEncontradas encontradas =
        BuscarEdiciones({kAlmadrel, usuario, {compartida, raiz.ruta() / "no-existe"}});
    // The shared folder that does not exist yields one notice and does not stop the search of the
    // others.
    ASSERT_EQ(encontradas.avisos.size(), 1U);
    EXPECT_NE(encontradas.avisos.front().find("no-existe"), std::string::npos);
    const std::optional<Edicion>& articulado = encontradas.actuales[0];
    ASSERT_TRUE(articulado);
    EXPECT_EQ(articulado->ruta, compartida / "Articulado Carga General.alm");
    EXPECT_EQ(articulado->fecha, (Fecha{2026, 10, 1}));
    EXPECT_EQ(articulado->fuente, "Publicación de la asociación");
    EXPECT_EQ(articulado->origen, OrigenEdicion::Compartida);
    // The other types: the shipped editions.
    ASSERT_TRUE(encontradas.actuales[14]);
    EXPECT_EQ(encontradas.actuales[14]->ruta, kAlmadrel / "Furgoneta.alm");
    EXPECT_EQ(DescribirEdicion("30/06/2001", &*encontradas.actuales[14]),
              "Almadrel de Costes: edición del 30/06/2001 (incluida en el programa)");
    // With no edition known for the date, the description still gives the date and says the source
    // is not stated.
    EXPECT_EQ(DescribirEdicion("01/01/2000", nullptr),
              "Almadrel de Costes: edición del 01/01/2000 (fuente no indicada)");

    // A calculation made from the user's March edition names that one, its tab written as a space.
    Calculo deMarzo = Abierto(usuario / NombreEdicion(0, {2026, 3, 1}));
    // The match is by the calculation's own reference date, so the March edition is found although
    // October's is the current one.
    const Edicion* suya = encontradas.DeReferencia(deMarzo);
    ASSERT_NE(suya, nullptr);
    EXPECT_EQ(suya->fuente, "Mis cifras de marzo");
    // No edition bears this date, so the answer is null rather than the nearest one.
    deMarzo.FechaO() = {2019, 1, 1};
    EXPECT_EQ(encontradas.DeReferencia(deMarzo), nullptr);
}

TEST(EdicionesTest, ElMismoDiaGanaLaCompartidaYUnaCarpetaIlegibleSeNombra) {
    const CarpetaTemporal raiz;
    const fs::path usuario = raiz.ruta() / "usuario";
    const fs::path compartida = raiz.ruta() / "asociacion";
    // A name that is no folder cannot be read, whoever runs the test.
    const fs::path cerrada = raiz.ruta() / "Furgoneta.alm";
    EscribirArticulado(usuario, "a.alm", {2026, 10, 1}, "del usuario");
    EscribirArticulado(compartida, "b.alm", {2026, 10, 1}, "de la asociación");
    Copiar(kAlmadrel / "Furgoneta.alm", cerrada);
    // The unreadable entry comes first in the list, which shows that the folder after it is still
    // searched. The user's edition has the same date, and the shared one wins the tie.
    const EdicionesEncontradas encontradas = BuscarEdiciones({kAlmadrel, usuario, {cerrada, compartida}});
    ASSERT_TRUE(encontradas.actuales[0]);
    EXPECT_EQ(encontradas.actuales[0]->fuente, "de la asociación");
    ASSERT_EQ(encontradas.avisos.size(), 1U);
    EXPECT_NE(encontradas.avisos.front().find(cerrada.string()), std::string::npos);
}

TEST(EdicionesTest, NuncaSeEscribeSobreLasDelPrograma) {
    // A copy of the shipped folder stands for it, reached directly and through a link.
    const CarpetaTemporal raiz;
    // Working on a copy means that a failure of this test cannot damage the real shipped files.
    const fs::path programa = raiz.ruta() / "Almadrel";
    Copiar(kAlmadrel / "Furgoneta.alm", programa / "Furgoneta.alm");
    fs::create_directory_symlink(programa, raiz.ruta() / "enlace");
    const std::string antes = Leer(programa / "Furgoneta.alm");
    const Calculo abierto = Abierto(programa / "Furgoneta.alm");
    const std::vector<EdicionNueva> nuevas{{"Furgoneta.alm", CalculoEdicion(abierto.ValoresO, {2026, 1, 1})}};
    for (const fs::path& carpeta : {programa, raiz.ruta() / "enlace"}) {
        // The link has a different path but leads to the same folder, so comparing path texts
        // would not be enough to refuse it.
        EXPECT_NE(GrabarEdiciones(carpeta, nuevas, "x", programa), "") << carpeta;
    }
    EXPECT_EQ(Leer(programa / "Furgoneta.alm"), antes);
    // The refusal has to come before anything is written, the file of sources included.
    EXPECT_FALSE(fs::exists(programa / kArchivoFuentes));
    // A file of the user's folder linked to a shipped one is not written through either.
    const fs::path usuario = raiz.ruta() / "usuario";
    fs::create_directories(usuario);
    // Here the folder itself is allowed and just the target file leads into the program's folder,
    // so checking the folder alone would let the write through.
    fs::create_symlink(programa / "Furgoneta.alm", usuario / "Furgoneta.alm");
    EXPECT_NE(GrabarEdiciones(usuario, nuevas, "x", programa), "");
    EXPECT_EQ(Leer(programa / "Furgoneta.alm"), antes);
}

// ---- What the comparison says it rests on ----

struct CasoFrases {
    const char* nombre;
    Fecha referencia; // the calculation's reference set's date (the van's)
    Fecha hoy;
    // The expected sentences in order, with the one naming the reference first.
    std::vector<std::string> frases;
};

class FrasesEdicionTest : public ::testing::TestWithParam<CasoFrases> {};

// The editions found for the van: the program's of 30/06/2001 and the user's of 01/03/2026.
TEST_P(FrasesEdicionTest, LaReferenciaYLoQueImporta) {
    EdicionesEncontradas encontradas;
    encontradas.todas = {{14, "Furgoneta.alm", {2001, 6, 30}, "", OrigenEdicion::Programa},
                         {14, "Furgoneta 2026-03-01.alm", {2026, 3, 1}, "Mis cifras", OrigenEdicion::Usuario}};
    // BuscarEdiciones is not called, so the current edition has to be set by hand to agree with
    // the list above.
    encontradas.actuales[14] = encontradas.todas[1];
    Calculo calculo = Abierto(kAlmadrel / "Furgoneta.alm");
    // Just the date changes; the figures stay the shipped van's, so the sentences depend on type
    // and dates.
    calculo.FechaO() = GetParam().referencia;
    // Stands for the caller's date format. It adds no zeros, which is why the expected texts read
    // 1/3/2026 and not 01/03/2026.
    const auto fecha = [](const Fecha& f) {
        return std::to_string(f.dia) + "/" + std::to_string(f.mes) + "/" + std::to_string(f.anio);
    };
    std::vector<std::string> frases;
    std::vector<std::string_view> nombres;
    for (const Frase& frase : FrasesEdicion(calculo, {encontradas, GetParam().hoy, fecha})) {
        frases.push_back(frase.texto);
        nombres.push_back(frase.nombre);
        // The sentence that names the reference is neutral; those about a newer or an old edition
        // are warnings.
        EXPECT_EQ(frase.tono, frase.nombre == kFraseEdicion ? Tono::Normal : Tono::Aviso) << frase.texto;
    }
    EXPECT_EQ(frases, GetParam().frases);
    EXPECT_EQ(nombres.front(), kFraseEdicion);
}

// Expected when the current edition for the type is later than the calculation's reference date,
// whether or not that date belongs to a known edition.
const std::string kMasReciente = "Hay una edición del Almadrel de este tipo de vehículo más reciente que la del "
                                 "cálculo: edición del 1/3/2026 (Mis cifras). Puede comparar el cálculo con ella.";
// Age is judged on the newest edition found, not on the calculation's reference.
const std::string kAntigua = "La edición más reciente del Almadrel de este tipo de vehículo es del 1/3/2026: tiene "
                             "más de dos años, y sus cifras pueden estar lejos de los costes de hoy.";

// The second case refers to 2001 yet gets no age warning, because the newest edition, of March
// 2026, is recent. The third is dated 2 March 2028, the first day past that edition's second
// anniversary. The last one has an unknown reference and receives both warnings, the newer edition
// before the age.
INSTANTIATE_TEST_SUITE_P(
    Casos, FrasesEdicionTest,
    ::testing::Values(CasoFrases{"DeLaEdicionActual",
                                 {2026, 3, 1},
                                 {2026, 12, 18},
                                 {"Referencia: Almadrel de Costes: edición del 1/3/2026 (Mis cifras)."}},
                      CasoFrases{"HayOtraMasReciente",
                                 {2001, 6, 30},
                                 {2026, 12, 18},
                                 {"Referencia: Almadrel de Costes: edición del 30/6/2001 (incluida en el programa).",
                                  kMasReciente}},
                      CasoFrases{"LaMasRecienteTieneMasDeDosAnos",
                                 {2026, 3, 1},
                                 {2028, 3, 2},
                                 {"Referencia: Almadrel de Costes: edición del 1/3/2026 (Mis cifras).", kAntigua}},
                      CasoFrases{"SinEdicionConocidaYTodoLoDemas",
                                 {2001, 1, 1},
                                 {2029, 1, 1},
                                 {"Referencia: Almadrel de Costes: edición del 1/1/2001 (fuente no indicada).",
                                  kMasReciente, kAntigua}}),
    [](const auto& info) { return std::string(info.param.nombre); });

} // namespace
} // namespace quilmer
