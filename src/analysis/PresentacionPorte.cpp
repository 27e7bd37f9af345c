/*
 * Lays out the cost terms, the job's price and the fuel revision as sections of finished text: a
 * title, then sentences, a table, notes or a chart as the section needs. The figures come in
 * already worked out; what happens here is rounding, adding units, choosing which rows appear and
 * picking the bars' colours. The small formatters at the top serve the tables of the public
 * functions below, and arrays of three, indexed by term, give the decimals, quantities and
 * explanations. The functions share no state, so they can be called in any order.
 */
#include "PresentacionPorte.h"

#include <algorithm>
#include <cmath>

namespace quilmer {

namespace {

// Three of these titles are used twice, by the section with figures and by the one that stands in
// its place without them, so that the heading stays the same when the figures come and go.
constexpr std::string_view kTituloTerminos = "Los tres términos del coste del vehículo";
constexpr std::string_view kTituloDatos = "El porte";
constexpr std::string_view kTituloPorte = "Coste y precio del porte";
constexpr std::string_view kTituloRevision = "Revisión por gasóleo";

// Indexed by term: kilometres, hours, days. ApartadoTerminos puts the term's name and a colon
// before the text and a full stop after it, so these end without punctuation.
constexpr std::array<std::string_view, 3> kOrigenes{
    "Costes kilométricos (combustible, neumáticos, mantenimiento y reparaciones) y plus de actividad, entre los "
    "kilómetros recorridos al año",
    "Personal de conducción, entre las horas de trabajo al año",
    "Amortización, financiación, seguros, costes fiscales, dietas y costes indirectos, entre los días de trabajo al "
    "año"};

// Per unit: a kilometre costs cents, so it needs four decimals to be worth reading; hours and days two.
constexpr std::array<int, 3> kDecimalesPorUnidad{4, 2, 2};
// Decimals of a job's quantities, in the same order of terms: kilometres with one, hours with two,
// days whole.
constexpr std::array<int, 3> kDecimalesCantidad{1, 2, 0};

// The job's own costs in the chart, beside the items of the results charts' legend; and the activity
// bonus, which that legend does not have.
constexpr Color kColorPlus{150, 90, 30};
constexpr Color kColorPeajes{255, 160, 0};
constexpr Color kColorOtros{110, 110, 60};

// The arrays of three and the first three bars of the chart rely on the enumerators running 0, 1,
// 2 as kilometres, hours, days. Reordering them would pair figures with the wrong labels and still
// compile.
std::size_t Indice(Termino termino) {
    return static_cast<std::size_t>(termino);
}

// For amounts kept in whole cents: 123456 reads "1.234,56 €" in the Spanish format. Amounts held
// as euros go through DineroFila instead.
std::string Dinero(Centimos centimos, const FormatoNumero& formato) {
    return FormatearDecimales(Euros(centimos), 2, formato) + " €";
}

// Takes euros, not cents, so it suits typed amounts and rates finer than a cent. With four
// decimals and "km", 0.9512 reads "0,9512 €/km"; an empty unit drops the slash too.
std::string DineroFila(double euros, int decimales, std::string_view unidad, const FormatoNumero& formato) {
    return FormatearDecimales(euros, decimales, formato) + " €" + (unidad.empty() ? "" : "/" + std::string(unidad));
}

// A typed figure as it was typed: its decimals without trailing zeros.
std::string Tecleado(double x, std::string_view unidad, const FormatoNumero& formato) {
    return FormatearLimite(x, formato) + (unidad.empty() ? "" : " " + std::string(unidad));
}

// The figure must already be a percentage: 12.5 reads as 12.5 %, so a caller holding a fraction
// multiplies it by 100 first.
std::string Porcentaje(double x, int decimales, const FormatoNumero& formato) {
    return FormatearDecimales(x, decimales, formato) + " %";
}

// A figure with its decimals (grouped) and unit: "2 días", "1 día", "9,00 h".
std::string Cantidad(double x, int decimales, std::string_view unidad, const FormatoNumero& formato) {
    std::string texto = FormatearDecimales(x, decimales, formato);
    if (!unidad.empty()) {
        texto += " ";
        texto += unidad;
        // Of the units used here only the day takes a plural; km and h do not change. Zero counts
        // as plural, "0 días", and the test is on the figure before rounding.
        if (unidad == "día" && x != 1) {
            texto += "s";
        }
    }
    return texto;
}

// Concept, quantity, per unit, amount.
Tabla TablaImportes() {
    // Rows added to this table give four cells in this order, with empty ones where a column does
    // not apply, so that the amount stays in the last column.
    return Tabla{{{"Concepto", Alineacion::Izquierda}, {"Cantidad"}, {"Por unidad"}, {"Importe"}}};
}

// Gives an item the colour its results row has in the legend. Rows are matched by address, not by
// content, so FilaDeResultado has to point into kFilasResultados itself.
Color ColorPartida(const PartidaPorte& partida) {
    const FilaResultado* fila = FilaDeResultado(partida.resultado);
    const auto leyenda = std::ranges::find_if(kLeyenda, [&](const FilaLeyenda& entrada) {
        return &kFilasResultados.at(static_cast<std::size_t>(entrada.fila)) == fila;
    });
    // An item without a results row, or whose row the legend leaves out, falls back to the bonus
    // colour.
    if (fila == nullptr || leyenda == kLeyenda.end()) {
        return kColorPlus;
    }
    return {static_cast<std::uint8_t>(leyenda->rojo), static_cast<std::uint8_t>(leyenda->verde),
            static_cast<std::uint8_t>(leyenda->azul)};
}

// One bar a term and one for the job's own costs, each stacked by item; an item the job does not pay is
// left out of the legend.
GraficoBarras GraficoPorte(const Porte& porte, const FormatoNumero& formato) {
    GraficoBarras grafico{"Coste del porte por término y partida", {}};
    // The order matters: the first three match the index of each term, and the fourth, index 3,
    // takes the tolls and the other direct costs.
    for (const std::string_view nombre : {"Kilómetros", "Horas", "Días", "Del porte"}) {
        grafico.categorias.push_back({std::string(nombre)});
    }
    // A series needs a value in each of the four bars, so the item's euros go in its own and 0 in
    // the rest. Tolls of 30 € become 0, 0, 0, 30, which stacks them on the last bar alone.
    const auto anadir = [&](std::string_view nombre, Color color, std::size_t categoria, double euros) {
        if (euros == 0) {
            return;
        }
        grafico.series.push_back({std::string(nombre), color, Trazo::Barra});
        for (std::size_t c = 0; c < grafico.categorias.size(); ++c) {
            grafico.categorias[c].valores.push_back(c == categoria ? euros : 0);
        }
    };
    // The job's item costs run parallel to kPartidasPorte, so the same index serves both.
    for (std::size_t i = 0; i < kPartidasPorte.size(); ++i) {
        const PartidaPorte& partida = kPartidasPorte[i];
        anadir(ConceptoPartida(partida), ColorPartida(partida), Indice(partida.termino), Euros(porte.costePartida[i]));
    }
    anadir("Peajes", kColorPeajes, 3, porte.datos.peajes);
    anadir("Otros costes directos", kColorOtros, 3, porte.datos.otros);
    // The axis has to reach the tallest stack, not the largest item, so it compares whole bars:
    // tolls plus other costs, then each term's total. With terms of 400, 180 and 90 and 30 of own
    // costs, it reaches for 400.
    double maximo = porte.datos.peajes + porte.datos.otros;
    for (const Centimos centimos : porte.costeTermino) {
        maximo = std::max(maximo, Euros(centimos));
    }
    // At least 1 euro, so that a job costing nothing still gets an axis with some length.
    grafico.valor = EjeRedondo("Euros", 0, std::max(maximo, 1.0), 5, formato);
    return grafico;
}

} // namespace

Apartado ApartadoTerminos(const Terminos& terminos, const FormatoNumero& formato) {
    Apartado apartado{std::string(kTituloTerminos), {}, TablaImportes()};
    for (const Termino termino : kTerminos) {
        const std::size_t t = Indice(termino);
        apartado.tabla->filas.push_back(
            {{std::string(NombreTermino(termino)),
              Cantidad(terminos.Cantidad(termino), 0, UnidadTermino(termino), formato) + " al año",
              DineroFila(terminos.PorUnidad(termino), kDecimalesPorUnidad[t], UnidadTermino(termino), formato),
              Dinero(terminos.Anual(termino), formato)}});
        // One note per term, in the order of the rows, saying which costs went in and what they
        // were divided by.
        apartado.notas.push_back({std::string(NombreTermino(termino)) + ": " + std::string(kOrigenes[t]) + "."});
    }
    apartado.tabla->filas.push_back({{"Coste total anual", {}, {}, Dinero(terminos.total, formato)}, true});
    apartado.notas.push_back({"Costes anuales del juego personal del cálculo, en euros."});
    return apartado;
}

// Keeps the title and gives the reason as a warning sentence, with no table.
Apartado ApartadoTerminosSinCalcular(std::string error) {
    return {std::string(kTituloTerminos), {{std::move(error), Tono::Aviso}}};
}

// Labels and values alternate along the row, which is why the first and third columns are the ones
// aligned left.
Apartado ApartadoDatosPorte(const Porte& porte, const Jornada& jornada, const FormatoNumero& formato) {
    const DatosPorte& d = porte.datos;
    // Two inputs a row: the page that prints them has one sheet.
    Apartado apartado{
        std::string(kTituloDatos), {}, Tabla{{{"", Alineacion::Izquierda}, {""}, {"", Alineacion::Izquierda}, {""}}}};
    // The days shown are those the job was priced with. When none were typed, the label says that
    // they follow from the hours. The last row fills its second pair with empty cells to keep
    // four.
    apartado.tabla->filas = {
        {{"Kilómetros en carga y en vacío",
          Tecleado(d.kmCarga, "km", formato) + " + " + Tecleado(d.kmVacio, "km", formato), "Horas de trabajo",
          Tecleado(d.horas, "h", formato)}},
        {{d.dias ? "Días fuera" : "Días fuera (según las horas)", Cantidad(porte.dias, 0, "día", formato), "Margen",
          Tecleado(d.margen, "%", formato)}},
        {{"Año de trabajo",
          Tecleado(jornada.horasAnuales, "h", formato) + " en " + Cantidad(jornada.diasAnuales, 0, "día", formato), "",
          ""}},
    };
    return apartado;
}

Apartado ApartadoPorte(const Terminos& terminos, const Porte& porte, const FormatoNumero& formato) {
    Apartado apartado{
        std::string(kTituloPorte), {{FrasePorte(porte, formato), Tono::Destacado, kFrasePorte}}, TablaImportes()};
    std::vector<FilaTabla>& filas = apartado.tabla->filas;
    const double km = porte.datos.kmCarga + porte.datos.kmVacio;
    // In the order of the terms, to be read with Indice. The days come from the priced job, since
    // the typed ones may be missing.
    const std::array<double, 3> cantidades{km, porte.datos.horas, porte.dias};
    for (const Termino termino : kTerminos) {
        const std::size_t t = Indice(termino);
        filas.push_back(
            {{std::string(NombreTermino(termino)),
              Cantidad(cantidades[t], kDecimalesCantidad[t], UnidadTermino(termino), formato),
              DineroFila(terminos.PorUnidad(termino), kDecimalesPorUnidad[t], UnidadTermino(termino), formato),
              Dinero(porte.CosteTermino(termino), formato)}});
    }
    // Tolls and other costs are held in euros as typed, hence DineroFila; the cost and the price
    // below are in cents.
    filas.push_back({{"Peajes", {}, {}, DineroFila(porte.datos.peajes, 2, {}, formato)}});
    filas.push_back({{"Otros costes directos", {}, {}, DineroFila(porte.datos.otros, 2, {}, formato)}});
    filas.push_back({{"Coste del porte (precio mínimo)", {}, {}, Dinero(porte.coste, formato)}, true});
    filas.push_back(
        {{"Precio con margen", Porcentaje(porte.datos.margen, 2, formato), {}, Dinero(porte.precioConMargen, formato)},
         true});
    // This price may be missing, and then its row goes too. The next one, over loaded and empty
    // kilometres together, is shown regardless.
    if (porte.precioKmCarga) {
        filas.push_back({{"Precio por kilómetro en carga (con margen)",
                          Cantidad(porte.datos.kmCarga, 1, "km", formato),
                          DineroFila(*porte.precioKmCarga, 3, "km", formato),
                          {}}});
    }
    filas.push_back({{"Precio por kilómetro recorrido (con margen)",
                      Cantidad(km, 1, "km", formato),
                      DineroFila(porte.precioKm, 3, "km", formato),
                      {}}});
    // The difference is signed and the label carries its meaning, so a shortfall is negated to
    // read as a positive amount: -50 becomes "Falta para cubrir el coste", 50,00 €. cubre is read
    // without a check of its own, so it must be set whenever diferencia is.
    if (porte.datos.precio && porte.diferencia) {
        filas.push_back({{"Precio ofrecido", {}, {}, DineroFila(*porte.datos.precio, 2, {}, formato)}, true});
        filas.push_back({{*porte.cubre ? "Margen que deja" : "Falta para cubrir el coste",
                          *porte.cubre && porte.margenDejado ? Porcentaje(*porte.margenDejado, 1, formato) : "",
                          {},
                          Dinero(*porte.cubre ? *porte.diferencia : -*porte.diferencia, formato)}});
    }
    apartado.barras = GraficoPorte(porte, formato);
    return apartado;
}

// Uses the title and the sentence name of ApartadoPorte, so the answer keeps its place while the
// user types.
Apartado ApartadoPortePendiente(bool conError) {
    return {std::string(kTituloPorte),
            {{conError ? "Corrija lo señalado para ver el coste del porte."
                       : "Escriba los kilómetros del porte, en carga, en vacío o ambos.",
              Tono::Destacado, kFrasePorte}}};
}

Apartado ApartadoRevision(const DatosRevision& datos, const Revision& revision, const FormatoNumero& formato) {
    Apartado apartado{std::string(kTituloRevision),
                      {{FraseRevision(datos, revision, formato), Tono::Destacado, kFraseRevision}},
                      Tabla{{{"Concepto", Alineacion::Izquierda}, {"Cantidad"}, {"Importe"}}}};
    std::vector<FilaTabla>& filas = apartado.tabla->filas;
    // Rounds to the nearest cent rather than cutting: 19.99 * 100 falls just below 1999 in a
    // double, and a plain cast would lose a cent. From here on the sum is done in whole cents.
    const Centimos precio = std::llround(datos.precio * 100);
    filas.push_back({{"Precio acordado", {}, Dinero(precio, formato)}});
    // Shown when both fuel prices are known; a variation given directly has no prices to show.
    if (datos.gasoleoAcordado && datos.gasoleoActual) {
        filas.push_back({{"Gasóleo al acordar el precio y ahora",
                          FormatearDecimales(*datos.gasoleoAcordado, 3, formato) + " → " +
                              FormatearDecimales(*datos.gasoleoActual, 3, formato) + " €/l",
                          {}}});
    }
    filas.push_back({{"Variación del gasóleo", Porcentaje(revision.variacion, 2, formato), {}}});
    // The amount column carries words here: whether the variation sets off the revision.
    filas.push_back({{"Umbral de revisión", Tecleado(revision.umbral, "%", formato),
                      revision.aplica ? "se aplica" : "no se aplica"}});
    filas.push_back({{"Factor del vehículo", FormatearLimite(revision.factor, formato), {}}});
    filas.push_back({{"Importe de la revisión", {}, Dinero(revision.importe, formato)}, true});
    // The amount is added with its sign, so a negative one lowers the price.
    filas.push_back({{"Precio revisado", {}, Dinero(precio + revision.importe, formato)}, true});
    // The share is a fraction, 0.31 for 31,0 %, and its amount is given for comparison: it does
    // not enter the revised price above.
    if (revision.cuotaCombustible) {
        filas.push_back(
            {{"Con la cuota del combustible del vehículo", Porcentaje(*revision.cuotaCombustible * 100, 1, formato),
              Dinero(revision.importeEstructura, formato)}});
    }
    return apartado;
}

// With an input error the sentence stays in place, under its name, but blank.
Apartado ApartadoRevisionPendiente(bool conError) {
    return {std::string(kTituloRevision),
            {{conError ? "" : "Escriba los precios del gasóleo o la variación para revisar el precio.", Tono::Destacado,
              kFraseRevision}}};
}

} // namespace quilmer
