/*
 * Finds editions of the reference figures in the program's, the user's and shared folders, makes
 * new ones by varying groups of figures, and words the notices about them. BuscarEdiciones lists
 * the readable files of known types and picks the current one per type, which FrasesEdicion sets
 * against a calculation. A new edition goes through ActualizarEdicion, which costs the figures
 * before and after varying them, and is written by GrabarEdiciones. Variaciones::porGrupo follows
 * the order of kGrupos, so the two must keep the same positions.
 */
#include "Ediciones.h"

#include "model/Catalogo.h"
#include "model/Mensajes.h"
#include "model/Utf8.h"
#include "results/Motor.h"
#include "results/Rotulos.h"
#include "sheets/Edicion.h"
#include "sheets/Hojas.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <tuple>

namespace quilmer {

namespace {

namespace fs = std::filesystem;

// clang-format off
constexpr CampoId kPrecios[] = {{Hoja::F1, 2}, {Hoja::F1, 7}, {Hoja::F1, 12}, {Hoja::F1, 17}};
constexpr CampoId kInteres[] = {{Hoja::F2, 17}};
constexpr CampoId kConductor[] = {{Hoja::F3, 2}};
constexpr CampoId kDietas[] = {{Hoja::F3, 4}, {Hoja::F3, 9}};
constexpr CampoId kSeguros[] = {{Hoja::F3, 13}, {Hoja::F3, 15}, {Hoja::F3, 17}, {Hoja::F3, 19}, {Hoja::F3, 21},
                                {Hoja::F3, 23}, {Hoja::F3, 25}};
constexpr CampoId kImpuestos[] = {{Hoja::F3, 29}, {Hoja::F3, 31}, {Hoja::F3, 33}, {Hoja::F3, 35}, {Hoja::F3, 37},
                                  {Hoja::F3, 39}, {Hoja::F3, 41}};
// V(3) has to stay first: AplicarVariaciones puts a typed fuel price into the entry at index 0
// only, while a percentage for the group reaches both fields.
constexpr CampoId kGasoleo[] = {{Hoja::V, 3}, {Hoja::V, 10}};
constexpr CampoId kNeumaticos[] = {{Hoja::V, 17}, {Hoja::V, 19}, {Hoja::V, 21}, {Hoja::V, 23}};
constexpr CampoId kMantenimiento[] = {{Hoja::V, 29}};
constexpr CampoId kReparaciones[] = {{Hoja::V, 33}};
constexpr CampoId kIndirectos[] = {{Hoja::I, 2}};
constexpr CampoId kKilometros[] = {{Hoja::E, 2}};

// The allowances group holds the activity bonus too, as the results sheet's row "Dietas" does.
const GrupoEdicion kGrupos[] = {
    {"precios",       "Precios de vehículos, carrozados, remolques y equipos", MedidaGrupo::Porcentaje, kPrecios},
    {"interes",       "Interés de la financiación",                            MedidaGrupo::Puntos,     kInteres},
    {"conductor",     "Coste del conductor",                                   MedidaGrupo::Porcentaje, kConductor},
    {"dietas",        "Dietas y plus de actividad",                            MedidaGrupo::Porcentaje, kDietas},
    {"seguros",       "Seguros",                                               MedidaGrupo::Porcentaje, kSeguros},
    {"impuestos",     "Visados, inspecciones e impuestos",                     MedidaGrupo::Porcentaje, kImpuestos},
    {"gasoleo",       "Precio del carburante",                                 MedidaGrupo::Porcentaje, kGasoleo},
    {"neumaticos",    "Precios de los neumáticos",                             MedidaGrupo::Porcentaje, kNeumaticos},
    {"mantenimiento", "Mantenimiento",                                         MedidaGrupo::Porcentaje, kMantenimiento},
    {"reparaciones",  "Reparaciones",                                          MedidaGrupo::Porcentaje, kReparaciones},
    {"indirectos",    "Costes indirectos",                                     MedidaGrupo::Porcentaje, kIndirectos},
    {"kilometros",    "Kilómetros anuales",                                    MedidaGrupo::Porcentaje, kKilometros},
};
// clang-format on
constexpr std::size_t kGrupoGasoleo = 6;

// Positions in the results sheet R that Cifras reads from the personal set: the total cost per
// year and the cost per kilometre.
constexpr int kCosteAnual = 44;
constexpr int kCosteKm = 49;

// Why a typed figure fails, in one line: its limit, or the sheet's own rule.
std::string Razon(CampoId campo, double valor, const std::string& mensajeHoja, const FormatoNumero& formato) {
    const DescripcionCampo& descripcion = Descripcion(campo);
    if (descripcion.minimo && valor < *descripcion.minimo) {
        return "queda por debajo del mínimo, " + FormatearLimite(*descripcion.minimo, formato);
    }
    if (descripcion.maximo && valor > *descripcion.maximo) {
        return "supera el máximo, " + FormatearLimite(*descripcion.maximo, formato);
    }
    // The sheet's own lines, after the two limit lines of its message.
    std::string razon;
    // Cuts the message at each CR LF and joins the lines kept with spaces. The last line may lack
    // an ending: fin is then the size, and fin + 2 ends the loop.
    std::size_t inicio = 0;
    while (inicio < mensajeHoja.size()) {
        std::size_t fin = mensajeHoja.find("\r\n", inicio);
        if (fin == std::string::npos) {
            fin = mensajeHoja.size();
        }
        const std::string_view linea(mensajeHoja.data() + inicio, fin - inicio);
        if (!linea.empty() && !linea.starts_with("Valor mínimo") && !linea.starts_with("Valor máximo")) {
            razon += razon.empty() ? "" : " ";
            razon += linea;
        }
        inicio = fin + 2;
    }
    if (!razon.empty() && razon.back() == '.') {
        razon.pop_back();
    }
    return "no se admite: " + razon;
}

// A source on one line of the index.
std::string LineaFuente(std::string_view fuente) {
    // In the index a tab parts name from source and a line feed ends the entry, so either inside a
    // source would break it. A source of blanks alone gives an empty text.
    std::string linea(fuente);
    std::ranges::replace_if(
        linea, [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
    const auto inicio = linea.find_first_not_of(' ');
    const auto fin = linea.find_last_not_of(' ');
    return inicio == std::string::npos ? std::string() : linea.substr(inicio, fin - inicio + 1);
}

// The index of a folder; a missing or unreadable one names no source.
std::map<std::string, std::string> LeerFuentes(const fs::path& carpeta) {
    std::map<std::string, std::string> fuentes;
    const fs::path ruta = carpeta / kArchivoFuentes;
    std::error_code error;
    // An index is a few lines; anything else (a pipe, a huge file) is not one.
    if (!fs::is_regular_file(ruta, error) || fs::file_size(ruta, error) > 1024 * 1024 || error) {
        return fuentes;
    }
    std::ifstream archivo(ruta, std::ios::binary);
    std::string linea;
    while (std::getline(archivo, linea)) {
        if (!linea.empty() && linea.back() == '\r') {
            linea.pop_back();
        }
        // Only the first tab parts the line; a line without one is skipped, and of two lines for
        // the same name the later wins.
        if (const std::size_t tab = linea.find('\t'); tab != std::string::npos) {
            fuentes[linea.substr(0, tab)] = linea.substr(tab + 1);
        }
    }
    return fuentes;
}

// The index is a few lines: one write call takes it whole but for a full disk or a signal.
int Rango(OrigenEdicion origen) {
    switch (origen) {
    case OrigenEdicion::Compartida:
        return 2;
    case OrigenEdicion::Usuario:
        return 1;
    case OrigenEdicion::Programa:
        break;
    }
    return 0;
}

// The tuple holds references into f, so it may be used only while f lives. It orders from year
// down to second: 10:00:00 comes after 09:59:59 of the same day.
auto Clave(const Fecha& f) {
    return std::tie(f.anio, f.mes, f.dia, f.hora, f.minuto, f.segundo);
}

// The date decides before the folder does: a program edition one second newer beats a shared one.
// With equal dates and ranks the answer is false, so BuscarEdiciones keeps the one found first.
bool MasReciente(const Edicion& a, const Edicion& b) {
    if (Clave(a.fecha) != Clave(b.fecha)) {
        return Clave(a.fecha) > Clave(b.fecha);
    }
    return Rango(a.origen) > Rango(b.origen);
}

void Explorar(const fs::path& carpeta, OrigenEdicion origen, EdicionesEncontradas& encontradas) {
    if (carpeta.empty()) {
        return;
    }
    std::error_code error;
    fs::directory_iterator it(carpeta, error);
    if (error) {
        // The user's folder is made only when a first edition is saved; the program's, when missing, is
        // said by the messages of loading a reference file.
        if (origen == OrigenEdicion::Compartida || error != std::errc::no_such_file_or_directory) {
            encontradas.avisos.push_back("No se puede leer la carpeta de ediciones del Almadrel «" + carpeta.string() +
                                         "»; no se tiene en cuenta.");
        }
        return;
    }
    // Gathered and sorted before reading, because a directory iterator promises no order; notices
    // and the choice between equal editions would otherwise depend on the file system.
    std::vector<fs::path> archivos;
    for (fs::directory_iterator fin; !error && it != fin; it.increment(error)) {
        std::error_code sinArchivo;
        if (Minusculas(it->path().extension().string()) == ".alm" && fs::is_regular_file(it->path(), sinArchivo)) {
            archivos.push_back(it->path());
        }
    }
    std::ranges::sort(archivos);
    const std::map<std::string, std::string> fuentes = LeerFuentes(carpeta);
    for (const fs::path& ruta : archivos) {
        Calculo calculo;
        // The file is read but not derived or costed, so an edition listed here can still fail in
        // ActualizarEdicion.
        if (CargarCalculo(ruta, calculo) != ErrorArchivo::Ninguno) {
            // The program's own files say it in the load-failure messages when a calculation starts from them.
            if (origen != OrigenEdicion::Programa) {
                encontradas.avisos.push_back("No se puede leer la edición «" + ruta.string() +
                                             "»; no se tiene en cuenta.");
            }
            continue;
        }
        // The type comes from the description inside the file, not from the file's name. A
        // description that matches no known type leaves the file out without a notice.
        const std::optional<int> tipo = TipoDeDescripcion(calculo.ValoresO.T(1));
        if (!tipo) {
            continue;
        }
        const auto fuente = fuentes.find(ruta.filename().string());
        encontradas.todas.push_back(
            {*tipo, ruta, calculo.FechaO(), fuente != fuentes.end() ? fuente->second : std::string(), origen});
    }
}

fs::path VariableEntorno(const char* nombre) {
    const char* valor = std::getenv(nombre);
    return valor != nullptr ? fs::path(valor) : fs::path();
}

} // namespace

// Accepts the type's name or its file's name up to the last dot, matched exactly, case included.
// The result is an index into kTiposVehiculo, and also the one used for actuales.
std::optional<int> TipoDeDescripcion(const Valor& descripcion) {
    if (!descripcion.EsTexto()) {
        return std::nullopt;
    }
    const std::string_view texto = descripcion.Txt();
    for (std::size_t i = 0; i < kTiposVehiculo.size(); ++i) {
        const std::string_view archivo = kTiposVehiculo[i].archivo;
        if (texto == kTiposVehiculo[i].nombre || texto == archivo.substr(0, archivo.rfind('.'))) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

std::span<const GrupoEdicion> GruposEdicion() {
    return kGrupos;
}

const GrupoEdicion* BuscarGrupo(std::string_view clave) {
    const auto grupo = std::ranges::find(kGrupos, clave, &GrupoEdicion::clave);
    return grupo != std::end(kGrupos) ? &*grupo : nullptr;
}

// Found by position: a group added or moved ahead of the fuel one in kGrupos needs kGrupoGasoleo
// changed with it.
const GrupoEdicion& GrupoGasoleo() {
    return kGrupos[kGrupoGasoleo];
}

// The unit follows what AplicarVariaciones does with the number: points are added, percentages
// multiply. At -99.99 % the factor is 1 - 0.9999 = 0.0001, still above zero; at 1000 % it is 11.
NumeroAdmitido AdmitidoVariacion(const GrupoEdicion& grupo) {
    if (grupo.medida == MedidaGrupo::Puntos) {
        return {grupo.rotulo, "puntos", -25, 25, 3};
    }
    return {grupo.rotulo, "%", -99.99, 1000, 2};
}

bool Variaciones::Vacias() const {
    return !gasoleo && std::ranges::none_of(porGrupo, [](const auto& p) { return p.has_value(); });
}

// Commits the variations field by field in table order and stops at the first one refused,
// returning its sentence, or an empty text when all went in. Fields committed before a refusal
// keep their new values, so ActualizarEdicion passes a copy.
std::string AplicarVariaciones(JuegoValores& juego, const Variaciones& variaciones, std::string_view tipo,
                               const FormatoNumero& formato) {
    for (std::size_t g = 0; g < std::size(kGrupos); ++g) {
        const GrupoEdicion& grupo = kGrupos[g];
        const bool conVariacion = g < variaciones.porGrupo.size() && variaciones.porGrupo[g].has_value();
        const double variacion = conVariacion ? *variaciones.porGrupo[g] : 0.0;
        for (std::size_t i = 0; i < grupo.campos.size(); ++i) {
            const CampoId campo = grupo.campos[i];
            std::optional<double> objetivo;
            // A typed price takes precedence over the group's percentage for this field; the other
            // fuel field still follows the percentage, if one was given.
            if (g == kGrupoGasoleo && i == 0 && variaciones.gasoleo) {
                objetivo = *variaciones.gasoleo;
            } else if (conVariacion) {
                // Read now, after the commits of earlier groups. From a figure of 200, a variation
                // of 10 gives 200 * 1.1 = 220 as a percentage and 210 as points.
                const double actual = juego.Num(campo.hoja, campo.numero);
                objetivo =
                    grupo.medida == MedidaGrupo::Porcentaje ? actual * (1 + variacion / 100) : actual + variacion;
            }
            if (!objetivo) {
                continue;
            }
            // A box takes no more decimals than its own.
            const double nuevo = Redondear(*objetivo, DecimalesCampo(campo));
            // A change too small to survive the rounding is not committed. An empty field equals 0
            // here, so varying it by a percentage leaves it empty.
            if (MismoValor(juego(campo), Valor(nuevo))) {
                continue;
            }
            const ResultadoConfirmacion confirmado =
                AplicarCampo(juego, campo.hoja, campo.numero, Valor(nuevo), formato);
            const std::string prefijo = std::string(tipo) + ": " + RotuloCampo(campo) + ": ";
            if (confirmado.fallo) {
                return prefijo + "el nuevo valor, " + FormatearDecimales(nuevo, DecimalesCampo(campo), formato) + ", " +
                       Razon(campo, nuevo, confirmado.mensaje, formato) + ".";
            }
            if (confirmado.errorCalculo) {
                return prefijo + std::string(MensajeArchivo(ErrorArchivo::MalEstado));
            }
        }
    }
    return {};
}

// Both sets get the same figures and the same date, so that costing the edition also costs the
// reference figures as a personal set, the one Cifras reads.
Calculo CalculoEdicion(const JuegoValores& figuras, const Fecha& fecha) {
    Calculo edicion;
    edicion.ValoresS = figuras;
    edicion.ValoresO = figuras;
    edicion.FechaS() = fecha;
    edicion.FechaO() = fecha;
    return edicion;
}

// Goes through the file format in memory and back, so the costs are those of the edition as saved
// and reopened: derived fields are rebuilt from the stored ones. The edition passed in is left as
// it was.
std::optional<Calculo> CostearEdicion(const Calculo& edicion) {
    Calculo leido;
    if (LeerCalculo(EscribirCalculo(edicion), leido) != ErrorArchivo::Ninguno || !DerivarCampos(leido) ||
        !Actualizar(leido)) {
        return std::nullopt;
    }
    return leido;
}

CifrasEdicion Cifras(const Calculo& costeado) {
    CifrasEdicion cifras{costeado.ValoresS.Num(Hoja::R, kCosteAnual), std::nullopt};
    const Valor& costeKm = costeado.ValoresS.R(kCosteKm);
    if (!SinCostePorKm(costeado.ValoresO.T(1)) && costeKm.EsNumero()) {
        cifras.costeKm = costeKm.Num();
    }
    return cifras;
}

// Two texts tell a failure: error for a file or set that cannot be read or costed, limite for a
// variation that a field refuses. antes and despues are filled only at the end, so both texts must
// be empty before they are used.
EdicionActualizada ActualizarEdicion(const fs::path& ruta, const Variaciones& variaciones, const Fecha& fecha,
                                     const FormatoNumero& formato) {
    EdicionActualizada edicion;
    edicion.tipo = ruta.filename().string();
    Calculo leido;
    if (const ErrorArchivo error = CargarCalculo(ruta, leido); error != ErrorArchivo::Ninguno) {
        edicion.error = MensajeArchivo(error);
        return edicion;
    }
    if (const Valor& descripcion = leido.ValoresO.T(1); descripcion.EsTexto()) {
        edicion.tipo = descripcion.Txt();
    }
    // The edition's figures are the file's reference set, opened as the sheets open it.
    Calculo abierto = CalculoEdicion(leido.ValoresO, leido.FechaO());
    // CostearEdicion works on a record of its own, so abierto still needs its own derivation
    // before its figures are varied.
    const std::optional<Calculo> antes = CostearEdicion(abierto);
    if (!antes || !DerivarCampos(abierto)) {
        edicion.error = MensajeArchivo(ErrorArchivo::MalEstado);
        return edicion;
    }
    JuegoValores figuras = abierto.ValoresO;
    edicion.limite = AplicarVariaciones(figuras, variaciones, edicion.tipo, formato);
    if (!edicion.limite.empty()) {
        return edicion;
    }
    edicion.nueva = CalculoEdicion(figuras, fecha);
    const std::optional<Calculo> despues = CostearEdicion(edicion.nueva);
    if (!despues) {
        edicion.error = MensajeArchivo(ErrorArchivo::MalEstado);
        return edicion;
    }
    edicion.antes = Cifras(*antes);
    edicion.despues = Cifras(*despues);
    return edicion;
}

std::string TextoFechaEdicion(const Fecha& fecha) {
    char texto[32];
    const int largo = std::snprintf(texto, sizeof texto, "%04d-%02d-%02d", fecha.anio, fecha.mes, fecha.dia);
    return std::string(texto, static_cast<std::size_t>(std::max(largo, 0)));
}

std::optional<Fecha> LeerFechaEdicion(std::string_view texto) {
    // Indexes the text without checking its length, so the size test below has to come before the
    // first call.
    const auto digitos = [&](std::size_t desde, std::size_t cuantos) -> std::optional<int> {
        int valor = 0;
        for (std::size_t i = desde; i < desde + cuantos; ++i) {
            if (std::isdigit(static_cast<unsigned char>(texto[i])) == 0) {
                return std::nullopt;
            }
            valor = valor * 10 + (texto[i] - '0');
        }
        return valor;
    };
    if (texto.size() != 10 || texto[4] != '-' || texto[7] != '-') {
        return std::nullopt;
    }
    const std::optional<int> anio = digitos(0, 4);
    const std::optional<int> mes = digitos(5, 2);
    const std::optional<int> dia = digitos(8, 2);
    if (!anio || !mes || !dia || *anio < 1900 || *mes < 1 || *mes > 12 || *dia < 1) {
        return std::nullopt;
    }
    // 2000 and 2024 are leap years, 1900 is not. So 2024-02-29 passes, 29 being no more than 28 +
    // 1, and 2023-02-29 fails. The month was checked above, which keeps the index into kDias
    // within 0 to 11.
    const bool bisiesto = (*anio % 4 == 0 && *anio % 100 != 0) || *anio % 400 == 0;
    constexpr int kDias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (*dia > kDias[*mes - 1] + (*mes == 2 && bisiesto ? 1 : 0)) {
        return std::nullopt;
    }
    return Fecha{*anio, *mes, *dia, 0, 0, 0};
}

// tipo must be an index of kTiposVehiculo, or at throws. The hour is not in the name, so two
// editions of one type and day share it.
std::string NombreEdicion(int tipo, const Fecha& fecha) {
    const fs::path archivo(kTiposVehiculo.at(static_cast<std::size_t>(tipo)).archivo);
    return archivo.stem().string() + " " + TextoFechaEdicion(fecha) + ".alm";
}

// Checks all the destinations before writing any file, then saves the index and after it the
// editions. Returns an empty text, or the sentence of the first failure; editions saved before
// that failure stay in the folder.
std::string GrabarEdiciones(const fs::path& carpeta, std::span<const EdicionNueva> ediciones, std::string_view fuente,
                            const fs::path& programa) {
    std::error_code error;
    fs::create_directories(carpeta, error);
    if (error || !fs::is_directory(carpeta, error)) {
        return "No se puede crear la carpeta «" + carpeta.string() + "».";
    }
    // The shipped editions stay as they came, whatever way the folder or a file inside it is named.
    const auto delPrograma = [&](const fs::path& ruta) {
        // equivalent compares what the paths lead to, not their spelling, so a relative path or a
        // link to the program's folder is recognised. A path that cannot be examined gives false.
        std::error_code sinRuta;
        return !programa.empty() && fs::equivalent(ruta, programa, sinRuta);
    };
    if (delPrograma(carpeta)) {
        return "Las ediciones que vienen con el programa no se cambian: elija otra carpeta.";
    }
    for (const EdicionNueva& edicion : ediciones) {
        std::error_code sinRuta;
        // Links are resolved, so a name here that points to a shipped file is caught by the folder
        // the file really lies in. weakly_canonical also accepts a file that does not exist yet.
        const fs::path destino = fs::weakly_canonical(carpeta / edicion.nombre, sinRuta);
        if (!sinRuta && delPrograma(destino.parent_path())) {
            return "«" + edicion.nombre + "» es una edición que viene con el programa: no se cambia.";
        }
    }

    // Entries already in the index are kept, and only the names being saved take the new source.
    std::map<std::string, std::string> fuentes = LeerFuentes(carpeta);
    for (const EdicionNueva& edicion : ediciones) {
        fuentes[edicion.nombre] = LineaFuente(fuente);
    }
    std::string indice;
    for (const auto& [nombre, texto] : fuentes) {
        indice += nombre + '\t' + texto + '\n';
    }
    const fs::path rutaIndice = carpeta / kArchivoFuentes;
    // The index goes first: when it cannot be saved no edition is written, so none lands in the
    // folder without its source line.
    if (const ErrorArchivo resultado = GrabarBytes(rutaIndice, indice); resultado != ErrorArchivo::Ninguno) {
        return rutaIndice.string() + ": " + std::string(MensajeArchivo(resultado));
    }
    for (const EdicionNueva& edicion : ediciones) {
        Calculo calculo = edicion.calculo;
        const fs::path ruta = carpeta / edicion.nombre;
        if (const ErrorArchivo fallo = GrabarCalculo(ruta, calculo, calculo.FechaO()); fallo != ErrorArchivo::Ninguno) {
            return ruta.string() + ": " + std::string(MensajeArchivo(fallo));
        }
    }
    return {};
}

// Tries the program's folder, then relativo as seen from it, and falls back on instalado without
// testing it. The first test looks for Almadrel inside the folder, the second for the path itself.
fs::path BuscarCarpetaDatos(const fs::path& programa, const fs::path& relativo, const fs::path& instalado) {
    std::error_code error;
    if (fs::exists(programa / "Almadrel", error)) {
        return programa;
    }
    if (const fs::path visto = (programa / relativo).lexically_normal(); fs::exists(visto, error)) {
        return visto;
    }
    return instalado;
}

fs::path CarpetaEdicionesUsuario(const fs::path& datosUsuario) {
    return datosUsuario / "Quilmer" / "Almadrel";
}

fs::path DatosUsuarioEntorno() {
    // An unset or relative XDG_DATA_HOME is passed over, as the XDG base directory rules ask.
    if (fs::path datos = VariableEntorno("XDG_DATA_HOME"); datos.is_absolute()) {
        return datos;
    }
    return VariableEntorno("HOME") / ".local" / "share";
}

fs::path CarpetaCompartidaEntorno() {
    return VariableEntorno("QUILMER_ALMADREL");
}

const Edicion* EdicionesEncontradas::DeReferencia(const Calculo& calculo) const {
    return DeReferencia(TipoDeDescripcion(calculo.ValoresO.T(1)), calculo.FechaO());
}

// The same edition may lie in several folders: the higher rank wins, and the first found on a tie.
// The pointer leads into todas, so it lasts only while that vector is unchanged; it is null for an
// unknown type or when nothing matches.
const Edicion* EdicionesEncontradas::DeReferencia(std::optional<int> tipo, const Fecha& fecha) const {
    const Edicion* mejor = nullptr;
    for (const Edicion& edicion : todas) {
        if (tipo && edicion.tipo == *tipo && edicion.fecha == fecha &&
            (mejor == nullptr || Rango(edicion.origen) > Rango(mejor->origen))) {
            mejor = &edicion;
        }
    }
    return mejor;
}

// Lists every folder first, then keeps one current edition per type. actuales holds copies, so it
// does not depend on todas afterwards.
EdicionesEncontradas BuscarEdiciones(const CarpetasEdiciones& carpetas) {
    EdicionesEncontradas encontradas;
    Explorar(carpetas.programa, OrigenEdicion::Programa, encontradas);
    Explorar(carpetas.usuario, OrigenEdicion::Usuario, encontradas);
    for (const fs::path& carpeta : carpetas.compartidas) {
        Explorar(carpeta, OrigenEdicion::Compartida, encontradas);
    }
    for (const Edicion& edicion : encontradas.todas) {
        std::optional<Edicion>& actual = encontradas.actuales.at(static_cast<std::size_t>(edicion.tipo));
        if (!actual || MasReciente(edicion, *actual)) {
            actual = edicion;
        }
    }
    return encontradas;
}

// A source named in the index wins even for a program edition. A null edition, one that was not
// found, gets the last text.
std::string FuenteEdicion(const Edicion* edicion) {
    if (edicion != nullptr && !edicion->fuente.empty()) {
        return edicion->fuente;
    }
    if (edicion != nullptr && edicion->origen == OrigenEdicion::Programa) {
        return "incluida en el programa";
    }
    return "fuente no indicada";
}

std::string EdicionDel(std::string_view fecha, const Edicion* edicion) {
    return "edición del " + std::string(fecha) + " (" + FuenteEdicion(edicion) + ")";
}

std::string DescribirEdicion(std::string_view fecha, const Edicion* edicion) {
    return "Almadrel de Costes: " + EdicionDel(fecha, edicion);
}

std::string FraseReferencia(std::string_view fecha, const Edicion* edicion) {
    return "Referencia: " + DescribirEdicion(fecha, edicion) + '.';
}

std::string FraseEdicionMasReciente(std::string_view fecha, const Edicion& actual) {
    return "Hay una edición del Almadrel de este tipo de vehículo más reciente que la del cálculo: " +
           EdicionDel(fecha, &actual) + ". Puede comparar el cálculo con ella.";
}

// deQue brings its own preposition, and the two years in the text have to match EdicionAntigua.
std::string FraseEdicionAntigua(std::string_view fecha, std::string_view deQue) {
    return "La edición más reciente del Almadrel " + std::string(deQue) + " es del " + std::string(fecha) +
           ": tiene más de dos años, y sus cifras pueden estar lejos de los costes de hoy.";
}

// The reference sentence is there even when no edition is found. The two notices need a current
// edition of the calculation's type and are independent: it can be newer than the calculation's
// and still be over two years old.
std::vector<Frase> FrasesEdicion(const Calculo& calculo, const EntornoEdiciones& entorno) {
    const EdicionesEncontradas& encontradas = entorno.encontradas;
    std::vector<Frase> frases{{FraseReferencia(entorno.textoFecha(calculo.FechaO()), encontradas.DeReferencia(calculo)),
                               Tono::Normal, kFraseEdicion}};
    const std::optional<int> tipo = TipoDeDescripcion(calculo.ValoresO.T(1));
    if (!tipo || !encontradas.actuales.at(static_cast<std::size_t>(*tipo))) {
        return frases;
    }
    const Edicion& actual = *encontradas.actuales.at(static_cast<std::size_t>(*tipo));
    // Only the day counts, so an edition dated later on the same day raises no notice.
    if (DiaAnterior(calculo.FechaO(), actual.fecha)) {
        frases.push_back(
            {FraseEdicionMasReciente(entorno.textoFecha(actual.fecha), actual), Tono::Aviso, kFraseEdicionMasReciente});
    }
    if (EdicionAntigua(actual.fecha, entorno.hoy)) {
        frases.push_back({FraseEdicionAntigua(entorno.textoFecha(actual.fecha), "de este tipo de vehículo"),
                          Tono::Aviso, kFraseEdicionAntigua});
    }
    return frases;
}

bool DiaAnterior(const Fecha& a, const Fecha& b) {
    return std::tie(a.anio, a.mes, a.dia) < std::tie(b.anio, b.mes, b.dia);
}

// Strictly more than two years: an edition of 2022-03-10 is old from 2024-03-11 on, not yet on
// 2024-03-10. From 2024-02-29 the sum gives 2026-02-29, no real day, but it is only compared part
// by part and 1 March comes after it.
bool EdicionAntigua(const Fecha& fecha, const Fecha& hoy) {
    const Fecha dosAnosDespues{fecha.anio + 2, fecha.mes, fecha.dia, 0, 0, 0};
    return DiaAnterior(dosAnosDespues, hoy);
}

} // namespace quilmer
