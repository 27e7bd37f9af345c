#include "LibroXlsx.h"

#include "model/Mensajes.h"
#include "model/Numeros.h"
#include "model/Utf8.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>

#include <locale.h>

namespace quilmer {

namespace {

constexpr std::string_view kNoEscrito = "No se ha podido escribir la hoja de cálculo.";
constexpr std::string_view kFormatoFecha = "dd/mm/yyyy hh:mm:ss";
constexpr double kAnchoMinimo = 8;
constexpr double kAnchoMaximo = 60;
constexpr double kAltoLinea = 15; // points, a line of the default font

// The lines a text takes, broken at blanks, in a column `ancho` characters wide.
int Lineas(std::string_view texto, std::size_t ancho) {
    int lineas = 1;
    std::size_t ocupado = 0;
    std::size_t inicio = 0;
    while (inicio <= texto.size()) {
        std::size_t fin = texto.find(' ', inicio);
        if (fin == std::string_view::npos) {
            fin = texto.size();
        }
        const std::size_t palabra = LargoUtf8(texto.substr(inicio, fin - inicio));
        if (ocupado > 0 && ocupado + 1 + palabra > ancho) {
            ++lineas;
            ocupado = 0;
        }
        ocupado += (ocupado > 0 ? 1 : 0) + palabra;
        inicio = fin + 1;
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

// The library writes its numbers with printf, which follows the locale: under Spanish settings (the
// desktop program's) 92496.56 would reach the sheet as "92496,56", and no spreadsheet reads that. The C
// locale holds for this thread while the workbook is written.
class LocaleC {
public:
    LocaleC() : m_c(newlocale(LC_ALL_MASK, "C", nullptr)), m_antes(m_c != nullptr ? uselocale(m_c) : nullptr) {}
    ~LocaleC() {
        if (m_c != nullptr) {
            uselocale(m_antes);
            freelocale(m_c);
        }
    }
    LocaleC(const LocaleC&) = delete;
    LocaleC& operator=(const LocaleC&) = delete;
    bool Activo() const { return m_c != nullptr; }

private:
    locale_t m_c;
    locale_t m_antes;
};

} // namespace

void LibroXlsx::Liberar::operator()(lxw_workbook* libro) const {
    lxw_workbook_free(libro);
}

LibroXlsx::LibroXlsx(const std::filesystem::path& ruta) : m_archivo(ruta) {
    if (m_archivo.error() != ErrorArchivo::Ninguno) {
        m_error = MensajeNoEscrito(m_archivo.error());
        return;
    }
    m_libro.reset(workbook_new(m_archivo.temporal().c_str()));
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
    lxw_worksheet* hoja = workbook_add_worksheet(m_libro.get(), std::string(nombre).c_str());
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

// A column grows to what it shows: a wrapped caption to the width at which it takes at most
// kLineasRotulo lines, anything else to its whole text.
void LibroXlsx::Ancho(Hoja& hoja, int columna, std::string_view texto, const Estilo& estilo) {
    if (!estilo.cuentaAncho) {
        return;
    }
    std::size_t ancho = LargoUtf8(texto);
    if (estilo.ajustar) {
        ancho = 1;
        while (Lineas(texto, ancho) > kLineasRotulo) {
            ++ancho;
        }
    }
    const auto i = static_cast<std::size_t>(columna);
    if (hoja.anchos.size() <= i) {
        hoja.anchos.resize(i + 1, 0);
    }
    const double necesario = static_cast<double>(ancho) + estilo.sangria * 2 + (estilo.negrita ? 1 : 0);
    hoja.anchos[i] = std::max(hoja.anchos[i], necesario);
}

void LibroXlsx::Texto(int hoja, int fila, int columna, std::string_view texto, const Estilo& estilo) {
    Hoja* destino = Celda(hoja, fila, columna);
    if (destino == nullptr) {
        return;
    }
    lxw_format* formato = Formato(estilo);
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
    Comprobar(worksheet_write_number(destino->hoja, static_cast<lxw_row_t>(fila), static_cast<lxw_col_t>(columna),
                                     numero, formato));
    Ancho(*destino, columna,
          estilo.decimales >= 0 ? FormatearDecimales(numero, estilo.decimales, FormatoEspanol())
                                : TextoPlano(numero, ","),
          estilo);
}

void LibroXlsx::FechaHora(int hoja, int fila, int columna, const Fecha& fecha) {
    Estilo estilo;
    estilo.fecha = true;
    Hoja* destino = Celda(hoja, fila, columna);
    if (destino == nullptr) {
        return;
    }
    lxw_format* formato = Formato(estilo);
    Comprobar(worksheet_write_number(destino->hoja, static_cast<lxw_row_t>(fila), static_cast<lxw_col_t>(columna),
                                     Serie(fecha), formato));
    Ancho(*destino, columna, kFormatoFecha, estilo);
}

void LibroXlsx::TextoCombinado(int hoja, int fila, int primera, int ultima, std::string_view texto,
                               const Estilo& estilo) {
    Hoja* destino = Celda(hoja, fila, ultima);
    if (destino == nullptr || Celda(hoja, fila, primera) == nullptr) {
        return;
    }
    lxw_format* formato = Formato(estilo);
    Comprobar(worksheet_merge_range(destino->hoja, static_cast<lxw_row_t>(fila), static_cast<lxw_col_t>(primera),
                                    static_cast<lxw_row_t>(fila), static_cast<lxw_col_t>(ultima),
                                    std::string(texto).c_str(), formato));
}

void LibroXlsx::FilaDeRotulos(int hoja, int fila) {
    if (Hoja* destino = Celda(hoja, fila, 0)) {
        Comprobar(worksheet_set_row(destino->hoja, static_cast<lxw_row_t>(fila), kAltoLinea * kLineasRotulo, nullptr));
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
            const double ancho = std::clamp(hoja.anchos[columna] + 2, kAnchoMinimo, kAnchoMaximo);
            const auto c = static_cast<lxw_col_t>(columna);
            Comprobar(worksheet_set_column(hoja.hoja, c, c, ancho, nullptr));
        }
    }
    if (!m_error.empty()) {
        return m_error;
    }
    const LocaleC localeC;
    // The library frees the workbook whatever the outcome.
    if (!localeC.Activo() || workbook_close(m_libro.release()) != LXW_NO_ERROR) {
        return m_error = kNoEscrito;
    }
    const ErrorArchivo error = m_archivo.Confirmar();
    if (error != ErrorArchivo::Ninguno) {
        return m_error = MensajeNoEscrito(error);
    }
    return {};
}

} // namespace quilmer
