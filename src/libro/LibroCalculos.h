#pragma once

#include "LibroXlsx.h"

#include "model/JuegoValores.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace quilmer {

// The workbook of a run of calculations. Sheet "Cálculos": a row per file and set, as the CSV's rows,
// under a row of field codes and a row of their captions; numbers as numbers with their field's
// decimals, texts as texts, dates as dates, empty fields empty. Sheet "Resultados": each file's
// results laid out as the results sheet shows them. A fleet too large for a sheet goes on in "Cálculos 2"
// (with the header rows again) or "Resultados 2", and so on, a file's rows never split between sheets.
class LibroCalculos {
public:
    // `filasHoja`: the rows a sheet holds (fewer only for testing).
    explicit LibroCalculos(const std::filesystem::path& ruta, int filasHoja = LibroXlsx::kFilasHoja);

    // A calculation opened and costed, its results in place, under the name `archivo`; `edicion` says
    // which edition of the reference figures its reference set is (empty: nothing said).
    void Anadir(std::string_view archivo, const Calculo& calculo, std::string_view edicion = {});
    // A file that could not be read, and why.
    void AnadirError(std::string_view archivo, std::string_view mensaje);

    // Writes the workbook; the message of a failure, or empty.
    [[nodiscard]] std::string Cerrar() { return m_libro.Cerrar(); }

private:
    // A sheet and those that go on from it once it is full; the next row to write.
    struct Serie {
        std::string_view nombre;
        int hoja = -1;
        int partes = 0;
        int fila = 0;
    };

    void NuevaHoja(Serie& serie);
    // Makes room for `filas` rows on the series' sheet, going on to a new one if they do not fit.
    void Reservar(Serie& serie, int filas);
    void AnadirJuego(std::string_view archivo, Juego juego, const JuegoValores& valores);
    void AnadirResultados(const Calculo& calculo, std::string_view edicion);

    LibroXlsx m_libro;
    int m_filasHoja;
    Serie m_calculos{"Cálculos"};
    Serie m_resultados{"Resultados"};
};

} // namespace quilmer
