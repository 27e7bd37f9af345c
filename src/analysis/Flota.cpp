/*
 * Turns saved vehicle calculations into the rows and totals of a fleet table, and puts a new
 * diesel price into such files in two stages. For the table, a file is opened, FilaDeCalculo reads
 * its figures into a row, and TotalFlota adds the rows up one by one; a file that fails still
 * gives a row, holding a message instead of figures. For the price, PrepararCambioGasoleo works
 * out the figures before and after without writing anything, and GrabarCambioGasoleo writes the
 * file. The second stage needs the result of the first, because it compares the file with the
 * content kept there.
 */
#include "Flota.h"

#include "Analisis.h"
#include "Apertura.h"
#include "Ediciones.h"
#include "Porte.h"

#include "model/Catalogo.h"
#include "model/Mensajes.h"
#include "model/Utf8.h"
#include "results/Motor.h"
#include "sheets/Edicion.h"
#include "sheets/Hojas.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

namespace quilmer {

namespace {

// The boxes the new price and discount are typed into, in euros per litre. The limits and decimals
// of the typed values are taken from these same fields.
constexpr CampoId kPrecio{Hoja::V, 3};
constexpr CampoId kDescuento{Hoja::V, 6};
// What the file keeps of them: the pesetas twins.
constexpr CampoId kPrecioGuardado{Hoja::V, 2};
constexpr CampoId kDescuentoGuardado{Hoja::V, 5};

std::string TextoDe(const Valor& valor) {
    return valor.EsTexto() ? valor.Txt() : std::string();
}

// The result may hold something other than a number; that becomes an empty value, not a cost of
// zero.
std::optional<double> CosteKm(const JuegoValores& juego) {
    const Valor& valor = juego.R(kResultadoCosteKm);
    return valor.EsNumero() ? std::optional<double>(valor.Num()) : std::nullopt;
}

// The three terms of a year of the default working hours and days, as the job pricing window starts with.
std::optional<std::array<double, 3>> TerminosDe(const Calculo& calculo) {
    const TerminosOError calculados = CalcularTerminos(calculo, Jornada{});
    if (!calculados.terminos) {
        return std::nullopt;
    }
    std::array<double, 3> porUnidad{};
    for (const Termino termino : kTerminos) {
        // The term's enumerator is the index here, and FilaFlota::Numero reads the array back by
        // column offset, so both enumerations must keep the same order.
        porUnidad[static_cast<std::size_t>(termino)] = calculados.terminos->PorUnidad(termino);
    }
    return porUnidad;
}

// A value typed into a personal box of the variable costs sheet; the message when it fails there.
std::optional<std::string> Teclear(JuegoValores& personal, CampoId campo, double valor, const FormatoNumero& formato) {
    // A refused value may still have altered `personal`, so after a message the caller must drop
    // the whole set. The calculation error is looked at first and gets the general bad-file
    // message.
    const ResultadoConfirmacion confirmado = AplicarCampo(personal, campo.hoja, campo.numero, Valor(valor), formato);
    if (confirmado.errorCalculo) {
        return std::string(MensajeArchivo(ErrorArchivo::MalEstado));
    }
    if (confirmado.fallo) {
        return confirmado.mensaje;
    }
    return std::nullopt;
}

} // namespace

int DescripcionColumnaFlota::Decimales() const {
    return EsTexto() ? -1 : Descripcion(cifras).decimales;
}

// A row with an error gives no number for any column: its figures are only initial values and
// would otherwise pass for real zeros.
std::optional<double> FilaFlota::Numero(ColumnaFlota columna) const {
    if (!error.empty()) {
        return std::nullopt;
    }
    switch (columna) {
    case ColumnaFlota::Km:
        return km;
    case ColumnaFlota::Carga:
        return carga;
    case ColumnaFlota::CosteAnual:
        return costeAnual;
    case ColumnaFlota::CosteKm:
        return costeKm;
    case ColumnaFlota::CosteKmReferencia:
        return costeKmReferencia;
    case ColumnaFlota::Diferencia:
        return diferencia;
    case ColumnaFlota::PorKm:
    case ColumnaFlota::PorHora:
    case ColumnaFlota::PorDia:
        if (!terminos) {
            return std::nullopt;
        }
        // The offset from PorKm is the index, so PorHora must directly follow PorKm and give 1,
        // and PorDia must come next and give 2.
        return (*terminos)[static_cast<std::size_t>(columna) - static_cast<std::size_t>(ColumnaFlota::PorKm)];
    case ColumnaFlota::KmEquilibrio:
        return kmEquilibrio;
    case ColumnaFlota::Archivo:
    case ColumnaFlota::Vehiculo:
    case ColumnaFlota::Tipo:
        break;
    }
    return std::nullopt;
}

// Unlike Numero, this also answers for a row with an error, so its file name can still be shown.
// The view points into the row's own strings and must not outlive them.
std::string_view FilaFlota::Texto(ColumnaFlota columna) const {
    switch (columna) {
    case ColumnaFlota::Archivo:
        return archivo;
    case ColumnaFlota::Vehiculo:
        return vehiculo;
    case ColumnaFlota::Tipo:
        return tipo;
    default:
        return {};
    }
}

std::string_view MotivoSinCostePorKm() {
    return kTextoComentario;
}

// Reads results without computing them, so `calculo` must already be costed. The vehicle's name
// comes from the personal set, while its type comes from the reference set.
FilaFlota FilaDeCalculo(std::string archivo, const Calculo& calculo, std::optional<double> tarifa) {
    FilaFlota fila;
    fila.archivo = std::move(archivo);
    const JuegoValores& personal = calculo.ValoresS;
    fila.vehiculo = TextoDe(personal.T(1));
    fila.tipo = TextoDe(calculo.ValoresO.T(1));
    fila.tipoReferencia = TipoDeDescripcion(calculo.ValoresO.T(1));
    fila.fechaReferencia = calculo.FechaO();
    fila.conCostePorKm = !SinCostePorKm(calculo.ValoresO.T(1));
    fila.km = personal.Num(Hoja::E, 2);
    fila.carga = personal.Num(Hoja::E, 3);
    fila.costeAnual = personal.Num(Hoja::R, kResultadoCosteTotal);
    fila.terminos = TerminosDe(calculo);
    // For these kinds the cost per km, the difference and the break-even stay empty, which also
    // keeps the vehicle out of the fleet's average cost per km. The three terms are already filled
    // in by then.
    if (!fila.conCostePorKm) {
        return fila;
    }
    fila.costeKm = CosteKm(personal);
    fila.costeKmReferencia = CosteKm(calculo.ValoresO);
    if (fila.costeKm && fila.costeKmReferencia && *fila.costeKmReferencia != 0) {
        // A percentage of the reference, positive when the vehicle is dearer: 1.20 against 1.00
        // gives 100 * 0.20 / 1.00 = 20. A reference of zero leaves it empty, as there is nothing
        // to divide by.
        fila.diferencia = 100 * (*fila.costeKm - *fila.costeKmReferencia) / *fila.costeKmReferencia;
    }
    if (tarifa) {
        fila.kmEquilibrio = KmEquilibrio(calculo, *tarifa).km;
    }
    return fila;
}

std::string AbrirArchivoFlota(const std::filesystem::path& ruta, Calculo& calculo) {
    if (const ErrorArchivo error = AbrirCalculo(ruta, calculo); error != ErrorArchivo::Ninguno) {
        return std::string(MensajeArchivo(error));
    }
    return {};
}

FilaFlota FilaConError(std::string archivo, std::string error) {
    FilaFlota fila;
    fila.archivo = std::move(archivo);
    fila.error = std::move(error);
    return fila;
}

// A file that cannot be opened becomes a row with its message, so one bad file does not stop the
// rest of the fleet.
FilaFlota LeerFilaFlota(const std::filesystem::path& ruta, std::optional<double> tarifa) {
    Calculo calculo;
    if (std::string error = AbrirArchivoFlota(ruta, calculo); !error.empty()) {
        return FilaConError(ruta.string(), std::move(error));
    }
    return FilaDeCalculo(ruta.string(), calculo, tarifa);
}

std::vector<std::filesystem::path> ArchivosDeFlota(const std::filesystem::path& carpeta) {
    std::vector<std::pair<std::string, std::filesystem::path>> archivos;
    // The largest possible count makes a single call read the whole folder. The vector is returned
    // by value, so it outlives the temporary listing.
    for (std::filesystem::path& ruta : ListadoFlota(carpeta).Siguientes(std::numeric_limits<std::size_t>::max())) {
        archivos.emplace_back(Minusculas(ruta.filename().string()), std::move(ruta));
    }
    // Pairs compare by lowercase name first, so "b.qlm" comes after "A.qlm"; the path itself
    // decides between names that differ only in case.
    std::ranges::sort(archivos);
    std::vector<std::filesystem::path> rutas;
    for (auto& [nombre, ruta] : archivos) {
        rutas.push_back(std::move(ruta));
    }
    return rutas;
}

// With an error code, a folder that cannot be opened gives an ended listing instead of an
// exception. m_error has to be declared before m_entrada in the class, since members are
// initialised in that order and the iterator writes into it.
ListadoFlota::ListadoFlota(const std::filesystem::path& carpeta) : m_entrada(carpeta, m_error) {}

// Carries on where the previous call stopped, so a long folder can be read in slices; fewer than
// `n` paths means the listing has ended. The iterator advances after each entry, including the one
// that fills the slice, so the next call does not repeat it.
std::vector<std::filesystem::path> ListadoFlota::Siguientes(std::size_t n) {
    std::vector<std::filesystem::path> rutas;
    for (; rutas.size() < n && !Terminado(); m_entrada.increment(m_error)) {
        const std::filesystem::path& ruta = m_entrada->path();
        // Kept apart from m_error: an entry whose type cannot be found out is passed over and does
        // not count as a failure of the folder.
        std::error_code sinArchivo;
        // The entry's own type, as the folder listing gives it: no look at each file but the links.
        if (Minusculas(ruta.extension().string()) == ".qlm" && m_entrada->is_regular_file(sinArchivo)) {
            rutas.push_back(ruta);
        }
    }
    return rutas;
}

void TotalFlota::Anadir(const FilaFlota& fila) {
    if (!fila.error.empty()) {
        return;
    }
    // Each cost is rounded to whole cents before adding, so the total is the exact sum of the
    // rounded costs in whatever order they come. Two costs of 1000.004 give 100000 + 100000 cents,
    // 2000.00, where adding first would round to 2000.01.
    const long long coste = std::llround(fila.costeAnual * 100);
    ++vehiculos;
    m_centimos += coste;
    km += fila.km;
    costeAnual = static_cast<double>(m_centimos) / 100;
    // Cost and kilometres are summed again for only the vehicles with a cost per km, so that both
    // sides of the average cover the same vehicles.
    if (fila.costeKm) {
        ++vehiculosCosteKm;
        m_centimosCosteKm += coste;
        kmCosteKm += fila.km;
        costeAnualCosteKm = static_cast<double>(m_centimosCosteKm) / 100;
    }
    // Worked out afresh after each row, and empty while there are no kilometres to divide by. It
    // weighs by distance: 100,000 € over 100,000 km and 60,000 € over 20,000 km give 160,000 /
    // 120,000 = 1.33, not the 2.00 midway between 1.00 and 3.00.
    costeKm.reset();
    if (kmCosteKm > 0) {
        costeKm = costeAnualCosteKm / kmCosteKm;
    }
}

TotalFlota TotalizarFlota(std::span<const FilaFlota> filas) {
    TotalFlota total;
    for (const FilaFlota& fila : filas) {
        total.Anadir(fila);
    }
    return total;
}

NumeroAdmitido PrecioGasoleoAdmitido() {
    const Limites& limites = LimitesActuales();
    return {"Precio con IVA del carburante", "€/l", limites.Minimos.Num(kPrecio.hoja, kPrecio.numero),
            limites.Maximos.Num(kPrecio.hoja, kPrecio.numero), DecimalesCampo(kPrecio)};
}

NumeroAdmitido DescuentoGasoleoAdmitido() {
    const Limites& limites = LimitesActuales();
    return {"Descuento", "€/l", limites.Minimos.Num(kDescuento.hoja, kDescuento.numero),
            limites.Maximos.Num(kDescuento.hoja, kDescuento.numero), DecimalesCampo(kDescuento)};
}

// Gives the first message that applies, or an empty text when the values pass. A discount equal to
// the price is accepted. Without a new discount, the price is not compared here with the one each
// vehicle already has; that comes out file by file in Preparar.
std::string ComprobarNuevoGasoleo(const NuevoGasoleo& nuevo, const FormatoNumero& formato) {
    if (std::string mensaje = ComprobarNumero(nuevo.precio, PrecioGasoleoAdmitido(), formato); !mensaje.empty()) {
        return mensaje;
    }
    if (nuevo.descuento) {
        if (std::string mensaje = ComprobarNumero(*nuevo.descuento, DescuentoGasoleoAdmitido(), formato);
            !mensaje.empty()) {
            return mensaje;
        }
        if (*nuevo.descuento > nuevo.precio) {
            return "El precio no puede ser menor que el descuento.";
        }
    }
    return {};
}

namespace {

// The change, with the file as read (`leido`) and the calculation to save (`calculoNuevo`).
CambioGasoleo Preparar(const std::filesystem::path& ruta, const NuevoGasoleo& nuevo, const FormatoNumero& formato,
                       Calculo& leido, Calculo& calculoNuevo) {
    CambioGasoleo cambio;
    cambio.archivo = ruta.string();
    if (const ErrorArchivo error = CargarCalculo(ruta, leido); error != ErrorArchivo::Ninguno) {
        cambio.error = MensajeArchivo(error);
        return cambio;
    }
    // Derived and costed on a copy: `leido` must stay as loaded, because its written form is what
    // the preview and the save compare.
    Calculo antes = leido;
    if (!DerivarCampos(antes) || !Actualizar(antes)) {
        cambio.error = MensajeArchivo(ErrorArchivo::MalEstado);
        return cambio;
    }
    const bool conCostePorKm = !SinCostePorKm(antes.ValoresO.T(1));
    cambio.precioAntes = antes.ValoresS.Num(kPrecio.hoja, kPrecio.numero);
    cambio.descuentoAntes = antes.ValoresS.Num(kDescuento.hoja, kDescuento.numero);
    cambio.costeAnualAntes = antes.ValoresS.Num(Hoja::R, kResultadoCosteTotal);
    cambio.costeKmAntes = conCostePorKm ? CosteKm(antes.ValoresS) : std::nullopt;

    // Typed as a person types them: the price, then the discount.
    cambio.vehiculo = TextoDe(antes.ValoresS.T(1));
    // Starts from the derived copy, not from `leido`, since typing into a euro box needs the euro
    // figures already computed.
    calculoNuevo = antes;
    JuegoValores& personal = calculoNuevo.ValoresS;
    std::vector<std::pair<CampoId, double>> tecleos{{kPrecio, nuevo.precio}};
    if (nuevo.descuento) {
        tecleos.emplace_back(kDescuento, *nuevo.descuento);
    }
    for (const auto& [campo, valor] : tecleos) {
        // A vehicle whose own figures refuse the price (a discount above it, read from its file) is left
        // as it is, never saved with the reset value the sheet would put in.
        if (std::optional<std::string> fallo = Teclear(personal, campo, valor, formato)) {
            cambio.error = std::move(*fallo);
            return cambio;
        }
    }
    // The costs read below must include both typed values, so the calculation is costed again
    // before they are taken.
    if (!Actualizar(calculoNuevo)) {
        cambio.error = MensajeArchivo(ErrorArchivo::MalEstado);
        return cambio;
    }
    cambio.precioDespues = personal.Num(kPrecio.hoja, kPrecio.numero);
    cambio.descuentoDespues = personal.Num(kDescuento.hoja, kDescuento.numero);
    cambio.costeAnualDespues = personal.Num(Hoja::R, kResultadoCosteTotal);
    cambio.costeKmDespues = conCostePorKm ? CosteKm(personal) : std::nullopt;
    // Compares the fields the file keeps, so typing the price and discount a vehicle already has
    // does not count as a change.
    cambio.cambia = !(personal(kPrecioGuardado) == antes.ValoresS(kPrecioGuardado)) ||
                    !(personal(kDescuentoGuardado) == antes.ValoresS(kDescuentoGuardado));
    return cambio;
}

} // namespace

CambioGasoleo PrepararCambioGasoleo(const std::filesystem::path& ruta, const NuevoGasoleo& nuevo,
                                    const FormatoNumero& formato) {
    Calculo leido;
    Calculo calculoNuevo;
    CambioGasoleo cambio = Preparar(ruta, nuevo, formato, leido, calculoNuevo);
    if (cambio.error.empty()) {
        cambio.leido = EscribirCalculo(leido);
    }
    return cambio;
}

// `nuevo` must be the same one the preview was prepared with, as the figures are worked out again
// from it. An empty text means the file was saved.
std::string GrabarCambioGasoleo(const CambioGasoleo& cambio, const NuevoGasoleo& nuevo, const FormatoNumero& formato,
                                const Fecha& ahora) {
    // Another program, or the main window, may have saved the file since the preview: its new content
    // is not to be overwritten with figures the user never saw.
    Calculo leido;
    if (const ErrorArchivo error = CargarCalculo(cambio.archivo, leido); error != ErrorArchivo::Ninguno) {
        return std::string(MensajeArchivo(error));
    }
    // Compares the content as the program writes it, not the file's bytes or its date, so a file
    // saved again with the same content still passes.
    if (EscribirCalculo(leido) != cambio.leido) {
        return "El archivo ha cambiado desde la vista previa.";
    }
    // The preview keeps no calculation: the same file and price give the same one again.
    Calculo calculoNuevo;
    if (CambioGasoleo otraVez = Preparar(cambio.archivo, nuevo, formato, leido, calculoNuevo); !otraVez.error.empty()) {
        return std::move(otraVez.error);
    }
    if (const ErrorArchivo error = GrabarCalculo(cambio.archivo, calculoNuevo, ahora); error != ErrorArchivo::Ninguno) {
        return std::string(MensajeArchivo(error));
    }
    return {};
}

// The average is mentioned only when it is known both before and after, with the decimals of the
// fleet table's column. One file takes the singular "cálculo"; other counts, zero included, take
// the plural.
std::string FraseCambioGasoleo(int cambiados, std::optional<double> costeKmAntes, std::optional<double> costeKmDespues,
                               const FormatoNumero& formato) {
    std::string frase = "Se ha cambiado el precio del gasóleo en " + std::to_string(cambiados) +
                        (cambiados == 1 ? " cálculo" : " cálculos");
    const int decimales = DescripcionColumna(ColumnaFlota::CosteKm).Decimales();
    if (costeKmAntes && costeKmDespues) {
        frase += "; el coste medio de la flota pasa de " + FormatearDecimales(*costeKmAntes, decimales, formato) +
                 " a " + FormatearDecimales(*costeKmDespues, decimales, formato) + " €/km";
    }
    return frase + '.';
}

} // namespace quilmer
