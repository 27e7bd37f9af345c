/*
 * Turns the arguments of the batch command into an order to carry out, or into an exit status when
 * the program ends there. LeerOrden goes through them once from left to right, then checks how the
 * options combine, because they may come in any order. Options of a job's price and of a new
 * edition go to their own readers. Wrong usage leaves through ErrorDeUso with status 2; help and
 * version end with 0.
 */
#include "ArgumentosCalc.h"

#include "model/Numeros.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace quilmer {

namespace {

// Uso replaces the {grupos} mark, so the text must hold it, and once: without it, replace would
// throw. The options are written out by hand here, so a new one in kOpcionesSalida needs its lines
// too.
constexpr std::string_view kUso =
    "Uso: quilmer-calc [--json | --csv | --csv-es | --xlsx LIBRO.xlsx] ARCHIVO...\n"
    "     quilmer-calc --analisis [--tarifa EUROS_POR_KM_EN_CARGA] ARCHIVO...\n"
    "     quilmer-calc --flota [--tarifa EUROS_POR_KM_EN_CARGA] CALCULO.qlm...\n"
    "     quilmer-calc --referencia ALMADREL.alm [--json | --csv | --analisis] CALCULO.qlm...\n"
    "     quilmer-calc --referencia-actual [--json | --csv | --analisis] CALCULO.qlm...\n"
    "     quilmer-calc --nueva-edicion --fecha AAAA-MM-DD --fuente TEXTO [--variacion GRUPO=PORCENTAJE]...\n"
    "                  [--gasoleo EUROS] --salida CARPETA ALMADREL.alm...\n"
    "     quilmer-calc --grupos-edicion\n"
    "     quilmer-calc --porte [--km-carga K] [--km-vacio K] [--horas H] [--dias D] [--peajes E]\n"
    "                  [--otros E] [--margen M] [--precio P] [--horas-anuales H] [--dias-anuales D]\n"
    "                  [--gasoleo G0:G1 | --variacion V] [--umbral U] [--factor F] ARCHIVO...\n"
    "Calcula los costes anuales de cada cálculo (.qlm) o archivo de referencia (.alm),\n"
    "del juego personal y del de referencia, como la hoja de resultados.\n"
    "\n"
    "  --json      un array JSON: por archivo, los 195 campos de cada juego\n"
    "  --csv       una línea por archivo y juego con los 195 campos, para programas\n"
    "  --csv-es    lo mismo para hojas de cálculo en español: \";\" entre campos, coma\n"
    "              decimal, sin separador de miles, UTF-8 con marca BOM\n"
    "  --xlsx LIBRO.xlsx\n"
    "              escribe el libro LIBRO.xlsx: la hoja \"Cálculos\" con una fila por archivo\n"
    "              y juego, y la hoja \"Resultados\" de cada archivo\n"
    "  --analisis  un array JSON: por archivo, la comparación con el Almadrel, el coste\n"
    "              según el kilometraje y la sensibilidad del coste por kilómetro\n"
    "  --flota     un objeto JSON: la tabla de la flota, un vehículo por archivo, y los\n"
    "              totales con los vehículos que cubre cada uno (coste anual y kilómetros de\n"
    "              todos; coste por kilómetro de los que lo tienen: su coste entre sus km)\n"
    "  --tarifa T  con --analisis o --flota, los kilómetros al año a partir de los que T euros por\n"
    "              kilómetro en carga cubren los costes (T con punto decimal: 1.10)\n"
    "  --porte     un array JSON: por archivo, el coste por kilómetro, por hora y por día del\n"
    "              juego personal y el coste y el precio de un porte de K km en carga y en\n"
    "              vacío, H horas de trabajo y D días fuera (por defecto, las horas entre las\n"
    "              de un día de trabajo, hacia arriba), con peajes, otros costes directos,\n"
    "              margen M % y, con --precio, si el precio ofrecido P cubre el coste.\n"
    "              El año tiene 1800 horas y 225 días de trabajo salvo --horas-anuales y\n"
    "              --dias-anuales. Con --gasoleo (euros por litro al acordar el precio y\n"
    "              ahora) o --variacion (% publicado), la revisión por gasóleo del precio\n"
    "              ofrecido (o del precio con margen) con umbral U % (5) y el factor F del\n"
    "              vehículo (por su masa máxima autorizada). Números con punto decimal.\n"
    "  --referencia A\n"
    "              el juego de referencia y su fecha, del archivo A en lugar del grabado\n"
    "              en cada cálculo: toda una flota frente a una edición del Almadrel\n"
    "  --referencia-actual\n"
    "              el juego de referencia de la edición actual del tipo de vehículo de cada\n"
    "              cálculo: la más reciente de las que vienen con el programa, las del usuario\n"
    "              (~/.local/share/Quilmer/Almadrel) y las de la carpeta QUILMER_ALMADREL\n"
    "  --nueva-edicion\n"
    "              una edición nueva del Almadrel por cada archivo, con su mismo nombre, en\n"
    "              CARPETA: su juego de referencia con las variaciones publicadas desde\n"
    "              entonces (--variacion GRUPO=PORCENTAJE, el interés en puntos; --gasoleo, el\n"
    "              nuevo precio del gasóleo en euros por litro), fechada AAAA-MM-DD; la fuente\n"
    "              se anota en el archivo Fuentes.txt de CARPETA. Escribe un array JSON con el\n"
    "              coste anual y el coste por kilómetro de cada tipo antes y después.\n"
    "              Los grupos:{grupos}\n"
    "  --grupos-edicion\n"
    "              un objeto JSON: los campos del Almadrel que mueve cada grupo\n"
    "  --help      muestra esta ayuda\n"
    "  --version   muestra la versión\n"
    "\n"
    "Sin opción escribe un resumen por archivo. Estado de salida: 0 si se calcularon todos\n"
    "los archivos, 1 si alguno falló, 2 si la orden está mal escrita.\n";

// The usage with the groups of --variacion named from their table.
std::string Uso() {
    std::string grupos;
    // The width already taken on the line where the list starts: 14 spaces and the 11 characters
    // of "Los grupos:".
    std::size_t linea = 25;
    for (const GrupoEdicion& grupo : GruposEdicion()) {
        // The last group is known by its address, to end with a full stop instead of a comma. The
        // loop must therefore go by reference, and GruposEdicion must give the same elements on
        // each call.
        const std::string palabra = " " + std::string(grupo.clave) + (&grupo == &GruposEdicion().back() ? "." : ",");
        // Wraps before a word that would pass column 88. The new line has 13 spaces because the
        // word brings its own, which aligns it at 14 with the text above.
        if (linea + palabra.size() > 88) {
            grupos += "\n             ";
            linea = 13;
        }
        grupos += palabra;
        linea += palabra.size();
    }
    std::string uso(kUso);
    const std::string_view marca = "{grupos}";
    uso.replace(uso.find(marca), marca.size(), grupos);
    return uso;
}

// Ties an option to the output it selects. Entries are found by name, so their order has no
// effect.
struct OpcionSalida {
    std::string_view opcion;
    Salida salida;
};
// These options exclude one another. The size must follow the list: one entry too many does not
// compile, one too few leaves a blank entry at the end.
constexpr std::array<OpcionSalida, 9> kOpcionesSalida{{
    {"--json", Salida::Json},
    {"--csv", Salida::Csv},
    {"--csv-es", Salida::CsvEs},
    {"--xlsx", Salida::Xlsx},
    {"--analisis", Salida::Analisis},
    {"--flota", Salida::Flota},
    {"--porte", Salida::Porte},
    {"--nueva-edicion", Salida::NuevaEdicion},
    {"--grupos-edicion", Salida::GruposEdicion},
}};

// The value of --tarifa: a number with "." for the decimals, above 0; empty for anything else.
std::optional<double> LeerTarifa(std::string_view texto) {
    // The number must take up the whole text, so "1.10x" is refused rather than read as 1.10.
    if (texto.empty() || LongitudNumero(texto) != texto.size()) {
        return std::nullopt;
    }
    const double tarifa = ConvertirNumero(texto);
    if (!std::isfinite(tarifa) || tarifa <= 0) {
        return std::nullopt;
    }
    return tarifa;
}

} // namespace

// The order of the branches is the precedence: first a value that an earlier option is waiting
// for, then files, then options. A repeated --tarifa or --referencia keeps the last value given.
std::variant<OrdenCalc, int> LeerOrden(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    OrdenCalc orden;
    // Kept so that a clash can name both options.
    std::string_view opcionElegida;
    bool soloArchivos = false;
    // These two are set by an option written without "=", and make the next argument its value
    // whatever it looks like.
    bool esperaTarifa = false;
    bool esperaReferencia = false;
    std::string_view opcionPorte; // the first option of --porte given
    // --variacion and --gasoleo belong to --nueva-edicion when it is asked for, else to --porte.
    const bool nuevaEdicion = std::ranges::find(args, std::string_view("--nueva-edicion")) != args.end();
    // Like its counterpart for --porte, it remembers an option so that the check after the loop
    // can name it.
    std::string_view opcionEdicion; // the first option of --nueva-edicion given
    // Goes by index because an option may take the argument after it as its value, and the loop
    // must then skip that one.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const auto opcion = std::ranges::find(kOpcionesSalida, arg, &OpcionSalida::opcion);
        if (esperaReferencia) {
            orden.referencia = arg;
            esperaReferencia = false;
        } else if (arg.starts_with("--referencia=")) {
            // 13 is the length of "--referencia=".
            orden.referencia = arg.substr(13);
        } else if (esperaTarifa || arg.starts_with("--tarifa=")) {
            // Serves both spellings: after "--tarifa" the whole argument is the value; in
            // "--tarifa=1.10" it is what follows the first 9 characters.
            orden.tarifa = LeerTarifa(esperaTarifa ? std::string_view(arg) : std::string_view(arg).substr(9));
            if (!orden.tarifa) {
                return ErrorDeUso(err, "tarifa no válida: " + arg);
            }
            esperaTarifa = false;
        } else if (soloArchivos || arg.size() < 2 || arg[0] != '-') {
            // An empty argument or a lone "-" is too short to be an option and counts as a file.
            orden.archivos.push_back(arg);
        } else if (arg == "--") {
            soloArchivos = true;
        } else if (EsOpcionEdicion(arg) && (nuevaEdicion || !EsOpcionPorte(arg))) {
            if (opcionEdicion.empty()) {
                opcionEdicion = arg;
            }
            // The reader gets the index as well, since the value may be in the next argument. It
            // answers with a message, empty when all went well.
            if (std::string error = LeerOpcionEdicion(args, i, orden.edicion); !error.empty()) {
                return ErrorDeUso(err, error);
            }
        } else if (EsOpcionPorte(arg)) {
            if (opcionPorte.empty()) {
                opcionPorte = arg;
            }
            if (std::string error = LeerOpcionPorte(args, i, orden.porte); !error.empty()) {
                return ErrorDeUso(err, error);
            }
        } else if (arg == "--help" || arg == "-h") {
            // Ends at once, so later arguments are not looked at; a mistake before this point has
            // already been reported.
            out << Uso();
            return 0;
        } else if (arg == "--version") {
            out << kPrograma << ' ' << QUILMER_VERSION << '\n';
            return 0;
        } else if (arg == "--tarifa") {
            esperaTarifa = true;
        } else if (arg == "--referencia") {
            esperaReferencia = true;
        } else if (arg == "--referencia-actual") {
            orden.referenciaActual = true;
        } else if (opcion != kOpcionesSalida.end()) {
            // Repeating the same output option is accepted; two different ones, such as --json and
            // --csv, are not.
            if (!opcionElegida.empty() && opcionElegida != arg) {
                return ErrorDeUso(err, std::string(opcionElegida) + " y " + arg + " no pueden usarse a la vez");
            }
            // The one output option with a value. Moving the index past it keeps the workbook from
            // being taken for a file to calculate.
            if (opcion->salida == Salida::Xlsx) {
                if (i + 1 == args.size()) {
                    return ErrorDeUso(err, "falta el LIBRO.xlsx que escribir tras --xlsx");
                }
                orden.libro = args[++i];
            }
            orden.salida = opcion->salida;
            opcionElegida = opcion->opcion;
        } else {
            return ErrorDeUso(err, "opción desconocida: " + arg);
        }
    }
    // Still waiting after the last argument means that the option closed the line without its
    // value.
    if (esperaTarifa) {
        return ErrorDeUso(err, "falta la tarifa de --tarifa");
    }
    if (esperaReferencia) {
        return ErrorDeUso(err, "falta el archivo de --referencia");
    }
    // Checked here and not in the loop, because --flota may come after --tarifa.
    if (orden.tarifa && orden.salida != Salida::Analisis && orden.salida != Salida::Flota) {
        return ErrorDeUso(err, "--tarifa solo se usa con --analisis o --flota");
    }
    if (!opcionPorte.empty() && orden.salida != Salida::Porte) {
        // Cuts off the value, so "--km-carga=120" is reported as "--km-carga".
        return ErrorDeUso(err, std::string(opcionPorte.substr(0, opcionPorte.find('='))) + " solo se usa con --porte");
    }
    if (!opcionEdicion.empty() && orden.salida != Salida::NuevaEdicion) {
        return ErrorDeUso(err, std::string(opcionEdicion.substr(0, opcionEdicion.find('='))) +
                                   " solo se usa con --nueva-edicion");
    }
    // These two outputs compare no calculation with a reference, so choosing one for them is an
    // error rather than something to ignore.
    const bool sinReferencia = orden.salida == Salida::NuevaEdicion || orden.salida == Salida::GruposEdicion;
    if (orden.referencia && orden.referenciaActual) {
        return ErrorDeUso(err, "--referencia y --referencia-actual no pueden usarse a la vez");
    }
    if (sinReferencia && (orden.referencia || orden.referenciaActual)) {
        return ErrorDeUso(err, std::string(opcionElegida) + " no compara con ninguna referencia");
    }
    // Leaves before the check for files further down, which would refuse the empty list that this
    // output requires.
    if (orden.salida == Salida::GruposEdicion) {
        if (!orden.archivos.empty()) {
            return ErrorDeUso(err, "--grupos-edicion no toma archivos");
        }
        return orden;
    }
    if (orden.salida == Salida::NuevaEdicion) {
        // What a new edition needs depends on its options together, so it is checked once they
        // have all been read.
        if (std::string error = ComprobarOrdenEdicion(orden.edicion); !error.empty()) {
            return ErrorDeUso(err, error);
        }
    }
    if (orden.salida == Salida::Porte) {
        if (std::string error = ComprobarOrdenPorte(orden.porte); !error.empty()) {
            return ErrorDeUso(err, error);
        }
    }
    // Comes last, so that a wrong combination of options is reported before a missing file.
    if (orden.archivos.empty()) {
        return ErrorDeUso(err, "falta el ARCHIVO que calcular");
    }
    return orden;
}

// Text without "=" comes back whole, because find then gives npos and substr takes everything.
std::string_view NombreOpcion(std::string_view arg) {
    return arg.substr(0, arg.find('='));
}

// Takes "--horas=8" and "--horas 8" alike. In the second form it moves i on to the value, so that
// the caller's loop does not read it again. "--horas=" gives an empty value, while nothing at all
// means that the option was the last argument. The view points into args, which must outlive it.
std::optional<std::string_view> ValorOpcion(std::span<const std::string> args, std::size_t& i) {
    const std::string_view arg = args[i];
    const std::string_view nombre = NombreOpcion(arg);
    if (nombre.size() < arg.size()) {
        return arg.substr(nombre.size() + 1);
    }
    if (i + 1 < args.size()) {
        return args[++i];
    }
    return std::nullopt;
}

// Writes the reason and then the whole usage, and returns the status so that a caller can hand it
// straight back.
int ErrorDeUso(std::ostream& err, std::string_view motivo) {
    err << kPrograma << ": " << motivo << "\n\n" << Uso();
    return 2;
}

} // namespace quilmer
