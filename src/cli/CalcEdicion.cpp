/*
 * Reads the options for new editions, computes the updated editions and has them written.
 * LeerOpcionEdicion fills an OrdenEdicion one option at a time, ComprobarOrdenEdicion looks for
 * missing parts, and EjecutarNuevaEdicion then uses the date, source and folder without testing
 * them again. The reading and checking functions return a message, empty on success. The run goes
 * in stages, so a file that fails or a number that may not be written stops it before
 * GrabarEdiciones is called. CarpetasCalc gathers the edition folders, and GruposEdicionJson lists
 * the groups and their fields.
 */
#include "CalcEdicion.h"

#include "ArgumentosCalc.h"
#include "CifrasSalida.h"
#include "Json.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace quilmer {

namespace {

namespace fs = std::filesystem;

// Numbers in messages about the command line: "." for the decimals, no grouping, as they are typed there.
const FormatoNumero kFormatoOrden{".", ""};

constexpr std::string_view kFecha = "--fecha";
constexpr std::string_view kFuente = "--fuente";
constexpr std::string_view kSalida = "--salida";
constexpr std::string_view kVariacion = "--variacion";
constexpr std::string_view kGasoleo = "--gasoleo";
// A new option needs an entry here, which makes EsOpcionEdicion recognise it, and its own branch
// in LeerOpcionEdicion, whose last branch takes any other name as --gasoleo.
constexpr std::string_view kOpciones[] = {kFecha, kFuente, kSalida, kVariacion, kGasoleo};

// A number as the command line spells it: "." for the decimals, nothing after it.
std::optional<double> LeerCifra(std::string_view texto) {
    // The number must span the whole text: "3.5x" is refused, not read as 3.5.
    if (texto.empty() || LongitudNumero(texto) != texto.size()) {
        return std::nullopt;
    }
    const double cifra = ConvertirNumero(texto);
    return std::isfinite(cifra) ? std::optional(cifra) : std::nullopt;
}

// Splits at the first "=": in "GRUPO=3.5" the key is the first five characters and the number
// starts after the sign. Without "=", the whole text is taken as the key, so an unknown group is
// reported before a missing number. Returns the message, or an empty string once the variation is
// stored.
std::string LeerVariacion(std::string_view texto, OrdenEdicion& edicion) {
    const std::size_t igual = texto.find('=');
    const std::string_view clave = texto.substr(0, igual);
    const GrupoEdicion* grupo = BuscarGrupo(clave);
    if (grupo == nullptr) {
        std::string grupos;
        for (const GrupoEdicion& g : GruposEdicion()) {
            grupos += (grupos.empty() ? "" : ", ") + std::string(g.clave);
        }
        return std::string(kVariacion) + ": grupo desconocido «" + std::string(clave) + "» (los grupos: " + grupos +
               ")";
    }
    // npos has to be ruled out first: npos + 1 wraps round to 0, and the whole text would then be
    // read as the number.
    const std::optional<double> cifra =
        igual == std::string_view::npos ? std::nullopt : LeerCifra(texto.substr(igual + 1));
    if (!cifra) {
        return std::string(kVariacion) + ": escriba GRUPO=PORCENTAJE con punto decimal, como " +
               std::string(grupo->clave) + "=3.5 (no «" + std::string(texto) + "»)";
    }
    // A fall of 100 % or more would leave prices at nothing or below.
    if (std::string fuera = ComprobarNumero(*cifra, AdmitidoVariacion(*grupo), kFormatoOrden); !fuera.empty()) {
        return std::string(kVariacion) + ": " + fuera;
    }
    // The distance from the start of the table is the group's index, which needs BuscarGrupo to
    // point into the same table that GruposEdicion gives. porGrupo follows that table's order.
    const auto indice = static_cast<std::size_t>(grupo - GruposEdicion().data());
    // This tests whether a value is present, not what it is, so a variation of 0 also counts as
    // the group's first appearance.
    if (edicion.variaciones.porGrupo[indice]) {
        return std::string(kVariacion) + ": el grupo " + std::string(grupo->clave) + " aparece dos veces";
    }
    edicion.variaciones.porGrupo[indice] = cifra;
    return {};
}

void AnadirCifras(std::string& salida, std::string_view nombre, const CifrasEdicion& cifras, bool& escribibles) {
    NumerosJson numero(salida);
    AnadirMiembro(salida, nombre);
    salida += '{';
    numero("coste_anual", cifras.costeAnual, true);
    numero("coste_km", cifras.costeKm);
    salida += '}';
    // Joined with the earlier result, so one refused number keeps the flag false through later
    // calls.
    escribibles = numero.Escribibles() && escribibles;
}

// What the report needs about one updated file. The entry at index n belongs to the edition at
// index n of `nuevas`.
struct Preparada {
    std::string archivo;
    std::string tipo;
    CifrasEdicion antes;
    CifrasEdicion despues;
};

} // namespace

bool EsOpcionEdicion(std::string_view arg) {
    return std::ranges::find(kOpciones, NombreOpcion(arg)) != std::end(kOpciones);
}

std::string LeerOpcionEdicion(std::span<const std::string> args, std::size_t& i, OrdenEdicion& edicion) {
    // Taken before ValorOpcion, which may move i: with "--fecha" at 4 and its date at 5, i ends at
    // 5 and args[i] is no longer the name.
    const std::string_view nombre = NombreOpcion(args[i]);
    const std::optional<std::string_view> valor = ValorOpcion(args, i);
    if (!valor) {
        return "falta el valor de " + std::string(nombre);
    }
    const std::string_view texto = *valor;
    if (nombre == kFecha) {
        edicion.fecha = LeerFechaEdicion(texto);
        if (!edicion.fecha) {
            return std::string(kFecha) + ": escriba una fecha real como AAAA-MM-DD (no «" + std::string(texto) + "»)";
        }
    } else if (nombre == kFuente) {
        edicion.fuente = std::string(texto);
    } else if (nombre == kSalida) {
        edicion.carpeta = std::string(texto);
    } else if (nombre == kVariacion) {
        return LeerVariacion(texto, edicion);
    } else {
        edicion.variaciones.gasoleo = LeerCifra(texto);
        if (!edicion.variaciones.gasoleo) {
            return std::string(kGasoleo) +
                   ": escriba el nuevo precio del gasóleo en euros por litro con punto decimal, "
                   "como 1.459 (no «" +
                   std::string(texto) + "»)";
        }
        if (std::string fuera = ComprobarNumero(*edicion.variaciones.gasoleo, kAdmitidoGasoleo, kFormatoOrden);
            !fuera.empty()) {
            return std::string(kGasoleo) + ": " + fuera;
        }
    }
    return {};
}

std::string ComprobarOrdenEdicion(const OrdenEdicion& edicion) {
    if (!edicion.fecha) {
        return "falta la fecha de la edición: " + std::string(kFecha) + " AAAA-MM-DD";
    }
    // A source made up of spaces and tabs counts as missing, like an empty one.
    if (!edicion.fuente || edicion.fuente->find_first_not_of(" \t") == std::string::npos) {
        return "falta la fuente de la edición: " + std::string(kFuente) + " TEXTO";
    }
    if (!edicion.carpeta || edicion.carpeta->empty()) {
        return "falta la carpeta en la que escribir las ediciones: " + std::string(kSalida) + " CARPETA";
    }
    return {};
}

CarpetasEdiciones CarpetasCalc() {
    std::error_code error;
    // With the error code, a link that cannot be read gives an empty path instead of an exception,
    // and the data folder search starts from that.
    const fs::path programa = fs::read_symlink("/proc/self/exe", error).parent_path();
    CarpetasEdiciones carpetas;
    carpetas.programa = BuscarCarpetaDatos(programa, QUILMER_DATA_RELATIVE_DIR, QUILMER_DATA_INSTALL_DIR) / "Almadrel";
    carpetas.usuario = CarpetaEdicionesUsuario(DatosUsuarioEntorno());
    if (fs::path compartida = CarpetaCompartidaEntorno(); !compartida.empty()) {
        carpetas.compartidas.push_back(std::move(compartida));
    }
    return carpetas;
}

int EjecutarNuevaEdicion(const OrdenEdicion& edicion, std::span<const std::string> archivos, std::ostream& out,
                         std::ostream& err) {
    std::vector<EdicionNueva> nuevas;
    std::vector<Preparada> preparadas;
    std::set<std::string> nombres;
    int estado = 0;
    for (const std::string& archivo : archivos) {
        const std::string nombre = fs::path(archivo).filename().string();
        // Editions are named after the file alone, so a/x and b/x would both land on x in the
        // output folder. The same file given twice is refused too.
        if (!nombres.insert(nombre).second) {
            return ErrorDeUso(err, "dos archivos se llaman «" + nombre + "»: cada edición toma el nombre del suyo");
        }
        EdicionActualizada actualizada = ActualizarEdicion(archivo, edicion.variaciones, *edicion.fecha, kFormatoOrden);
        // A limit message ends the run at once as a usage error. An ordinary error only marks the
        // run as failed and moves on, so that the remaining files are still tried and their errors
        // shown together.
        if (!actualizada.limite.empty()) {
            return ErrorDeUso(err, archivo + ": " + actualizada.limite);
        }
        if (!actualizada.error.empty()) {
            err << kPrograma << ": " << archivo << ": " << actualizada.error << '\n';
            estado = 1;
            continue;
        }
        preparadas.push_back({archivo, actualizada.tipo, actualizada.antes, actualizada.despues});
        nuevas.push_back({nombre, std::move(actualizada.nueva)});
    }
    if (estado != 0) {
        err << kPrograma << ": no se ha escrito ninguna edición\n";
        return estado;
    }

    // The report is built before anything is written, so a number that may not be written stops
    // the run first. It is printed only after GrabarEdiciones succeeds, so `out` never lists
    // editions that failed to be written.
    std::string texto = "[\n";
    bool escribibles = true;
    for (std::size_t n = 0; n < preparadas.size(); ++n) {
        const Preparada& p = preparadas[n];
        texto += "{\"archivo\": ";
        AnadirCadenaJson(texto, p.archivo);
        AnadirMiembroCadena(texto, "edicion", (fs::path(*edicion.carpeta) / nuevas[n].nombre).string());
        AnadirMiembroCadena(texto, "tipo", p.tipo);
        AnadirMiembroCadena(texto, "fecha", TextoFechaEdicion(*edicion.fecha));
        AnadirCifras(texto, "antes", p.antes, escribibles);
        AnadirCifras(texto, "despues", p.despues, escribibles);
        texto += n + 1 < preparadas.size() ? "},\n" : "}\n";
    }
    texto += "]\n";
    if (!escribibles) {
        err << kPrograma << ": " << kMensajeCifraNoFinita << '\n';
        return 1;
    }
    if (const std::string fallo = GrabarEdiciones(*edicion.carpeta, nuevas, *edicion.fuente, CarpetasCalc().programa);
        !fallo.empty()) {
        err << kPrograma << ": " << fallo << '\n';
        return 1;
    }
    out << texto;
    out.flush();
    return 0;
}

std::string GruposEdicionJson() {
    std::string json = "{";
    bool primero = true;
    for (const GrupoEdicion& grupo : GruposEdicion()) {
        // The comma goes before each group except the first, which puts one group on each line and
        // leaves no comma after the last.
        json += primero ? "\n" : ",\n";
        primero = false;
        AnadirCadenaJson(json, grupo.clave);
        json += ": [";
        for (std::size_t i = 0; i < grupo.campos.size(); ++i) {
            json += i == 0 ? "" : ", ";
            AnadirCadenaJson(json, NombreCampo(grupo.campos[i]));
        }
        json += ']';
    }
    return json + "\n}\n";
}

} // namespace quilmer
