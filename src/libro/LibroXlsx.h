#pragma once

#include "model/Archivo.h"
#include "model/Fecha.h"

#include "EstilosLibro.h"
#include "Zip.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quilmer {

// An Office Open XML workbook, written by us: the spreadsheet libraries at hand hold a sheet's XML
// uncompressed until the end, compress at their slowest, and write numbers with printf (slow, and in
// the locale's decimals). The first failure is kept, the calls after it do nothing, and Cerrar reports
// it. The workbook takes the place of the file `ruta` only once all of it has been written (see
// ArchivoNuevo), so a failure never leaves a damaged workbook where an earlier one was, nor any file of
// its own: the sheets wait in files without a name.
//
// Each cell goes to disk, compressed, as it is written, so memory stays the same however long the
// sheets: write each sheet's rows in order and the cells of a row from left to right (a cell of a row
// already left, or left of one written, is a failure), a row's height before its cells. A sheet holds
// at most kFilasHoja rows and kColumnasHoja columns. A text longer than kLargoTexto (in UTF-16 units, as
// spreadsheets count) is cut to fit, with a mark at its end; a date before March 1900 or after 9999 (no
// spreadsheet calendar holds it) is written as text, as the date cells show dates.
class LibroXlsx {
public:
    using Estilo = EstiloCelda;

    static constexpr int kFilasHoja = 1048576;
    static constexpr int kColumnasHoja = 16384;
    static constexpr std::size_t kLargoTexto = 32767;

    explicit LibroXlsx(const std::filesystem::path& ruta);
    ~LibroXlsx();
    LibroXlsx(const LibroXlsx&) = delete;
    LibroXlsx& operator=(const LibroXlsx&) = delete;

    // Adds a worksheet; its number for the calls below.
    int AnadirHoja(std::string_view nombre);

    // Cells by row and column, from 0. A malformed byte of a text becomes U+FFFD; every other character
    // comes back as written, a carriage return too.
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
    struct Hoja;
    // The longest start of a cell: `<c r="XFD1048576" s="` and a style's number.
    static constexpr std::size_t kLargoApertura = 48;

    Hoja* Celda(int hoja, int fila, int columna);
    // Opens the cell's element in its row: `<c r="B7" s="3"`.
    char* AbrirCelda(char* destino, Hoja& hoja, int columna, int formato);
    bool AbrirCelda(Hoja& hoja, int columna, int formato);
    void CeldaNumero(Hoja& hoja, int columna, int formato, double numero);
    void EscribirTexto(Hoja& hoja, int columna, std::string_view texto, int formato);
    void AltoFila(Hoja& hoja, int fila, double alto);
    void Ancho(Hoja& hoja, int columna, std::string_view texto, const Estilo& estilo, bool cifras = false);
    void Ancho(Hoja& hoja, int columna, double ancho);
    void Fallo();
    std::string Cabeza(const Hoja& hoja, bool primera) const;

    std::optional<ArchivoNuevo> m_archivo;
    std::filesystem::path m_carpeta;
    std::vector<std::unique_ptr<Hoja>> m_hojas;
    EstilosLibro m_estilos;
    std::string m_error;
};

} // namespace quilmer
