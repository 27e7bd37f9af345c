/*
 * Checks how an analysis of haulage costs is turned into text, tables and charts, and how an axis
 * is given round marks. The parameterised axis cases stand alone. The other tests take a
 * calculation through one path: Referencia opens a reference file, some tests edit its values and
 * derive the fields again, Presentado reads a rate, analyses and presents, and the lookup helpers
 * find sentences and chart series in the result. Those helpers return pointers into the
 * presentation they were given, so it must be kept in a variable while they are used.
 */
#include "EjemploCalculo.h"
#include "analysis/Apertura.h"
#include "analysis/PresentacionAnalisis.h"
#include "analysis/Tarifa.h"
#include "model/Archivo.h"
#include "sheets/Hojas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace quilmer {
namespace {

using prueba::NombreDeCaso;

// ---- Axes ----

struct CasoEje {
    std::string nombre;
    // The first three numbers are the input of EjeRedondo; the remaining members are the ends and
    // the end captions the axis must come out with.
    double minimo;
    double maximo;
    int marcas;
    double desde;
    double hasta;
    std::string primera;
    std::string ultima;
};

class EjeRedondoTest : public ::testing::TestWithParam<CasoEje> {};

TEST_P(EjeRedondoTest, MarcasRedondasQueCubrenElRango) {
    const CasoEje& caso = GetParam();
    const Eje eje = EjeRedondo("t", caso.minimo, caso.maximo, caso.marcas, FormatoEspanol());
    EXPECT_DOUBLE_EQ(eje.desde, caso.desde);
    EXPECT_DOUBLE_EQ(eje.hasta, caso.hasta);
    // This has to stop the test on failure, because front() and back() of an empty list are
    // undefined.
    ASSERT_GE(eje.marcas.size(), 2U);
    EXPECT_EQ(eje.marcas.front().texto, caso.primera);
    EXPECT_EQ(eje.marcas.back().texto, caso.ultima);
    EXPECT_LE(eje.desde, caso.minimo);
    EXPECT_GE(eje.hasta, caso.maximo);
    // The requested number of marks is a guide, not an exact count: asking for 6 allows up to 14,
    // asking for 8 up to 18.
    EXPECT_LE(eje.marcas.size(), static_cast<std::size_t>(2 * caso.marcas + 2));
}

// The captions carry the decimals the marks need: 2.1777 is covered by an axis to 2.5 written
// "2,5", while 0.69 to 0.85 starts at 0.65 and needs two decimals. A range of no width, 1 to 1,
// must still give an axis with length, here 0 to 1.
INSTANTIATE_TEST_SUITE_P(Ejes, EjeRedondoTest,
                         ::testing::Values(CasoEje{"Kilometros", 30000, 240000, 8, 0, 250000, "0", "250.000"},
                                           CasoEje{"EurosPorKm", 0, 2.1777, 6, 0, 2.5, "0,0", "2,5"},
                                           CasoEje{"PasoDeDosYMedio", 0, 14.9, 6, 0, 15, "0,0", "15,0"},
                                           CasoEje{"AlrededorDeUnaCifra", 0.69, 0.85, 6, 0.65, 0.85, "0,65", "0,85"},
                                           CasoEje{"RangoVacio", 1, 1, 6, 0, 1, "0", "1"}),
                         NombreDeCaso<CasoEje>);

// ---- The analysis presented ----

namespace fs = std::filesystem;

Calculo Referencia(const std::string& tipo) {
    Calculo calculo;
    // EXPECT is used because the fatal ASSERT macros return void and cannot stand in a function
    // with a result. A failed opening is recorded and the calculation is still returned.
    EXPECT_EQ(AbrirCalculo(fs::path(QUILMER_ALMADREL) / (tipo + ".alm"), calculo), ErrorArchivo::Ninguno);
    return calculo;
}

// The rate is read once and the reading is used twice: its value goes to the analysis and the
// whole reading to the presentation, so a rejected text such as "-1" can still be answered with a
// warning.
PresentacionAnalisis Presentado(const Calculo& calculo, std::string_view tarifa = "") {
    const NumeroLeido lectura = LeerTarifa(tarifa, FormatoEspanol());
    return PresentarAnalisis(Analizar(calculo, lectura.valor), lectura, FormatoEspanol());
}

// The series of a chart by its legend; nullptr when it has none of that name.
const Serie* SerieLlamada(const Apartado& apartado, std::string_view leyenda) {
    // The section must have a line chart, since lineas is dereferenced without a check.
    for (const Serie& serie : apartado.lineas->series) {
        if (serie.leyenda.texto == leyenda) {
            return &serie;
        }
    }
    return nullptr;
}

// Returns the first sentence of that name, or nullptr when there is none. The pointer is good only
// as long as the vector.
const Frase* Buscar(const std::vector<Frase>& frases, std::string_view nombre) {
    for (const Frase& frase : frases) {
        if (frase.nombre == nombre) {
            return &frase;
        }
    }
    return nullptr;
}

bool Contiene(const Apartado& apartado, std::string_view texto) {
    // The list holds pointers so that neither vector is copied. Table cells, chart titles and
    // legends are not searched; tests that care about those look at them directly.
    for (const auto* frases : {&apartado.frases, &apartado.notas}) {
        for (const Frase& frase : *frases) {
            if (frase.texto.find(texto) != std::string::npos) {
                return true;
            }
        }
    }
    return false;
}

TEST(PresentacionAnalisisTest, LasCifrasPorKmConLosDecimalesDelCatalogo) {
    const Calculo calculo = Referencia("Articulado Carga General");
    const PresentacionAnalisis p = Presentado(calculo);
    ASSERT_TRUE(p.comparacion.tabla);
    const Tabla& tabla = *p.comparacion.tabla;
    ASSERT_EQ(tabla.columnas.size(), 7U);
    EXPECT_EQ(tabla.columnas[4].titulo, "Personal\n€ / km");
    // R(49) shows three decimals: so does every € per km, in the table and in the sentences.
    const std::string& personalKm = tabla.filas.front().celdas[4];
    // Counts the characters after the decimal comma: in "0,123" the size is 5 and the comma is at
    // 1, so 5 - 1 - 1 = 3.
    EXPECT_EQ(personalKm.size() - personalKm.find(',') - 1, 3U) << personalKm;
    // The expected figure comes from a separate run of the analysis. The no-break space between
    // figure and unit is part of the text, so an ordinary space would not match.
    const std::string actual =
        FormatearDecimales(Analizar(calculo).analisis->costeKmActual, 3, FormatoEspanol()) + "\u00a0€/km";
    EXPECT_TRUE(Contiene(p.sensibilidad, "(ahora " + actual + ")"));
    EXPECT_NE(p.sensibilidad.barras->titulo.find(actual), std::string::npos);
    for (const FilaTabla& fila : tabla.filas) {
        ASSERT_TRUE(fila.barra);
        // A part of exactly zero takes the same colour as a negative one.
        EXPECT_EQ(fila.barra->color, fila.barra->parte > 0 ? kColorMas : kColorMenos);
    }
}

TEST(PresentacionAnalisisTest, LasFrasesDicenLosParametrosConstantes) {
    const PresentacionAnalisis p = Presentado(Referencia("Articulado Carga General"));
    // If the actual distance is 120.000 km, these limits are 30.000 and 240.000 km, the range of
    // the "Kilometros" axis case.
    EXPECT_TRUE(Contiene(p.kilometraje, "del 25 % al 200 % de los actuales"));
    EXPECT_TRUE(Contiene(p.sensibilidad, "un 10 % más bajo y un 10 % más alto"));
    EXPECT_NE(p.sensibilidad.barras->titulo.find("un 10 % menor y un 10 % mayor"), std::string::npos);
}

TEST(PresentacionAnalisisTest, LaTarifaDaSuFraseYSusMarcas) {
    const Calculo calculo = Referencia("Articulado Carga General");
    // 1,10 € per loaded km, 96.000 of its 120.000 km loaded: 0,88 € per km driven, which covers the costs
    // from 98.614 km a year (the batch command's figure for this file).
    const PresentacionAnalisis cubre = Presentado(calculo, "1.10");
    const Frase* frase = Buscar(cubre.kilometraje.frases, "lblEquilibrio");
    ASSERT_NE(frase, nullptr);
    EXPECT_EQ(frase->texto, "Con 1,10 €/km en carga cubre costes a partir de 98.614 km al año");
    const Serie* ingreso = SerieLlamada(cubre.kilometraje, "Ingreso con la tarifa");
    ASSERT_NE(ingreso, nullptr);
    // Both ends are checked because the income per km driven is a flat line: it does not change
    // with the yearly distance.
    EXPECT_DOUBLE_EQ(ingreso->puntos.front().y, 0.88);
    EXPECT_DOUBLE_EQ(ingreso->puntos.back().y, 0.88);
    const Serie* marca = SerieLlamada(cubre.kilometraje, "Cubre costes: 98.614 km");
    ASSERT_NE(marca, nullptr);
    // The break-even mark is a series of a single point, with the distance written in its legend.
    ASSERT_EQ(marca->puntos.size(), 1U);
    EXPECT_EQ(marca->puntos.front().x, 98614);
    EXPECT_EQ(marca->leyenda.color, kColorTarifa);

    // Zero is a rate like any other and gets its own sentence; it is not treated as if no rate had
    // been typed.
    const PresentacionAnalisis conCero = Presentado(calculo, "0");
    const Frase* cero = Buscar(conCero.kilometraje.frases, "lblEquilibrio");
    ASSERT_NE(cero, nullptr);
    EXPECT_EQ(cero->texto, "Con 0,00 €/km en carga no cubre costes ni con 250.000 km al año");

    const PresentacionAnalisis mal = Presentado(calculo, "-1");
    const Frase* aviso = Buscar(mal.kilometraje.frases, "lblEquilibrio");
    ASSERT_NE(aviso, nullptr);
    EXPECT_EQ(aviso->tono, Tono::Aviso);
    // The warning takes the place of the break-even sentence under the same name, and the chart is
    // left with exactly three series.
    EXPECT_EQ(mal.kilometraje.lineas->series.size(), 3U);
}

// The kinds without a cost per km say so in every tab, and no tab shows a cost per km.
TEST(PresentacionAnalisisTest, LaFurgonetaDiceLoMismoEnCadaPestana) {
    // A valid rate is given on purpose: even then no sentence may speak of €/km.
    const PresentacionAnalisis p = Presentado(Referencia("Furgoneta"), "1,10");
    for (const Apartado* apartado : {&p.comparacion, &p.kilometraje, &p.sensibilidad}) {
        EXPECT_TRUE(Contiene(*apartado, "Este tipo de transporte no se abona por kilómetro")) << apartado->titulo;
        EXPECT_FALSE(Contiene(*apartado, "€/km")) << apartado->titulo;
    }
    EXPECT_EQ(p.comparacion.tabla->columnas.size(), 4U);
    EXPECT_EQ(p.kilometraje.lineas->y.titulo, "Euros al año");
    EXPECT_EQ(p.sensibilidad.barras->valor.titulo, "Euros al año");
}

// A reference set without annual kilometres has no cost per km: the sentence names the yearly
// differences and says why there is no per-km figure.
TEST(PresentacionAnalisisTest, UnAlmadrelSinKilometrosDiceLoQueMuestranLasFilas) {
    Calculo calculo = Referencia("Articulado Carga General");
    calculo.ValoresO.E(2) = 0.0;
    // Doubling one value of the personal set gives the sentence a difference from the reference
    // set to name.
    calculo.ValoresS.F3(1) = calculo.ValoresS.Num(Hoja::F3, 1) * 2;
    // The derived fields must be worked out again after the edits, or the analysis would use
    // results of the old inputs.
    ASSERT_TRUE(DerivarCampos(calculo));
    const PresentacionAnalisis p = Presentado(calculo);
    const Frase* frase = Buscar(p.comparacion.frases, "lblMayoresDiferencias");
    ASSERT_NE(frase, nullptr);
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(frase->texto.rfind("Sus mayores diferencias con el Almadrel: ", 0), 0U) << frase->texto;
    EXPECT_NE(frase->texto.find("€ al año"), std::string::npos);
    EXPECT_TRUE(Contiene(p.comparacion, "no hay coste por kilómetro que comparar"));
    EXPECT_EQ(p.comparacion.tabla->columnas.size(), 4U);
}

TEST(PresentacionAnalisisTest, SinAnalisisUnaFraseYNadaQueDibujar) {
    // The failed result is built by hand, with a cause and no analysis, so no file is needed.
    const ResultadoAnalisis rechazado{std::nullopt, FalloAnalisis::KmFueraDeLimites};
    const PresentacionAnalisis p = PresentarAnalisis(rechazado, {}, FormatoEspanol());
    for (const Apartado* apartado : {&p.comparacion, &p.kilometraje, &p.sensibilidad}) {
        ASSERT_EQ(apartado->frases.size(), 1U);
        EXPECT_EQ(apartado->frases.front().tono, Tono::Aviso);
        EXPECT_EQ(apartado->frases.front().texto, MensajeAnalisis(rechazado.fallo, FormatoEspanol()));
        EXPECT_FALSE(apartado->tabla || apartado->lineas || apartado->barras);
    }
}

// Every input the sensitivity tried is named once: by its bar, its whole caption before the two costs, or
// in the note of the inputs without an effect.
TEST(PresentacionAnalisisTest, CadaBarraConSuNombreEntero) {
    Calculo calculo = Referencia("Articulado Carga General");
    calculo.ValoresS = prueba::JuegoEjemplo();
    ASSERT_TRUE(DerivarCampos(calculo));
    const std::optional<Analisis> analisis = Analizar(calculo).analisis;
    ASSERT_TRUE(analisis);
    const PresentacionAnalisis p = Presentado(calculo);
    const std::vector<CategoriaBarras>& categorias = p.sensibilidad.barras->categorias;
    for (const CategoriaBarras& categoria : categorias) {
        ASSERT_EQ(categoria.valores.size(), 2U);
        // The order of the two values is fixed: the first never lowers the result and the second
        // never raises it.
        EXPECT_GE(categoria.valores[0], 0);
        EXPECT_LE(categoria.valores[1], 0);
    }
    EXPECT_EQ(categorias.front().nombre.rfind("Kilómetros anuales  (", 0), 0U);
    // May be nullptr, when no input was left without an effect; the loop below allows for that.
    const Frase* sinEfecto = Buscar(p.sensibilidad.notas, "lblSinEfecto");
    for (const EntradaSensibilidad& entrada : analisis->sensibilidad) {
        const std::string concepto(entrada.concepto);
        const auto barras = std::ranges::count_if(categorias, [&](const CategoriaBarras& categoria) {
            // The two spaces and the bracket close the name, so an input whose name begins
            // another's is not counted for the longer one.
            return categoria.nombre.rfind(concepto + "  (", 0) == 0;
        });
        const bool enLaNota = sinEfecto != nullptr && sinEfecto->texto.find(concepto) != std::string::npos;
        // A sum of 0 means the input was lost, and 2 that it was named twice.
        EXPECT_EQ(barras + (enLaNota ? 1 : 0), 1) << concepto;
    }
}

} // namespace
} // namespace quilmer
