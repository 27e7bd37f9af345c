/*
 * Checks the costing of a single transport job. CalcularTerminos splits a calculation's yearly
 * cost into kilometre, hour and day terms, CalcularPorte applies those terms to one job, and
 * CalcularRevision uses them to compare a diesel price revision with the fuel's real share of the
 * cost. Expected values come from the costing engine, from figures worked out by hand or from edge
 * cases, and money is compared in whole cents. Input is meant to go through ComprobarPorte or
 * ComprobarRevision first, where an empty message means it is valid.
 */
#include "EjemploCalculo.h"
#include "analysis/Porte.h"
#include "analysis/PresentacionPorte.h"
#include "model/Archivo.h"
#include "results/Motor.h"
#include "sheets/Hojas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace quilmer {
namespace {

using prueba::NombreDeCaso;
using prueba::PrintTo;

namespace fs = std::filesystem;

// The checks are EXPECT because gtest's ASSERT macros need a function that returns void. After a
// failed load the test goes on with whatever Calculo there is, so the first failure printed is the
// one to look at.
Calculo Abierto(const fs::path& ruta) {
    Calculo calculo;
    EXPECT_EQ(CargarCalculo(ruta, calculo), ErrorArchivo::Ninguno) << ruta;
    EXPECT_TRUE(DerivarCampos(calculo));
    return calculo;
}

// A failure is recorded and replaced by empty terms, which keeps callers free of optionals.
// Without a jornada the default one applies: 1800 hours over 225 days, or 8 hours a day.
Terminos Calculados(const Calculo& calculo, const Jornada& jornada = {}) {
    const TerminosOError terminos = CalcularTerminos(calculo, jornada);
    EXPECT_EQ(terminos.fallo, FalloTerminos::Ninguno);
    return terminos.terminos.value_or(Terminos{});
}

// The fields not set here keep their defaults: no margin is added to the cost, and the days are
// left for CalcularPorte to work out.
DatosPorte Km(double carga, double vacio) {
    DatosPorte datos;
    datos.kmCarga = carga;
    datos.kmVacio = vacio;
    return datos;
}

// Rounding is needed because euros in double can land just under the cent: 0.29 × 100 is
// 28.999999999999996, which truncation would turn into 28.
Centimos CentimosDe(double euros) {
    return std::llround(euros * 100);
}

// ---- The three terms against the engine, and the invariant ----

struct CasoArchivo {
    std::string nombre;
    // The unnamed namespace keeps this struct apart from the CasoArchivo of test_numeros.cpp,
    // which has other fields; two different definitions of one name in the same namespace would
    // break the one-definition rule.
    fs::path ruta; // empty: the worked example
};

class TerminosArchivoTest : public ::testing::TestWithParam<CasoArchivo> {
protected:
    Calculo Calculo_() const { return GetParam().ruta.empty() ? prueba::CalculoEjemplo() : Abierto(GetParam().ruta); }
};

// The terms are computed from a calculation that has not been through Actualizar, while the
// expected figures come from a copy that has. CalcularTerminos must therefore do its own costing
// and not rely on the caller having updated the results.
TEST_P(TerminosArchivoTest, LosTerminosSonLasPartidasDelMotor) {
    const Calculo calculo = Calculo_();
    Calculo costeado = calculo;
    ASSERT_TRUE(Actualizar(costeado));
    const JuegoValores& r = costeado.ValoresS;
    // Each item is rounded to cents by itself and the terms are sums of those cents. Rounding the
    // sum instead could differ by a cent from the figures compared here.
    const auto euros = [&](Hoja hoja, int i) { return CentimosDe(r.Num(hoja, i)); };

    const Terminos terminos = Calculados(calculo, {2000, 250});
    EXPECT_EQ(terminos.Anual(Termino::Km), euros(Hoja::R, 26) + euros(Hoja::F3, 11));
    EXPECT_EQ(terminos.Anual(Termino::Hora), euros(Hoja::R, 14));
    EXPECT_EQ(terminos.Anual(Termino::Dia), euros(Hoja::R, 8) + euros(Hoja::R, 11) + euros(Hoja::R, 17) +
                                                euros(Hoja::R, 20) + euros(Hoja::F3, 7) + euros(Hoja::R, 41));
    // The yearly total is checked against the engine's own total cell, not against the sum of the
    // three terms, so an item left out of every term would show up.
    EXPECT_EQ(terminos.total, euros(Hoja::R, 44));
    // The unit costs come from unrounded euros, because a cent of rounding would be multiplied by
    // the job's kilometres. The divisors are the calculation's yearly kilometres, E(2), and the
    // 2000 hours passed in the jornada.
    EXPECT_DOUBLE_EQ(terminos.PorUnidad(Termino::Km), (r.Num(Hoja::R, 26) + r.Num(Hoja::F3, 11)) / r.Num(Hoja::E, 2));
    EXPECT_DOUBLE_EQ(terminos.PorUnidad(Termino::Hora), r.Num(Hoja::R, 14) / 2000);
}

// A job of the year's kilometres, hours and days costs the year to the cent, whatever the year's hours
// and days, and however the kilometres split into loaded and empty ones.
TEST_P(TerminosArchivoTest, UnPorteDeUnAnoCuestaElTotalAlCentimo) {
    const Calculo calculo = Calculo_();
    Calculo costeado = calculo;
    ASSERT_TRUE(Actualizar(costeado));
    const Centimos total = CentimosDe(costeado.ValoresS.Num(Hoja::R, 44));
    const double km = calculo.ValoresS.Num(Hoja::E, 2);
    // Besides the default, these cover both ends of the allowed range, 1 hour in 1 day and 8784
    // hours in 366 days (24 a day), and 1733 over 211, whose quotient is not exact.
    for (const Jornada jornada :
         {Jornada{}, Jornada{2000, 250}, Jornada{1, 1}, Jornada{8784, 366}, Jornada{1733, 211}}) {
        SCOPED_TRACE(testing::Message() << jornada.horasAnuales << " h, " << jornada.diasAnuales << " días");
        const Terminos terminos = Calculados(calculo, jornada);
        // The job is run fully loaded, about 70 % loaded and fully empty. Rounding the middle
        // figure keeps whole kilometres whole, so the two parts add up to the year's figure again.
        for (const double enCarga : {km, std::round(km * 0.7), 0.0}) {
            DatosPorte datos = Km(enCarga, km - enCarga);
            datos.horas = jornada.horasAnuales;
            // The days are given explicitly so that the job lasts exactly the year's days; left
            // out, they would be derived from the hours by rounding up.
            datos.dias = jornada.diasAnuales;
            ASSERT_EQ(ComprobarPorte(datos, FormatoEspanol()), "");
            const Porte porte = CalcularPorte(terminos, datos, jornada);
            EXPECT_EQ(porte.coste, total);
            // With no margin set, the price equals the cost.
            EXPECT_EQ(porte.precioConMargen, total);
            for (const Termino termino : kTerminos) {
                EXPECT_EQ(porte.CosteTermino(termino), terminos.Anual(termino));
            }
            // The single items must match as well as the terms: two errors that cancel out within
            // one term would pass the checks above.
            EXPECT_EQ(porte.costePartida, terminos.partidas);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Archivos, TerminosArchivoTest,
                         ::testing::Values(CasoArchivo{"EjemploDelMotor", {}},
                                           CasoArchivo{"ArticuladoCargaGeneral",
                                                       fs::path(QUILMER_ALMADREL) / "Articulado Carga General.alm"},
                                           CasoArchivo{"VolqueteObra",
                                                       fs::path(QUILMER_ALMADREL) / "Volquete Obra.alm"},
                                           CasoArchivo{"Furgoneta", fs::path(QUILMER_ALMADREL) / "Furgoneta.alm"}),
                         NombreDeCaso<CasoArchivo>);

// Each item is named and coloured after its row of the results sheet: an item read from the results is
// that row's euros. (The allowances are read from their sheet: the results count the activity bonus
// among them.)
TEST(TerminosTest, CadaPartidaEsSuFilaDeResultados) {
    for (const PartidaPorte& partida : kPartidasPorte) {
        SCOPED_TRACE(std::string(ConceptoPartida(partida)));
        // A null result means that the item has no row of its own in the results. Only the
        // activity bonus may be in that position; another item without a row fails on its name.
        const FilaResultado* hallada = FilaDeResultado(partida.resultado);
        if (hallada == nullptr) {
            EXPECT_EQ(ConceptoPartida(partida), "Plus de actividad");
            continue;
        }
        const FilaResultado& fila = *hallada;
        EXPECT_EQ(ConceptoPartida(partida), fila.concepto);
        if (partida.campo.hoja == Hoja::R) {
            // The euros sit in the cell right after the first cell of the row, hence the + 1.
            // Items read from a sheet other than the results must be the allowances.
            EXPECT_EQ(partida.campo.numero, fila.primero + 1);
        } else {
            EXPECT_EQ(fila.concepto, "Dietas");
        }
    }
}

TEST(TerminosTest, SinKilometrosAnualesNoHayTerminoPorKm) {
    Calculo calculo = prueba::CalculoEjemplo();
    // E(2) is the divisor of the kilometre term. With it empty, CalcularTerminos returns no terms
    // and a failure code, from which MensajeTerminos builds the text, instead of dividing by zero.
    calculo.ValoresS.E(2) = Valor();
    const TerminosOError terminos = CalcularTerminos(calculo, {});
    EXPECT_FALSE(terminos.terminos);
    EXPECT_EQ(MensajeTerminos(terminos.fallo, {}, FormatoEspanol()),
              "El cálculo no tiene kilómetros recorridos anualmente: no se puede calcular el coste por kilómetro.");
}

// The limits work together: each figure has its own range, the hours must be whole, and the hours
// may not exceed 24 per day. For 100 days 2400 hours are accepted and 2401 refused, although 2401
// is within the yearly range. The message needs the jornada as well as the failure code.
TEST(TerminosTest, LaJornadaSeCompruebaConSusLimites) {
    const Calculo calculo = prueba::CalculoEjemplo();
    const auto error = [&](Jornada jornada) {
        return MensajeTerminos(CalcularTerminos(calculo, jornada).fallo, jornada, FormatoEspanol());
    };
    EXPECT_EQ(error({0, 225}), "«Horas de trabajo al año» debe estar entre 1 y 8.784 h.");
    EXPECT_EQ(error({1800, 367}), "«Días de trabajo al año» debe estar entre 1 y 366 días.");
    EXPECT_EQ(error({1800.5, 225}), "«Horas de trabajo al año» debe ser un número entero.");
    EXPECT_EQ(error({2401, 100}), "Las horas de trabajo al año no pueden pasar de 24 por cada día de trabajo.");
    EXPECT_EQ(error({2400, 100}), "");
}

// ---- A job worked out by hand on the worked example ----
// Per year: km 38260,44 + 1803,04 = 40063,48 € over 120000 km; hours 21035,42 € over 1800 h; days
// 13644,98 + 2607,18 + 3606,07 + 901,52 + 4627,79 + 6010,12 = 31397,66 € over 225 days.
// 500 km: 166,93 €; 9 h: 105,18 €; 9 h / 8 h a day = 2 days: 279,09 €; tolls 35,50 and others 12,30.

DatosPorte PorteDeMano(std::optional<double> precio) {
    // The days are left unset on purpose, so that CalcularPorte derives them: 9 hours at 8 a day
    // are 1.125 days, charged as 2. An empty price means that no offer has been made.
    DatosPorte datos = Km(400, 100);
    datos.horas = 9;
    datos.peajes = 35.5;
    datos.otros = 12.3;
    datos.margen = 10;
    datos.precio = precio;
    return datos;
}

TEST(PorteTest, UnPorteCalculadoAMano) {
    const Terminos terminos = Calculados(prueba::CalculoEjemplo());
    const Porte porte = CalcularPorte(terminos, PorteDeMano(std::nullopt), {});
    EXPECT_EQ(porte.dias, 2);
    EXPECT_EQ(porte.CosteTermino(Termino::Km), 16693);
    EXPECT_EQ(porte.CosteTermino(Termino::Hora), 10518);
    EXPECT_EQ(porte.CosteTermino(Termino::Dia), 27909);
    // 166.93 + 105.18 + 279.09 + 35.50 + 12.30 = 599.00 €, and the 10 % margin is added to that
    // cost, giving 658.90 €.
    EXPECT_EQ(porte.coste, 59900);
    EXPECT_EQ(porte.precioConMargen, 65890);
    ASSERT_TRUE(porte.precioKmCarga);
    // Both prices per kilometre start from the price with margin; one divides by the 400 loaded
    // kilometres and the other by all 500.
    EXPECT_DOUBLE_EQ(*porte.precioKmCarga, 658.90 / 400);
    EXPECT_DOUBLE_EQ(porte.precioKm, 658.90 / 500);
    // Without an offered price there is nothing to compare with the cost, so both optionals stay
    // empty instead of holding false or 0.
    EXPECT_FALSE(porte.cubre);
    EXPECT_FALSE(porte.diferencia);
    EXPECT_EQ(FrasePorte(porte, FormatoEspanol()),
              "El porte cuesta 599,00 €; con un margen del 10 %, el precio es 658,90 €.");

    // The items of each term add up to the term to the cent.
    std::array<Centimos, 3> suma{};
    for (std::size_t i = 0; i < kPartidasPorte.size(); ++i) {
        suma[static_cast<std::size_t>(kPartidasPorte[i].termino)] += porte.costePartida[i];
    }
    EXPECT_EQ(suma, porte.costeTermino);
    EXPECT_EQ(porte.costePartida[0], 13147); // fuel: 31553,14 € × 500 / 120000 = 131,47
}

// The job's chart draws what its table says: each term's stack adds up to the term's cost, the job's own
// costs stack together, and an item the job does not pay has no entry in the legend.
TEST(PorteTest, ElGraficoSumaLoQueDiceLaTabla) {
    const Terminos terminos = Calculados(prueba::CalculoEjemplo());
    DatosPorte datos = PorteDeMano(std::nullopt);
    // With the other direct costs at zero, the legend must leave them out while the tolls stay in.
    datos.otros = 0;
    const Porte porte = CalcularPorte(terminos, datos, {});
    const Apartado apartado = ApartadoPorte(terminos, porte, FormatoEspanol());
    ASSERT_TRUE(apartado.tabla && apartado.barras);
    EXPECT_EQ(apartado.frases.at(0).nombre, kFrasePorte);
    EXPECT_EQ(apartado.tabla->filas.at(0).celdas.at(3), "166,93 €");
    const GraficoBarras& grafico = *apartado.barras;
    EXPECT_TRUE(grafico.apiladas);
    // There is one bar for each of the three terms, in Termino order, and a fourth for the job's
    // own costs. In this job the fourth holds only the 35.50 € of tolls.
    ASSERT_EQ(grafico.categorias.size(), 4u);
    // The chart stores euros as doubles, so the stack is summed first and rounded to cents once,
    // which removes the noise of the addition.
    const auto suma = [&](std::size_t categoria) {
        double total = 0;
        for (const double valor : grafico.categorias[categoria].valores) {
            total += valor;
        }
        return std::llround(total * 100);
    };
    for (const Termino termino : kTerminos) {
        EXPECT_EQ(suma(static_cast<std::size_t>(termino)), porte.CosteTermino(termino));
    }
    EXPECT_EQ(suma(3), 3550);
    std::vector<std::string> leyenda;
    for (const EntradaLeyenda& entrada : grafico.series) {
        leyenda.push_back(entrada.texto);
    }
    EXPECT_NE(std::ranges::find(leyenda, "Peajes"), leyenda.end());
    EXPECT_EQ(std::ranges::find(leyenda, "Otros costes directos"), leyenda.end());
    EXPECT_NE(std::ranges::find(leyenda, "Financiación del vehículo"), leyenda.end());
    // The day term, 279.09 €, is the tallest of the four bars, so an axis that reaches it cuts
    // none of them off.
    EXPECT_GE(grafico.valor.hasta, Euros(porte.CosteTermino(Termino::Dia)));
}

struct CasoPrecio {
    std::string nombre;
    double precio;
    bool cubre;
    // Offered price minus cost, in cents: 650 € against 599 € gives 5100, and a negative figure is
    // what is lacking.
    Centimos diferencia;
    std::string frase;
};

class PrecioOfrecidoTest : public ::testing::TestWithParam<CasoPrecio> {};

TEST_P(PrecioOfrecidoTest, CubreONoCubreElCoste) {
    const CasoPrecio& caso = GetParam();
    const Porte porte = CalcularPorte(Calculados(prueba::CalculoEjemplo()), PorteDeMano(caso.precio), {});
    // This asks whether the optional holds an answer, not whether the price covers the cost; the
    // next line compares the answer itself.
    ASSERT_TRUE(porte.cubre);
    EXPECT_EQ(*porte.cubre, caso.cubre);
    EXPECT_EQ(porte.diferencia, caso.diferencia);
    EXPECT_EQ(FrasePorte(porte, FormatoEspanol()), caso.frase);
}

// A price equal to the cost counts as covering it, and one cent less does not. The margin in the
// sentence is taken on the cost, not on the price: 51 / 599 is 8.5 %, and 904.80 / 599 is 151.1 %.
// It is worked out from the offer and does not use the 10 % set in PorteDeMano.
INSTANTIATE_TEST_SUITE_P(
    Casos, PrecioOfrecidoTest,
    ::testing::Values(
        CasoPrecio{"Cubre", 650, true, 5100,
                   "El precio ofrecido de 650,00 € cubre el coste del porte (599,00 €) y deja un margen del 8,5 %."},
        CasoPrecio{"JustoElCoste", 599, true, 0,
                   "El precio ofrecido de 599,00 € cubre el coste del porte (599,00 €) y deja un margen del 0,0 %."},
        CasoPrecio{"UnCentimoMenos", 598.99, false, -1,
                   "El precio ofrecido de 598,99 € no cubre el coste del porte (599,00 €): faltan 0,01 €."},
        CasoPrecio{
            "MuyPorEncima", 1503.8, true, 90480,
            "El precio ofrecido de 1.503,80 € cubre el coste del porte (599,00 €) y deja un margen del 151,1 %."},
        CasoPrecio{"Faltan", 503.8, false, -9520,
                   "El precio ofrecido de 503,80 € no cubre el coste del porte (599,00 €): faltan 95,20 €."}),
    NombreDeCaso<CasoPrecio>);

struct CasoDias {
    std::string nombre;
    double horas;
    Jornada jornada;
    double dias;
};

class DiasPorDefectoTest : public ::testing::TestWithParam<CasoDias> {};

// The job's hours are divided by the jornada's hours per day and rounded up, with a minimum of one
// day, so a job without hours still pays for one.
TEST_P(DiasPorDefectoTest, LasHorasEntreLasDeUnDiaRedondeadasHaciaArriba) {
    EXPECT_EQ(DiasPorDefecto(GetParam().horas, GetParam().jornada), GetParam().dias);
}

// At 8 hours a day 8.01 hours already need a second day. With 2000 hours over 220 days, 9.09 hours
// are 0.9999 of a day and 9.1 are 1.001. Exact multiples must not gain a day through
// floating-point error: 8784 hours at 24 a day are 366 days, not 367.
INSTANTIATE_TEST_SUITE_P(Casos, DiasPorDefectoTest,
                         ::testing::Values(CasoDias{"SinHorasUnDia", 0, {}, 1}, CasoDias{"UnaHora", 1, {}, 1},
                                           CasoDias{"UnDiaJusto", 8, {}, 1}, CasoDias{"UnCentesimoMas", 8.01, {}, 2},
                                           CasoDias{"DosDiasJustos", 16, {}, 2}, CasoDias{"Tres", 16.01, {}, 3},
                                           // 2000 h over 220 days: 9,0909... hours a day.
                                           CasoDias{"JornadaInexactaPorDebajo", 9.09, {2000, 220}, 1},
                                           CasoDias{"JornadaInexactaPorEncima", 9.1, {2000, 220}, 2},
                                           CasoDias{"UnAno", 8784, {8784, 366}, 366}),
                         NombreDeCaso<CasoDias>);

TEST(PorteTest, LosDiasEscritosMandanSobreLosDeLasHoras) {
    const Terminos terminos = Calculados(prueba::CalculoEjemplo());
    DatosPorte datos = PorteDeMano(std::nullopt);
    // The 9 hours of this job would give 2 days; the written figure wins.
    datos.dias = 1;
    const Porte porte = CalcularPorte(terminos, datos, {});
    EXPECT_EQ(porte.dias, 1);
    EXPECT_EQ(porte.CosteTermino(Termino::Dia), 13955); // 31397,66 / 225 = 139,545...
}

// Without loaded kilometres the price per loaded kilometre is left empty, which avoids a division
// by zero. The job has no hours either, so it gets the minimum of one day.
TEST(PorteTest, SinKmEnCargaNoHayPrecioPorKmEnCarga) {
    const Terminos terminos = Calculados(prueba::CalculoEjemplo());
    const Porte porte = CalcularPorte(terminos, Km(0, 100), {});
    EXPECT_FALSE(porte.precioKmCarga);
    EXPECT_EQ(porte.dias, 1);
}

// Zero is valid for either distance alone but not for both together. A negative distance is
// refused by its own range even when the sum is positive, as with -1 and 5.
TEST(PorteTest, LosKmDebenSumarMasDeCero) {
    EXPECT_EQ(ComprobarPorte(Km(0, 0), FormatoEspanol()),
              "Los kilómetros del porte, en carga y en vacío, deben sumar más de 0.");
    EXPECT_EQ(ComprobarPorte(Km(-1, 5), FormatoEspanol()), "«Kilómetros en carga» debe estar entre 0 y 250.000 km.");
    EXPECT_EQ(ComprobarPorte(Km(0, 0.1), FormatoEspanol()), "");
}

// ---- The diesel revision ----

struct CasoRevision {
    std::string nombre;
    DatosRevision datos;
    bool aplica;
    // In signed cents: positive raises the agreed price and negative lowers it.
    Centimos importe;
};

class RevisionTest : public ::testing::TestWithParam<CasoRevision> {};

// The amount is price × variation × factor, here 1000 € × 5 % × 0.3 = 15 €. The 0.3 passed in is
// the vehicle's factor, which applies because these cases set none of their own.
TEST_P(RevisionTest, ElUmbralYElImporte) {
    const CasoRevision& caso = GetParam();
    ASSERT_EQ(ComprobarRevision(caso.datos, true, FormatoEspanol()), "");
    const Revision revision = CalcularRevision(caso.datos, Calculados(prueba::CalculoEjemplo()), 0.3);
    EXPECT_EQ(revision.aplica, caso.aplica);
    EXPECT_EQ(revision.importe, caso.importe);
    // The amount based on the fuel share obeys the same threshold, so both are zero or neither is.
    EXPECT_EQ(revision.importeEstructura == 0, caso.importe == 0);
}

// This route gives the published variation directly and leaves the diesel prices unset; ConGasoleo
// does the reverse. ComprobarRevision refuses data that mixes the two.
DatosRevision ConVariacion(double variacion, double umbral = 5) {
    DatosRevision datos;
    datos.precio = 1000;
    datos.variacion = variacion;
    datos.umbral = umbral;
    return datos;
}

DatosRevision ConGasoleo(double antes, double ahora, double umbral = 5) {
    DatosRevision datos;
    datos.precio = 1000;
    datos.gasoleoAcordado = antes;
    datos.gasoleoActual = ahora;
    datos.umbral = umbral;
    return datos;
}

// The threshold is inclusive and compares the size of the variation, whatever its sign: 5 and -5
// both apply at a threshold of 5, while 4.99 and -4.99 do not.
INSTANTIATE_TEST_SUITE_P(Casos, RevisionTest,
                         ::testing::Values(CasoRevision{"CincoPorCientoSube", ConVariacion(5), true, 1500},
                                           CasoRevision{"CuatroNoventaYNueveNo", ConVariacion(4.99), false, 0},
                                           CasoRevision{"CincoPorCientoBaja", ConVariacion(-5), true, -1500},
                                           CasoRevision{"BajaBajoElUmbral", ConVariacion(-4.99), false, 0},
                                           CasoRevision{"UmbralPactadoMasBajo", ConVariacion(2.5, 2.5), true, 750},
                                           // 1,200 to 1,260 €/l is 5 % exactly; 1,259 is 4,92 %.
                                           CasoRevision{"GasoleoAlUmbral", ConGasoleo(1.2, 1.26), true, 1500},
                                           CasoRevision{"GasoleoBajoElUmbral", ConGasoleo(1.2, 1.259), false, 0},
                                           CasoRevision{"GasoleoBajaAlUmbral", ConGasoleo(1.26, 1.197), true, -1500},
                                           // 0,7 to 0,735 €/l: 5 % that doubles make 5,0000000000000071.
                                           CasoRevision{"GasoleoAlUmbralInexacto", ConGasoleo(0.7, 0.735), true, 1500},
                                           // 1000 € × 0,005 % × 0,3 = 1,5 cents, away from zero both ways.
                                           CasoRevision{"MedioCentimoSube", ConVariacion(0.005, 0), true, 2},
                                           CasoRevision{"MedioCentimoBaja", ConVariacion(-0.005, 0), true, -2}),
                         NombreDeCaso<CasoRevision>);

TEST(RevisionTest, ElImportePorLaCuotaDeCombustible) {
    const Terminos terminos = Calculados(prueba::CalculoEjemplo());
    const Revision revision = CalcularRevision(ConVariacion(5), terminos, 0.3);
    ASSERT_TRUE(revision.cuotaCombustible);
    // The share is the yearly fuel cost over the sum of the three terms: 40063.48 + 21035.42 +
    // 31397.66 = 92496.56 €. It leaves out the job's own costs, such as tolls.
    EXPECT_DOUBLE_EQ(*revision.cuotaCombustible, 31553.14 / 92496.56);
    EXPECT_EQ(revision.importeEstructura, 1706); // 1000 × 5 % × 0,34112... = 17,056
    EXPECT_EQ(FraseRevision(ConVariacion(5), revision, FormatoEspanol()),
              "El gasóleo ha subido un 5,00 % (umbral del 5 %): el precio se revisa al alza en 15,00 € (factor 0,3), "
              "hasta 1.015,00 €. Con la cuota del combustible en los costes del vehículo (34,1 %), la revisión sería "
              "de 17,06 €.");
    // Below the threshold the sentence gives the variation without its sign, so a fall of 4.99 %
    // reads "4,99 %".
    const Revision baja = CalcularRevision(ConVariacion(-4.99), terminos, 0.3);
    EXPECT_EQ(FraseRevision(ConVariacion(-4.99), baja, FormatoEspanol()),
              "La variación del gasóleo (4,99 %) no llega al umbral del 5 %: el precio no se revisa.");
}

TEST(RevisionTest, FaltaElGasoleoOElFactor) {
    DatosRevision sinGasoleo = ConVariacion(5);
    sinGasoleo.variacion.reset();
    EXPECT_EQ(ComprobarRevision(sinGasoleo, true, FormatoEspanol()),
              "Indique el precio del gasóleo al acordar el precio y el de ahora, o la variación publicada.");
    DatosRevision ambos = ConVariacion(5);
    // A single diesel price next to the published variation is enough to count as giving both.
    ambos.gasoleoAcordado = 1.2;
    EXPECT_EQ(ComprobarRevision(ambos, true, FormatoEspanol()),
              "Indique los precios del gasóleo o la variación publicada, no ambos.");
    // The second argument says whether the vehicle's factor is known from the calculation. When it
    // is not, the data must bring its own.
    EXPECT_EQ(ComprobarRevision(ConVariacion(5), false, FormatoEspanol()),
              "El cálculo no tiene la masa máxima autorizada del vehículo: indique el factor del vehículo (0,1; 0,2 o "
              "0,3).");
    DatosRevision conFactor = ConVariacion(5);
    conFactor.factor = 0.25;
    EXPECT_EQ(ComprobarRevision(conFactor, false, FormatoEspanol()), "");
    // A factor written in the data needs no vehicle factor, hence the nullopt, and it may lie
    // between the three listed values: 1000 € × 5 % × 0.25 = 12.50 €.
    EXPECT_EQ(CalcularRevision(conFactor, Calculados(prueba::CalculoEjemplo()), std::nullopt).importe, 1250);
}

struct CasoFactor {
    std::string nombre;
    double masa;
    std::string tipo;
    std::optional<double> factor;
    std::string motivo;
};

class FactorVehiculoTest : public ::testing::TestWithParam<CasoFactor> {};

TEST_P(FactorVehiculoTest, PorMasaYClase) {
    Calculo calculo = prueba::CalculoEjemplo();
    // A mass of 0 in the table stands for an empty cell; the expected factor is then nullopt and
    // the reason asks the user to choose one.
    calculo.ValoresS.T(3) = GetParam().masa == 0 ? Valor() : Valor(GetParam().masa);
    calculo.ValoresO.T(1) = Valor::Texto(GetParam().tipo);
    EXPECT_EQ(FactorVehiculo(calculo), GetParam().factor);
    EXPECT_EQ(MotivoFactorVehiculo(calculo, FormatoEspanol()), GetParam().motivo);
}

// Most reasons start like this. From 20000 kg the factor is 0.3, above 3500 kg it is 0.2, and at
// 3500 kg or less it is 0.1. A works vehicle stays at 0.2 where its mass alone would give 0.3, and
// only then does the reason name the vehicle type: at 12000 kg the mass already gives 0.2, so the
// ordinary text is used. The type must match kVehiculoObra exactly, including capitals, so the
// lowercase spelling at 26000 kg gets 0.3.
const std::string kPorMasa = "Por la masa máxima autorizada (";

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Casos, FactorVehiculoTest,
    ::testing::Values(
        CasoFactor{"Pesado", 40000, "Articulado Carga General", 0.3, kPorMasa + "40.000 kg), el factor del vehículo es 0,3."},
        CasoFactor{"VeinteToneladas", 20000, "Articulado Carga General", 0.3, kPorMasa + "20.000 kg), el factor del vehículo es 0,3."},
        CasoFactor{"BajoVeinteToneladas", 19999, "2 Ejes Carga General", 0.2, kPorMasa + "19.999 kg), el factor del vehículo es 0,2."},
        CasoFactor{"SobreTresYMedia", 3501, "Furgoneta", 0.2, kPorMasa + "3.501 kg), el factor del vehículo es 0,2."},
        CasoFactor{"TresYMedia", 3500, "Furgoneta", 0.1, kPorMasa + "3.500 kg), el factor del vehículo es 0,1."},
        CasoFactor{"Obra", 40000, std::string(kVehiculoObra), 0.2,
                   "Por ser un vehículo de obra (Volquete Articulado de Obra) de más de 3.500 kg de masa máxima "
                   "autorizada (40.000 kg), el factor del vehículo es 0,2."},
        CasoFactor{"ObraMedia", 12000, std::string(kVehiculoObra), 0.2, kPorMasa + "12.000 kg), el factor del vehículo es 0,2."},
        CasoFactor{"ObraLigera", 3500, std::string(kVehiculoObra), 0.1, kPorMasa + "3.500 kg), el factor del vehículo es 0,1."},
        CasoFactor{"ObraEnOtraCaja", 26000, "volquete articulado de obra", 0.3, kPorMasa + "26.000 kg), el factor del vehículo es 0,3."},
        CasoFactor{"SinMasa", 0, "Articulado Carga General", std::nullopt,
                   "El cálculo no tiene la masa máxima autorizada: elija el factor del vehículo."}),
    NombreDeCaso<CasoFactor>);
// clang-format on

} // namespace
} // namespace quilmer
