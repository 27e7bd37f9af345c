#pragma once

#include "model/Archivo.h"
#include "model/JuegoValores.h"
#include "model/LecturaNumero.h"
#include "model/Numeros.h"
#include "results/FilasResultados.h"

#include <array>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quilmer {

// A haulier's fleet: one calculation file per vehicle, side by side, and one new diesel price typed once
// for all of them. Every figure is the cost engine's for the file as the desktop program opens it.

// ---- The fleet table ----

// The columns, described once for the window, its page, the workbook and the batch command's JSON.
enum class ColumnaFlota {
    Archivo,
    Vehiculo,
    Tipo,
    Km,
    Carga,
    CosteAnual,
    CosteKm,
    CosteKmReferencia,
    Diferencia,
    PorKm,
    PorHora,
    PorDia,
    KmEquilibrio,
};
inline constexpr int kNumColumnasFlota = 13;

struct DescripcionColumnaFlota {
    ColumnaFlota columna;
    std::string_view clave;  // the member of the batch command's JSON
    std::string_view titulo; // the heading on screen and paper
    CampoId cifras;          // the field whose decimals the figures take; {} for a text

    bool EsTexto() const { return cifras.numero == 0; }
    // The decimals of the field in the catalogue; -1 for a text.
    int Decimales() const;
};
// The figures come from E(2), E(3), R(44) and R(49); the difference as the shares of the results sheet;
// the terms per km as a cost per km, per hour and per day as euros a year (in cents).
// clang-format off
inline constexpr std::array<DescripcionColumnaFlota, kNumColumnasFlota> kColumnasFlota{{
    {ColumnaFlota::Archivo,           "archivo",             "Archivo",               {}},
    {ColumnaFlota::Vehiculo,          "vehiculo",            "Vehículo",              {}},
    {ColumnaFlota::Tipo,              "tipo",                "Tipo",                  {}},
    {ColumnaFlota::Km,                "km",                  "Km anuales",            {Hoja::E, 2}},
    {ColumnaFlota::Carga,             "carga",               "% en carga",            {Hoja::E, 3}},
    {ColumnaFlota::CosteAnual,        "coste_anual",         "Coste anual (€)",       {Hoja::R, kResultadoCosteTotal}},
    {ColumnaFlota::CosteKm,           "coste_km",            "€ / km",                {Hoja::R, kResultadoCosteKm}},
    {ColumnaFlota::CosteKmReferencia, "coste_km_referencia", "€ / km Almadrel",       {Hoja::R, kResultadoCosteKm}},
    {ColumnaFlota::Diferencia,        "diferencia",          "Diferencia (%)",        {Hoja::R, kResultadoCuotaDirecto}},
    {ColumnaFlota::PorKm,             "por_km",              "Por kilómetro (€)",     {Hoja::R, kResultadoCosteKm}},
    {ColumnaFlota::PorHora,           "por_hora",            "Por hora (€)",          {Hoja::R, kResultadoCosteTotal}},
    {ColumnaFlota::PorDia,            "por_dia",             "Por día (€)",           {Hoja::R, kResultadoCosteTotal}},
    {ColumnaFlota::KmEquilibrio,      "km_equilibrio",       "Km de equilibrio",      {Hoja::E, 2}},
}};
// clang-format on

constexpr const DescripcionColumnaFlota& DescripcionColumna(ColumnaFlota columna) {
    return kColumnasFlota[static_cast<std::size_t>(columna)];
}

// One vehicle: one file.
struct FilaFlota {
    std::string archivo;  // the path as given
    std::string error;    // the Spanish message when the file could not be read or costed; nothing else is set then
    std::string vehiculo; // the personal T(1)
    std::string tipo;     // the reference T(1): the vehicle type
    bool conCostePorKm = true;                     // false for the kinds of transport not paid by the kilometre
    double km = 0;                                 // E(2)
    double carga = 0;                              // E(3), % of the kilometres driven loaded
    double costeAnual = 0;                         // R(44)
    std::optional<double> costeKm;                 // R(49) of the personal set
    std::optional<double> costeKmReferencia;       // R(49) of the reference set, as the results sheet shows it
    std::optional<double> diferencia;              // % of costeKm over costeKmReferencia, not rounded
    std::optional<std::array<double, 3>> terminos; // euros per km, per hour and per day, not rounded
    std::optional<double> kmEquilibrio; // at the fleet's rate; empty without a rate or when none covers the costs

    // The cell's figure; empty for the text columns and for a figure that does not apply.
    std::optional<double> Numero(ColumnaFlota columna) const;
    // The cell's text for the text columns; empty for the others.
    std::string_view Texto(ColumnaFlota columna) const;
};

// Why the cost per km cells of a kind of transport not paid by the kilometre are empty.
std::string_view MotivoSinCostePorKm();

// The row of a calculation already opened and costed (as AbrirArchivoFlota leaves it). `tarifa`: the
// fleet's freight rate in euros per loaded kilometre, for the break-even kilometres.
FilaFlota FilaDeCalculo(std::string archivo, const Calculo& calculo, std::optional<double> tarifa);

// The row of a file that could not be read or costed, with its message.
FilaFlota FilaConError(std::string archivo, std::string error);

// Reads a file, opens it as the desktop program does and costs both sets; the Spanish message on failure.
std::string AbrirArchivoFlota(const std::filesystem::path& ruta, Calculo& calculo);

// The row of a file: read, opened, costed; a file that fails keeps its row with the message.
FilaFlota LeerFilaFlota(const std::filesystem::path& ruta, std::optional<double> tarifa);

// The calculations of a folder as the file chooser lists them: the regular files (a link to one counts)
// whose name ends in ".qlm" in any case, by name regardless of case. Empty when the folder cannot be read.
std::vector<std::filesystem::path> ArchivosDeFlota(const std::filesystem::path& carpeta);

// The same files a few at a time, in the order the folder holds them: the first of a large folder can be
// read before the last is listed.
class ListadoFlota {
public:
    explicit ListadoFlota(const std::filesystem::path& carpeta);
    // Up to `n` more; fewer only at the end of the folder, or where it cannot be read further.
    std::vector<std::filesystem::path> Siguientes(std::size_t n);
    bool Terminado() const { return m_error || m_entrada == std::filesystem::directory_iterator(); }

private:
    std::error_code m_error;
    std::filesystem::directory_iterator m_entrada;
};

// The fleet's totals, each saying which vehicles it covers: the cost and the km every vehicle that reads;
// the cost per km only those that have one (a van or a site tipper has none), so that it is their cost
// over their km, not an average of rounded figures.
struct TotalFlota {
    int vehiculos = 0;             // the rows that read
    double costeAnual = 0;         // the sum of their R(44)
    double km = 0;                 // the sum of their E(2)
    int vehiculosCosteKm = 0;      // the rows with a cost per km
    double costeAnualCosteKm = 0;  // the sum of their R(44)
    double kmCosteKm = 0;          // the sum of their E(2)
    std::optional<double> costeKm; // costeAnualCosteKm / kmCosteKm; empty when no row has a cost per km

    // One row more: a fleet added up as its rows come holds the totals of all of them at once.
    void Anadir(const FilaFlota& fila);

private:
    // Each annual cost is a sum of amounts rounded to the cent: added in cents, the totals are exact.
    long long m_centimos = 0;
    long long m_centimosCosteKm = 0;
};
TotalFlota TotalizarFlota(std::span<const FilaFlota> filas);

// ---- A new diesel price for the whole fleet ----

// Typed once, as in the fuel box of the variable costs sheet: the price with VAT in euros per litre
// (V(3)) and, when given, the discount in euros per litre (V(6)).
struct NuevoGasoleo {
    double precio = 0;
    std::optional<double> descuento;
};

// The boxes they are typed into, read as every number typed outside the sheets: the limits and decimals
// of V(3) and V(6) in euros.
NumeroAdmitido PrecioGasoleoAdmitido();
NumeroAdmitido DescuentoGasoleoAdmitido();

// The check of the figures against those limits and the sheet's rule that a price is not below its
// discount: the message of the first that fails, and only of that one; the empty text when they pass.
std::string ComprobarNuevoGasoleo(const NuevoGasoleo& nuevo, const FormatoNumero& formato);

// What the new price does to one vehicle. Preparing it writes nothing, and keeps no calculation: a
// fleet of 100.000 previews in a few megabytes.
struct CambioGasoleo {
    std::string archivo;
    std::string error;    // could not be read, or the vehicle's own figures refuse the price (its message)
    std::string vehiculo; // the personal T(1)
    bool cambia = false;  // the stored price or discount differs: the file is to be saved
    double precioAntes = 0, precioDespues = 0;       // V(3)
    double descuentoAntes = 0, descuentoDespues = 0; // V(6)
    double costeAnualAntes = 0, costeAnualDespues = 0;
    std::optional<double> costeKmAntes, costeKmDespues;
    std::string leido; // the file as read, in the form the program writes it: to tell whether it changed
};
CambioGasoleo PrepararCambioGasoleo(const std::filesystem::path& ruta, const NuevoGasoleo& nuevo,
                                    const FormatoNumero& formato);

// Saves the change `cambio` previewed for `nuevo` as the save command does (the personal date stamped
// with `ahora`), the file replaced whole or not at all. A file that changed on disk since the preview,
// or that cannot be written, keeps its bytes; the Spanish message then, the empty text on success.
std::string GrabarCambioGasoleo(const CambioGasoleo& cambio, const NuevoGasoleo& nuevo, const FormatoNumero& formato,
                                const Fecha& ahora);

// "Se ha cambiado el precio del gasóleo en 3 cálculos; el coste medio de la flota pasa de 1,193 a 1,221 €/km."
std::string FraseCambioGasoleo(int cambiados, std::optional<double> costeKmAntes, std::optional<double> costeKmDespues,
                               const FormatoNumero& formato);

} // namespace quilmer
