#pragma once

#include "analysis/Presentacion.h"

#include "model/Archivo.h"
#include "model/JuegoValores.h"
#include "model/LecturaNumero.h"
#include "model/Numeros.h"

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quilmer {

// Editions of the reference figures: the ones that come with the program, the user's own and those an
// association shares over a folder. For each vehicle type the newest of them is the current one.

// ---- The fifteen vehicle types ----

struct TipoVehiculo {
    std::string_view nombre;  // the caption, and the reference description T(1) of its editions
    std::string_view archivo; // the shipped file; the names carry no accents although the captions do
};
inline constexpr int kNumTiposVehiculo = 15;
// clang-format off
inline constexpr std::array<TipoVehiculo, kNumTiposVehiculo> kTiposVehiculo{{
    {"Vehículo Articulado de Carga General",         "Articulado Carga General.alm"},
    {"Rígido de 3 Ejes de Carga General",            "3 Ejes Carga General.alm"},
    {"Rígido de 2 Ejes de Carga General",            "2 Ejes Carga General.alm"},
    {"Frigorífico Articulado",                       "Frigorifico Articulado.alm"},
    {"Frigorífico de 2 Ejes",                        "Frigorifico 2 Ejes.alm"},
    {"Cisterna Articulada de Peligrosas (Químicos)", "Cisterna Quimicos.alm"},
    {"Cisterna Articulada de Peligrosas (Gases)",    "Cisterna Gases.alm"},
    {"Cisterna Articulada de Alimentación",          "Cisterna Alimentacion.alm"},
    {"Cisterna Articulada de Pulverulentos",         "Cisterna Pulverulentos.alm"},
    {"Portavehículos",                               "Portavehiculos.alm"},
    {"Tren de Carretera",                            "Tren Carretera.alm"},
    {"Portacontenedores",                            "Portacontenedores.alm"},
    {"Volquete Articulado de Graneles",              "Volquete Graneles.alm"},
    {"Volquete Articulado de Obra",                  "Volquete Obra.alm"},
    {"Furgoneta",                                    "Furgoneta.alm"},
}};
// clang-format on

// The type whose caption a reference description is, or the name of its shipped file without ".alm" (as
// an older edition described it); nullopt for none.
std::optional<int> TipoDeDescripcion(const Valor& descripcion);

// ---- What a published variation moves ----

enum class MedidaGrupo {
    Porcentaje, // each figure × (1 + p / 100)
    Puntos,     // each figure + p (an interest rate)
};

// A cost group and the fields it moves: the boxes a person types today's figures in (euros where the
// sheet has both currencies; the pesetas follow as the sheet keeps them).
struct GrupoEdicion {
    std::string_view clave;  // in --variacion GRUPO=... and the JSON of --grupos-edicion
    std::string_view rotulo; // on screen and in the help
    MedidaGrupo medida;
    std::span<const CampoId> campos;
};
std::span<const GrupoEdicion> GruposEdicion();
const GrupoEdicion* BuscarGrupo(std::string_view clave);
// The group whose figures a new diesel price (euros per litre, with VAT) replaces: its first field.
const GrupoEdicion& GrupoGasoleo();

// What a group's variation may be where it is typed: a percentage above -100 %, or points of interest;
// and the new diesel price in euros per litre. The fields' own limits are checked when it is applied.
NumeroAdmitido AdmitidoVariacion(const GrupoEdicion& grupo);
inline constexpr NumeroAdmitido kAdmitidoGasoleo{"Nuevo precio del gasóleo", "€/l", 0, 10, 3};

// What has moved since an edition: a variation per group (empty: none), and a new diesel price, which
// replaces the group's percentage for the vehicle's fuel.
struct Variaciones {
    std::vector<std::optional<double>> porGrupo = std::vector<std::optional<double>>(GruposEdicion().size());
    std::optional<double> gasoleo;
    bool Vacias() const;
};

// Types every moved figure into `juego` (a set as opened: its euro twins computed) as a person types it
// in its box: rounded to the box's decimals, then committed with the sheet's own check and recalculation.
// The message naming the type, the field and the limit when one fails (`juego` is then partly typed), the
// empty text when all pass.
std::string AplicarVariaciones(JuegoValores& juego, const Variaciones& variaciones, std::string_view tipo,
                               const FormatoNumero& formato);

// ---- An edition file ----

// The calculation an edition file holds: both sets the same figures, both dated `fecha`.
Calculo CalculoEdicion(const JuegoValores& figuras, const Fecha& fecha);

// An edition costed as the program costs a file it opens: written, read back, derived, costed. The
// personal set then holds what a new calculation from it shows. Nullopt when it cannot be costed.
std::optional<Calculo> CostearEdicion(const Calculo& edicion);

// The annual cost and the cost per km (empty for the kinds not paid by the kilometre) of a costed set.
struct CifrasEdicion {
    double costeAnual = 0;
    std::optional<double> costeKm;
};
CifrasEdicion Cifras(const Calculo& costeado);

// An edition file brought up to date: its reference set opened as the sheets open it, the variations
// typed in, dated `fecha`, with what a new calculation from it costs before and after.
struct EdicionActualizada {
    std::string tipo;   // the reference description, or the file's name when it has none
    std::string error;  // the file cannot be read or costed (its message); nothing else is set then
    std::string limite; // a figure crosses a limit: the message naming the type, the field and the limit
    CifrasEdicion antes;
    CifrasEdicion despues;
    Calculo nueva; // as CalculoEdicion makes it
};
EdicionActualizada ActualizarEdicion(const std::filesystem::path& ruta, const Variaciones& variaciones,
                                     const Fecha& fecha, const FormatoNumero& formato);

// The name a new edition of type `tipo` dated `fecha` takes in the user's folder:
// "Articulado Carga General 2026-10-01.alm".
std::string NombreEdicion(int tipo, const Fecha& fecha);

// "2026-10-01" for a date; nullopt for a text that is not a real date in that form.
std::string TextoFechaEdicion(const Fecha& fecha);
std::optional<Fecha> LeerFechaEdicion(std::string_view texto);

// The editions a folder holds keep their sources in this file beside them: one line per edition,
// its file name, a tab and the source (UTF-8).
inline constexpr std::string_view kArchivoFuentes = "Fuentes.txt";

// Writes the editions into `carpeta` (created when missing), the index first, then each file complete or
// absent. Never into the program's own folder `programa`. The Spanish message on failure, naming the file.
struct EdicionNueva {
    std::string nombre; // the file name inside the folder
    Calculo calculo;    // as CalculoEdicion makes it
};
std::string GrabarEdiciones(const std::filesystem::path& carpeta, std::span<const EdicionNueva> ediciones,
                            std::string_view fuente, const std::filesystem::path& programa);

// ---- Where editions are kept, and which one is current ----

enum class OrigenEdicion { Programa, Usuario, Compartida };

struct CarpetasEdiciones {
    std::filesystem::path programa;                 // the editions that come with the program
    std::filesystem::path usuario;                  // the user's own (may not exist yet)
    std::vector<std::filesystem::path> compartidas; // named in the settings or by QUILMER_ALMADREL
};

// Where the program's data ("Almadrel", help, pictures) lies for a program in the folder `programa`:
// beside it when it holds "Almadrel", else `relativo` seen from it (an install into any prefix, or a
// package) when that exists, else `instalado` (the data folder of the configured prefix).
std::filesystem::path BuscarCarpetaDatos(const std::filesystem::path& programa, const std::filesystem::path& relativo,
                                         const std::filesystem::path& instalado);

// The user's editions folder inside the user's data folder ($XDG_DATA_HOME): "Quilmer/Almadrel".
std::filesystem::path CarpetaEdicionesUsuario(const std::filesystem::path& datosUsuario);
// The user's data folder as the environment names it: $XDG_DATA_HOME, else $HOME/.local/share.
std::filesystem::path DatosUsuarioEntorno();
// The folder that QUILMER_ALMADREL names; empty when it is not set.
std::filesystem::path CarpetaCompartidaEntorno();

struct Edicion {
    int tipo = 0;
    std::filesystem::path ruta;
    Fecha fecha;        // the reference date of the file
    std::string fuente; // from the folder's index; "" when it names none
    OrigenEdicion origen = OrigenEdicion::Programa;
};

struct EdicionesEncontradas {
    std::vector<Edicion> todas;
    std::array<std::optional<Edicion>, kNumTiposVehiculo> actuales;
    std::vector<std::string> avisos; // a folder or a file that could not be read, and was passed over

    // The edition a calculation's reference set was taken from: same type, same date; nullptr for none.
    const Edicion* DeReferencia(const Calculo& calculo) const;
    // The same for a reference set of type `tipo` (nullopt: none of the fifteen) dated `fecha`.
    const Edicion* DeReferencia(std::optional<int> tipo, const Fecha& fecha) const;
};
// Looks through every folder; of the editions of each type the newest is current, and on the same date
// a shared one before the user's, the user's before the program's.
EdicionesEncontradas BuscarEdiciones(const CarpetasEdiciones& carpetas);

// ---- What every comparison says it compares with ----

// Where an edition comes from, as the comparisons word it: its source; "incluida en el programa" for a
// shipped one without a source; "fuente no indicada" for none found.
std::string FuenteEdicion(const Edicion* edicion);
// "edición del 30/06/2001 (incluida en el programa)", the date already written the user's way.
std::string EdicionDel(std::string_view fecha, const Edicion* edicion);
// "Almadrel de Costes: edición del 30/06/2001 (incluida en el programa)".
std::string DescribirEdicion(std::string_view fecha, const Edicion* edicion);
// "Referencia: Almadrel de Costes: edición del 30/06/2001 (incluida en el programa)."
std::string FraseReferencia(std::string_view fecha, const Edicion* edicion);

// A newer edition of the calculation's type than its reference set; the newest edition found of `deQue`
// ("de este tipo de vehículo") being more than two years old. The dates already written the user's way.
std::string FraseEdicionMasReciente(std::string_view fecha, const Edicion& actual);
std::string FraseEdicionAntigua(std::string_view fecha, std::string_view deQue);

// What the sentences about a reference need besides the calculation: the editions found, today, and a
// date written as the user reads it.
struct EntornoEdiciones {
    const EdicionesEncontradas& encontradas;
    Fecha hoy;
    std::function<std::string(const Fecha&)> textoFecha;
};

// The names of the comparison's sentences about its reference, for the window's labels and for tests.
inline constexpr std::string_view kFraseEdicion = "lblEdicionAlmadrel";
inline constexpr std::string_view kFraseEdicionMasReciente = "lblEdicionMasReciente";
inline constexpr std::string_view kFraseEdicionAntigua = "lblEdicionAntigua";

// What the comparison with the reference says about it, on screen and on paper: "Referencia: Almadrel
// de Costes: edición del 30/06/2001 (incluida en el programa)."; a warning when the current edition of
// the calculation's type is newer than its reference set, and one when that newest edition is more than
// two years old.
std::vector<Frase> FrasesEdicion(const Calculo& calculo, const EntornoEdiciones& entorno);

// Whether `a` is an earlier day than `b` (times of day are not compared).
bool DiaAnterior(const Fecha& a, const Fecha& b);
// Whether the edition dated `fecha` is more than two years older than `hoy`.
bool EdicionAntigua(const Fecha& fecha, const Fecha& hoy);

} // namespace quilmer
