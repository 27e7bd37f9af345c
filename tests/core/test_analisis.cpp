/*
 * Checks the analysis of a calculation (cost comparison, kilometre curve, break-even and
 * sensitivity) and the cases it refuses. The helpers load or build a Calculo and derive its
 * fields; Tecleado then gives the expected figures by committing one value as the sheet does and
 * costing the set with the engine. The tests hold the analysis against those figures, largely with
 * exact equality, so the analysis has to reach its numbers by the same steps as typing does.
 * Expected values are worked out on copies, and the calculation handed to the analysis stays as it
 * was built.
 */
#include "EjemploCalculo.h"
#include "analysis/Analisis.h"
#include "model/Archivo.h"
#include "model/Catalogo.h"
#include "results/Motor.h"
#include "sheets/Edicion.h"
#include "sheets/Hojas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <numeric>

namespace quilmer {
namespace {

using prueba::NombreDeCaso;
using prueba::PrintTo;

namespace fs = std::filesystem;

// Takes its own copy, so the caller's calculation does not change. A failed derivation is
// recorded, but the calculation is still returned and the calling test goes on.
Calculo Abierto(Calculo calculo) {
    EXPECT_TRUE(DerivarCampos(calculo));
    return calculo;
}

// Loading alone does not derive the fields, so what was read goes through Abierto before a test
// uses it.
Calculo Cargado(const fs::path& ruta) {
    Calculo calculo;
    EXPECT_EQ(CargarCalculo(ruta, calculo), ErrorArchivo::Ninguno) << ruta;
    return Abierto(calculo);
}

// `tipo` is the file name without extension, as in "Furgoneta".
Calculo Referencia(const std::string& tipo) {
    return Cargado(fs::path(QUILMER_ALMADREL) / (tipo + ".alm"));
}

// The worked example as the personal set against the reference file of its vehicle type.
Calculo EjemploFrenteAlmadrel() {
    Calculo calculo = Referencia("Articulado Carga General");
    // Referencia has derived the fields already, but this set replaces the personal one
    // afterwards, so Abierto has to run again on the result.
    calculo.ValoresS = prueba::JuegoEjemplo();
    return Abierto(calculo);
}

Analisis Analizado(const Calculo& calculo) {
    ResultadoAnalisis resultado = Analizar(calculo);
    EXPECT_EQ(resultado.fallo, FalloAnalisis::Ninguno);
    EXPECT_TRUE(resultado.analisis.has_value());
    // After a failed analysis this gives an empty Analisis instead of reading an optional without
    // value. Tests that index or take the front of a list therefore assert its size first.
    return resultado.analisis.value_or(Analisis{});
}

// A set with `valor` typed into `campo` and costed, by the sheet's own commit and the engine.
JuegoValores Tecleado(const Calculo& calculo, Juego cual, CampoId campo, double valor) {
    // Works on a copy of the chosen set and leaves `calculo` alone. To type several values, a test
    // assigns the result back before the next call, as each call starts from the set stored in
    // `calculo`.
    JuegoValores juego = calculo.Valores(cual);
    // The commit also updates the fields that depend on this one, such as the euro twin of a
    // peseta amount; writing the value straight into the set would leave them stale.
    const ResultadoConfirmacion resultado = ConfirmarCampo(juego, campo.hoja, campo.numero, valor, FormatoEspanol());
    EXPECT_FALSE(resultado.errorCalculo);
    // The description passed on is the reference set's T(1), also when the personal set is the one
    // being costed.
    EXPECT_TRUE(CalcularResultados(juego, cual, calculo.ValoresO.T(1)));
    return juego;
}

// ---- Comparison ----

TEST(ComparacionTest, FilasDelEjemploFrenteAlAlmadrel) {
    const Calculo calculo = EjemploFrenteAlmadrel();
    // The analysis receives the uncosted `calculo`; this second copy is costed apart and supplies
    // the expected R figures.
    Calculo costeado = calculo;
    ASSERT_TRUE(Actualizar(costeado));
    const Analisis analisis = Analizado(calculo);
    ASSERT_TRUE(analisis.conCostePorKm);
    ASSERT_EQ(analisis.comparacion.size(), 11U);

    const double kmS = calculo.ValoresS.Num(Hoja::E, 2);
    const double kmO = calculo.ValoresO.Num(Hoja::E, 2);
    // Held below against the gap between the totals per km, which are R(44) in the personal set
    // and R(2) in the reference set. The tolerance of 1e-12 leaves room for the rounding of eleven
    // added differences.
    double sumaEfectos = 0;
    for (const FilaComparacion& fila : analisis.comparacion) {
        SCOPED_TRACE(std::string(fila.concepto));
        EXPECT_EQ(fila.personal, costeado.ValoresS.Num(Hoja::R, fila.resultado));
        EXPECT_EQ(fila.referencia, costeado.ValoresO.Num(Hoja::R, fila.resultado));
        EXPECT_EQ(fila.diferencia, fila.personal - fila.referencia);
        // Asserted before the three optionals are dereferenced.
        ASSERT_TRUE(fila.personalKm && fila.referenciaKm && fila.efectoKm);
        EXPECT_DOUBLE_EQ(*fila.personalKm, fila.personal / kmS);
        EXPECT_DOUBLE_EQ(*fila.referenciaKm, fila.referencia / kmO);
        // Exact, because the effect is the difference of the two stored quotients and not a figure
        // worked out again from the annual costs.
        EXPECT_EQ(*fila.efectoKm, *fila.personalKm - *fila.referenciaKm);
        sumaEfectos += *fila.efectoKm;
    }
    // The rows cover every cost: their effects add up to the gap between the two costs per km.
    EXPECT_NEAR(sumaEfectos, costeado.ValoresS.Num(Hoja::R, 44) / kmS - costeado.ValoresO.Num(Hoja::R, 2) / kmO, 1e-12);
    EXPECT_TRUE(std::is_sorted(analisis.comparacion.begin(), analisis.comparacion.end(),
                               [](const FilaComparacion& a, const FilaComparacion& b) {
                                   // The sign does not count: a saving of 0.05 per km ranks with
                                   // an excess of 0.05, and above an excess of 0.03.
                                   return std::fabs(*a.efectoKm) > std::fabs(*b.efectoKm);
                               }));

    // Finds a row by its exact caption and returns a copy. The caption has to exist, since the
    // result of the search is dereferenced without a check.
    const auto fila = [&](std::string_view concepto) {
        return *std::find_if(analisis.comparacion.begin(), analisis.comparacion.end(),
                             [&](const FilaComparacion& f) { return f.concepto == concepto; });
    };
    EXPECT_EQ(fila("Amortización del vehículo").personal, 13644.98);
    EXPECT_EQ(fila("Combustible").personal, 31553.14);
    // The reference set has no indirect costs.
    EXPECT_EQ(fila("Costes Indirectos").personal, 6010.12);
    EXPECT_EQ(fila("Costes Indirectos").referencia, 0.0);
    // With nothing on the reference side the whole personal cost is the effect: 6010.12 / 120000,
    // about 0.0501 per km.
    EXPECT_DOUBLE_EQ(*fila("Costes Indirectos").efectoKm, 6010.12 / 120000);
}

TEST(ComparacionTest, SinCostePorKmOrdenaPorLaDiferenciaAnual) {
    Calculo calculo = Referencia("Furgoneta");
    // A freshly loaded file has equal personal and reference sets, so all differences would be 0
    // and any order would count as sorted. These two entries set the sets apart; the second builds
    // on the result of the first.
    calculo.ValoresS = Tecleado(calculo, Juego::Personal, {Hoja::F3, 1}, 1500000);
    calculo.ValoresS = Tecleado(calculo, Juego::Personal, {Hoja::I, 1}, 200000);
    const Analisis analisis = Analizado(calculo);
    EXPECT_FALSE(analisis.conCostePorKm);
    ASSERT_EQ(analisis.comparacion.size(), 11U);
    for (const FilaComparacion& fila : analisis.comparacion) {
        // None of the three optionals may hold a value, not even a zero.
        EXPECT_FALSE(fila.personalKm || fila.referenciaKm || fila.efectoKm) << fila.concepto;
    }
    EXPECT_TRUE(std::is_sorted(analisis.comparacion.begin(), analisis.comparacion.end(),
                               [](const FilaComparacion& a, const FilaComparacion& b) {
                                   return std::fabs(a.diferencia) > std::fabs(b.diferencia);
                               }));
    // The front row has the largest difference; if it is not 0, the order above was checked on
    // real figures.
    EXPECT_NE(analisis.comparacion.front().diferencia, 0.0);
}

// ---- Kilometres ----

struct CasoPuntos {
    std::string nombre;
    double km;          // the personal E(2)
    std::size_t puntos; // how many
    // The first and last points after clamping to the limits of E(2), 5000 and 250000. They are a
    // quarter and double of `km` only where no limit cuts in.
    double primero;
    double ultimo;
    std::vector<double> dentro; // some points that must be there
};

class PuntosKilometrajeTest : public ::testing::TestWithParam<CasoPuntos> {};

TEST_P(PuntosKilometrajeTest, DeUnCuartoAlDobleDentroDeLosLimites) {
    const CasoPuntos& caso = GetParam();
    Calculo calculo = EjemploFrenteAlmadrel();
    // Typed through the sheet's commit, so the fields that hang on the kilometres follow before
    // the analysis runs.
    calculo.ValoresS = Tecleado(calculo, Juego::Personal, {Hoja::E, 2}, caso.km);
    const Analisis analisis = Analizado(calculo);
    std::vector<double> km;
    for (const PuntoKilometraje& punto : analisis.kilometraje) {
        km.push_back(punto.km);
    }
    EXPECT_EQ(km.size(), caso.puntos);
    EXPECT_EQ(km.front(), caso.primero);
    EXPECT_EQ(km.back(), caso.ultimo);
    // Looks for a neighbouring pair whose first value is not below the second. Finding none means
    // strictly ascending, so two points clamped to the same limit must have been merged into one.
    EXPECT_TRUE(std::adjacent_find(km.begin(), km.end(), std::greater_equal<>()) == km.end()) << "ascending, once";
    EXPECT_EQ(analisis.kmActual, caso.km);
    for (const double esperado : caso.dentro) {
        EXPECT_TRUE(std::find(km.begin(), km.end(), esperado) != km.end()) << esperado;
    }
}

// The counts come from 41 steps (i = 0 to 40) of 4.375 % of the current kilometres, plus the
// current value, which falls between two steps. For 120000 that is 41 + 1 = 42. For 150000, 33
// steps stay below the limit, the other eight become 250000, and 150000 is added: 35. For 10000,
// the first six steps become 5000, 35 remain, and 10000 is added: 37.
INSTANTIATE_TEST_SUITE_P(
    Analisis, PuntosKilometrajeTest,
    ::testing::Values(
        // 30000 + 5250 i: all whole and within the limits, and 120000 itself between two of them.
        CasoPuntos{"Ejemplo", 120000, 42, 30000, 240000, {30000, 35250, 119250, 120000, 124500}},
        // 37500 + 6562.5 i: from i = 33 on above the upper limit, those eight points are one; the
        // halves go to the even kilometre.
        CasoPuntos{"RecortadoArriba", 150000, 35, 37500, 250000, {44062, 150000, 240938, 247500}},
        // 2500 + 437.5 i: below 5000 up to i = 5; the halves go to the even kilometre.
        CasoPuntos{"RecortadoAbajoMitadesAlPar", 10000, 37, 5000, 20000, {5000, 5562, 6000, 6438, 10000}}),
    NombreDeCaso<CasoPuntos>);

TEST(KilometrajeTest, CadaPuntoEsLoQueDaTeclearLosKilometros) {
    const Calculo calculo = EjemploFrenteAlmadrel();
    const Analisis analisis = Analizado(calculo);
    for (const PuntoKilometraje& punto : analisis.kilometraje) {
        // Three points are recomputed: 82500 is step i = 10 (30000 + 52500), 120000 is the current
        // value put in between steps, and 240000 is the last step.
        if (punto.km != 82500 && punto.km != 120000 && punto.km != 240000) {
            continue;
        }
        SCOPED_TRACE(punto.km);
        const JuegoValores personal = Tecleado(calculo, Juego::Personal, {Hoja::E, 2}, punto.km);
        // The same kilometres are typed into the reference set too, so both curves are compared at
        // equal distance and not each at its own E(2).
        const JuegoValores referencia = Tecleado(calculo, Juego::Referencia, {Hoja::E, 2}, punto.km);
        EXPECT_EQ(punto.personalAnual, personal.Num(Hoja::R, 44));
        EXPECT_EQ(punto.referenciaAnual, referencia.Num(Hoja::R, 2));
        EXPECT_EQ(punto.personalKm, punto.personalAnual / punto.km);
        EXPECT_EQ(punto.referenciaKm, punto.referenciaAnual / punto.km);
    }
    // At the current kilometres the personal figures are those of the results sheet.
    const auto actual = std::find_if(analisis.kilometraje.begin(), analisis.kilometraje.end(),
                                     [](const PuntoKilometraje& p) { return p.km == 120000; });
    // Asserted because the iterator is dereferenced next.
    ASSERT_NE(actual, analisis.kilometraje.end());
    EXPECT_NEAR(actual->personalAnual, 92496.56, 1e-9);
    EXPECT_NEAR(analisis.costeKmActual, 92496.56 / 120000, 1e-12);
}

TEST(KilometrajeTest, SinCostePorKmTraeLasCuatroCifras) {
    const Analisis analisis = Analizado(Referencia("Furgoneta"));
    // Without this an empty curve would pass, as the loop would check nothing.
    ASSERT_FALSE(analisis.kilometraje.empty());
    // The comparison test above finds no figures per km for this vehicle type; the points of the
    // curve carry both annual and both per km figures all the same.
    for (const PuntoKilometraje& punto : analisis.kilometraje) {
        EXPECT_GT(punto.personalAnual, 0);
        EXPECT_GT(punto.referenciaAnual, 0);
        EXPECT_EQ(punto.personalKm, punto.personalAnual / punto.km);
        EXPECT_EQ(punto.referenciaKm, punto.referenciaAnual / punto.km);
    }
}

// ---- Break-even ----

// Whether `tarifa` per loaded km covers the personal total cost at `km`, worked out by typing E(2).
bool Cubre(const Calculo& calculo, double tarifa, double km) {
    const JuegoValores personal = Tecleado(calculo, Juego::Personal, {Hoja::E, 2}, km);
    // A loaded share E(3) of 0 means that loaded and empty running are not told apart, so all the
    // kilometres earn the tariff. Otherwise only the loaded ones, E(4), do.
    const double enCarga = personal.Num(Hoja::E, 3) == 0 ? km : personal.Num(Hoja::E, 4);
    // Equality counts as covered, which makes the break-even the first kilometre where income
    // reaches the cost.
    return tarifa * enCarga >= personal.Num(Hoja::R, 44);
}

struct CasoEquilibrio {
    std::string nombre;
    std::string tipo;       // reference file; the personal set is the worked example when empty
    double porcentajeCarga; // typed into E(3) when not negative
    double tarifa;
    // The smallest whole kilometre count within the limits that covers the costs; no value when
    // not even the upper limit does.
    std::optional<double> km;
};

class EquilibrioTest : public ::testing::TestWithParam<CasoEquilibrio> {};

TEST_P(EquilibrioTest, ElMenorKilometrajeQueCubreLosCostes) {
    const CasoEquilibrio& caso = GetParam();
    Calculo calculo = caso.tipo.empty() ? EjemploFrenteAlmadrel() : Referencia(caso.tipo);
    // -1 leaves the loaded share of the set as it is. 0 cannot serve for that, being a value a
    // case types on purpose.
    if (caso.porcentajeCarga >= 0) {
        calculo.ValoresS = Tecleado(calculo, Juego::Personal, {Hoja::E, 3}, caso.porcentajeCarga);
    }
    const Equilibrio equilibrio = KmEquilibrio(calculo, caso.tarifa);
    ASSERT_EQ(equilibrio.fallo, FalloAnalisis::Ninguno);
    EXPECT_EQ(equilibrio.km, caso.km);
    if (equilibrio.km) {
        EXPECT_TRUE(Cubre(calculo, caso.tarifa, *equilibrio.km));
        // The cost per km reported has to be the one at the break-even distance, not at the
        // calculation's current kilometres.
        const JuegoValores alli = Tecleado(calculo, Juego::Personal, {Hoja::E, 2}, *equilibrio.km);
        EXPECT_EQ(equilibrio.costeKm, alli.Num(Hoja::R, 44) / *equilibrio.km);
        // One kilometre less must fall short, which shows that the answer is the smallest: 96007
        // covers and 96006 does not. At 5000 there is no lower permitted value to try.
        if (*equilibrio.km > 5000) {
            EXPECT_FALSE(Cubre(calculo, caso.tarifa, *equilibrio.km - 1));
        }
    } else {
        // Where no break-even is reported, the tariff has to fall short at the upper limit as
        // well.
        EXPECT_FALSE(Cubre(calculo, caso.tarifa, 250000));
    }
}

// The first two cases share the tariff of 1.10 and differ in the loaded share: 96007 km with the
// example's own, 68439 when every kilometre earns. A tariff of 100 would cover the costs below
// 5000 too, but the answer stops at that limit.
INSTANTIATE_TEST_SUITE_P(Analisis, EquilibrioTest,
                         ::testing::Values(CasoEquilibrio{"Ejemplo", "", -1, 1.10, 96007},
                                           CasoEquilibrio{"SinDistinguirCarga", "", 0, 1.10, 68439},
                                           CasoEquilibrio{"TarifaBaja", "", -1, 0.40, std::nullopt},
                                           CasoEquilibrio{"TarifaSinValor", "", -1, 0, std::nullopt},
                                           CasoEquilibrio{"CubreYaA5000", "", -1, 100, 5000},
                                           CasoEquilibrio{"Furgoneta", "Furgoneta", -1, 1.10, 43023}),
                         NombreDeCaso<CasoEquilibrio>);

// ---- Sensitivity ----

TEST(SensibilidadTest, CadaEntradaTecleadaDentroDeSusLimites) {
    const Calculo calculo = EjemploFrenteAlmadrel();
    const Analisis analisis = Analizado(calculo);
    ASSERT_GE(analisis.sensibilidad.size(), 20U);
    // Widest swing first, judged by Amplitud. Equal neighbours count as sorted.
    EXPECT_TRUE(std::is_sorted(
        analisis.sensibilidad.begin(), analisis.sensibilidad.end(),
        [](const EntradaSensibilidad& a, const EntradaSensibilidad& b) { return a.Amplitud() > b.Amplitud(); }));
    for (const EntradaSensibilidad& entrada : analisis.sensibilidad) {
        SCOPED_TRACE(NombreCampo(entrada.campo));
        EXPECT_FALSE(entrada.concepto.empty());
        const DescripcionCampo& descripcion = Descripcion(entrada.campo);
        EXPECT_EQ(descripcion.clase, Clase::Entrada);
        EXPECT_EQ(entrada.valor, calculo.ValoresS.Num(entrada.campo.hoja, entrada.campo.numero));
        for (const double tecleado : {entrada.valorMenos, entrada.valorMas}) {
            // The value may also stay at the current one when that lies outside the limits, as a
            // loaded share of 0 does in the next test.
            EXPECT_TRUE(tecleado == entrada.valor ||
                        (tecleado >= *descripcion.minimo && tecleado <= *descripcion.maximo))
                << tecleado;
            // What is typed has to be a figure the box can show, with no more decimals than the
            // field has.
            EXPECT_EQ(tecleado, Redondear(tecleado, descripcion.decimales));
        }
        // Each figure is what typing the value gives.
        const JuegoValores menos = Tecleado(calculo, Juego::Personal, entrada.campo, entrada.valorMenos);
        // Divided by the E(2) of the retyped set. For the kilometres' own entry the divisor
        // therefore changes along with the cost.
        EXPECT_EQ(entrada.menos, menos.Num(Hoja::R, 44) / menos.Num(Hoja::E, 2));
        const JuegoValores mas = Tecleado(calculo, Juego::Personal, entrada.campo, entrada.valorMas);
        EXPECT_EQ(entrada.mas, mas.Num(Hoja::R, 44) / mas.Num(Hoja::E, 2));
    }
    // Returns a copy of the entry for a field, which has to be in the list.
    const auto entrada = [&](CampoId campo) {
        return *std::find_if(analisis.sensibilidad.begin(), analisis.sensibilidad.end(),
                             [&](const EntradaSensibilidad& e) { return e.campo == campo; });
    };
    // A life of 6 years typed 10 % lower and higher is 5 and 7 (whole years); the list price at the box's
    // decimals, its euro twin following.
    EXPECT_EQ(entrada({Hoja::F1, 21}).valorMenos, 5);
    // 6 × 0.9 = 5.4 rounds to 5 and 6 × 1.1 = 6.6 rounds to 7, so the real step here is larger
    // than 10 %.
    EXPECT_EQ(entrada({Hoja::F1, 21}).valorMas, 7);
    EXPECT_EQ(entrada({Hoja::F1, 1}).valorMenos, 13500000);
    EXPECT_EQ(Tecleado(calculo, Juego::Personal, {Hoja::F1, 1}, 13500000).Num(Hoja::F1, 2), PesetasAEuros(13500000, 2));
    // More kilometres spread the fixed costs: the cost per km falls.
    EXPECT_GT(entrada({Hoja::E, 2}).menos, analisis.costeKmActual);
    EXPECT_LT(entrada({Hoja::E, 2}).mas, analisis.costeKmActual);
    // The loaded share changes what a loaded km costs, not what a km costs.
    EXPECT_EQ(entrada({Hoja::E, 3}).Amplitud(), 0.0);
    // With no amplitude and the lower end at the current cost, both ends equal it.
    EXPECT_EQ(entrada({Hoja::E, 3}).menos, analisis.costeKmActual);
}

TEST(SensibilidadTest, ElTopeDeUnCampoNoSeSobrepasa) {
    Calculo calculo = EjemploFrenteAlmadrel();
    // 10 % more would be 264000, which the upper limit cuts to 250000; 10 % less is 216000 and
    // stays as it is.
    calculo.ValoresS = Tecleado(calculo, Juego::Personal, {Hoja::E, 2}, 240000);
    calculo.ValoresS = Tecleado(calculo, Juego::Personal, {Hoja::E, 3}, 0);
    const Analisis analisis = Analizado(calculo);
    for (const EntradaSensibilidad& entrada : analisis.sensibilidad) {
        if (entrada.campo == CampoId{Hoja::E, 2}) {
            EXPECT_EQ(entrada.valorMas, 250000);
            EXPECT_EQ(entrada.valorMenos, 216000);
        } else if (entrada.campo == CampoId{Hoja::E, 3}) {
            // 0 stays 0: it is accepted as typed although it lies below the lower limit.
            EXPECT_EQ(entrada.valorMenos, 0);
            EXPECT_EQ(entrada.valorMas, 0);
        }
    }
}

// ---- What cannot be analysed ----

// A calculation no sheet would let a user make (a file edited by hand): the analysis and the break-even
// refuse it, and say why.
struct CasoRechazo {
    std::string nombre;
    std::string archivo;       // in tests/data; the worked example when empty
    std::optional<double> kmS; // stored into the personal E(2) as it is, no rule run
    std::optional<double> kmO; // likewise into the reference E(2)
    // Expected of the analysis, and of the break-even too when equilibrioRechazado is set.
    FalloAnalisis fallo;
    bool equilibrioRechazado; // the break-even does not use the reference kilometres
};

class RechazoTest : public ::testing::TestWithParam<CasoRechazo> {};

TEST_P(RechazoTest, NiAnalisisNiEquilibrio) {
    const CasoRechazo& caso = GetParam();
    // A named file goes through Cargado, so its fields are derived as well before the kilometres
    // are looked at.
    Calculo calculo =
        caso.archivo.empty() ? EjemploFrenteAlmadrel() : Cargado(fs::path(QUILMER_TEST_DATA) / caso.archivo);
    if (caso.kmS) {
        // An optional without value already means "leave the set alone", so NaN marks the other
        // case: make the field empty. It takes isnan to recognise it, as NaN is not equal to
        // itself.
        calculo.ValoresS(Hoja::E, 2) = std::isnan(*caso.kmS) ? Valor() : Valor(*caso.kmS);
    }
    if (caso.kmO) {
        calculo.ValoresO(Hoja::E, 2) = Valor(*caso.kmO);
    }
    const ResultadoAnalisis resultado = Analizar(calculo);
    EXPECT_EQ(resultado.fallo, caso.fallo);
    // A result and a failure exclude each other: the analysis is present exactly when the reason
    // is Ninguno, and the message is empty in just that case.
    EXPECT_EQ(resultado.analisis.has_value(), caso.fallo == FalloAnalisis::Ninguno);
    EXPECT_EQ(MensajeAnalisis(resultado.fallo, FormatoEspanol()).empty(), caso.fallo == FalloAnalisis::Ninguno);
    const Equilibrio equilibrio = KmEquilibrio(calculo, 1.10);
    if (caso.equilibrioRechazado) {
        EXPECT_EQ(equilibrio.fallo, caso.fallo);
        EXPECT_FALSE(equilibrio.km.has_value());
    } else {
        // Only the absence of a failure is required; whether 1.10 covers the costs at some
        // distance is left open.
        EXPECT_EQ(equilibrio.fallo, FalloAnalisis::Ninguno);
    }
}

constexpr double kVacio = std::numeric_limits<double>::quiet_NaN();

// The pairs 4999 and 5000, 250000 and 250001 show that both limits belong to the permitted range.
// A stored 0 is reported as out of limits and an absent value as empty, although neither gives a
// distance to divide by.
INSTANTIATE_TEST_SUITE_P(
    Analisis, RechazoTest,
    ::testing::Values(
        CasoRechazo{"KmVaciosCostesNegativos", "analisis-km-vacios.qlm", {}, {}, FalloAnalisis::KmVacios, true},
        CasoRechazo{"KmNegativos", "analisis-km-negativos.qlm", {}, {}, FalloAnalisis::KmFueraDeLimites, true},
        CasoRechazo{"KmVacios", "", kVacio, {}, FalloAnalisis::KmVacios, true},
        CasoRechazo{"KmCero", "", 0, {}, FalloAnalisis::KmFueraDeLimites, true},
        CasoRechazo{"KmBajoElMinimo", "", 4999, {}, FalloAnalisis::KmFueraDeLimites, true},
        CasoRechazo{"KmSobreElMaximo", "", 250001, {}, FalloAnalisis::KmFueraDeLimites, true},
        CasoRechazo{"KmEnElMinimo", "", 5000, {}, FalloAnalisis::Ninguno, false},
        CasoRechazo{"KmEnElMaximo", "", 250000, {}, FalloAnalisis::Ninguno, false},
        // The reference set's figures per kilometre overflow the engine's whole numbers; the break-even
        // costs the personal set alone.
        CasoRechazo{"ReferenciaCasiSinKm", "", {}, 1e-310, FalloAnalisis::SinCoste, false}),
    NombreDeCaso<CasoRechazo>);

struct CasoMensaje {
    std::string nombre;
    FalloAnalisis fallo;
    // Decides the separators of the limits quoted in the message: 5.000 or 5,000.
    FormatoNumero formato;
    std::string esperado;
};

class MensajeAnalisisTest : public ::testing::TestWithParam<CasoMensaje> {};

TEST_P(MensajeAnalisisTest, UnaFraseConLosLimitesDelCatalogo) {
    EXPECT_EQ(MensajeAnalisis(GetParam().fallo, GetParam().formato), GetParam().esperado);
}

// The two cases for kilometres out of limits differ only in the number format, which shows that
// the limits are formatted when the message is built. No failure gives an empty text, which
// callers can test for.
INSTANTIATE_TEST_SUITE_P(
    Analisis, MensajeAnalisisTest,
    ::testing::Values(
        CasoMensaje{"Ninguno", FalloAnalisis::Ninguno, FormatoEspanol(), ""},
        CasoMensaje{"KmVacios", FalloAnalisis::KmVacios, FormatoEspanol(),
                    "No se puede analizar este cálculo: faltan los kilómetros recorridos anualmente."},
        CasoMensaje{"KmFueraDeLimites", FalloAnalisis::KmFueraDeLimites, FormatoEspanol(),
                    "No se puede analizar este cálculo: los kilómetros recorridos anualmente están fuera de sus "
                    "límites (de 5.000 a 250.000)."},
        CasoMensaje{"KmFueraDeLimitesConOtrosSeparadores", FalloAnalisis::KmFueraDeLimites, FormatoIngles(),
                    "No se puede analizar este cálculo: los kilómetros recorridos anualmente están fuera de sus "
                    "límites (de 5,000 a 250,000)."},
        CasoMensaje{"SinCoste", FalloAnalisis::SinCoste, FormatoEspanol(),
                    "No se puede analizar este cálculo: alguno de sus costes no se puede calcular."},
        CasoMensaje{"CifraNoFinita", FalloAnalisis::CifraNoFinita, FormatoEspanol(),
                    "No se puede analizar este cálculo: alguna de sus cifras no es un número finito."}),
    NombreDeCaso<CasoMensaje>);

TEST(AnalisisTest, UnJuegoQueNoSePuedeCostearNoSeAnaliza) {
    Calculo calculo = EjemploFrenteAlmadrel();
    // An amortisation beyond the 32-bit range (a copy: GCC 12 under the sanitizers takes the move of a
    // temporary for a read of an uninitialised string).
    const Valor enorme(1e12);
    // The kilometres are valid, so the refusal comes from the costing. The value goes into the
    // reference set alone: one set that cannot be costed is enough to have no analysis.
    calculo.ValoresO.F1(4) = enorme;
    const ResultadoAnalisis resultado = Analizar(calculo);
    EXPECT_FALSE(resultado.analisis.has_value());
    EXPECT_EQ(resultado.fallo, FalloAnalisis::SinCoste);
}

} // namespace
} // namespace quilmer
