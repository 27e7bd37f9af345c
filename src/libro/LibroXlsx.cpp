#include "LibroXlsx.h"

#include "model/Mensajes.h"
#include "model/Numeros.h"
#include "model/Utf8.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quilmer {

namespace {

constexpr std::string_view kNoEscrito = "No se ha podido escribir la hoja de cálculo.";
constexpr std::string_view kFormatoFecha = "dd/mm/yyyy hh:mm:ss";
constexpr double kAnchoMinimo = 8;
constexpr double kAnchoMaximo = 60;
constexpr double kHolgura = 2;    // characters a column gets beyond what it shows
constexpr double kAltoLinea = 15; // points, a line of the default font
constexpr double kMargenFila = 3; // points above and below the lines of a caption row

// How wide a character is, in widths of a digit of the sheet's font: the unit of a column's width. The
// sans-serif fonts a spreadsheet shows the workbook in differ, so each class takes the widest of them.
constexpr std::u32string_view kEstrechos = U" .,:;'!|iljíïÍI";
constexpr std::u32string_view kMedios = U"frt()[]{}-/\\\"";
constexpr std::u32string_view kAnchos = U"mw%";
constexpr std::u32string_view kMuyAnchos = U"MW@";
constexpr std::u32string_view kMayusculas = U"ÁÉÓÚÑÜÇ";

constexpr double AnchoCaracterLento(char32_t c) {
    if (kEstrechos.find(c) != std::u32string_view::npos) {
        return 0.65;
    }
    if (kMedios.find(c) != std::u32string_view::npos) {
        return 0.8;
    }
    if (kAnchos.find(c) != std::u32string_view::npos) {
        return 1.6;
    }
    if (kMuyAnchos.find(c) != std::u32string_view::npos) {
        return 1.8;
    }
    if ((c >= U'A' && c <= U'Z') || kMayusculas.find(c) != std::u32string_view::npos) {
        return 1.4;
    }
    return c < 0x80 || (c >= 0xC0 && c <= 0x17F) ? 1.05 : 1.8;
}

// The same for the first 384 characters (Latin), looked up.
constexpr auto kAnchosLatinos = [] {
    std::array<double, 0x180> anchos{};
    for (std::size_t c = 0; c < anchos.size(); ++c) {
        anchos[c] = AnchoCaracterLento(static_cast<char32_t>(c));
    }
    return anchos;
}();

double AnchoCaracter(char32_t c) {
    return c < kAnchosLatinos.size() ? kAnchosLatinos[c] : AnchoCaracterLento(c);
}

// How wide a text is on one line, in widths of a digit.
double AnchoTexto(std::string_view texto) {
    double ancho = 0;
    for (std::size_t pos = 0; pos < texto.size();) {
        ancho += AnchoCaracter(SiguienteUtf8(texto, pos));
    }
    return ancho;
}

// The words of a caption: what lies between blanks.
std::vector<std::string_view> Palabras(std::string_view texto) {
    std::vector<std::string_view> palabras;
    for (std::size_t inicio = 0; inicio <= texto.size();) {
        const std::size_t fin = std::min(texto.find(' ', inicio), texto.size());
        if (fin > inicio) {
            palabras.push_back(texto.substr(inicio, fin - inicio));
        }
        inicio = fin + 1;
    }
    return palabras;
}

// The lines a text takes, broken at blanks, in a column `ancho` digits wide (at least as wide as its
// longest word).
int Lineas(std::string_view texto, double ancho) {
    const double blanco = AnchoCaracter(U' ');
    int lineas = 1;
    double ocupado = 0;
    for (const std::string_view palabra : Palabras(texto)) {
        const double largo = AnchoTexto(palabra);
        if (ocupado > 0 && ocupado + blanco + largo > ancho) {
            ++lineas;
            ocupado = 0;
        }
        ocupado += (ocupado > 0 ? blanco : 0) + largo;
    }
    return lineas;
}

// Days from 1899-12-30, the day before the first day of the spreadsheets' calendar: the serial number
// of a date cell (for dates from March 1900, where every spreadsheet agrees).
double Serie(const Fecha& fecha) {
    // Days from civil, for the proleptic Gregorian calendar.
    const int y = fecha.anio - (fecha.mes <= 2 ? 1 : 0);
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int anioEra = y - era * 400;
    const int diaAnio = (153 * (fecha.mes + (fecha.mes > 2 ? -3 : 9)) + 2) / 5 + fecha.dia - 1;
    const int diaEra = anioEra * 365 + anioEra / 4 - anioEra / 100 + diaAnio;
    const long dias = static_cast<long>(era) * 146097 + diaEra - 719468; // from 1970-01-01
    constexpr long kDe1899a1970 = 25569;
    const double segundos = fecha.hora * 3600.0 + fecha.minuto * 60.0 + fecha.segundo;
    return static_cast<double>(dias + kDe1899a1970) + segundos / 86400.0;
}

// The directory and the name have messages of their own; every other failure reads the same.
std::string MensajeNoEscrito(ErrorArchivo error) {
    switch (error) {
    case ErrorArchivo::NombreNoValido:
    case ErrorArchivo::DirectorioNoEncontrado:
    case ErrorArchivo::SoloLectura:
    case ErrorArchivo::CarpetaSinEscritura:
    case ErrorArchivo::NombreLargo:
        return std::string(MensajeArchivo(error));
    case ErrorArchivo::Ninguno:
    case ErrorArchivo::NoEncontrado:
    case ErrorArchivo::DispositivoNoPreparado:
    case ErrorArchivo::MalEstado:
        break;
    }
    return std::string(kNoEscrito);
}

// A destination the user may not write: a read-only file, or a folder in which no file can be made. Said
// in words of its own before anything is made; every other failure shows when the file is made.
std::string_view SinPermiso(const std::filesystem::path& ruta) {
    std::filesystem::path destino = ruta;
    std::error_code error;
    if (std::filesystem::is_symlink(ruta, error)) {
        std::filesystem::path apuntado = std::filesystem::canonical(ruta, error);
        if (!error) {
            destino = std::move(apuntado);
        }
    }
    const auto prohibido = [](const std::filesystem::path& ruta, int modo) {
        return ::faccessat(AT_FDCWD, ruta.c_str(), modo, AT_EACCESS) != 0 &&
               (errno == EACCES || errno == EPERM || errno == EROFS);
    };
    struct stat estado {};
    if (::stat(destino.c_str(), &estado) == 0 && S_ISREG(estado.st_mode) && prohibido(destino, W_OK) &&
        errno != EROFS) {
        return kArchivoSoloLectura;
    }
    const std::filesystem::path carpeta = destino.has_parent_path() ? destino.parent_path() : ".";
    if (prohibido(carpeta, W_OK | X_OK)) {
        return kCarpetaSinEscritura;
    }
    return {};
}

// What goes into the sheets' XML, piece by piece. The common parts of the workbook are fixed texts.
constexpr std::string_view kCabeceraXml = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
constexpr std::string_view kEspacioHoja = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr std::string_view kEspacioRelaciones = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr std::string_view kTipoDocumento = "application/vnd.openxmlformats-officedocument.";
constexpr std::size_t kPendienteMaximo = 1 << 16; // bytes of a sheet's XML held before compressing them

// Characters XML cannot hold (controls but tab and line ends, U+FFFE and U+FFFF) take the workbook's
// own escape "_x0001_", and so does the "_" of a text that already reads like one, so that it comes
// back as it was. `atributo`: inside double quotes.
void Escapado(std::string& destino, std::string_view texto, bool atributo = false) {
    const auto hexadecimal = [&destino](unsigned codigo) {
        constexpr std::string_view kCifras = "0123456789ABCDEF";
        destino += "_x";
        for (int desplazamiento = 12; desplazamiento >= 0; desplazamiento -= 4) {
            destino += kCifras[(codigo >> desplazamiento) & 0xFU];
        }
        destino += '_';
    };
    // Most texts need nothing: they are copied a run at a time.
    static constexpr auto kEspeciales = [] {
        std::array<bool, 256> especiales{};
        for (unsigned c = 0; c < 0x20; ++c) {
            especiales.at(c) = c != '\t' && c != '\n' && c != '\r';
        }
        for (const unsigned char c : std::string_view("&<>\"_\xEF")) {
            especiales.at(c) = true;
        }
        return especiales;
    }();
    for (std::size_t i = 0; i < texto.size(); ++i) {
        const std::size_t inicio = i;
        while (i < texto.size() && !kEspeciales.at(static_cast<unsigned char>(texto[i]))) {
            ++i;
        }
        destino.append(texto, inicio, i - inicio);
        if (i == texto.size()) {
            break;
        }
        const auto c = static_cast<unsigned char>(texto[i]);
        switch (c) {
        case '&':
            destino += "&amp;";
            continue;
        case '<':
            destino += "&lt;";
            continue;
        case '>':
            destino += "&gt;";
            continue;
        case '"':
            destino += atributo ? "&quot;" : "\"";
            continue;
        case '_': {
            const std::string_view resto = texto.substr(i);
            const bool pareceEscape = resto.size() >= 7 && resto[1] == 'x' && resto[6] == '_' &&
                                      std::all_of(resto.begin() + 2, resto.begin() + 6,
                                                  [](char h) { return std::isxdigit(static_cast<unsigned char>(h)); });
            if (pareceEscape) {
                hexadecimal('_');
            } else {
                destino += '_';
            }
            continue;
        }
        case 0xEF:
            if (i + 2 < texto.size() && static_cast<unsigned char>(texto[i + 1]) == 0xBF &&
                (static_cast<unsigned char>(texto[i + 2]) & 0xFEU) == 0xBE) {
                hexadecimal(0xFFFEU | (static_cast<unsigned char>(texto[i + 2]) & 1U));
                i += 2;
                continue;
            }
            break;
        default:
            if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') {
                hexadecimal(c);
                continue;
            }
        }
        destino += static_cast<char>(c);
    }
}

// The letters of a column: A to Z, AA to ZZ, AAA to XFD.
std::string_view LetrasColumna(int columna, std::array<char, 3>& letras) {
    std::size_t inicio = letras.size();
    for (int n = columna + 1; n > 0; n = (n - 1) / 26) {
        letras.at(--inicio) = static_cast<char>('A' + (n - 1) % 26);
    }
    return {letras.data() + inicio, letras.size() - inicio};
}

std::string Referencia(int fila, int columna) {
    std::array<char, 3> letras{};
    return std::string(LetrasColumna(columna, letras)) + std::to_string(fila + 1);
}

void AnadirNumero(std::string& destino, double numero) {
    std::array<char, kLargoNumeroArchivo> cifras; // CifrasNumeroArchivo fills what is read
    const char* const fin = CifrasNumeroArchivo(cifras.data(), cifras.data() + cifras.size(), numero);
    destino.append(cifras.data(), fin != nullptr ? static_cast<std::size_t>(fin - cifras.data()) : 0);
}

// A column's width as the workbook keeps it: in whole pixels of a 7-pixel digit with 5 pixels of
// padding, in 256ths of a digit, as spreadsheets store the widths they are given.
double AnchoGuardado(double ancho) {
    constexpr double kDigito = 7;
    constexpr double kRelleno = 5;
    const double pixeles = std::floor(ancho * kDigito + 0.5) + kRelleno;
    return std::floor(pixeles / kDigito * 256) / 256;
}

// At least as many characters as a number shows with `decimales` decimals, grouped in thousands: a
// column already that wide needs no exact count.
double CotaCifras(double numero, int decimales) {
    const double entero = std::floor(std::fabs(numero)) + 1;
    int digitos = 1;
    for (double potencia = 10; potencia <= entero && digitos < 400; potencia *= 10) {
        ++digitos;
    }
    return (std::signbit(numero) ? 1 : 0) + digitos + (digitos - 1) / 3 + (decimales > 0 ? decimales + 1 : 0);
}

// A sheet's name as the spreadsheets take it: 1 to 31 characters, none of []:*?/\, no apostrophe at
// either end.
bool NombreHojaValido(std::string_view nombre) {
    const std::size_t largo = LargoUtf8(nombre);
    return largo >= 1 && largo <= 31 && nombre.find_first_of("[]:*?/\\") == std::string_view::npos &&
           nombre.front() != '\'' && nombre.back() != '\'';
}

std::string FechaCreacion() {
    const std::time_t ahora = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&ahora, &utc);
    std::array<char, 32> texto{};
    const std::size_t largo = std::strftime(texto.data(), texto.size(), "%Y-%m-%dT%H:%M:%SZ", &utc);
    return {texto.data(), largo};
}

} // namespace

// A worksheet being written: its rows go into `filas`, its merged ranges into `combinadas`, compressed;
// the rest of its XML (extent, frozen panes, column widths) is made at the end, when it is known.
struct LibroXlsx::Hoja {
    Hoja(std::string_view nombre, const std::filesystem::path& carpeta)
        : nombre(nombre), carpeta(carpeta), filas(carpeta) {}

    std::string nombre;
    std::filesystem::path carpeta;
    FlujoDeflate filas;
    std::unique_ptr<FlujoDeflate> combinadas;
    std::uint64_t numCombinadas = 0;
    std::string pendiente;            // cells not compressed yet
    std::string combinadasPendientes; // merged ranges not compressed yet

    // The row being written: its number (from 0, and as the sheet writes it), its height, and the column
    // of its last cell (-1 before the first).
    int fila = -1;
    std::string textoFila;
    double alto = 0;
    int columna = -1;

    int primeraFila = INT_MAX;
    int ultimaFila = -1;
    int primeraColumna = INT_MAX;
    int ultimaColumna = -1;
    std::vector<double> anchos; // per column, in characters
    int filasInmovilizadas = 0;
    int columnasInmovilizadas = 0;

    void EmpezarFila(bool vacia) {
        pendiente += "<row r=\"";
        pendiente += textoFila;
        if (alto > 0) {
            pendiente += "\" ht=\"";
            AnadirNumero(pendiente, alto);
            pendiente += "\" customHeight=\"1";
        }
        pendiente += vacia ? "\"/>" : "\">";
    }

    // Before a cell of the row: the row's start with its first cell; false for a cell not right of the
    // last one.
    bool Siguiente(int nueva) {
        if (nueva <= columna) {
            return false;
        }
        if (columna < 0) {
            EmpezarFila(false);
        }
        columna = nueva;
        return true;
    }

    // Ends the row being written; false when the rows could not be compressed.
    bool CerrarFila() {
        if (fila >= 0 && columna >= 0) {
            pendiente += "</row>";
        } else if (fila >= 0 && alto > 0) {
            EmpezarFila(true);
        }
        fila = -1;
        return pendiente.size() < kPendienteMaximo || Volcar();
    }

    bool Volcar() {
        const bool hecho = filas.Escribir(pendiente);
        pendiente.clear();
        return hecho;
    }

    // Goes on to the row `nueva`; false for a row already left.
    bool IrAFila(int nueva) {
        if (nueva == fila) {
            return true;
        }
        if (nueva < fila || !CerrarFila()) {
            return false;
        }
        fila = nueva;
        textoFila = std::to_string(nueva + 1);
        alto = 0;
        columna = -1;
        return true;
    }

    bool Combinar(int fila, int primera, int ultima) {
        if (!combinadas) {
            combinadas = std::make_unique<FlujoDeflate>(carpeta);
        }
        combinadasPendientes +=
            "<mergeCell ref=\"" + Referencia(fila, primera) + ":" + Referencia(fila, ultima) + "\"/>";
        ++numCombinadas;
        if (combinadasPendientes.size() < kPendienteMaximo) {
            return combinadas->valido();
        }
        const bool hecho = combinadas->Escribir(combinadasPendientes);
        combinadasPendientes.clear();
        return hecho;
    }

    // Every row and merged range compressed; false when something could not be.
    bool Terminar() {
        bool hecho = CerrarFila() && Volcar() && filas.Terminar();
        if (combinadas) {
            hecho = hecho && combinadas->Escribir(combinadasPendientes) && combinadas->Terminar();
        }
        return hecho;
    }
};

LibroXlsx::LibroXlsx(const std::filesystem::path& ruta) {
    if (const std::string_view sinPermiso = SinPermiso(ruta); !sinPermiso.empty()) {
        m_error = sinPermiso;
        return;
    }
    m_archivo.emplace(ruta);
    if (m_archivo->error() != ErrorArchivo::Ninguno) {
        m_error = MensajeNoEscrito(m_archivo->error());
        return;
    }
    m_carpeta = m_archivo->temporal().parent_path();
}

LibroXlsx::~LibroXlsx() = default;

void LibroXlsx::Fallo() {
    if (m_error.empty()) {
        m_error = kNoEscrito;
    }
}

int LibroXlsx::AnadirHoja(std::string_view nombre) {
    if (!m_error.empty()) {
        return -1;
    }
    const bool repetido = std::any_of(m_hojas.begin(), m_hojas.end(), [&](const auto& hoja) {
        return std::equal(hoja->nombre.begin(), hoja->nombre.end(), nombre.begin(), nombre.end(), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        });
    });
    if (!NombreHojaValido(nombre) || repetido) {
        Fallo();
        return -1;
    }
    m_hojas.push_back(std::make_unique<Hoja>(nombre, m_carpeta));
    if (!m_hojas.back()->filas.valido()) {
        Fallo();
        return -1;
    }
    return static_cast<int>(m_hojas.size()) - 1;
}

// The sheet of a cell that can be written, its row begun; nullptr once something failed, or for a cell
// outside the sheet or in a row already left (a failure too).
LibroXlsx::Hoja* LibroXlsx::Celda(int hoja, int fila, int columna) {
    if (!m_error.empty()) {
        return nullptr;
    }
    if (hoja < 0 || static_cast<std::size_t>(hoja) >= m_hojas.size() || fila < 0 || fila >= kFilasHoja || columna < 0 ||
        columna >= kColumnasHoja || !m_hojas[static_cast<std::size_t>(hoja)]->IrAFila(fila)) {
        Fallo();
        return nullptr;
    }
    Hoja& destino = *m_hojas[static_cast<std::size_t>(hoja)];
    destino.primeraFila = std::min(destino.primeraFila, fila);
    destino.ultimaFila = std::max(destino.ultimaFila, fila);
    destino.primeraColumna = std::min(destino.primeraColumna, columna);
    destino.ultimaColumna = std::max(destino.ultimaColumna, columna);
    return &destino;
}

int LibroXlsx::Formato(const Estilo& estilo) {
    // Most cells are numbers with only their decimals: those skip the search.
    const bool soloDecimales = estilo.decimales >= 0 &&
                               static_cast<std::size_t>(estilo.decimales) < m_formatoDecimales.size() &&
                               estilo == EstiloDecimales(estilo.decimales);
    if (soloDecimales && m_formatoDecimales.at(static_cast<std::size_t>(estilo.decimales)) > 0) {
        return m_formatoDecimales.at(static_cast<std::size_t>(estilo.decimales));
    }
    if (estilo == Estilo{}) {
        return 0;
    }
    const auto [formato, nuevo] = m_formatos.try_emplace(estilo, static_cast<int>(m_estilos.size()) + 1);
    if (nuevo) {
        m_estilos.push_back(estilo);
        m_atributos.push_back(" s=\"" + std::to_string(formato->second) + "\"");
    }
    if (soloDecimales) {
        m_formatoDecimales.at(static_cast<std::size_t>(estilo.decimales)) = formato->second;
    }
    return formato->second;
}

// The start of a cell's element, `<c r="B7" s="3"`, into `destino`, which has room for it; where it ends,
// or nullptr (a failure) for a cell not right of the row's last one.
char* LibroXlsx::AbrirCelda(char* destino, Hoja& hoja, int columna, int formato) {
    if (!hoja.Siguiente(columna)) {
        Fallo();
        return nullptr;
    }
    const auto copiar = [&destino](std::string_view texto) {
        destino = std::copy(texto.begin(), texto.end(), destino);
    };
    std::array<char, 3> letras{};
    copiar("<c r=\"");
    copiar(LetrasColumna(columna, letras));
    copiar(hoja.textoFila);
    *destino++ = '"';
    if (formato > 0) {
        copiar(m_atributos.at(static_cast<std::size_t>(formato) - 1));
    }
    return destino;
}

bool LibroXlsx::AbrirCelda(Hoja& hoja, int columna, int formato) {
    std::array<char, kLargoApertura> apertura{};
    const char* const fin = AbrirCelda(apertura.data(), hoja, columna, formato);
    if (fin != nullptr) {
        hoja.pendiente.append(apertura.data(), static_cast<std::size_t>(fin - apertura.data()));
    }
    return fin != nullptr;
}

void LibroXlsx::CeldaNumero(Hoja& hoja, int columna, int formato, double numero) {
    constexpr std::string_view kValor = "><v>";
    constexpr std::string_view kFin = "</v></c>";
    std::array<char, kLargoApertura + kValor.size() + kLargoNumeroArchivo + kFin.size()> celda; // filled as used
    char* fin = AbrirCelda(celda.data(), hoja, columna, formato);
    if (fin == nullptr) {
        return;
    }
    fin = CifrasNumeroArchivo(std::copy(kValor.begin(), kValor.end(), fin), celda.data() + celda.size() - kFin.size(),
                              numero);
    if (fin == nullptr) {
        Fallo();
        return;
    }
    fin = std::copy(kFin.begin(), kFin.end(), fin);
    hoja.pendiente.append(celda.data(), static_cast<std::size_t>(fin - celda.data()));
}

// An empty text is a cell with only its style, or none.
void LibroXlsx::EscribirTexto(Hoja& hoja, int columna, std::string_view texto, int formato) {
    if (texto.empty()) {
        if (formato > 0 && AbrirCelda(hoja, columna, formato)) {
            hoja.pendiente += "/>";
        }
        return;
    }
    const std::string valido = Utf8Valido(texto);
    if (LargoUtf8(valido) > kLargoTexto) {
        Fallo();
        return;
    }
    if (!AbrirCelda(hoja, columna, formato)) {
        return;
    }
    constexpr std::string_view kBlancos = " \t\n\r";
    const bool conservar = kBlancos.find(valido.front()) != std::string_view::npos ||
                           kBlancos.find(valido.back()) != std::string_view::npos;
    hoja.pendiente += conservar ? " t=\"inlineStr\"><is><t xml:space=\"preserve\">" : " t=\"inlineStr\"><is><t>";
    Escapado(hoja.pendiente, valido);
    hoja.pendiente += "</t></is></c>";
}

// A column grows to what it shows on one line. Digits and their separators are no wider than a digit.
void LibroXlsx::Ancho(Hoja& hoja, int columna, std::string_view texto, const Estilo& estilo, bool cifras) {
    if (!estilo.cuentaAncho) {
        return;
    }
    const auto largo = static_cast<double>(LargoUtf8(texto));
    const double ancho = cifras ? largo : std::max(largo, AnchoTexto(texto));
    Ancho(hoja, columna, ancho * (estilo.negrita ? 1.1 : 1.0) + estilo.sangria * 2);
}

void LibroXlsx::Ancho(Hoja& hoja, int columna, double ancho) {
    const auto i = static_cast<std::size_t>(columna);
    if (hoja.anchos.size() <= i) {
        hoja.anchos.resize(i + 1, 0);
    }
    hoja.anchos[i] = std::max(hoja.anchos[i], ancho);
}

void LibroXlsx::Texto(int hoja, int fila, int columna, std::string_view texto, const Estilo& estilo) {
    if (Hoja* destino = Celda(hoja, fila, columna)) {
        EscribirTexto(*destino, columna, texto, Formato(estilo));
        Ancho(*destino, columna, texto, estilo);
    }
}

void LibroXlsx::Numero(int hoja, int fila, int columna, double numero, const Estilo& estilo) {
    Hoja* destino = Celda(hoja, fila, columna);
    if (destino == nullptr) {
        return;
    }
    // No spreadsheet opens "inf" or "nan".
    if (!std::isfinite(numero)) {
        Fallo();
        return;
    }
    CeldaNumero(*destino, columna, Formato(estilo), numero);
    // Counting the characters of the number as shown is the slow part: skipped where the column is
    // already wide enough for any number of its magnitude.
    const auto i = static_cast<std::size_t>(columna);
    if (estilo.decimales >= 0 && estilo.cuentaAncho && i < destino->anchos.size() &&
        destino->anchos[i] >=
            CotaCifras(numero, estilo.decimales) * (estilo.negrita ? 1.1 : 1.0) + estilo.sangria * 2) {
        return;
    }
    Ancho(*destino, columna,
          estilo.decimales >= 0 ? FormatearDecimales(numero, estilo.decimales, FormatoEspanol())
                                : TextoPlano(numero, ","),
          estilo, true);
}

void LibroXlsx::FechaHora(int hoja, int fila, int columna, const Fecha& fecha) {
    Estilo estilo;
    estilo.fecha = true;
    if (Hoja* destino = Celda(hoja, fila, columna)) {
        CeldaNumero(*destino, columna, Formato(estilo), Serie(fecha));
        Ancho(*destino, columna, kFormatoFecha, estilo, true);
    }
}

// The text in the first cell, the style in all of them, and the range merged.
void LibroXlsx::TextoCombinado(int hoja, int fila, int primera, int ultima, std::string_view texto,
                               const Estilo& estilo) {
    Hoja* destino = Celda(hoja, fila, ultima);
    if (destino == nullptr || Celda(hoja, fila, primera) == nullptr || ultima < primera) {
        Fallo();
        return;
    }
    const int formato = Formato(estilo);
    EscribirTexto(*destino, primera, texto, formato);
    for (int columna = primera + 1; columna <= ultima && AbrirCelda(*destino, columna, formato); ++columna) {
        destino->pendiente += "/>";
    }
    if (!destino->Combinar(fila, primera, ultima)) {
        Fallo();
    }
}

void LibroXlsx::AltoFila(Hoja& hoja, int fila, double alto) {
    if (hoja.IrAFila(fila) && hoja.columna < 0) {
        hoja.alto = alto;
    } else {
        Fallo();
    }
}

void LibroXlsx::FilaDeRotulos(int hoja, int fila, int primera, std::span<const std::string> rotulos) {
    Hoja* destino = Celda(hoja, fila, primera + static_cast<int>(rotulos.size()) - 1);
    if (destino == nullptr || rotulos.empty()) {
        return;
    }
    // Each column from its longest word up, until the caption takes few enough lines; then the row
    // as high as the caption with most lines.
    std::vector<double> anchos;
    int lineas = 1;
    for (const std::string& rotulo : rotulos) {
        double ancho = 0;
        for (const std::string_view palabra : Palabras(rotulo)) {
            ancho = std::max(ancho, AnchoTexto(palabra));
        }
        ancho = std::min(std::ceil(ancho), kAnchoMaximo - kHolgura);
        while (Lineas(rotulo, ancho) > kLineasRotulo && ancho < kAnchoMaximo - kHolgura) {
            ++ancho;
        }
        lineas = std::max(lineas, Lineas(rotulo, ancho));
        anchos.push_back(ancho);
    }
    AltoFila(*destino, fila, kAltoLinea * lineas + 2 * kMargenFila);
    Estilo rotulo;
    rotulo.ajustar = true;
    rotulo.cuentaAncho = false;
    for (std::size_t i = 0; i < rotulos.size(); ++i) {
        const int columna = primera + static_cast<int>(i);
        Texto(hoja, fila, columna, rotulos[i], rotulo);
        Ancho(*destino, columna, anchos[i]);
    }
}

void LibroXlsx::Inmovilizar(int hoja, int filas, int columnas) {
    if (m_error.empty() && hoja >= 0 && static_cast<std::size_t>(hoja) < m_hojas.size() && filas >= 0 &&
        filas < kFilasHoja && columnas >= 0 && columnas < kColumnasHoja) {
        m_hojas[static_cast<std::size_t>(hoja)]->filasInmovilizadas = filas;
        m_hojas[static_cast<std::size_t>(hoja)]->columnasInmovilizadas = columnas;
    } else {
        Fallo();
    }
}

// The style sheet: the plain style, then each style in the order of its number.
std::string LibroXlsx::Estilos() const {
    std::string xml(kCabeceraXml);
    xml += "<styleSheet xmlns=\"";
    xml += kEspacioHoja;
    xml += "\">";
    // Number formats are numbered from 164, after the built-in ones.
    std::vector<std::string> codigos;
    std::vector<int> numeros;
    for (const Estilo& estilo : m_estilos) {
        std::string codigo;
        if (estilo.decimales >= 0) {
            codigo = "#,##0";
            if (estilo.decimales > 0) {
                codigo += '.';
                codigo.append(static_cast<std::size_t>(estilo.decimales), '0');
            }
        } else if (estilo.fecha) {
            codigo = kFormatoFecha;
        }
        if (codigo.empty()) {
            numeros.push_back(0);
            continue;
        }
        const auto hallado = std::find(codigos.begin(), codigos.end(), codigo);
        numeros.push_back(164 + static_cast<int>(hallado - codigos.begin()));
        if (hallado == codigos.end()) {
            codigos.push_back(codigo);
        }
    }
    if (!codigos.empty()) {
        xml += "<numFmts count=\"" + std::to_string(codigos.size()) + "\">";
        for (std::size_t i = 0; i < codigos.size(); ++i) {
            xml += "<numFmt numFmtId=\"" + std::to_string(164 + i) + "\" formatCode=\"";
            Escapado(xml, codigos[i], true);
            xml += "\"/>";
        }
        xml += "</numFmts>";
    }
    xml += "<fonts count=\"2\"><font><sz val=\"11\"/><name val=\"Calibri\"/><family val=\"2\"/></font>"
           "<font><b/><sz val=\"11\"/><name val=\"Calibri\"/><family val=\"2\"/></font></fonts>"
           "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
           "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
           "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
           "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>";
    xml += "<cellXfs count=\"" + std::to_string(m_estilos.size() + 1) + "\">";
    xml += "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>";
    for (std::size_t i = 0; i < m_estilos.size(); ++i) {
        const Estilo& estilo = m_estilos[i];
        xml += "<xf numFmtId=\"" + std::to_string(numeros[i]) + "\" fontId=\"" + (estilo.negrita ? "1" : "0") +
               "\" fillId=\"0\" borderId=\"0\" xfId=\"0\"";
        if (numeros[i] != 0) {
            xml += " applyNumberFormat=\"1\"";
        }
        if (estilo.negrita) {
            xml += " applyFont=\"1\"";
        }
        std::string alineacion;
        if (estilo.derecha) {
            alineacion += " horizontal=\"right\"";
        } else if (estilo.sangria > 0) {
            alineacion += " horizontal=\"left\" indent=\"" + std::to_string(estilo.sangria) + "\"";
        }
        if (estilo.ajustar) {
            alineacion += " vertical=\"top\" wrapText=\"1\"";
        }
        xml += alineacion.empty() ? "/>" : " applyAlignment=\"1\"><alignment" + alineacion + "/></xf>";
    }
    xml += "</cellXfs><cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
           "</styleSheet>";
    return xml;
}

// A sheet's XML before its rows: its extent, the view with the frozen panes, the column widths.
std::string LibroXlsx::Cabeza(const Hoja& hoja, bool primera) const {
    std::string xml(kCabeceraXml);
    xml += "<worksheet xmlns=\"";
    xml += kEspacioHoja;
    xml += "\" xmlns:r=\"";
    xml += kEspacioRelaciones;
    xml += "\"><dimension ref=\"";
    xml += hoja.ultimaFila < 0 ? "A1" : Referencia(hoja.primeraFila, hoja.primeraColumna);
    if (hoja.ultimaFila >= 0 && (hoja.ultimaFila > hoja.primeraFila || hoja.ultimaColumna > hoja.primeraColumna)) {
        xml += ":" + Referencia(hoja.ultimaFila, hoja.ultimaColumna);
    }
    xml += "\"/><sheetViews><sheetView ";
    xml += primera ? "tabSelected=\"1\" workbookViewId=\"0\"" : "workbookViewId=\"0\"";
    const int filas = hoja.filasInmovilizadas;
    const int columnas = hoja.columnasInmovilizadas;
    if (filas > 0 || columnas > 0) {
        const std::string_view panel = filas > 0 && columnas > 0 ? "bottomRight"
                                       : filas > 0               ? "bottomLeft"
                                                                 : "topRight";
        xml += "><pane";
        if (columnas > 0) {
            xml += " xSplit=\"" + std::to_string(columnas) + "\"";
        }
        if (filas > 0) {
            xml += " ySplit=\"" + std::to_string(filas) + "\"";
        }
        xml += " topLeftCell=\"" + Referencia(filas, columnas) + "\" activePane=\"" + std::string(panel) +
               "\" state=\"frozen\"/>";
        if (filas > 0 && columnas > 0) {
            xml += "<selection pane=\"topRight\"/><selection pane=\"bottomLeft\"/>";
        }
        xml += "<selection pane=\"" + std::string(panel) + "\"/></sheetView>";
    } else {
        xml += "/>";
    }
    xml += "</sheetViews><sheetFormatPr defaultRowHeight=\"15\"/>";
    if (!hoja.anchos.empty()) {
        xml += "<cols>";
        for (std::size_t columna = 0; columna < hoja.anchos.size(); ++columna) {
            const std::string numero = std::to_string(columna + 1);
            xml += "<col min=\"" + numero + "\" max=\"" + numero + "\" width=\"";
            AnadirNumero(xml, AnchoGuardado(std::clamp(hoja.anchos[columna] + kHolgura, kAnchoMinimo, kAnchoMaximo)));
            xml += "\" customWidth=\"1\"/>";
        }
        xml += "</cols>";
    }
    xml += "<sheetData>";
    return xml;
}

std::string LibroXlsx::Cerrar() {
    for (const auto& hoja : m_hojas) {
        if (m_error.empty() && !hoja->Terminar()) {
            Fallo();
        }
    }
    if (!m_error.empty()) {
        return m_error;
    }

    std::string tipos(kCabeceraXml);
    tipos += "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
             "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
             "<Default Extension=\"xml\" ContentType=\"application/xml\"/>";
    const auto tipo = [&tipos](std::string_view parte, std::string_view contenido) {
        tipos += "<Override PartName=\"/" + std::string(parte) + "\" ContentType=\"" + std::string(contenido) + "\"/>";
    };
    tipo("xl/workbook.xml", std::string(kTipoDocumento) + "spreadsheetml.sheet.main+xml");
    tipo("xl/styles.xml", std::string(kTipoDocumento) + "spreadsheetml.styles+xml");
    tipo("docProps/core.xml", "application/vnd.openxmlformats-package.core-properties+xml");
    tipo("docProps/app.xml", std::string(kTipoDocumento) + "extended-properties+xml");
    std::string libro(kCabeceraXml);
    libro += "<workbook xmlns=\"" + std::string(kEspacioHoja) + "\" xmlns:r=\"" + std::string(kEspacioRelaciones) +
             "\"><bookViews><workbookView/></bookViews><sheets>";
    std::string relaciones(kCabeceraXml);
    relaciones += "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    const auto relacion = [&relaciones](std::size_t id, std::string_view tipo, std::string_view destino) {
        relaciones += "<Relationship Id=\"rId" + std::to_string(id) + "\" Type=\"" + std::string(kEspacioRelaciones) +
                      "/" + std::string(tipo) + "\" Target=\"" + std::string(destino) + "\"/>";
    };
    for (std::size_t i = 0; i < m_hojas.size(); ++i) {
        const std::string numero = std::to_string(i + 1);
        tipo("xl/worksheets/sheet" + numero + ".xml", std::string(kTipoDocumento) + "spreadsheetml.worksheet+xml");
        libro += "<sheet name=\"";
        Escapado(libro, m_hojas[i]->nombre, true);
        libro += "\" sheetId=\"" + numero + "\" r:id=\"rId" + numero + "\"/>";
        relacion(i + 1, "worksheet", "worksheets/sheet" + numero + ".xml");
    }
    tipos += "</Types>";
    libro += "</sheets></workbook>";
    relacion(m_hojas.size() + 1, "styles", "styles.xml");
    relaciones += "</Relationships>";

    const std::string paquete =
        std::string(kCabeceraXml) +
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"" +
        std::string(kEspacioRelaciones) +
        "/officeDocument\" Target=\"xl/workbook.xml\"/>"
        "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/package/2006/relationships/metadata/"
        "core-properties\" Target=\"docProps/core.xml\"/>"
        "<Relationship Id=\"rId3\" Type=\"" +
        std::string(kEspacioRelaciones) +
        "/extended-properties\" "
        "Target=\"docProps/app.xml\"/></Relationships>";
    const std::string fecha = FechaCreacion();
    const std::string propiedades =
        std::string(kCabeceraXml) +
        "<cp:coreProperties xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
        "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:dcterms=\"http://purl.org/dc/terms/\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
        "<dcterms:created xsi:type=\"dcterms:W3CDTF\">" +
        fecha +
        "</dcterms:created>"
        "<dcterms:modified xsi:type=\"dcterms:W3CDTF\">" +
        fecha + "</dcterms:modified></cp:coreProperties>";
    const std::string aplicacion =
        std::string(kCabeceraXml) +
        "<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties\">"
        "<Application>Quilmer</Application></Properties>";

    EscritorZip zip(m_archivo->fd());
    zip.Anadir("[Content_Types].xml", tipos);
    zip.Anadir("_rels/.rels", paquete);
    zip.Anadir("docProps/app.xml", aplicacion);
    zip.Anadir("docProps/core.xml", propiedades);
    zip.Anadir("xl/workbook.xml", libro);
    zip.Anadir("xl/_rels/workbook.xml.rels", relaciones);
    zip.Anadir("xl/styles.xml", Estilos());
    for (std::size_t i = 0; i < m_hojas.size(); ++i) {
        const Hoja& hoja = *m_hojas[i];
        const std::string cabeza = Cabeza(hoja, i == 0);
        std::string medio = "</sheetData>";
        std::string cola;
        if (hoja.combinadas) {
            medio += "<mergeCells count=\"" + std::to_string(hoja.numCombinadas) + "\">";
            cola += "</mergeCells>";
        }
        cola += "<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" footer=\"0.3\"/>"
                "</worksheet>";
        std::vector<EscritorZip::Pieza> piezas{std::string_view(cabeza), &hoja.filas, std::string_view(medio)};
        if (hoja.combinadas) {
            piezas.emplace_back(hoja.combinadas.get());
        }
        piezas.emplace_back(std::string_view(cola));
        zip.Anadir("xl/worksheets/sheet" + std::to_string(i + 1) + ".xml", piezas);
    }
    if (!zip.Terminar()) {
        return m_error = kNoEscrito;
    }
    const ErrorArchivo error = m_archivo->Confirmar();
    if (error != ErrorArchivo::Ninguno) {
        return m_error = MensajeNoEscrito(error);
    }
    return {};
}

} // namespace quilmer
