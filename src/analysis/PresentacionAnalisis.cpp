/*
 * Turns the outcome of a cost analysis into the three sections a window or a report draws: the
 * comparison with the reference set, the cost against the annual kilometres and the sensitivity to
 * the inputs. PresentarAnalisis is the way in: it either fills the three sections with one reason
 * for having no figures, or hands the same Analisis and number formatter to one builder per
 * section. Each builder first settles whether it speaks in euros per kilometre or in euros a year,
 * then derives its sentences, decimals, order and axes from that choice. Nothing is kept between
 * calls.
 */
#include "PresentacionAnalisis.h"

#include "model/Catalogo.h"
#include "results/FilasResultados.h"

#include <algorithm>
#include <cmath>

namespace quilmer {

namespace {

// Read for its catalogue maximum, which the break-even sentence quotes when the rate covers the
// costs at no allowed mileage.
constexpr CampoId kKilometros{Hoja::E, 2};
constexpr std::string_view kSinCostePorKm =
    "Este tipo de transporte no se abona por kilómetro: se muestra el coste anual.";

// Shared by the section with figures and the one that only gives a reason, so the heading stays
// the same in both cases.
const std::string kTituloComparacion = "Comparación con el " + std::string(kTituloReferencia);

// Every € per km takes the decimals of R(49), the cost per kilometre driven.
int DecimalesResultado(int j) {
    return Descripcion(Hoja::R, j).decimales;
}

struct Cifras {
    // Held by reference: a Cifras must not outlive the format it was built from. Here it lives
    // only as long as the call to PresentarAnalisis.
    const FormatoNumero& formato;

    std::string operator()(double x, int decimales) const { return FormatearDecimales(x, decimales, formato); }
    std::string Km(double x) const { return (*this)(x, DecimalesResultado(kResultadoCosteKm)); }
    std::string Anual(double x) const { return (*this)(x, DecimalesResultado(kResultadoCosteTotal)); }
    // With a "+" in front of a figure above 0 that does not show as 0.
    std::string ConSigno(double x, int decimales) const {
        // The test is on the text, not on the value: 0.004 with 2 decimals reads the same as 0, so
        // it gets no "+", while 0.006 does.
        const std::string texto = (*this)(x, decimales);
        return x > 0 && texto != (*this)(0, decimales) ? "+" + texto : texto;
    }
    // Takes a fraction, not a percentage: 0.1 becomes "10 %".
    std::string Porcentaje(double parte) const { return (*this)(parte * 100, 0) + " %"; }
};

// "a, b y c"
std::string Enumerar(const std::vector<std::string>& partes) {
    std::string texto;
    // The first item is tested before the last one, so a single item gets no separator; two give
    // "a y b" and three "a, b y c".
    for (std::size_t i = 0; i < partes.size(); ++i) {
        texto += (i == 0 ? "" : i + 1 == partes.size() ? " y " : ", ") + partes[i];
    }
    return texto;
}

// ---- Comparison

Apartado Comparacion(const Analisis& analisis, const Cifras& cifras) {
    // The Tabla{} in third place makes the optional hold an empty table, which the dereference
    // below relies on; the charts stay empty.
    Apartado apartado{std::string(kTituloComparacion), {}, Tabla{}, {}, {}, {}};
    // Per km only when both sets have kilometres: an odd reference set (no annual kilometres) has none.
    const bool porKm =
        analisis.conCostePorKm && !analisis.comparacion.empty() && analisis.comparacion.front().efectoKm.has_value();
    const int decimales = porKm ? DecimalesResultado(kResultadoCosteKm) : DecimalesResultado(kResultadoCosteTotal);
    // The first row decided porKm for the whole table, so the rows must carry their per-km figures
    // either all or not at all: each one is dereferenced from here on without another check.
    const auto efecto = [porKm](const FilaComparacion& fila) { return porKm ? *fila.efectoKm : fila.diferencia; };
    if (!analisis.conCostePorKm) {
        apartado.frases.push_back({std::string(kSinCostePorKm)});
        apartado.frases.push_back({"Cada coste en euros al año, de mayor a menor diferencia."});
    } else if (!porKm) {
        // A warning, unlike the case above: this kind of transport does have a cost per kilometre,
        // but the sets as they stand do not allow comparing it.
        apartado.frases.push_back({"Cada coste en euros al año, de mayor a menor diferencia: sin kilómetros anuales en "
                                   "uno de los juegos no hay coste por kilómetro que comparar.",
                                   Tono::Aviso});
    } else {
        apartado.frases.push_back({"Cada coste en euros al año y por kilómetro recorrido (sobre los kilómetros anuales "
                                   "de cada juego), de mayor a menor efecto en el coste por kilómetro."});
    }

    Tabla& tabla = *apartado.tabla;
    tabla.columnas = {
        {"Concepto", Alineacion::Izquierda}, {"Personal\n€ / año"}, {"Almadrel\n€ / año"}, {"Diferencia\n€ / año"}};
    // These three headings go with the three cells added to each row under the same condition;
    // change both together, as a row needs one cell per column.
    if (porKm) {
        tabla.columnas.insert(tabla.columnas.end(), {{"Personal\n€ / km"}, {"Almadrel\n€ / km"}, {"Efecto\n€ / km"}});
    }
    tabla.tituloBarra = "Efecto en el coste";
    double mayor = 0;
    // The largest effect has to be known before any bar can be scaled, hence a first pass over the
    // rows.
    for (const FilaComparacion& fila : analisis.comparacion) {
        mayor = std::max(mayor, std::fabs(efecto(fila)));
    }
    std::vector<std::string> mayores;
    // Rows are taken in the order they arrive. Nothing is sorted here, so both the "de mayor a
    // menor" of the sentence and the choice of the first three differences depend on the analysis
    // having ordered them.
    for (const FilaComparacion& fila : analisis.comparacion) {
        const int anuales = DecimalesResultado(fila.resultado);
        FilaTabla filaTabla{{std::string(fila.concepto), cifras(fila.personal, anuales),
                             cifras(fila.referencia, anuales), cifras.ConSigno(fila.diferencia, anuales)}};
        if (porKm) {
            filaTabla.celdas.insert(filaTabla.celdas.end(),
                                    {cifras.Km(*fila.personalKm), cifras.Km(*fila.referenciaKm),
                                     cifras.ConSigno(*fila.efectoKm, DecimalesResultado(kResultadoCosteKm))});
        }
        // Scaled to the largest effect, so the longest bar fills its half of the column: effects
        // of 200 and -50 give 1 and -0.25. When no row differs, mayor is 0 and the division is
        // skipped.
        const double parte = mayor > 0 ? efecto(fila) / mayor : 0.0;
        filaTabla.barra = BarraFila{parte, parte > 0 ? kColorMas : kColorMenos};
        tabla.filas.push_back(filaTabla);
        // The sentence names the rows whose effect shows at all, largest first; no line break inside a
        // figure and its unit.
        if (mayores.size() < 3 && cifras(std::fabs(efecto(fila)), decimales) != cifras(0, decimales)) {
            mayores.push_back(std::string(fila.concepto) + " (" + cifras.ConSigno(efecto(fila), decimales) +
                              (porKm ? "\u00a0€\u00a0/\u00a0km)" : "\u00a0€ al año)"));
        }
    }
    // Added after the loop because it needs the names gathered there. An empty list means that no
    // effect is visible at the decimals shown, not that the values are identical.
    apartado.frases.push_back({mayores.empty() ? "Sus costes coinciden con los del Almadrel."
                                               : "Sus mayores diferencias con el Almadrel: " + Enumerar(mayores) + ".",
                               Tono::Destacado, "lblMayoresDiferencias"});
    apartado.notas.push_back({"En rojo, lo que su cálculo gasta de más frente al Almadrel de Costes; en verde, lo que "
                              "ahorra. " +
                              std::string(porKm ? "El efecto es la diferencia entre los costes por kilómetro de cada "
                                                  "juego, cada uno sobre sus propios kilómetros anuales."
                                                : "La barra es la diferencia anual.")});
    return apartado;
}

// ---- Cost against the annual kilometres

// What the rate typed answers: a message about the text, or where it covers the costs.
Frase FraseEquilibrio(const std::string& mensaje, const std::optional<AnalisisTarifa>& tarifa, const Cifras& cifras) {
    constexpr std::string_view kNombre = "lblEquilibrio";
    if (!mensaje.empty()) {
        return {mensaje, Tono::Aviso, kNombre};
    }
    // With no message there must be a rate: the caller only comes here when it has one or the
    // other.
    const double valor = tarifa->tarifa;
    // Two decimals when they hold the whole rate, as in 1.25; a rate such as 1.255 changes when
    // rounded to two, so it is shown with the decimals of kTarifa.
    const std::string texto = cifras(valor, Redondear(valor, 2) == valor ? 2 : kTarifa.decimales);
    const Equilibrio& equilibrio = tarifa->equilibrio;
    if (equilibrio.fallo != FalloAnalisis::Ninguno) {
        return {"No se puede calcular a partir de cuántos kilómetros cubre costes.", Tono::Aviso, kNombre};
    }
    // No break-even within the range is an answer, not a failure, so it is told with the highest
    // mileage the input admits.
    if (!equilibrio.km) {
        const double limite = Descripcion(kKilometros).maximo.value_or(0);
        return {"Con " + texto + " €/km en carga no cubre costes ni con " + cifras(limite, 0) + " km al año",
                Tono::Destacado, kNombre, kColorTarifa};
    }
    return {"Con " + texto + " €/km en carga cubre costes a partir de " + cifras(*equilibrio.km, 0) + " km al año",
            Tono::Destacado, kNombre, kColorTarifa};
}

// `tarifa` only contributes its error message; the rate and its break-even come from the analysis.
// The list of mileage points must not be empty, because its first and last elements set the
// horizontal axis; PresentarAnalisis checks that beforehand.
Apartado Kilometraje(const Analisis& analisis, const NumeroLeido& tarifa, const Cifras& cifras) {
    const bool porKm = analisis.conCostePorKm;
    Apartado apartado{"Coste según el kilometraje anual", {}, {}, GraficoLineas{}, {}, {}};
    const std::string rango = "con los kilómetros anuales del " + cifras.Porcentaje(kKmDesde) + " al " +
                              cifras.Porcentaje(kKmHasta) + " de los actuales";
    apartado.frases.push_back({std::string(porKm ? "El coste total por kilómetro" : "El coste anual") +
                               " de ambos juegos " + rango + ", con las reglas de las hojas y el motor de costes."});
    // The break-even, once: its sentence and its mark read the same figures.
    const std::optional<AnalisisTarifa>& conTarifa = analisis.tarifa;
    // Without a cost per kilometre the rate has nothing to be compared with, so the explanation
    // takes the place, and the name, of the break-even sentence. With neither a rate nor a
    // message, no sentence is added.
    if (!porKm) {
        apartado.frases.push_back({std::string(kSinCostePorKm), Tono::Normal, "lblEquilibrio"});
    } else if (conTarifa || !tarifa.mensaje.empty()) {
        apartado.frases.push_back(FraseEquilibrio(tarifa.mensaje, conTarifa, cifras));
    }

    GraficoLineas& grafico = *apartado.lineas;
    grafico.titulo =
        porKm ? "Coste por kilómetro según los kilómetros anuales" : "Coste anual según los kilómetros anuales";
    // Picks one of four figures, by unit and by set, so that the curves, the mark of the current
    // mileage and the vertical range cannot end up in different units.
    const auto y = [porKm](const PuntoKilometraje& punto, bool personal) {
        return porKm ? (personal ? punto.personalKm : punto.referenciaKm)
                     : (personal ? punto.personalAnual : punto.referenciaAnual);
    };
    Serie referencia{{std::string(kTituloReferencia), kColorReferencia, Trazo::Discontinua}, {}};
    Serie personal{{std::string(kTituloPersonal), kColorPersonal, Trazo::Linea}, {}};
    double maximo = 0;
    for (const PuntoKilometraje& punto : analisis.kilometraje) {
        referencia.puntos.push_back({punto.km, y(punto, false)});
        personal.puntos.push_back({punto.km, y(punto, true)});
        maximo = std::max({maximo, y(punto, false), y(punto, true)});
    }
    // This is also the order of the legend. The third series is a single point, drawn as a mark;
    // its height comes from the cost at the current mileage, not from the sampled points.
    grafico.series = {referencia,
                      personal,
                      {{"Actual: " + cifras(analisis.kmActual, 0) + " km", kColorPersonal, Trazo::Punto},
                       {{analisis.kmActual, y(analisis.actual, true)}}}};
    const double kmMinimo = analisis.kilometraje.front().km;
    const double kmMaximo = analisis.kilometraje.back().km;
    // A rate of 0 draws neither its line nor a break-even mark.
    if (porKm && conTarifa && conTarifa->tarifa > 0) {
        // The rate is paid per loaded km: per km driven it brings the same at any annual kilometres.
        const double ingreso = conTarifa->ingresoKm;
        grafico.series.push_back(
            {{"Ingreso con la tarifa", kColorTarifa, Trazo::Linea}, {{kmMinimo, ingreso}, {kmMaximo, ingreso}}});
        // The income may lie above both cost curves; without this its line could fall outside the
        // vertical axis.
        maximo = std::max(maximo, ingreso);
        if (const Equilibrio& equilibrio = conTarifa->equilibrio; equilibrio.km) {
            grafico.series.push_back(
                {{"Cubre costes: " + cifras(*equilibrio.km, 0) + " km", kColorTarifa, Trazo::Cuadrado},
                 {{*equilibrio.km, equilibrio.costeKm}}});
        }
    }
    grafico.x = EjeRedondo("Kilómetros anuales", kmMinimo, kmMaximo, 8, cifras.formato);
    // The axis starts at 0 so that heights compare as amounts. A maximum of 1.3 gives steps of
    // 0.25 and an axis that ends at 1.5.
    grafico.y = EjeRedondo(porKm ? "Euros por kilómetro" : "Euros al año", 0, maximo, 6, cifras.formato);
    return apartado;
}

// ---- Sensitivity

Apartado Sensibilidad(const Analisis& analisis, const Cifras& cifras) {
    // The kinds without a cost per km see what each input does to the annual cost, as in the other tabs.
    const bool porKm = analisis.conCostePorKm;
    // These selectors settle the unit once; the bars, the captions and the range below go through
    // them.
    const auto menos = [porKm](const EntradaSensibilidad& e) { return porKm ? e.menos : e.menosAnual; };
    const auto mas = [porKm](const EntradaSensibilidad& e) { return porKm ? e.mas : e.masAnual; };
    const auto cifra = [&](double x) { return porKm ? cifras.Km(x) : cifras.Anual(x); };
    const double base = porKm ? analisis.costeKmActual : analisis.actual.personalAnual;
    const std::string unidad = porKm ? "\u00a0€/km" : "\u00a0€ al año";
    const std::string variacion = cifras.Porcentaje(kVariacionSensibilidad);

    Apartado apartado{"Sensibilidad del coste por kilómetro", {}, {}, {}, GraficoBarras{}, {}};
    if (!porKm) {
        apartado.titulo = "Sensibilidad del coste anual";
        apartado.frases.push_back({std::string(kSinCostePorKm)});
    }
    apartado.frases.push_back({std::string(porKm ? "El coste total por kilómetro" : "El coste total anual") +
                               " (ahora " + cifra(base) + unidad + ") con cada dato tecleado un " + variacion +
                               " más bajo y un " + variacion +
                               " más alto, de mayor a menor efecto; entre paréntesis, el coste con el dato más bajo "
                               "y con el más alto."});
    // Pointers, so that the entries can be reordered without copying them or touching the
    // analysis, which outlives this function.
    std::vector<const EntradaSensibilidad*> entradas;
    for (const EntradaSensibilidad& entrada : analisis.sensibilidad) {
        entradas.push_back(&entrada);
    }
    // The list is used as it arrives for the cost per kilometre. The annual effect can rank the
    // inputs differently, so here it is sorted again by the gap between the two annual costs; ties
    // keep their order.
    if (!porKm) {
        std::stable_sort(entradas.begin(), entradas.end(), [](const auto* a, const auto* b) {
            return std::fabs(a->masAnual - a->menosAnual) > std::fabs(b->masAnual - b->menosAnual);
        });
    }

    GraficoBarras& grafico = *apartado.barras;
    grafico.titulo = std::string(porKm ? "Coste por kilómetro" : "Coste anual") + " con cada dato un " + variacion +
                     " menor y un " + variacion + " mayor (actual: " + cifra(base) + unidad + ")";
    grafico.base = base;
    grafico.series = {{"Sube el coste", kColorMas, Trazo::Barra}, {"Baja el coste", kColorMenos, Trazo::Barra}};
    std::vector<std::string> sinEfecto;
    double desde = base;
    double hasta = base;
    for (const EntradaSensibilidad* entrada : entradas) {
        const std::string concepto(entrada->concepto);
        const std::string cifraMenos = cifra(menos(*entrada));
        const std::string cifraMas = cifra(mas(*entrada));
        // Compared as shown: two costs that read the same would give a bar with no visible
        // meaning, so the input goes to the note instead and does not widen the axis.
        if (cifraMenos == cifraMas) {
            sinEfecto.push_back(concepto);
            continue;
        }
        // Each side from the base: what raises the cost, what lowers it (both may go one way).
        const double a = menos(*entrada) - base;
        const double b = mas(*entrada) - base;
        // One value per series, the rise first and the fall second. With a base of 1.00, costs of
        // 0.90 and 1.12 give 0.12 and -0.10; if both are above it, 1.05 and 1.10, they give 0.10
        // and 0.
        grafico.categorias.push_back(
            {concepto + "  (" + cifraMenos + " / " + cifraMas + ")", {std::max({0.0, a, b}), std::min({0.0, a, b})}});
        desde = std::min({desde, menos(*entrada), mas(*entrada)});
        hasta = std::max({hasta, menos(*entrada), mas(*entrada)});
    }
    // Symmetric around the current cost, so that its line stands in the middle.
    const double mitad = std::max(hasta - base, base - desde);
    // With a base of 1.00 and costs from 0.90 to 1.12, the half width is 0.12 and the range asked
    // for is 0.88 to 1.12; EjeRedondo then takes the ends out to whole steps of 0.05, 0.85 and
    // 1.15.
    grafico.valor = EjeRedondo(porKm ? "Euros por kilómetro" : "Euros al año", base - mitad, base + mitad, 6,
                               cifras.formato, porKm ? 2 : 0);
    // With no bars the range above is zero wide and the axis is only the 0 to 1 fallback, so the
    // chart is dropped and one sentence replaces it and the list of inputs without effect.
    if (grafico.categorias.empty()) {
        apartado.barras.reset();
        apartado.notas.push_back({"Ningún dato mueve el coste.", Tono::Normal, "lblSinEfecto"});
    } else if (!sinEfecto.empty()) {
        apartado.notas.push_back({std::string("Sin efecto apreciable en el ") +
                                      (porKm ? "coste por kilómetro: " : "coste anual: ") +
                                      [&] {
                                          std::string lista;
                                          for (const std::string& concepto : sinEfecto) {
                                              lista += (lista.empty() ? "" : "; ") + concepto;
                                          }
                                          return lista;
                                      }(),
                                  Tono::Normal, "lblSinEfecto"});
    }
    return apartado;
}

} // namespace

PresentacionAnalisis PresentarAnalisis(const ResultadoAnalisis& resultado, const NumeroLeido& tarifa,
                                       const FormatoNumero& formato) {
    const Cifras cifras{formato};
    const std::optional<Analisis>& analisis = resultado.analisis;
    // An analysis without mileage points is refused as well, since the mileage section reads its
    // first and last point. It may come with no failure set, which is why Ninguno shares the
    // sentence about the range.
    if (!analisis || analisis->kilometraje.empty()) {
        // A cost that fails somewhere in the analysis' range is explained by that range; every other
        // refusal by its own sentence.
        const Frase motivo{resultado.fallo == FalloAnalisis::SinCoste || resultado.fallo == FalloAnalisis::Ninguno
                               ? "El análisis de este cálculo no se puede calcular: con otros kilómetros anuales o "
                                 "con sus datos un " +
                                     cifras.Porcentaje(kVariacionSensibilidad) +
                                     " más bajos o más altos, algún coste sale de los límites del programa."
                               : MensajeAnalisis(resultado.fallo, formato),
                           Tono::Aviso, "lblSinAnalisis"};
        // Three sections in the same order as with figures, so whoever shows them needs no special
        // case. The last title stays per kilometre because there may be no analysis to tell the
        // kind of transport.
        return {{std::string(kTituloComparacion), {motivo}, {}, {}, {}, {}},
                {"Coste según el kilometraje anual", {motivo}, {}, {}, {}, {}},
                {"Sensibilidad del coste por kilómetro", {motivo}, {}, {}, {}, {}}};
    }
    return {Comparacion(*analisis, cifras), Kilometraje(*analisis, tarifa, cifras), Sensibilidad(*analisis, cifras)};
}

} // namespace quilmer
