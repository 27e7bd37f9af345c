#include "Calc.h"

#include "CalcAnalisis.h"
#include "Json.h"
#include "LibroCalculos.h"

#include "analysis/EdicionAlmadrel.h"

#include "model/Archivo.h"
#include "model/Catalogo.h"
#include "model/Mensajes.h"
#include "model/Numeros.h"
#include "model/Utf8.h"
#include "results/FilasResultados.h"
#include "results/Motor.h"
#include "sheets/Hojas.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

namespace quilmer {

namespace {

constexpr std::string_view kPrograma = "quilmer-calc";

constexpr std::string_view kUso =
    "Uso: quilmer-calc [--json | --csv | --csv-es | --xlsx LIBRO.xlsx] ARCHIVO...\n"
    "     quilmer-calc --analisis [--tarifa EUROS_POR_KM_EN_CARGA] ARCHIVO...\n"
    "     quilmer-calc --referencia ALMADREL.alm [--json | --csv | --analisis] CALCULO.qlm...\n"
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
    "  --tarifa T  con --analisis, los kilómetros al año a partir de los que T euros por\n"
    "              kilómetro en carga cubren los costes (T con punto decimal: 1.10)\n"
    "  --referencia A\n"
    "              el juego de referencia y su fecha, del archivo A en lugar del grabado\n"
    "              en cada cálculo: toda una flota frente al Almadrel actual\n"
    "  --help      muestra esta ayuda\n"
    "  --version   muestra la versión\n"
    "\n"
    "Sin opción escribe un resumen por archivo. Estado de salida: 0 si se calcularon todos\n"
    "los archivos, 1 si alguno falló, 2 si la orden está mal escrita.\n";

enum class Salida { Resumen, Json, Csv, CsvEs, Xlsx, Analisis };

// The CSV for programs, and the one Spanish spreadsheets read right.
struct FormatoCsv {
    char separador;
    bool espanol; // decimal comma, dates as dd/mm/yyyy hh:mm:ss, a byte-order mark first
};
constexpr FormatoCsv kCsv{',', false};
constexpr FormatoCsv kCsvEspanol{';', true};

struct OpcionSalida {
    std::string_view opcion;
    Salida salida;
};
constexpr std::array<OpcionSalida, 5> kOpcionesSalida{{
    {"--json", Salida::Json},
    {"--csv", Salida::Csv},
    {"--csv-es", Salida::CsvEs},
    {"--xlsx", Salida::Xlsx},
    {"--analisis", Salida::Analisis},
}};

// One file, loaded, opened as the desktop program opens it, and costed; `error` is empty on success.
struct ArchivoCalculado {
    const std::string& nombre;
    Calculo calculo;
    std::string_view error;
};

// `referencia`: the reference file whose reference set replaces the one saved in the file, if any.
void Calcular(ArchivoCalculado& archivo, const Calculo* referencia) {
    const ErrorArchivo error = CargarCalculo(archivo.nombre, archivo.calculo);
    if (error != ErrorArchivo::Ninguno) {
        archivo.error = MensajeArchivo(error);
    } else if ((referencia != nullptr && !AdoptarAlmadrel(archivo.calculo, *referencia)) ||
               !AbrirCalculo(archivo.calculo) || !Actualizar(archivo.calculo)) {
        archivo.error = MensajeArchivo(ErrorArchivo::MalEstado);
    }
}

// The file of --referencia, read once: one that cannot be read, or whose reference set the sheets
// cannot open, is refused before any calculation is costed.
ErrorArchivo LeerReferencia(const std::string& nombre, Calculo& referencia) {
    const ErrorArchivo error = CargarCalculo(nombre, referencia);
    if (error != ErrorArchivo::Ninguno) {
        return error;
    }
    Calculo abierto = referencia;
    return AbrirCalculo(abierto) ? ErrorArchivo::Ninguno : ErrorArchivo::MalEstado;
}

// The 195 field names in slot order, "T(1)" ... "R(51)".
const std::vector<std::string>& NombresCampos() {
    static const std::vector<std::string> nombres = [] {
        std::vector<std::string> lista;
        for (const DescripcionCampo& descripcion : Catalogo()) {
            lista.push_back(NombreCampo(descripcion.campo));
        }
        return lista;
    }();
    return nombres;
}

// A plain decimal with a comma, never an exponent ("2e+06" would be a text there), to the last digit.
void AnadirNumeroEspanol(std::string& salida, double x) {
    std::array<char, 400> texto{};
    const auto [fin, error] = std::to_chars(texto.data(), texto.data() + texto.size(), x, std::chars_format::fixed);
    std::string numero(texto.data(), error == std::errc{} ? fin : texto.data());
    if (const std::size_t punto = numero.find('.'); punto != std::string::npos) {
        numero[punto] = ',';
    }
    salida += numero;
}

void AnadirFecha(std::string& salida, const Fecha& fecha) {
    std::array<char, 32> texto{};
    const int largo = std::snprintf(texto.data(), texto.size(), "%04d-%02d-%02dT%02d:%02d:%02d", fecha.anio, fecha.mes,
                                    fecha.dia, fecha.hora, fecha.minuto, fecha.segundo);
    salida.append(texto.data(), static_cast<std::size_t>(largo > 0 ? largo : 0));
}

void AnadirJuegoJson(std::string& salida, const JuegoValores& juego) {
    salida += "{\"fecha\": \"";
    AnadirFecha(salida, juego.fecha);
    salida += '"';
    const std::vector<std::string>& nombres = NombresCampos();
    for (int slot = 1; slot <= kNumSlots; ++slot) {
        salida += ", \"";
        salida += nombres[static_cast<std::size_t>(slot - 1)];
        salida += "\": ";
        const Valor& valor = juego.Slot(slot);
        if (valor.EsTexto()) {
            AnadirCadenaJson(salida, valor.Txt());
        } else if (valor.EsNumero()) {
            AnadirNumero(salida, valor.Num());
        } else {
            salida += "null";
        }
    }
    salida += '}';
}

// `analisis`: the members of an --analisis entry, in place of the two sets.
void AnadirJson(std::string& salida, const ArchivoCalculado& archivo, std::string_view analisis) {
    salida += "{\"archivo\": ";
    AnadirCadenaJson(salida, archivo.nombre);
    if (!archivo.error.empty()) {
        salida += ", \"error\": ";
        AnadirCadenaJson(salida, archivo.error);
    } else if (!analisis.empty()) {
        salida += analisis;
    } else {
        salida += ", \"personal\": ";
        AnadirJuegoJson(salida, archivo.calculo.ValoresS);
        salida += ", \"referencia\": ";
        AnadirJuegoJson(salida, archivo.calculo.ValoresO);
    }
    salida += '}';
}

std::string TextoFecha(const Fecha& fecha);

// A CSV field between double quotes, inner quotes doubled.
void AnadirCampoCsv(std::string& salida, std::string_view texto, bool siempreEntreComillas, char separador) {
    if (!siempreEntreComillas && texto.find(separador) == std::string_view::npos &&
        texto.find_first_of("\"\r\n") == std::string_view::npos) {
        salida.append(texto);
        return;
    }
    salida += '"';
    for (const char c : texto) {
        salida += c;
        if (c == '"') {
            salida += '"';
        }
    }
    salida += '"';
}

void AnadirCabeceraCsv(std::string& salida, const FormatoCsv& formato) {
    if (formato.espanol) {
        salida += "\xEF\xBB\xBF";
    }
    salida += "archivo";
    for (const std::string_view nombre : {"juego", "fecha"}) {
        salida += formato.separador;
        salida += nombre;
    }
    for (const std::string& nombre : NombresCampos()) {
        salida += formato.separador;
        salida += nombre;
    }
    salida += '\n';
}

void AnadirJuegoCsv(std::string& salida, const std::string& archivo, std::string_view juegoNombre,
                    const JuegoValores& juego, const FormatoCsv& formato) {
    AnadirCampoCsv(salida, archivo, false, formato.separador);
    salida += formato.separador;
    salida += juegoNombre;
    salida += formato.separador;
    if (formato.espanol) {
        salida += TextoFecha(juego.fecha);
    } else {
        AnadirFecha(salida, juego.fecha);
    }
    for (int slot = 1; slot <= kNumSlots; ++slot) {
        salida += formato.separador;
        const Valor& valor = juego.Slot(slot);
        if (valor.EsTexto()) {
            // Always quoted, so that a description reading like a number stays a text.
            AnadirCampoCsv(salida, valor.Txt(), true, formato.separador);
        } else if (valor.EsNumero()) {
            (formato.espanol ? AnadirNumeroEspanol : AnadirNumero)(salida, valor.Num());
        }
    }
    salida += '\n';
}

// A failed file keeps its line, marked "error" and otherwise empty; the message goes to standard error.
void AnadirCsv(std::string& salida, const ArchivoCalculado& archivo, const FormatoCsv& formato) {
    if (!archivo.error.empty()) {
        AnadirCampoCsv(salida, archivo.nombre, false, formato.separador);
        salida += formato.separador;
        salida += "error";
        salida.append(kNumSlots + 1, formato.separador);
        salida += '\n';
        return;
    }
    AnadirJuegoCsv(salida, archivo.nombre, "personal", archivo.calculo.ValoresS, formato);
    AnadirJuegoCsv(salida, archivo.nombre, "referencia", archivo.calculo.ValoresO, formato);
}

// ---- The summary a person reads, laid out like the results sheet.

std::size_t Caracteres(std::string_view texto) {
    std::size_t largo = 0;
    for (const char c : texto) {
        largo += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return largo;
}

void Celda(std::string& salida, std::string_view texto, std::size_t ancho, bool derecha) {
    const std::size_t largo = Caracteres(texto);
    const std::size_t relleno = largo < ancho ? ancho - largo : 0;
    if (derecha) {
        salida.append(relleno, ' ');
    }
    salida.append(texto);
    if (!derecha) {
        salida.append(relleno, ' ');
    }
}

constexpr std::size_t kAnchoConcepto = 34;
constexpr std::array<std::size_t, 3> kAnchos{14, 13, 8}; // pesetas, euros, %
constexpr std::string_view kEntreJuegos = "   ";

// Each level of indent of the results sheet's rows is two blanks.
constexpr int kBlancosSangria = 2;

void Concepto(std::string& salida, int sangria, std::string_view concepto) {
    salida.append(static_cast<std::size_t>(sangria), ' ');
    Celda(salida, concepto, kAnchoConcepto - static_cast<std::size_t>(sangria), false);
}

std::string Resultado(const JuegoValores& juego, int j) {
    return TextoResultado(juego.R(j), Descripcion(Hoja::R, j).decimales, FormatoEspanol());
}

std::string TextoFecha(const Fecha& fecha) {
    std::array<char, 32> texto{};
    const int largo =
        fecha.EsMedianoche()
            ? std::snprintf(texto.data(), texto.size(), "%02d/%02d/%04d", fecha.dia, fecha.mes, fecha.anio)
            : std::snprintf(texto.data(), texto.size(), "%02d/%02d/%04d %02d:%02d:%02d", fecha.dia, fecha.mes,
                            fecha.anio, fecha.hora, fecha.minuto, fecha.segundo);
    return std::string(texto.data(), static_cast<std::size_t>(largo > 0 ? largo : 0));
}

void AnadirResumen(std::string& salida, const ArchivoCalculado& archivo) {
    salida += "Archivo: ";
    salida += archivo.nombre;
    salida += '\n';
    if (!archivo.error.empty()) {
        salida += archivo.error;
        salida += "\n\n";
        return;
    }
    const Calculo& calculo = archivo.calculo;
    const std::array<const JuegoValores*, 2> juegos{&calculo.ValoresS, &calculo.ValoresO};
    const FormatoNumero formato = FormatoEspanol();
    salida += "Vehículo: " + TextoCampo(calculo.ValoresO.T(1), -1, formato) + '\n';
    salida += "Cálculo Personalizado (" + TextoFecha(calculo.FechaS()) + "), Almadrel de Costes (" +
              TextoFecha(calculo.FechaO()) + ")\n\n";

    const std::size_t anchoJuego = kAnchos[0] + kAnchos[1] + kAnchos[2];
    Celda(salida, "", kAnchoConcepto, false);
    Celda(salida, kTituloPersonal, anchoJuego, true);
    salida += kEntreJuegos;
    Celda(salida, kTituloReferencia, anchoJuego, true);
    salida += '\n';
    Celda(salida, kTituloConceptos, kAnchoConcepto, false);
    for (std::size_t n = 0; n < juegos.size(); ++n) {
        salida += n > 0 ? kEntreJuegos : "";
        for (std::size_t columna = 0; columna < kAnchos.size(); ++columna) {
            Celda(salida, kTitulosColumnas[columna], kAnchos[columna], true);
        }
    }
    salida += '\n';
    for (const FilaResultado& fila : kFilasResultados) {
        Concepto(salida, fila.sangria * kBlancosSangria, fila.concepto);
        for (std::size_t n = 0; n < juegos.size(); ++n) {
            salida += n > 0 ? kEntreJuegos : "";
            for (std::size_t columna = 0; columna < kAnchos.size(); ++columna) {
                Celda(salida, Resultado(*juegos[n], fila.primero + static_cast<int>(columna)), kAnchos[columna], true);
            }
        }
        salida += '\n';
    }
    salida += '\n';

    // The kilometres and the cost per kilometre: of the total cost in the personal set, of the direct
    // cost in the reference set.
    const auto filaKilometros = [&](std::string_view concepto, int j) {
        Concepto(salida, 0, concepto);
        for (std::size_t n = 0; n < juegos.size(); ++n) {
            salida += n > 0 ? kEntreJuegos : "";
            Celda(salida, Resultado(*juegos[n], j), kAnchos[0], true);
            salida.append(kAnchos[1] + kAnchos[2], ' ');
        }
        salida += '\n';
    };
    for (std::size_t i = 0; i < kFilasKilometraje.size(); ++i) {
        // The costs per kilometre stand under the title of the cost they divide.
        if (i == kPrimeraFilaCosteKm) {
            Celda(salida, "", kAnchoConcepto, false);
            Celda(salida, kCosteKmPersonal, kAnchos[0], true);
            salida.append(kAnchos[1] + kAnchos[2], ' ');
            salida += kEntreJuegos;
            Celda(salida, kCosteKmReferencia, kAnchos[0], true);
            salida += '\n';
        }
        filaKilometros(kFilasKilometraje[i].concepto, kFilasKilometraje[i].resultado);
    }
    if (SinCostePorKm(calculo.ValoresO.T(1))) {
        salida += "\nCOMENTARIOS: ";
        salida += kTextoComentario;
        salida += '\n';
    }
    salida += '\n';
}

// Trailing blanks of the padded cells serve no one.
void QuitarBlancosFinales(std::string& texto) {
    std::string limpio;
    limpio.reserve(texto.size());
    std::size_t inicioLinea = 0;
    while (inicioLinea < texto.size()) {
        std::size_t finLinea = texto.find('\n', inicioLinea);
        const bool conSalto = finLinea != std::string::npos;
        if (!conSalto) {
            finLinea = texto.size();
        }
        std::size_t fin = finLinea;
        while (fin > inicioLinea && texto[fin - 1] == ' ') {
            --fin;
        }
        limpio.append(texto, inicioLinea, fin - inicioLinea);
        if (conSalto) {
            limpio += '\n';
        }
        inicioLinea = finLinea + 1;
    }
    texto = std::move(limpio);
}

int ErrorDeUso(std::ostream& err, std::string_view motivo) {
    err << kPrograma << ": " << motivo << "\n\n" << kUso;
    return 2;
}

} // namespace

int EjecutarCalc(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    Salida salida = Salida::Resumen;
    std::string_view opcionElegida;
    const std::string* rutaLibro = nullptr;
    std::vector<const std::string*> archivos;
    bool soloArchivos = false;
    std::optional<double> tarifa;
    bool esperaTarifa = false;
    const std::string* nombreReferencia = nullptr;
    bool esperaReferencia = false;
    std::string referenciaEnLinea;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const auto opcion = std::ranges::find(kOpcionesSalida, arg, &OpcionSalida::opcion);
        if (esperaReferencia) {
            nombreReferencia = &arg;
            esperaReferencia = false;
        } else if (arg.starts_with("--referencia=")) {
            referenciaEnLinea = arg.substr(13);
            nombreReferencia = &referenciaEnLinea;
        } else if (esperaTarifa || arg.starts_with("--tarifa=")) {
            tarifa = LeerTarifa(esperaTarifa ? std::string_view(arg) : std::string_view(arg).substr(9));
            if (!tarifa) {
                return ErrorDeUso(err, "tarifa no válida: " + arg);
            }
            esperaTarifa = false;
        } else if (soloArchivos || arg.size() < 2 || arg[0] != '-') {
            archivos.push_back(&arg);
        } else if (arg == "--") {
            soloArchivos = true;
        } else if (arg == "--help" || arg == "-h") {
            out << kUso;
            return 0;
        } else if (arg == "--version") {
            out << kPrograma << ' ' << QUILMER_VERSION << '\n';
            return 0;
        } else if (arg == "--tarifa") {
            esperaTarifa = true;
        } else if (arg == "--referencia") {
            esperaReferencia = true;
        } else if (opcion != kOpcionesSalida.end()) {
            if (!opcionElegida.empty() && opcionElegida != arg) {
                return ErrorDeUso(err, std::string(opcionElegida) + " y " + arg + " no pueden usarse a la vez");
            }
            if (opcion->salida == Salida::Xlsx) {
                if (i + 1 == args.size()) {
                    return ErrorDeUso(err, "falta el LIBRO.xlsx que escribir tras --xlsx");
                }
                rutaLibro = &args[++i];
            }
            salida = opcion->salida;
            opcionElegida = opcion->opcion;
        } else {
            return ErrorDeUso(err, "opción desconocida: " + arg);
        }
    }
    if (esperaTarifa) {
        return ErrorDeUso(err, "falta la tarifa de --tarifa");
    }
    if (esperaReferencia) {
        return ErrorDeUso(err, "falta el archivo de --referencia");
    }
    if (tarifa && salida != Salida::Analisis) {
        return ErrorDeUso(err, "--tarifa solo se usa con --analisis");
    }
    if (archivos.empty()) {
        return ErrorDeUso(err, "falta el ARCHIVO que calcular");
    }

    std::optional<Calculo> referencia;
    if (nombreReferencia != nullptr) {
        referencia.emplace();
        const ErrorArchivo error = LeerReferencia(*nombreReferencia, *referencia);
        if (error != ErrorArchivo::Ninguno) {
            return ErrorDeUso(err,
                              "archivo de referencia " + *nombreReferencia + ": " + std::string(MensajeArchivo(error)));
        }
    }

    std::string texto;
    if (salida == Salida::Json || salida == Salida::Analisis) {
        texto += "[\n";
    } else if (salida == Salida::Csv || salida == Salida::CsvEs) {
        AnadirCabeceraCsv(texto, salida == Salida::Csv ? kCsv : kCsvEspanol);
    }
    std::optional<LibroCalculos> libro;
    if (salida == Salida::Xlsx) {
        libro.emplace(*rutaLibro);
    }
    int estado = 0;
    for (std::size_t n = 0; n < archivos.size(); ++n) {
        ArchivoCalculado archivo{*archivos[n], {}, {}};
        Calcular(archivo, referencia ? &*referencia : nullptr);
        std::string analisis;
        if (salida == Salida::Analisis && archivo.error.empty() &&
            !AnadirAnalisisJson(analisis, archivo.calculo, tarifa)) {
            archivo.error = MensajeArchivo(ErrorArchivo::MalEstado);
        }
        if (!archivo.error.empty()) {
            estado = 1;
            err << kPrograma << ": " << archivo.nombre << ": " << archivo.error << '\n';
        }
        switch (salida) {
        case Salida::Json:
        case Salida::Analisis:
            AnadirJson(texto, archivo, analisis);
            texto += n + 1 < archivos.size() ? ",\n" : "\n";
            break;
        case Salida::Csv:
        case Salida::CsvEs:
            AnadirCsv(texto, archivo, salida == Salida::Csv ? kCsv : kCsvEspanol);
            break;
        case Salida::Xlsx:
            if (archivo.error.empty()) {
                libro->Anadir(archivo.nombre, archivo.calculo);
            } else {
                libro->AnadirError(archivo.nombre, archivo.error);
            }
            break;
        case Salida::Resumen:
            AnadirResumen(texto, archivo);
            QuitarBlancosFinales(texto);
            break;
        }
        // Written file by file, so that a long run shows its progress and holds little in memory.
        out << texto;
        texto.clear();
    }
    if (salida == Salida::Json || salida == Salida::Analisis) {
        out << "]\n";
    }
    if (libro) {
        if (const std::string fallo = libro->Cerrar(); !fallo.empty()) {
            err << kPrograma << ": " << *rutaLibro << ": " << fallo << '\n';
            estado = 1;
        }
    }
    out.flush();
    return estado;
}

} // namespace quilmer
