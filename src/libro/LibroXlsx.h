#pragma once

#include "model/Archivo.h"
#include "model/Fecha.h"

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace quilmer {

// How a cell looks. Column widths follow what is written: the text of a number as a person reads
// it, a text, a date; a wrapped caption asks for a width at which it fits in a few lines.
struct EstiloCelda {
    int decimales = -1; // a number with this many decimals, grouped in thousands
    bool fecha = false; // a date and time
    bool negrita = false;
    bool ajustar = false;    // the text wraps inside its cell
    int sangria = 0;         // indent level
    bool derecha = false;    // aligned to the right
    bool cuentaAncho = true; // false: the text may run over the empty cells beside it
    auto operator<=>(const EstiloCelda&) const = default;
};

// An Office Open XML workbook written with libxlsxwriter. Every call into the library is checked: the
// first failure is kept, the calls after it do nothing, and Cerrar reports it. The workbook takes the
// place of the file `ruta` only once all of it has been written (see ArchivoNuevo), so a failure never
// leaves a damaged workbook where an earlier one was, nor any file of its own.
//
// Each row goes to disk once the next row of its sheet is started, so memory stays the same however
// long the sheets: write each sheet's rows in order (a cell of a row already left is a failure). A sheet
// holds at most kFilasHoja rows.
class LibroXlsx {
public:
    using Estilo = EstiloCelda;

    static constexpr int kFilasHoja = 1048576;

    explicit LibroXlsx(const std::filesystem::path& ruta);
    ~LibroXlsx();
    LibroXlsx(const LibroXlsx&) = delete;
    LibroXlsx& operator=(const LibroXlsx&) = delete;

    // Adds a worksheet; its number for the calls below.
    int AnadirHoja(std::string_view nombre);

    // Cells by row and column, from 0. A malformed byte of a text becomes U+FFFD.
    void Texto(int hoja, int fila, int columna, std::string_view texto, const Estilo& estilo = {});
    void Numero(int hoja, int fila, int columna, double numero, const Estilo& estilo);
    void FechaHora(int hoja, int fila, int columna, const Fecha& fecha);
    // A text over the columns `primera` to `ultima` of a row.
    void TextoCombinado(int hoja, int fila, int primera, int ultima, std::string_view texto, const Estilo& estilo);

    // A row of captions from the column `primera` on, each wrapped at blanks in a column wide enough for
    // its longest word and for the whole caption in at most kLineasRotulo lines, the row as high as its
    // longest caption needs. Written before any other cell of the row.
    void FilaDeRotulos(int hoja, int fila, int primera, std::span<const std::string> rotulos);
    // The rows and columns that stay in view.
    void Inmovilizar(int hoja, int filas, int columnas);

    // Writes the workbook under its name. The message of the first failure (in Spanish), or empty.
    [[nodiscard]] std::string Cerrar();

    // The lines a wrapped caption may take.
    static constexpr int kLineasRotulo = 4;

private:
    class LocaleC;
    struct Liberar {
        void operator()(lxw_workbook* libro) const;
    };
    struct Hoja {
        lxw_worksheet* hoja;
        std::vector<double> anchos; // per column, in characters
    };

    void Comprobar(int error);
    Hoja* Celda(int hoja, int fila, int columna);
    lxw_format* Formato(const Estilo& estilo);
    void Ancho(Hoja& hoja, int columna, std::string_view texto, const Estilo& estilo, bool cifras = false);
    void Ancho(Hoja& hoja, int columna, double ancho);

    std::unique_ptr<LocaleC> m_locale;
    std::optional<ArchivoNuevo> m_archivo;
    std::unique_ptr<lxw_workbook, Liberar> m_libro;
    std::vector<Hoja> m_hojas;
    std::map<Estilo, lxw_format*> m_formatos;
    std::string m_error;
};

} // namespace quilmer
