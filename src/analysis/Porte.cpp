/*
 * Prices one transport job from a vehicle's annual costs, and revises an agreed price when diesel
 * moves. CalcularTerminos reduces a costed calculation to annual cents per kilometre, hour and
 * day; CalcularPorte charges the job its part of each and adds tolls, other costs and margin;
 * CalcularRevision uses the same terms for the fuel's share. The Comprobar functions return a
 * Spanish message, or empty text when the figures pass, and have to come before the matching
 * Calcular function, which divides by those figures unchecked. Money is held in whole cents
 * between steps, so that parts and totals agree exactly. The Frase functions word the finished
 * results.
 */
#include "Porte.h"

#include "model/Catalogo.h"
#include "results/Motor.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numeric>

namespace quilmer {

namespace {

// Both tables are read through Indice, so their order has to follow the values of Termino:
// kilometre, hour, day.
constexpr std::array<std::string_view, 3> kNombresTerminos{"Por kilómetro", "Por hora", "Por día"};
constexpr std::array<std::string_view, 3> kUnidadesTerminos{"km", "h", "día"};

// The same index serves the names, the annual sums and the quantities of a job; a change in the
// order of Termino has to reach all of them.
std::size_t Indice(Termino termino) {
    return static_cast<std::size_t>(termino);
}

// Euros to cents, or a share of cents, to the nearest cent, halves away from zero: a rise and a fall of
// the same size move a price by the same amount.
// Far above any annual item of a real vehicle (the 32-bit pesetas of the engine are about 13 million
// euros), and low enough that a year's costs times any job's part of it fit in a count of cents.
constexpr double kMaximoEurosPartida = 1e9;

// The argument is already in cents: a caller holding euros multiplies by 100 first. A half goes
// outwards on both sides, 2.5 to 3 and -2.5 to -3.
Centimos ACentimos(double centimos) {
    return std::llround(centimos);
}

// A typed value in units of its last decimal (1,25 with 2 decimals is 125).
std::int64_t Escalado(double valor, int decimales) {
    // Rounding rather than truncating absorbs the binary error of the product: 1.15 * 100 is
    // 114.99999999999999 in a double and has to give 115.
    return std::llround(valor * std::pow(10.0, decimales));
}

// A figure as a sentence writes it: grouped, its decimals without trailing zeros.
std::string Cifra(double x, const FormatoNumero& formato) {
    return FormatearLimite(x, formato);
}

std::string Dinero(Centimos centimos, const FormatoNumero& formato) {
    return FormatearDecimales(Euros(centimos), 2, formato) + " €";
}

// Splits `total` cents among items in proportion to their annual cents, so that the parts add up to it
// exactly: each takes the floor of its share, the cents left go to the largest remainders.
template <std::size_t N>
void Repartir(Centimos total, const std::array<Centimos, N>& anuales, const std::array<bool, N>& incluidas,
              std::array<Centimos, N>& partes) {
    // For example, 100 cents among three items of equal annual cost: each floor is 33 with
    // remainder 1, 99 are given out, and the first item takes the cent left, for 34, 33 and 33.
    Centimos base = 0;
    for (std::size_t i = 0; i < N; ++i) {
        if (incluidas[i]) {
            base += anuales[i];
        }
    }
    // With no annual cost to be proportional to, the division below would be by zero; `partes`
    // keeps what it held.
    if (base == 0) {
        return;
    }
    std::vector<std::pair<Centimos, std::size_t>> restos;
    Centimos repartido = 0;
    for (std::size_t i = 0; i < N; ++i) {
        if (!incluidas[i]) {
            continue;
        }
        // Items of opposite signs in a hand-edited file can make any share overflow: then the term is
        // left unsplit rather than split wrong.
        Centimos numerador = 0;
        if (__builtin_mul_overflow(anuales[i], total, &numerador)) {
            partes.fill(0);
            return;
        }
        Centimos denominador = base;
        // Changing both signs leaves the quotient as it was and makes the divisor positive, which
        // the remainder correction below relies on.
        if (denominador < 0) {
            numerador = -numerador;
            denominador = -denominador;
        }
        Centimos cociente = numerador / denominador;
        Centimos resto = numerador % denominador;
        // Integer division truncates towards zero, so a negative share needs one step down to be a
        // floor: -7 / 2 gives -3 with remainder -1, corrected to -4 with remainder 1. Every
        // remainder is then between 0 and the divisor, and they can be compared.
        if (resto < 0) {
            --cociente;
            resto += denominador;
        }
        partes[i] = cociente;
        if (__builtin_add_overflow(repartido, cociente, &repartido)) {
            partes.fill(0);
            return;
        }
        restos.emplace_back(resto, i);
    }
    // The sort is stable: among equal remainders the earlier item gets the cent, and the same job
    // splits the same way every time.
    std::ranges::stable_sort(restos, std::greater{}, &std::pair<Centimos, std::size_t>::first);
    // The floors add up to no more than `total`, and fall short of it by fewer cents than there
    // are items, so no item receives more than one.
    for (std::size_t k = 0; repartido < total && k < restos.size(); ++k, ++repartido) {
        ++partes[restos[k].second];
    }
}

} // namespace

std::string ComprobarEntradaPorte(EntradaPorte entrada, double valor, const FormatoNumero& formato) {
    return ComprobarNumero(valor, Limite(entrada).numero, formato);
}

NumeroLeido LeerEntradaPorte(EntradaPorte entrada, std::string_view texto, const FormatoNumero& formato) {
    return LeerNumeroTecleado(texto, Limite(entrada).numero, formato);
}

std::string_view NombreTermino(Termino termino) {
    return kNombresTerminos[Indice(termino)];
}

std::string_view UnidadTermino(Termino termino) {
    return kUnidadesTerminos[Indice(termino)];
}

// An item whose result has no row in the results table takes the fixed name instead.
std::string_view ConceptoPartida(const PartidaPorte& partida) {
    const FilaResultado* fila = FilaDeResultado(partida.resultado);
    return fila == nullptr ? "Plus de actividad" : fila->concepto;
}

// Not rounded: a rate per kilometre is often a fraction of a cent. CalcularPorte multiplies the
// annual cents itself instead of using this rate, so no rounding of a rate reaches a price.
double Terminos::PorUnidad(Termino termino) const {
    return Euros(Anual(termino)) / Cantidad(termino);
}

namespace {

// The order decides which message comes first when both figures are out of range: the hours.
constexpr std::array<EntradaPorte, 2> kEntradasJornada{EntradaPorte::HorasAnuales, EntradaPorte::DiasAnuales};

double ValorJornada(const Jornada& jornada, EntradaPorte entrada) {
    return entrada == EntradaPorte::HorasAnuales ? jornada.horasAnuales : jornada.diasAnuales;
}

// Each figure has to be within its own limits, and the two have to agree: 250 days admit at most
// 6000 hours.
bool JornadaValida(const Jornada& jornada) {
    return std::ranges::all_of(kEntradasJornada,
                               [&](EntradaPorte entrada) {
                                   return Admitido(ValorJornada(jornada, entrada), Limite(entrada).numero);
                               }) &&
           jornada.horasAnuales <= 24 * jornada.diasAnuales;
}

} // namespace

// The limits of each figure are reported before the rule that joins them, so the message names the
// figure to correct.
std::string ComprobarJornada(const Jornada& jornada, const FormatoNumero& formato) {
    for (const EntradaPorte entrada : kEntradasJornada) {
        if (std::string error = ComprobarEntradaPorte(entrada, ValorJornada(jornada, entrada), formato);
            !error.empty()) {
            return error;
        }
    }
    if (!JornadaValida(jornada)) {
        return "Las horas de trabajo al año no pueden pasar de 24 por cada día de trabajo.";
    }
    return {};
}

// The checks run from the working year to the single items and stop at the first failure, so
// exactly one reason comes back and terms are returned only when everything passed.
TerminosOError CalcularTerminos(const Calculo& calculo, const Jornada& jornada) {
    if (!JornadaValida(jornada)) {
        return {std::nullopt, FalloTerminos::Jornada};
    }
    // The results are worked out on a copy, because the open calculation must stay as it is. The
    // costs are those of the personal set, but the vehicle type is taken from the reference set.
    JuegoValores personal = calculo.ValoresS;
    if (!CalcularResultados(personal, Juego::Personal, calculo.ValoresO.T(1))) {
        return {std::nullopt, FalloTerminos::SinCoste};
    }
    const double km = personal.Num(Hoja::E, 2);
    // Written as a negation so that a figure that is not a number is refused too. The kilometres
    // are a divisor in PorUnidad and CalcularPorte.
    if (!(km > 0)) {
        return {std::nullopt, FalloTerminos::SinKm};
    }
    // A hand-edited file may hold kilometres or costs no vehicle has; a job's share of them would not fit
    // in a count of cents.
    const DescripcionCampo& limites = Descripcion({Hoja::E, 2});
    if (km < limites.minimo.value_or(0) || km > limites.maximo.value_or(0)) {
        return {std::nullopt, FalloTerminos::FueraDeLimites};
    }
    Terminos terminos;
    // In the order of Termino, since Cantidad is asked by term.
    terminos.cantidad = {km, jornada.horasAnuales, jornada.diasAnuales};
    for (std::size_t i = 0; i < kPartidasPorte.size(); ++i) {
        const PartidaPorte& partida = kPartidasPorte[i];
        const double euros = personal(partida.campo).Num();
        // The absolute value lets a negative item through within the same bound, and the negated
        // comparison also refuses one that is not a number.
        if (!(std::fabs(euros) <= kMaximoEurosPartida)) {
            return {std::nullopt, FalloTerminos::FueraDeLimites};
        }
        // Every item is a rounded euro amount: its cents are exact.
        terminos.partidas[i] = ACentimos(euros * 100);
        terminos.anual[Indice(partida.termino)] += terminos.partidas[i];
    }
    // Summed from the rounded cents and not from the euros, so that items, terms and total match
    // to the cent.
    terminos.total = std::accumulate(terminos.anual.begin(), terminos.anual.end(), Centimos{0});
    return {terminos, FalloTerminos::Ninguno};
}

// The reason alone does not tell which figure of the working year failed, so ComprobarJornada is
// run again for its message; it needs the same `jornada` that CalcularTerminos refused. Ninguno
// gives the empty text.
std::string MensajeTerminos(FalloTerminos fallo, const Jornada& jornada, const FormatoNumero& formato) {
    switch (fallo) {
    case FalloTerminos::Ninguno:
        break;
    case FalloTerminos::Jornada:
        return ComprobarJornada(jornada, formato);
    case FalloTerminos::SinCoste:
        return "No se pueden calcular los costes del cálculo abierto.";
    case FalloTerminos::SinKm:
        return "El cálculo no tiene kilómetros recorridos anualmente: no se puede calcular el coste por kilómetro.";
    case FalloTerminos::FueraDeLimites:
        return "Las cifras del cálculo abierto están fuera de los límites del programa.";
    }
    return {};
}

// The hours of the job over the hours of a working day, rounded up, and at least one day. With
// 1800 hours in 225 days a day has 8 hours: a job of 8 takes 1 day and one of 9 takes 2. The
// annual hours are the divisor and must not round to zero.
double DiasPorDefecto(double horas, const Jornada& jornada) {
    const std::int64_t centesimas = Escalado(horas, 2);
    const std::int64_t porDia = Escalado(jornada.horasAnuales, 0) * 100; // hundredths of an hour a year
    // Adding the divisor less one before dividing rounds up in whole numbers; in doubles, an exact
    // day could come out slightly above and count as two.
    const std::int64_t dias = (centesimas * Escalado(jornada.diasAnuales, 0) + porDia - 1) / porDia;
    return static_cast<double>(std::max<std::int64_t>(dias, 1));
}

// Days and price are optional and are checked only when given. The first failing figure, in the
// order of the list, gives the message.
std::string ComprobarPorte(const DatosPorte& datos, const FormatoNumero& formato) {
    std::vector<std::pair<EntradaPorte, double>> valores{
        {EntradaPorte::KmCarga, datos.kmCarga}, {EntradaPorte::KmVacio, datos.kmVacio},
        {EntradaPorte::Horas, datos.horas},     {EntradaPorte::Peajes, datos.peajes},
        {EntradaPorte::Otros, datos.otros},     {EntradaPorte::Margen, datos.margen}};
    if (datos.dias) {
        valores.emplace_back(EntradaPorte::Dias, *datos.dias);
    }
    if (datos.precio) {
        valores.emplace_back(EntradaPorte::Precio, *datos.precio);
    }
    for (const auto& [entrada, valor] : valores) {
        if (std::string error = ComprobarEntradaPorte(entrada, valor, formato); !error.empty()) {
            return error;
        }
    }
    // Either distance may be zero, but not both: CalcularPorte divides the price by their sum.
    if (!(datos.kmCarga + datos.kmVacio > 0)) {
        return "Los kilómetros del porte, en carga y en vacío, deben sumar más de 0.";
    }
    return {};
}

Porte CalcularPorte(const Terminos& terminos, const DatosPorte& datos, const Jornada& jornada) {
    Porte porte;
    porte.datos = datos;
    // value_or evaluates the default even when the days are given, so the annual hours have to be
    // non-zero in both cases.
    porte.dias = datos.dias.value_or(DiasPorDefecto(datos.horas, jornada));
    const double km = datos.kmCarga + datos.kmVacio;
    // In the order of Termino, to pair each quantity with its annual one. For 4,000,000 cents a
    // year over 100,000 km, a job of 500 km costs 20,000 cents.
    const std::array<double, 3> cantidades{km, datos.horas, porte.dias};
    for (const Termino termino : kTerminos) {
        const std::size_t t = Indice(termino);
        // The annual cents times the job's part of the year: the year itself gives its cents back.
        porte.costeTermino[t] =
            ACentimos(static_cast<double>(terminos.Anual(termino)) * cantidades[t] / terminos.Cantidad(termino));
        // Each term is split only among its own items, so their parts add up to that term and not
        // to the whole job.
        std::array<bool, kPartidasPorte.size()> delTermino{};
        for (std::size_t i = 0; i < kPartidasPorte.size(); ++i) {
            delTermino[i] = kPartidasPorte[i].termino == termino;
        }
        Repartir(porte.costeTermino[t], terminos.partidas, delTermino, porte.costePartida);
    }
    // Tolls and other costs are amounts of the job itself: they enter no term, but the margin
    // below is applied to them as well.
    porte.coste = std::accumulate(porte.costeTermino.begin(), porte.costeTermino.end(), Centimos{0}) +
                  Escalado(datos.peajes, 2) + Escalado(datos.otros, 2);
    // The margin is a percentage of the cost, not of the price: 20,000 cents with 15 % give
    // 23,000.
    porte.precioConMargen = ACentimos(static_cast<double>(porte.coste) * (100 + datos.margen) / 100);
    // A job driven wholly empty has no price per loaded kilometre.
    if (datos.kmCarga > 0) {
        porte.precioKmCarga = Euros(porte.precioConMargen) / datos.kmCarga;
    }
    porte.precioKm = Euros(porte.precioConMargen) / km;
    porte.precioRevisable = porte.precioConMargen;
    // An offered price replaces the calculated one as the price to revise. Matching the cost
    // exactly counts as covering it.
    if (datos.precio) {
        const Centimos precio = Escalado(*datos.precio, 2);
        porte.precioRevisable = precio;
        porte.cubre = precio >= porte.coste;
        porte.diferencia = precio - porte.coste;
        // The margin left is measured over the cost, like the one typed; with no cost there is
        // nothing to measure it against and it stays empty.
        if (porte.coste > 0) {
            porte.margenDejado = static_cast<double>(*porte.diferencia) * 100 / static_cast<double>(porte.coste);
        }
    }
    return porte;
}

// Words a result of CalcularPorte, which fills `cubre` and `diferencia` exactly when a price was
// offered; both are read here without a check on that condition. A shortfall is a negative
// difference, shown with its sign changed.
std::string FrasePorte(const Porte& porte, const FormatoNumero& formato) {
    const std::string coste = Dinero(porte.coste, formato);
    if (!porte.datos.precio) {
        std::string frase = "El porte cuesta " + coste;
        if (porte.datos.margen > 0) {
            frase += "; con un margen del " + Cifra(porte.datos.margen, formato) + " %, el precio es " +
                     Dinero(porte.precioConMargen, formato);
        }
        return frase + ".";
    }
    const std::string precio = "El precio ofrecido de " + Dinero(Escalado(*porte.datos.precio, 2), formato);
    if (*porte.cubre) {
        std::string frase = precio + " cubre el coste del porte (" + coste + ")";
        if (porte.margenDejado) {
            frase += " y deja un margen del " + FormatearDecimales(*porte.margenDejado, 1, formato) + " %";
        }
        return frase + ".";
    }
    return precio + " no cubre el coste del porte (" + coste + "): faltan " + Dinero(-*porte.diferencia, formato) + ".";
}

namespace {

// Kilograms. The first bound belongs to the light vehicles, the second to the heavy ones: 3500 is
// still light and 20000 already heavy.
constexpr double kMasaLigero = 3500;
constexpr double kMasaPesado = 20000;

// The type is compared only when the cell holds text.
bool DeObra(const Calculo& calculo) {
    const Valor& tipo = calculo.ValoresO.T(1);
    return tipo.EsTexto() && tipo.Txt() == kVehiculoObra;
}

} // namespace

// 3500 kg gives 0.1, 12000 gives 0.2 and 20000 gives 0.3, or 0.2 for a construction vehicle.
// Without a positive mass there is no factor and the user has to choose one.
std::optional<double> FactorVehiculo(const Calculo& calculo) {
    const double masa = calculo.ValoresS.Num(Hoja::T, 3);
    if (!(masa > 0)) {
        return std::nullopt;
    }
    if (masa <= kMasaLigero) {
        return 0.1;
    }
    if (masa < kMasaPesado || DeObra(calculo)) {
        return 0.2;
    }
    return 0.3;
}

// The factor comes from FactorVehiculo, so the explanation cannot disagree with it; the
// construction test here has to keep matching the one there.
std::string MotivoFactorVehiculo(const Calculo& calculo, const FormatoNumero& formato) {
    const std::optional<double> factor = FactorVehiculo(calculo);
    if (!factor) {
        return "El cálculo no tiene la masa máxima autorizada: elija el factor del vehículo.";
    }
    const std::string masa = FormatearDecimales(calculo.ValoresS.Num(Hoja::T, 3), 0, formato) + " kg";
    const std::string es = ", el factor del vehículo es " + Cifra(*factor, formato) + ".";
    // A construction vehicle takes 0,2 whatever its mass above the light ones: its mass is not the reason.
    if (calculo.ValoresS.Num(Hoja::T, 3) >= kMasaPesado && DeObra(calculo)) {
        return "Por ser un vehículo de obra (" + std::string(kVehiculoObra) + ") de más de " +
               FormatearDecimales(kMasaLigero, 0, formato) + " kg de masa máxima autorizada (" + masa + ")" + es;
    }
    return "Por la masa máxima autorizada (" + masa + ")" + es;
}

std::string ComprobarRevision(const DatosRevision& datos, bool conFactorVehiculo, const FormatoNumero& formato) {
    std::vector<std::pair<EntradaPorte, double>> valores{{EntradaPorte::PrecioAcordado, datos.precio},
                                                         {EntradaPorte::Umbral, datos.umbral}};
    // One price is enough to clash with a published variation. One price alone passes this test
    // and is refused below for lacking the other.
    const bool conPrecios = datos.gasoleoAcordado || datos.gasoleoActual;
    if (conPrecios && datos.variacion) {
        return "Indique los precios del gasóleo o la variación publicada, no ambos.";
    }
    if (datos.variacion) {
        valores.emplace_back(EntradaPorte::Variacion, *datos.variacion);
    } else if (datos.gasoleoAcordado && datos.gasoleoActual) {
        valores.emplace_back(EntradaPorte::GasoleoAcordado, *datos.gasoleoAcordado);
        valores.emplace_back(EntradaPorte::GasoleoActual, *datos.gasoleoActual);
    } else {
        return "Indique el precio del gasóleo al acordar el precio y el de ahora, o la variación publicada.";
    }
    if (datos.factor) {
        valores.emplace_back(EntradaPorte::Factor, *datos.factor);
    }
    for (const auto& [entrada, valor] : valores) {
        if (std::string error = ComprobarEntradaPorte(entrada, valor, formato); !error.empty()) {
            return error;
        }
    }
    // `conFactorVehiculo` tells whether the calculation supplies a factor; a typed one makes it
    // unnecessary.
    if (!datos.factor && !conFactorVehiculo) {
        // Decimals written with commas are listed with semicolons.
        const std::string_view entre = formato.decimal == "," ? "; " : ", ";
        return "El cálculo no tiene la masa máxima autorizada del vehículo: indique el factor del vehículo (" +
               Cifra(0.1, formato) + std::string(entre) + Cifra(0.2, formato) + " o " + Cifra(0.3, formato) + ").";
    }
    return {};
}

// Relies on ComprobarRevision having passed: without a published variation, the agreed diesel
// price is the divisor.
Revision CalcularRevision(const DatosRevision& datos, const Terminos& terminos, std::optional<double> factorVehiculo) {
    Revision revision;
    revision.umbral = datos.umbral;
    // The threshold is decided on whole thousandths, so that 5 % applies and 4,99 % does not whatever the
    // doubles make of them.
    const std::int64_t umbral = Escalado(datos.umbral, 3);
    // A published variation is compared by its size, so a fall reaches the threshold just as a
    // rise does.
    if (datos.variacion) {
        revision.variacion = *datos.variacion;
        revision.aplica = std::abs(Escalado(*datos.variacion, 3)) >= umbral;
    } else {
        const std::int64_t antes = Escalado(datos.gasoleoAcordado.value_or(0), 3);
        const std::int64_t delta = Escalado(datos.gasoleoActual.value_or(0), 3) - antes;
        revision.variacion = static_cast<double>(delta) * 100 / static_cast<double>(antes);
        // The percentage is compared by cross-multiplying, with no division to round. From 1.200
        // to 1.260 at 5 %: 60 * 100000 equals 5000 * 1200, so it applies; at 1.259 the left side
        // is 5,900,000 against 6,000,000 and it does not.
        revision.aplica = std::abs(delta) * 100 * 1000 >= umbral * antes;
    }
    // A typed factor takes precedence over the vehicle's.
    revision.factor = datos.factor ? *datos.factor : factorVehiculo.value_or(0);
    // Without a total cost there is no fuel share, and the alternative revision comes to zero.
    if (terminos.total != 0) {
        revision.cuotaCombustible =
            static_cast<double>(terminos.partidas[kPartidaCombustible]) / static_cast<double>(terminos.total);
    }
    if (revision.aplica) {
        // Left unrounded until each factor is applied, so each amount is rounded once. A price of
        // 1000 euros and a rise of 10 % move 10,000 cents: a factor of 0.3 revises it by 30 euros,
        // a fuel share of 0.35 by 35.
        const double movimiento = static_cast<double>(Escalado(datos.precio, 2)) * revision.variacion / 100;
        revision.importe = ACentimos(movimiento * revision.factor);
        revision.importeEstructura = ACentimos(movimiento * revision.cuotaCombustible.value_or(0));
    }
    return revision;
}

// The small factor in the cut makes up for binary error: 0.29 * 100 falls just under 29 in a
// double and would otherwise be shown as 0.28.
std::string FraseRevision(const DatosRevision& datos, const Revision& revision, const FormatoNumero& formato) {
    // Shown cut, not rounded, to two decimals: a variation shown at the threshold always reaches it.
    const double mostrada = std::trunc(std::abs(revision.variacion) * 100 * (1 + 1e-12)) / 100;
    const std::string variacion = FormatearDecimales(mostrada, 2, formato) + " %";
    const std::string umbral = Cifra(revision.umbral, formato) + " %";
    if (!revision.aplica) {
        return "La variación del gasóleo (" + variacion + ") no llega al umbral del " + umbral +
               ": el precio no se revisa.";
    }
    // The words carry the direction, so the amounts are shown without sign, while the new price
    // adds the signed one. A variation of exactly zero is worded as a rise.
    const bool sube = revision.variacion >= 0;
    const Centimos precio = Escalado(datos.precio, 2);
    std::string frase = std::string(sube ? "El gasóleo ha subido un " : "El gasóleo ha bajado un ") + variacion +
                        " (umbral del " + umbral + "): el precio se revisa " + (sube ? "al alza" : "a la baja") +
                        " en " + Dinero(std::abs(revision.importe), formato) + " (factor " +
                        Cifra(revision.factor, formato) + "), hasta " + Dinero(precio + revision.importe, formato) +
                        ".";
    // The second figure is only for comparison: the revised price above uses the factor.
    if (revision.cuotaCombustible) {
        frase += " Con la cuota del combustible en los costes del vehículo (" +
                 FormatearDecimales(*revision.cuotaCombustible * 100, 1, formato) + " %), la revisión sería de " +
                 Dinero(std::abs(revision.importeEstructura), formato) + ".";
    }
    return frase;
}

} // namespace quilmer
