#include "LibroXlsx.h"

#include "AnchosLibro.h"
#include "XmlLibro.h"

#include "model/Mensajes.h"
#include "model/Numeros.h"
#include "model/Utf8.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <ctime>

namespace quilmer {

namespace {

constexpr std::string_view kNoEscrito = "No se ha podido escribir la hoja de cálculo.";
// Ends a text cut at the cell's limit, so that whoever reads it knows that more was written.
constexpr std::string_view kMarcaCorte = "… [texto cortado]";

// Whether the spreadsheets' calendar holds the date as a serial number: from March 1900 (before it they
// disagree by a day) to the end of 9999.
bool FechaRepresentable(const Fecha& fecha) {
    return (fecha.anio > 1900 || (fecha.anio == 1900 && fecha.mes >= 3)) && fecha.anio <= 9999;
}

// The date as the date cells show it, dd/mm/yyyy hh:mm:ss, for a date written as text.
std::string TextoFecha(const Fecha& fecha) {
    std::string texto;
    const auto cifras = [&texto](int numero, int ancho) {
        std::array<char, 16> digitos{};
        const auto [fin, error] = std::to_chars(digitos.data(), digitos.data() + digitos.size(), std::abs(numero));
        const auto largo = static_cast<int>(fin - digitos.data());
        texto += numero < 0 ? "-" : "";
        texto.append(static_cast<std::size_t>(std::max(0, ancho - largo)), '0');
        texto.append(digitos.data(), fin);
    };
    cifras(fecha.dia, 2);
    texto += '/';
    cifras(fecha.mes, 2);
    texto += '/';
    cifras(fecha.anio, 4);
    texto += ' ';
    cifras(fecha.hora, 2);
    texto += ':';
    cifras(fecha.minuto, 2);
    texto += ':';
    cifras(fecha.segundo, 2);
    return texto;
}

// The longest start of `texto` that a cell holds with the mark after it, and the mark: the limit counts
// UTF-16 units, as the spreadsheets do (a character beyond the first 65.536 takes two).
std::string Cortado(std::string_view texto, std::size_t limite) {
    const std::size_t espacio = limite - LargoUtf8(kMarcaCorte);
    std::size_t unidades = 0;
    std::size_t pos = 0;
    while (pos < texto.size()) {
        std::size_t siguiente = pos;
        const char32_t c = SiguienteUtf8(texto, siguiente);
        const std::size_t ocupa = c > 0xFFFF && c != kCaracterNoValido ? 2 : 1;
        if (unidades + ocupa > espacio) {
            break;
        }
        unidades += ocupa;
        pos = siguiente;
    }
    return std::string(texto.substr(0, pos)) + std::string(kMarcaCorte);
}

// Its length in UTF-16 units.
std::size_t UnidadesUtf16(std::string_view texto) {
    std::size_t unidades = 0;
    for (std::size_t pos = 0; pos < texto.size();) {
        const char32_t c = SiguienteUtf8(texto, pos);
        unidades += c > 0xFFFF && c != kCaracterNoValido ? 2 : 1;
    }
    return unidades;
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
    case ErrorArchivo::SinNombre:
    case ErrorArchivo::CaracterNoAdmitido:
        return std::string(MensajeArchivo(error));
    case ErrorArchivo::Ninguno:
    case ErrorArchivo::NoEncontrado:
    case ErrorArchivo::DispositivoNoPreparado:
    case ErrorArchivo::MalEstado:
        break;
    }
    return std::string(kNoEscrito);
}

constexpr std::string_view kTipoDocumento = "application/vnd.openxmlformats-officedocument.";
constexpr std::size_t kPendienteMaximo = 1 << 16; // bytes of a sheet's XML held before compressing them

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
        copiar(m_estilos.Atributo(formato));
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
    std::string valido = Utf8Valido(texto);
    if (UnidadesUtf16(valido) > kLargoTexto) {
        valido = Cortado(valido, kLargoTexto);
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
        EscribirTexto(*destino, columna, texto, m_estilos.Numero(estilo));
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
    CeldaNumero(*destino, columna, m_estilos.Numero(estilo), numero);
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
    if (!FechaRepresentable(fecha)) {
        Texto(hoja, fila, columna, TextoFecha(fecha));
        return;
    }
    Estilo estilo;
    estilo.fecha = true;
    if (Hoja* destino = Celda(hoja, fila, columna)) {
        CeldaNumero(*destino, columna, m_estilos.Numero(estilo), Serie(fecha));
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
    const int formato = m_estilos.Numero(estilo);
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
    // Each column wide enough for its caption in few lines; the row as high as the caption with most lines.
    std::vector<MedidaRotulo> medidas;
    int lineas = 1;
    for (const std::string& rotulo : rotulos) {
        medidas.push_back(MedirRotulo(rotulo, kLineasRotulo));
        lineas = std::max(lineas, medidas.back().lineas);
    }
    AltoFila(*destino, fila, AltoLineas(lineas));
    Estilo rotulo;
    rotulo.ajustar = true;
    rotulo.cuentaAncho = false;
    for (std::size_t i = 0; i < rotulos.size(); ++i) {
        const int columna = primera + static_cast<int>(i);
        Texto(hoja, fila, columna, rotulos[i], rotulo);
        Ancho(*destino, columna, medidas[i].ancho);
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
            AnadirNumero(xml, AnchoColumna(hoja.anchos[columna]));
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
    zip.Anadir("xl/styles.xml", m_estilos.Xml());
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
