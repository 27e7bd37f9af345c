#include "Analisis.h"

#include "model/Catalogo.h"
#include "model/Numeros.h"
#include "results/FilasResultados.h"
#include "results/Motor.h"
#include "results/Rotulos.h"
#include "sheets/Edicion.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <string>

namespace quilmer {

namespace {

constexpr CampoId kKilometros{Hoja::E, 2};
constexpr CampoId kPorcentajeCarga{Hoja::E, 3};

// The personal inputs a haulier can act on, in sheet order; money by its pesetas field, whose euro twin
// follows as when it is typed. Their names are the captions table's (ConceptoCampo).
constexpr std::array<CampoId, 41> kEntradasSensibilidad{{
    {Hoja::E, 2},   {Hoja::E, 3},   {Hoja::E, 7},   {Hoja::F1, 1},  {Hoja::F1, 6},  {Hoja::F1, 11}, {Hoja::F1, 16},
    {Hoja::F1, 21}, {Hoja::F1, 22}, {Hoja::F1, 23}, {Hoja::F1, 24}, {Hoja::F2, 17}, {Hoja::F3, 1},  {Hoja::F3, 3},
    {Hoja::F3, 8},  {Hoja::F3, 12}, {Hoja::F3, 14}, {Hoja::F3, 16}, {Hoja::F3, 18}, {Hoja::F3, 20}, {Hoja::F3, 22},
    {Hoja::F3, 24}, {Hoja::F3, 28}, {Hoja::F3, 30}, {Hoja::F3, 32}, {Hoja::F3, 34}, {Hoja::F3, 36}, {Hoja::F3, 38},
    {Hoja::F3, 40}, {Hoja::V, 2},   {Hoja::V, 16},  {Hoja::V, 18},  {Hoja::V, 20},  {Hoja::V, 22},  {Hoja::V, 24},
    {Hoja::V, 25},  {Hoja::V, 26},  {Hoja::V, 27},  {Hoja::V, 28},  {Hoja::V, 32},  {Hoja::I, 1},
}};

// A value committed into a field as the sheet commits what is typed: stored, checked when it changed
// (a failure resets it), and every dependent field recomputed. False when a rule fails.
bool Teclear(JuegoValores& juego, CampoId campo, double valor) {
    return !AplicarCampo(juego, campo.hoja, campo.numero, Valor(valor), FormatoEspanol()).errorCalculo;
}

// A set at `km` annual kilometres, costed by the engine.
bool CostearConKm(JuegoValores& valores, Juego juego, const Valor& descripcion, double km) {
    return Teclear(valores, kKilometros, km) && CalcularResultados(valores, juego, descripcion);
}

double Minimo(CampoId campo) {
    return Descripcion(campo).minimo.value_or(0.0);
}

double Maximo(CampoId campo) {
    return Descripcion(campo).maximo.value_or(0.0);
}

double PorKm(double coste, double km) {
    return coste / km;
}

std::vector<FilaComparacion> Comparacion(const Calculo& calculo, bool conCostePorKm) {
    const JuegoValores& personal = calculo.ValoresS;
    const JuegoValores& referencia = calculo.ValoresO;
    const double kmPersonal = personal.Num(Hoja::E, 2);
    const double kmReferencia = referencia.Num(Hoja::E, 2);
    const bool porKm = conCostePorKm && kmPersonal != 0 && kmReferencia != 0;
    std::vector<FilaComparacion> filas;
    // The eleven cost rows of the results sheet: every row that is not a sum, and the indirect costs.
    for (const FilaResultado& fila : kFilasResultados) {
        if (fila.negrita && fila.primero != kResultadoCostesIndirectos) {
            continue;
        }
        const int j = fila.primero + 1; // euros
        FilaComparacion comparada{
            fila.concepto, j, personal.Num(Hoja::R, j), referencia.Num(Hoja::R, j), 0.0, {}, {}, {}};
        comparada.diferencia = comparada.personal - comparada.referencia;
        if (porKm) {
            comparada.personalKm = PorKm(comparada.personal, kmPersonal);
            comparada.referenciaKm = PorKm(comparada.referencia, kmReferencia);
            comparada.efectoKm = *comparada.personalKm - *comparada.referenciaKm;
        }
        filas.push_back(comparada);
    }
    // Ties keep the sheet's order.
    std::stable_sort(filas.begin(), filas.end(), [](const FilaComparacion& a, const FilaComparacion& b) {
        const double tamanoA = std::fabs(a.efectoKm.value_or(a.diferencia));
        const double tamanoB = std::fabs(b.efectoKm.value_or(b.diferencia));
        return tamanoA > tamanoB;
    });
    return filas;
}

// kKmDesde of the annual kilometres to kKmHasta of them, in kPasosKm steps, whole, within the limits,
// and the annual kilometres themselves.
std::vector<double> KilometrosDePuntos(double kmActual) {
    const double minimo = Minimo(kKilometros);
    const double maximo = Maximo(kKilometros);
    std::vector<double> kilometros{kmActual};
    for (int i = 0; i <= kPasosKm; ++i) {
        // nearbyint in the default rounding mode: halves to even.
        const double km = std::nearbyint(kmActual * (kKmDesde + (kKmHasta - kKmDesde) * i / kPasosKm));
        kilometros.push_back(std::clamp(km, minimo, maximo));
    }
    std::sort(kilometros.begin(), kilometros.end());
    kilometros.erase(std::unique(kilometros.begin(), kilometros.end()), kilometros.end());
    return kilometros;
}

bool Kilometraje(const Calculo& calculo, std::vector<PuntoKilometraje>& puntos) {
    const Valor& descripcion = calculo.ValoresO.T(1);
    // Each point re-types E(2) into the same working copies: every field that depends on it is
    // recomputed from the inputs, so the copies hold what a fresh edit would give.
    JuegoValores personal = calculo.ValoresS;
    JuegoValores referencia = calculo.ValoresO;
    for (const double km : KilometrosDePuntos(calculo.ValoresS.Num(Hoja::E, 2))) {
        if (!CostearConKm(personal, Juego::Personal, descripcion, km) ||
            !CostearConKm(referencia, Juego::Referencia, descripcion, km)) {
            return false;
        }
        const double personalAnual = personal.Num(Hoja::R, kResultadoCosteTotal);
        const double referenciaAnual = referencia.Num(Hoja::R, kResultadoCosteDirecto);
        puntos.push_back({km, personalAnual, referenciaAnual, PorKm(personalAnual, km), PorKm(referenciaAnual, km)});
    }
    return true;
}

// The value typed for `factor` times the current one: at the box's decimals, within the limits. An
// unchanged value stays as it is even outside them (a loaded share of 0, accepted as typed).
double ValorVariado(CampoId campo, double actual, double factor) {
    const double variado = Redondear(actual * factor, Descripcion(campo).decimales);
    if (variado == actual) {
        return actual;
    }
    return std::clamp(variado, Minimo(campo), Maximo(campo));
}

struct Coste {
    double km;
    double anual;
};

// The personal total cost per kilometre and per year with `valor` typed into `campo`; empty when a rule
// or the engine fails.
std::optional<Coste> CosteCon(const Calculo& calculo, CampoId campo, double valor) {
    JuegoValores personal = calculo.ValoresS;
    if (!Teclear(personal, campo, valor) || !CalcularResultados(personal, Juego::Personal, calculo.ValoresO.T(1))) {
        return std::nullopt;
    }
    const double anual = personal.Num(Hoja::R, kResultadoCosteTotal);
    return Coste{PorKm(anual, personal.Num(Hoja::E, 2)), anual};
}

bool Sensibilidad(const Calculo& calculo, std::vector<EntradaSensibilidad>& entradas) {
    for (const CampoId campo : kEntradasSensibilidad) {
        const double valor = calculo.ValoresS.Num(campo.hoja, campo.numero);
        EntradaSensibilidad entrada{campo,
                                    ConceptoCampo(campo),
                                    valor,
                                    ValorVariado(campo, valor, 1 - kVariacionSensibilidad),
                                    ValorVariado(campo, valor, 1 + kVariacionSensibilidad),
                                    0.0,
                                    0.0,
                                    0.0,
                                    0.0};
        const std::optional<Coste> menos = CosteCon(calculo, campo, entrada.valorMenos);
        const std::optional<Coste> mas = CosteCon(calculo, campo, entrada.valorMas);
        if (!menos || !mas) {
            return false;
        }
        entrada.menos = menos->km;
        entrada.mas = mas->km;
        entrada.menosAnual = menos->anual;
        entrada.masAnual = mas->anual;
        entradas.push_back(entrada);
    }
    std::stable_sort(entradas.begin(), entradas.end(), [](const EntradaSensibilidad& a, const EntradaSensibilidad& b) {
        return a.Amplitud() > b.Amplitud();
    });
    return true;
}

// The personal annual kilometres as a box takes them. Every figure per kilometre divides by them, and
// the points of the cost against the kilometres lie around them.
FalloAnalisis ComprobarKilometros(const Calculo& calculo) {
    const Valor& km = calculo.ValoresS(kKilometros);
    if (!km.EsNumero()) {
        return FalloAnalisis::KmVacios;
    }
    if (!(km.Num() >= Minimo(kKilometros) && km.Num() <= Maximo(kKilometros))) {
        return FalloAnalisis::KmFueraDeLimites;
    }
    return FalloAnalisis::Ninguno;
}

bool Finitas(std::initializer_list<double> cifras) {
    return std::all_of(cifras.begin(), cifras.end(), [](double x) { return std::isfinite(x); });
}

bool Finita(const std::optional<double>& cifra) {
    return !cifra || std::isfinite(*cifra);
}

// A figure that is not a number must not reach a table, a chart or a file; the reference set of a file
// edited by hand can still divide by next to nothing.
bool Finitas(const Analisis& analisis) {
    return Finitas({analisis.kmActual, analisis.costeKmActual}) &&
           std::all_of(analisis.comparacion.begin(), analisis.comparacion.end(),
                       [](const FilaComparacion& f) {
                           return Finitas({f.personal, f.referencia, f.diferencia}) && Finita(f.personalKm) &&
                                  Finita(f.referenciaKm) && Finita(f.efectoKm);
                       }) &&
           std::all_of(analisis.kilometraje.begin(), analisis.kilometraje.end(),
                       [](const PuntoKilometraje& p) {
                           return Finitas({p.km, p.personalAnual, p.referenciaAnual, p.personalKm, p.referenciaKm});
                       }) &&
           std::all_of(analisis.sensibilidad.begin(), analisis.sensibilidad.end(), [](const EntradaSensibilidad& e) {
               return Finitas({e.valor, e.valorMenos, e.valorMas, e.menos, e.mas});
           });
}

ResultadoAnalisis Fallido(FalloAnalisis fallo) {
    return {std::nullopt, fallo};
}

} // namespace

std::string MensajeAnalisis(FalloAnalisis fallo, const FormatoNumero& formato) {
    const std::string_view inicio = "No se puede analizar este cálculo: ";
    switch (fallo) {
    case FalloAnalisis::Ninguno:
        return {};
    case FalloAnalisis::KmVacios:
        return std::string(inicio) + "faltan los kilómetros recorridos anualmente.";
    case FalloAnalisis::KmFueraDeLimites:
        return std::string(inicio) + "los kilómetros recorridos anualmente están fuera de sus límites (de " +
               FormatearLimite(Minimo(kKilometros), formato) + " a " + FormatearLimite(Maximo(kKilometros), formato) +
               ").";
    case FalloAnalisis::SinCoste:
        return std::string(inicio) + "alguno de sus costes no se puede calcular.";
    case FalloAnalisis::CifraNoFinita:
        break;
    }
    return std::string(inicio) + "alguna de sus cifras no es un número finito.";
}

ResultadoAnalisis Analizar(const Calculo& calculo, std::optional<double> tarifa) {
    if (const FalloAnalisis fallo = ComprobarKilometros(calculo); fallo != FalloAnalisis::Ninguno) {
        return Fallido(fallo);
    }
    // The figures of the results sheet, from the current fields.
    Calculo actual = calculo;
    if (!Actualizar(actual)) {
        return Fallido(FalloAnalisis::SinCoste);
    }
    Analisis analisis;
    analisis.conCostePorKm = !SinCostePorKm(actual.ValoresO.T(1));
    analisis.comparacion = Comparacion(actual, analisis.conCostePorKm);
    analisis.kmActual = actual.ValoresS.Num(Hoja::E, 2);
    analisis.costeKmActual = PorKm(actual.ValoresS.Num(Hoja::R, kResultadoCosteTotal), analisis.kmActual);
    if (!Kilometraje(actual, analisis.kilometraje) || !Sensibilidad(actual, analisis.sensibilidad)) {
        return Fallido(FalloAnalisis::SinCoste);
    }
    // The annual kilometres are always among the points, as typed.
    analisis.actual = *std::find_if(analisis.kilometraje.begin(), analisis.kilometraje.end(),
                                    [&](const PuntoKilometraje& punto) { return punto.km == analisis.kmActual; });
    if (!Finitas(analisis)) {
        return Fallido(FalloAnalisis::CifraNoFinita);
    }
    ResultadoAnalisis resultado{std::move(analisis), FalloAnalisis::Ninguno};
    CambiarTarifa(resultado, calculo, tarifa);
    return resultado;
}

void CambiarTarifa(ResultadoAnalisis& resultado, const Calculo& calculo, std::optional<double> tarifa) {
    if (!resultado.analisis) {
        return;
    }
    Analisis& analisis = *resultado.analisis;
    analisis.tarifa.reset();
    if (tarifa) {
        analisis.tarifa =
            AnalisisTarifa{*tarifa, IngresoPorKm(*tarifa, calculo.ValoresS), KmEquilibrio(calculo, *tarifa)};
    }
}

double IngresoPorKm(double tarifa, const JuegoValores& personal) {
    const double km = personal.Num(kKilometros.hoja, kKilometros.numero);
    const bool sinCarga = personal.Num(kPorcentajeCarga.hoja, kPorcentajeCarga.numero) == 0;
    return tarifa * (sinCarga ? km : personal.Num(Hoja::E, 4)) / km;
}

Equilibrio KmEquilibrio(const Calculo& calculo, double tarifa) {
    Equilibrio equilibrio;
    equilibrio.fallo = ComprobarKilometros(calculo);
    if (equilibrio.fallo != FalloAnalisis::Ninguno) {
        return equilibrio;
    }
    equilibrio.fallo = FalloAnalisis::SinCoste; // until the answer is found
    const Valor& descripcion = calculo.ValoresO.T(1);
    JuegoValores personal = calculo.ValoresS;
    // Whether the rate covers the costs at `km`; empty when the set cannot be costed there.
    const auto cubre = [&](double km) -> std::optional<bool> {
        if (!CostearConKm(personal, Juego::Personal, descripcion, km)) {
            return std::nullopt;
        }
        return IngresoPorKm(tarifa, personal) >= PorKm(personal.Num(Hoja::R, kResultadoCosteTotal), km);
    };
    double bajo = std::ceil(Minimo(kKilometros));
    double alto = std::floor(Maximo(kKilometros));
    // No rate, or one that is not a number, covers nothing.
    if (!std::isfinite(tarifa) || tarifa <= 0) {
        equilibrio.fallo = FalloAnalisis::Ninguno;
        return equilibrio;
    }
    const std::optional<bool> alMinimo = cubre(bajo);
    const std::optional<bool> alMaximo = cubre(alto);
    if (!alMinimo || !alMaximo) {
        return equilibrio;
    }
    if (*alMinimo) {
        alto = bajo;
    } else if (!*alMaximo) {
        equilibrio.fallo = FalloAnalisis::Ninguno;
        return equilibrio;
    }
    // Invariant: not covered at bajo, covered at alto (unless covered from the lower limit on).
    while (alto - bajo > 1) {
        const double medio = std::floor((bajo + alto) / 2);
        const std::optional<bool> alMedio = cubre(medio);
        if (!alMedio) {
            return equilibrio;
        }
        (*alMedio ? alto : bajo) = medio;
    }
    // Once more at the answer, for the cost there.
    if (!cubre(alto)) {
        return equilibrio;
    }
    const double costeKm = PorKm(personal.Num(Hoja::R, kResultadoCosteTotal), alto);
    if (!std::isfinite(costeKm)) {
        equilibrio.fallo = FalloAnalisis::CifraNoFinita;
        return equilibrio;
    }
    equilibrio.fallo = FalloAnalisis::Ninguno;
    equilibrio.km = alto;
    equilibrio.costeKm = costeKm;
    return equilibrio;
}

} // namespace quilmer
