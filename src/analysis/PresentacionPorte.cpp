#include "PresentacionPorte.h"

#include <cmath>

namespace quilmer {

namespace {

constexpr std::array<std::string_view, 3> kOrigenes{
    "Costes kilométricos (combustible, neumáticos, mantenimiento y reparaciones) y plus de actividad, entre los "
    "kilómetros recorridos al año",
    "Personal de conducción, entre las horas de trabajo al año",
    "Amortización, financiación, seguros, costes fiscales, dietas y costes indirectos, entre los días de trabajo al "
    "año"};

// Per unit: a kilometre costs cents, so it needs four decimals to be worth reading; hours and days two.
constexpr std::array<int, 3> kDecimalesPorUnidad{4, 2, 2};
constexpr std::array<int, 3> kDecimalesCantidad{1, 2, 0};

std::string Dinero(Centimos centimos, const FormatoNumero& formato) {
    return FormatearDecimales(Euros(centimos), 2, formato) + " €";
}

std::string DineroFila(double euros, int decimales, std::string_view unidad, const FormatoNumero& formato) {
    return FormatearDecimales(euros, decimales, formato) + " €" + (unidad.empty() ? "" : "/" + std::string(unidad));
}

// A typed figure as it was typed: its decimals without trailing zeros.
std::string Tecleado(double x, std::string_view unidad, const FormatoNumero& formato) {
    return FormatearLimite(x, formato) + (unidad.empty() ? "" : " " + std::string(unidad));
}

std::string Porcentaje(double x, int decimales, const FormatoNumero& formato) {
    return FormatearDecimales(x, decimales, formato) + " %";
}

} // namespace

std::string_view OrigenTermino(Termino termino) {
    return kOrigenes[static_cast<std::size_t>(termino)];
}

std::string Cantidad(double x, int decimales, std::string_view unidad, const FormatoNumero& formato) {
    std::string texto = FormatearDecimales(x, decimales, formato);
    if (!unidad.empty()) {
        texto += " ";
        texto += unidad;
        // "1 día", "2 días".
        if (unidad == "día" && x != 1) {
            texto += "s";
        }
    }
    return texto;
}

std::vector<FilaPorte> FilasTerminos(const Terminos& terminos, const FormatoNumero& formato) {
    std::vector<FilaPorte> filas;
    for (const Termino termino : kTerminos) {
        const std::size_t t = static_cast<std::size_t>(termino);
        filas.push_back(
            {std::string(NombreTermino(termino)),
             Cantidad(terminos.Cantidad(termino), 0, UnidadTermino(termino), formato) + " al año",
             DineroFila(terminos.PorUnidad(termino), kDecimalesPorUnidad[t], UnidadTermino(termino), formato),
             Dinero(terminos.Anual(termino), formato), false});
    }
    filas.push_back({"Coste total anual", {}, {}, Dinero(terminos.total, formato), true});
    return filas;
}

std::vector<FilaPorte> FilasPorte(const Terminos& terminos, const Porte& porte, const FormatoNumero& formato) {
    const double km = porte.datos.kmCarga + porte.datos.kmVacio;
    const std::array<double, 3> cantidades{km, porte.datos.horas, porte.dias};
    std::vector<FilaPorte> filas;
    for (const Termino termino : kTerminos) {
        const std::size_t t = static_cast<std::size_t>(termino);
        filas.push_back(
            {std::string(NombreTermino(termino)),
             Cantidad(cantidades[t], kDecimalesCantidad[t], UnidadTermino(termino), formato),
             DineroFila(terminos.PorUnidad(termino), kDecimalesPorUnidad[t], UnidadTermino(termino), formato),
             Dinero(porte.CosteTermino(termino), formato), false});
    }
    filas.push_back({"Peajes", {}, {}, DineroFila(porte.datos.peajes, 2, {}, formato), false});
    filas.push_back({"Otros costes directos", {}, {}, DineroFila(porte.datos.otros, 2, {}, formato), false});
    filas.push_back({"Coste del porte (precio mínimo)", {}, {}, Dinero(porte.coste, formato), true});
    filas.push_back({"Precio con margen",
                     Porcentaje(porte.datos.margen, 2, formato),
                     {},
                     Dinero(porte.precioConMargen, formato),
                     true});
    if (porte.precioKmCarga) {
        filas.push_back({"Precio por kilómetro en carga",
                         Cantidad(porte.datos.kmCarga, 1, "km", formato),
                         DineroFila(*porte.precioKmCarga, 3, "km", formato),
                         {},
                         false});
    }
    filas.push_back({"Precio por kilómetro recorrido",
                     Cantidad(km, 1, "km", formato),
                     DineroFila(porte.precioKm, 3, "km", formato),
                     {},
                     false});
    if (porte.datos.precio && porte.diferencia) {
        filas.push_back({"Precio ofrecido", {}, {}, DineroFila(*porte.datos.precio, 2, {}, formato), true});
        filas.push_back(
            {*porte.cubre ? "Margen que deja" : "Falta para cubrir el coste",
             *porte.cubre && porte.margenDejado ? Porcentaje(*porte.margenDejado, 1, formato) : std::string(),
             {},
             Dinero(*porte.cubre ? *porte.diferencia : -*porte.diferencia, formato),
             false});
    }
    return filas;
}

std::vector<FilaPorte> FilasRevision(const DatosRevision& datos, const Revision& revision,
                                     const FormatoNumero& formato) {
    std::vector<FilaPorte> filas;
    const Centimos precio = std::llround(datos.precio * 100);
    filas.push_back({"Precio acordado", {}, {}, Dinero(precio, formato), false});
    if (datos.gasoleoAcordado && datos.gasoleoActual) {
        filas.push_back({"Gasóleo al acordar el precio y ahora",
                         FormatearDecimales(*datos.gasoleoAcordado, 3, formato) + " → " +
                             FormatearDecimales(*datos.gasoleoActual, 3, formato) + " €/l",
                         {},
                         {},
                         false});
    }
    filas.push_back({"Variación del gasóleo", Porcentaje(revision.variacion, 2, formato), {}, {}, false});
    filas.push_back({"Umbral de revisión",
                     Tecleado(revision.umbral, "%", formato),
                     {},
                     revision.aplica ? "se aplica" : "no se aplica",
                     false});
    filas.push_back({"Factor del vehículo", FormatearLimite(revision.factor, formato), {}, {}, false});
    filas.push_back({"Importe de la revisión", {}, {}, Dinero(revision.importe, formato), true});
    filas.push_back({"Precio revisado", {}, {}, Dinero(precio + revision.importe, formato), true});
    if (revision.cuotaCombustible) {
        filas.push_back({"Con la cuota del combustible del vehículo",
                         Porcentaje(*revision.cuotaCombustible * 100, 1, formato),
                         {},
                         Dinero(revision.importeEstructura, formato),
                         false});
    }
    return filas;
}

std::vector<FilaPorte> FilasDatosPorte(const Porte& porte, const Jornada& jornada, const FormatoNumero& formato) {
    const DatosPorte& d = porte.datos;
    std::vector<FilaPorte> filas{
        {"Kilómetros en carga y en vacío",
         Tecleado(d.kmCarga, "km", formato) + " + " + Tecleado(d.kmVacio, "km", formato),
         {},
         {},
         false},
        {"Horas de trabajo", Tecleado(d.horas, "h", formato), {}, {}, false},
        {d.dias ? "Días fuera" : "Días fuera (según las horas)",
         Cantidad(porte.dias, 0, "día", formato),
         {},
         {},
         false},
        {"Año de trabajo",
         Tecleado(jornada.horasAnuales, "h", formato) + " en " + Cantidad(jornada.diasAnuales, 0, "día", formato),
         {},
         {},
         false},
        {"Margen", Tecleado(d.margen, "%", formato), {}, {}, false},
    };
    return filas;
}

} // namespace quilmer
