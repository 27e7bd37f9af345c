#include "LibroXlsx.h"

#include "model/Mensajes.h"
#include "model/Numeros.h"
#include "model/Utf8.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>

#include <fcntl.h>
#include <locale.h>
#include <sys/mman.h>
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

// The library tells of its failures in English on the standard error output, where our own message
// says it in Spanish. While it makes its files, what reaches that output is held back; then the
// library's lines are dropped and anything else (another thread's message) is passed on.
class ErroresRetenidos {
public:
    ErroresRetenidos() {
        std::fflush(stderr);
        m_retenidos = ::memfd_create("quilmer-libro", MFD_CLOEXEC);
        m_salida = m_retenidos >= 0 ? ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3) : -1;
        if (m_salida < 0 || ::dup2(m_retenidos, STDERR_FILENO) < 0) {
            Cerrar(m_salida);
            Cerrar(m_retenidos);
        }
    }
    ~ErroresRetenidos() {
        if (m_retenidos < 0) {
            return;
        }
        std::fflush(stderr);
        ::dup2(m_salida, STDERR_FILENO);
        Cerrar(m_salida);
        std::string texto;
        char bloque[4096];
        for (off_t desde = 0;;) {
            const ssize_t leidos = ::pread(m_retenidos, bloque, sizeof bloque, desde);
            if (leidos <= 0) {
                break;
            }
            texto.append(bloque, static_cast<std::size_t>(leidos));
            desde += leidos;
        }
        Cerrar(m_retenidos);
        for (std::size_t inicio = 0; inicio < texto.size();) {
            const std::size_t fin = std::min(texto.find('\n', inicio), texto.size() - 1) + 1;
            const std::string_view linea = std::string_view(texto).substr(inicio, fin - inicio);
            if (!linea.starts_with("[ERROR]") && !linea.starts_with("[WARNING]")) {
                [[maybe_unused]] const ssize_t escritos = ::write(STDERR_FILENO, linea.data(), linea.size());
            }
            inicio = fin;
        }
    }
    ErroresRetenidos(const ErroresRetenidos&) = delete;
    ErroresRetenidos& operator=(const ErroresRetenidos&) = delete;

private:
    static void Cerrar(int& fd) {
        if (fd >= 0) {
            ::close(fd);
        }
        fd = -1;
    }
    int m_retenidos = -1;
    int m_salida = -1;
};

} // namespace

// The library writes its numbers with printf, which follows the locale: under Spanish settings (the
// desktop program's) 92496.56 would reach the sheet as "92496,56", and no spreadsheet reads that. Every
// call that may write (a row goes to disk when the next one starts) runs under the C locale, on its
// thread only.
class LibroXlsx::LocaleC {
public:
    LocaleC() : m_c(newlocale(LC_ALL_MASK, "C", nullptr)) {}
    ~LocaleC() {
        if (m_c != nullptr) {
            freelocale(m_c);
        }
    }
    LocaleC(const LocaleC&) = delete;
    LocaleC& operator=(const LocaleC&) = delete;
    bool Activo() const { return m_c != nullptr; }

    // While it lives, the thread writes under the C locale.
    class Uso {
    public:
        explicit Uso(const LocaleC& locale) : m_antes(locale.m_c != nullptr ? uselocale(locale.m_c) : nullptr) {}
        ~Uso() {
            if (m_antes != nullptr) {
                uselocale(m_antes);
            }
        }
        Uso(const Uso&) = delete;
        Uso& operator=(const Uso&) = delete;

    private:
        locale_t m_antes;
    };

private:
    locale_t m_c;
};

void LibroXlsx::Liberar::operator()(lxw_workbook* libro) const {
    lxw_workbook_free(libro);
}

LibroXlsx::LibroXlsx(const std::filesystem::path& ruta) : m_locale(std::make_unique<LocaleC>()) {
    if (!m_locale->Activo()) {
        m_error = kNoEscrito;
        return;
    }
    if (const std::string_view sinPermiso = SinPermiso(ruta); !sinPermiso.empty()) {
        m_error = sinPermiso;
        return;
    }
    m_archivo.emplace(ruta);
    if (m_archivo->error() != ErrorArchivo::Ninguno) {
        m_error = MensajeNoEscrito(m_archivo->error());
        return;
    }
    // Row by row: a fleet of any size takes the same memory.
    lxw_workbook_options opciones{};
    opciones.constant_memory = LXW_TRUE;
    const ErroresRetenidos retenidos;
    m_libro.reset(workbook_new_opt(m_archivo->temporal().c_str(), &opciones));
    if (m_libro == nullptr) {
        m_error = kNoEscrito;
    }
}

LibroXlsx::~LibroXlsx() = default;

void LibroXlsx::Comprobar(int error) {
    if (error != LXW_NO_ERROR && m_error.empty()) {
        m_error = kNoEscrito;
    }
}

int LibroXlsx::AnadirHoja(std::string_view nombre) {
    if (!m_error.empty()) {
        return -1;
    }
    lxw_worksheet* hoja = nullptr;
    {
        const ErroresRetenidos retenidos; // the sheet's rows wait in a temporary file
        hoja = workbook_add_worksheet(m_libro.get(), std::string(nombre).c_str());
    }
    if (hoja == nullptr) {
        m_error = kNoEscrito;
        return -1;
    }
    m_hojas.push_back({hoja, {}});
    return static_cast<int>(m_hojas.size()) - 1;
}

// The sheet of a cell that can be written; nullptr once something failed, or for a cell outside the
// sheet (a failure too).
LibroXlsx::Hoja* LibroXlsx::Celda(int hoja, int fila, int columna) {
    if (!m_error.empty()) {
        return nullptr;
    }
    if (hoja < 0 || static_cast<std::size_t>(hoja) >= m_hojas.size() || fila < 0 ||
        static_cast<long>(fila) >= static_cast<long>(LXW_ROW_MAX) || columna < 0 || columna >= LXW_COL_MAX) {
        m_error = kNoEscrito;
        return nullptr;
    }
    return &m_hojas[static_cast<std::size_t>(hoja)];
}

lxw_format* LibroXlsx::Formato(const Estilo& estilo) {
    if (estilo == Estilo{} || !m_error.empty()) {
        return nullptr;
    }
    if (const auto hecho = m_formatos.find(estilo); hecho != m_formatos.end()) {
        return hecho->second;
    }
    lxw_format* formato = workbook_add_format(m_libro.get());
    if (formato == nullptr) {
        m_error = kNoEscrito;
        return nullptr;
    }
    if (estilo.decimales >= 0) {
        std::string patron = "#,##0";
        if (estilo.decimales > 0) {
            patron += '.';
            patron.append(static_cast<std::size_t>(estilo.decimales), '0');
        }
        format_set_num_format(formato, patron.c_str());
    } else if (estilo.fecha) {
        format_set_num_format(formato, std::string(kFormatoFecha).c_str());
    }
    if (estilo.negrita) {
        format_set_bold(formato);
    }
    if (estilo.ajustar) {
        format_set_text_wrap(formato);
        format_set_align(formato, LXW_ALIGN_VERTICAL_TOP);
    }
    if (estilo.sangria > 0) {
        format_set_indent(formato, static_cast<uint8_t>(estilo.sangria));
    }
    if (estilo.derecha) {
        format_set_align(formato, LXW_ALIGN_RIGHT);
    }
    m_formatos.emplace(estilo, formato);
    return formato;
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
    Hoja* destino = Celda(hoja, fila, columna);
    if (destino == nullptr) {
        return;
    }
    lxw_format* formato = Formato(estilo);
    const LocaleC::Uso enC(*m_locale);
    Comprobar(worksheet_write_string(destino->hoja, static_cast<lxw_row_t>(fila), static_cast<lxw_col_t>(columna),
                                     Utf8Valido(texto).c_str(), formato));
    Ancho(*destino, columna, texto, estilo);
}

void LibroXlsx::Numero(int hoja, int fila, int columna, double numero, const Estilo& estilo) {
    Hoja* destino = Celda(hoja, fila, columna);
    if (destino == nullptr) {
        return;
    }
    // The library would write "inf" or "nan" into the sheet, and no spreadsheet opens that.
    if (!std::isfinite(numero)) {
        m_error = kNoEscrito;
        return;
    }
    lxw_format* formato = Formato(estilo);
    const LocaleC::Uso enC(*m_locale);
    Comprobar(worksheet_write_number(destino->hoja, static_cast<lxw_row_t>(fila), static_cast<lxw_col_t>(columna),
                                     numero, formato));
    Ancho(*destino, columna,
          estilo.decimales >= 0 ? FormatearDecimales(numero, estilo.decimales, FormatoEspanol())
                                : TextoPlano(numero, ","),
          estilo, true);
}

void LibroXlsx::FechaHora(int hoja, int fila, int columna, const Fecha& fecha) {
    Estilo estilo;
    estilo.fecha = true;
    Hoja* destino = Celda(hoja, fila, columna);
    if (destino == nullptr) {
        return;
    }
    lxw_format* formato = Formato(estilo);
    const LocaleC::Uso enC(*m_locale);
    Comprobar(worksheet_write_number(destino->hoja, static_cast<lxw_row_t>(fila), static_cast<lxw_col_t>(columna),
                                     Serie(fecha), formato));
    Ancho(*destino, columna, kFormatoFecha, estilo, true);
}

void LibroXlsx::TextoCombinado(int hoja, int fila, int primera, int ultima, std::string_view texto,
                               const Estilo& estilo) {
    Hoja* destino = Celda(hoja, fila, ultima);
    if (destino == nullptr || Celda(hoja, fila, primera) == nullptr) {
        return;
    }
    lxw_format* formato = Formato(estilo);
    const LocaleC::Uso enC(*m_locale);
    Comprobar(worksheet_merge_range(destino->hoja, static_cast<lxw_row_t>(fila), static_cast<lxw_col_t>(primera),
                                    static_cast<lxw_row_t>(fila), static_cast<lxw_col_t>(ultima),
                                    std::string(texto).c_str(), formato));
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
    const LocaleC::Uso enC(*m_locale);
    Comprobar(
        worksheet_set_row(destino->hoja, static_cast<lxw_row_t>(fila), kAltoLinea * lineas + 2 * kMargenFila, nullptr));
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
    if (Hoja* destino = Celda(hoja, filas, columnas)) {
        worksheet_freeze_panes(destino->hoja, static_cast<lxw_row_t>(filas), static_cast<lxw_col_t>(columnas));
    }
}

std::string LibroXlsx::Cerrar() {
    for (Hoja& hoja : m_hojas) {
        for (std::size_t columna = 0; columna < hoja.anchos.size() && m_error.empty(); ++columna) {
            const double ancho = std::clamp(hoja.anchos[columna] + kHolgura, kAnchoMinimo, kAnchoMaximo);
            const auto c = static_cast<lxw_col_t>(columna);
            Comprobar(worksheet_set_column(hoja.hoja, c, c, ancho, nullptr));
        }
    }
    if (!m_error.empty()) {
        return m_error;
    }
    lxw_error cerrado = LXW_NO_ERROR;
    {
        const LocaleC::Uso enC(*m_locale);
        const ErroresRetenidos retenidos;
        // The library frees the workbook whatever the outcome.
        cerrado = workbook_close(m_libro.release());
    }
    if (cerrado != LXW_NO_ERROR) {
        return m_error = kNoEscrito;
    }
    const ErrorArchivo error = m_archivo->Confirmar();
    if (error != ErrorArchivo::Ninguno) {
        return m_error = MensajeNoEscrito(error);
    }
    return {};
}

} // namespace quilmer
