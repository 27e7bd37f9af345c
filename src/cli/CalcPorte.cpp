/*
 * Reads the options of a transport job, checks them together and prices each calculation with
 * them. LeerOpcionPorte fills the OrdenPorte one option at a time, ComprobarOrdenPorte then checks
 * the whole, and AnadirPorteJson runs once per file with the same order. The order keeps raw
 * optional values; Datos, Jornada_ and Revision turn them into the inputs of the analysis
 * functions and apply the defaults there, so a value left out can still be told from a typed zero.
 * Errors travel as text, empty meaning success.
 */
#include "CalcPorte.h"

#include "ArgumentosCalc.h"

#include "CifrasSalida.h"
#include "Json.h"

#include <algorithm>

namespace quilmer {

namespace {

// Numbers on the command line: "." for the decimals, no grouping.
const FormatoNumero kFormatoOrden{".", ""};

// Ties an option to the single entry it fills. --gasoleo is not in the table because its one value
// fills two entries.
struct OpcionPorte {
    std::string_view opcion;
    EntradaPorte entrada;
};
// clang-format off
constexpr std::array<OpcionPorte, 13> kOpcionesPorte{{
    {"--km-carga",      EntradaPorte::KmCarga},
    {"--km-vacio",      EntradaPorte::KmVacio},
    {"--horas",         EntradaPorte::Horas},
    {"--dias",          EntradaPorte::Dias},
    {"--peajes",        EntradaPorte::Peajes},
    {"--otros",         EntradaPorte::Otros},
    {"--margen",        EntradaPorte::Margen},
    {"--precio",        EntradaPorte::Precio},
    {"--horas-anuales", EntradaPorte::HorasAnuales},
    {"--dias-anuales",  EntradaPorte::DiasAnuales},
    {"--variacion",     EntradaPorte::Variacion},
    {"--umbral",        EntradaPorte::Umbral},
    {"--factor",        EntradaPorte::Factor},
}};
// clang-format on
constexpr std::string_view kGasoleo = "--gasoleo";

// One value, read and checked as its box reads it; the reason when it is wrong.
std::string LeerValor(EntradaPorte entrada, std::string_view opcion, std::string_view texto, OrdenPorte& porte) {
    const NumeroLeido lectura = LeerEntradaPorte(entrada, texto, kFormatoOrden);
    if (!lectura.mensaje.empty()) {
        return std::string(opcion) + ": " + lectura.mensaje;
    }
    // Neither a message nor a value counts as a missing value, so an entry stored below always
    // holds a number.
    if (!lectura.valor) {
        return "falta el valor de " + std::string(opcion);
    }
    // The enumerator is the index into valores, and an option given twice keeps its last value.
    porte.valores[static_cast<std::size_t>(entrada)] = lectura.valor;
    return {};
}

// Here and in the two writers below, primero is set on the first member alone, which leaves out
// its comma; moving members around means moving that flag too.
[[nodiscard]] bool AnadirTerminos(std::string& salida, const Terminos& terminos) {
    NumerosJson numero(salida);
    AnadirMiembro(salida, "terminos");
    salida += '{';
    numero("km", terminos.PorUnidad(Termino::Km), true);
    numero("hora", terminos.PorUnidad(Termino::Hora));
    numero("dia", terminos.PorUnidad(Termino::Dia));
    salida += '}';
    return numero.Escribibles();
}

[[nodiscard]] bool AnadirPorte(std::string& salida, const Porte& porte) {
    NumerosJson numero(salida);
    // Keeps an empty amount empty while converting cents to euros, so that it comes out as null
    // and not as 0.
    const auto euros = [](const std::optional<Centimos>& x) -> std::optional<double> {
        return x ? std::optional(Euros(*x)) : std::nullopt;
    };
    AnadirMiembro(salida, "porte");
    salida += '{';
    numero("km_carga", porte.datos.kmCarga, true);
    numero("km_vacio", porte.datos.kmVacio);
    numero("horas", porte.datos.horas);
    // Taken from the computed job and not from datos, where the days stay empty if they were not
    // typed.
    numero("dias", porte.dias);
    numero("peajes", porte.datos.peajes);
    numero("otros", porte.datos.otros);
    numero("coste_km", Euros(porte.CosteTermino(Termino::Km)));
    numero("coste_horas", Euros(porte.CosteTermino(Termino::Hora)));
    numero("coste_dias", Euros(porte.CosteTermino(Termino::Dia)));
    numero("coste", Euros(porte.coste));
    numero("margen", porte.datos.margen);
    numero("precio_con_margen", Euros(porte.precioConMargen));
    numero("precio_km_carga", porte.precioKmCarga);
    numero("precio_km", porte.precioKm);
    numero("precio", porte.datos.precio);
    AnadirMiembroLogico(salida, "cubre", porte.cubre);
    numero("diferencia", euros(porte.diferencia));
    salida += '}';
    return numero.Escribibles();
}

[[nodiscard]] bool AnadirRevision(std::string& salida, const Revision& revision) {
    NumerosJson numero(salida);
    AnadirMiembro(salida, "revision");
    salida += '{';
    numero("variacion", revision.variacion, true);
    numero("umbral", revision.umbral);
    AnadirMiembroLogico(salida, "aplica", revision.aplica);
    numero("factor", revision.factor);
    numero("importe", Euros(revision.importe));
    numero("cuota_combustible", revision.cuotaCombustible);
    numero("importe_estructura", Euros(revision.importeEstructura));
    salida += '}';
    return numero.Escribibles();
}

} // namespace

// Amounts not typed count as zero, but dias and precio stay empty so that the calculation can tell
// "not given" from 0.
DatosPorte OrdenPorte::Datos() const {
    DatosPorte datos;
    datos.kmCarga = Valor(EntradaPorte::KmCarga).value_or(0);
    datos.kmVacio = Valor(EntradaPorte::KmVacio).value_or(0);
    datos.horas = Valor(EntradaPorte::Horas).value_or(0);
    datos.dias = Valor(EntradaPorte::Dias);
    datos.peajes = Valor(EntradaPorte::Peajes).value_or(0);
    datos.otros = Valor(EntradaPorte::Otros).value_or(0);
    datos.margen = Valor(EntradaPorte::Margen).value_or(0);
    datos.precio = Valor(EntradaPorte::Precio);
    return datos;
}

Jornada OrdenPorte::Jornada_() const {
    return {Valor(EntradaPorte::HorasAnuales).value_or(kHorasAnualesPorDefecto),
            Valor(EntradaPorte::DiasAnuales).value_or(kDiasAnualesPorDefecto)};
}

// Only the threshold has a default here. The two fuel prices, the variation and the factor are
// passed on empty when not typed, which leaves it to the revision functions to see which were
// given.
DatosRevision OrdenPorte::Revision(double precio) const {
    DatosRevision datos;
    datos.precio = precio;
    datos.gasoleoAcordado = Valor(EntradaPorte::GasoleoAcordado);
    datos.gasoleoActual = Valor(EntradaPorte::GasoleoActual);
    datos.variacion = Valor(EntradaPorte::Variacion);
    datos.umbral = Valor(EntradaPorte::Umbral).value_or(kUmbralPorDefecto);
    datos.factor = Valor(EntradaPorte::Factor);
    return datos;
}

bool EsOpcionPorte(std::string_view arg) {
    const std::string_view nombre = NombreOpcion(arg);
    return nombre == kGasoleo ||
           std::ranges::find(kOpcionesPorte, nombre, &OpcionPorte::opcion) != kOpcionesPorte.end();
}

// Call it only for an argument that EsOpcionPorte accepts: the table search below is dereferenced
// without comparing it with the end.
std::string LeerOpcionPorte(std::span<const std::string> args, std::size_t& i, OrdenPorte& porte) {
    const std::string_view nombre = NombreOpcion(args[i]);
    const std::optional<std::string_view> valor = ValorOpcion(args, i);
    if (!valor) {
        return "falta el valor de " + std::string(nombre);
    }
    const std::string_view texto = *valor;
    if (nombre == kGasoleo) {
        // The first colon splits the pair: 1.250:1.320 gives 1.250 as the agreed price and 1.320
        // as the current one. A second colon would stay in the current price's text.
        const std::size_t dos = texto.find(':');
        if (dos == std::string_view::npos) {
            return std::string(kGasoleo) + ": escriba los dos precios del gasóleo, antes y ahora, como 1.250:1.320";
        }
        porte.revision = true;
        std::string error = LeerValor(EntradaPorte::GasoleoAcordado, kGasoleo, texto.substr(0, dos), porte);
        // The second price is read only if the first was good, so the first error is the one
        // reported.
        return error.empty() ? LeerValor(EntradaPorte::GasoleoActual, kGasoleo, texto.substr(dos + 1), porte) : error;
    }
    const auto opcion = std::ranges::find(kOpcionesPorte, nombre, &OpcionPorte::opcion);
    // Once on, the flag stays on, whatever the order of the options; --umbral and --factor do not
    // turn it on by themselves.
    porte.revision = porte.revision || opcion->entrada == EntradaPorte::Variacion;
    return LeerValor(opcion->entrada, nombre, texto, porte);
}

// Stops at the first failure. It needs every option read, since --umbral may come before the
// --gasoleo that justifies it.
std::string ComprobarOrdenPorte(const OrdenPorte& porte) {
    if (std::string error = ComprobarPorte(porte.Datos(), kFormatoOrden); !error.empty()) {
        return error;
    }
    if (std::string error = ComprobarJornada(porte.Jornada_(), kFormatoOrden); !error.empty()) {
        return error;
    }
    const bool sinRevision = !porte.revision;
    if (sinRevision && (porte.Valor(EntradaPorte::Umbral) || porte.Valor(EntradaPorte::Factor))) {
        return "--umbral y --factor solo se usan con --gasoleo o --variacion";
    }
    // The vehicle's factor is known per file: here only what was typed is checked.
    return sinRevision ? std::string() : ComprobarRevision(porte.Revision(0), true, kFormatoOrden);
}

// Works in stages, each able to end with a reason: the terms per km, hour and day, then the job
// priced from them, then the revision if one was asked for.
std::string AnadirPorteJson(std::string& salida, const Calculo& calculo, const OrdenPorte& orden) {
    const TerminosOError terminos = CalcularTerminos(calculo, orden.Jornada_());
    if (!terminos.terminos) {
        return MensajeTerminos(terminos.fallo, orden.Jornada_(), kFormatoOrden);
    }
    const Porte porte = CalcularPorte(*terminos.terminos, orden.Datos(), orden.Jornada_());
    std::optional<Revision> revision;
    if (orden.revision) {
        // The revision starts from the price the job calculation marks as revisable, converted
        // from cents to euros, so the job must be priced first.
        const DatosRevision datos = orden.Revision(Euros(porte.precioRevisable));
        const std::optional<double> factor = FactorVehiculo(calculo);
        // The command-line check took a vehicle factor for granted; now the calculation is open
        // and the check is repeated with whether it really has one.
        if (std::string error = ComprobarRevision(datos, factor.has_value(), kFormatoOrden); !error.empty()) {
            return error;
        }
        revision = CalcularRevision(datos, *terminos.terminos, factor);
    }
    // Members are gathered apart and joined to salida only when all of them could be written; this
    // is what keeps salida untouched on every error path.
    std::string miembros;
    if (!(AnadirTerminos(miembros, *terminos.terminos) && AnadirPorte(miembros, porte) &&
          (!revision || AnadirRevision(miembros, *revision)))) {
        return std::string(kMensajeCifraNoFinita);
    }
    salida += miembros;
    return {};
}

} // namespace quilmer
