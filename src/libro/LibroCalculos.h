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
// results laid out as the results sheet shows them.
class LibroCalculos {
public:
    explicit LibroCalculos(const std::filesystem::path& ruta);

    // A calculation opened and costed, its results in place, under the name `archivo`.
    void Anadir(std::string_view archivo, const Calculo& calculo);
    // A file that could not be read, and why.
    void AnadirError(std::string_view archivo, std::string_view mensaje);

    // Writes the workbook; the message of a failure, or empty.
    [[nodiscard]] std::string Cerrar() { return m_libro.Cerrar(); }

private:
    void AnadirJuego(std::string_view archivo, Juego juego, const JuegoValores& valores);
    void AnadirResultados(const Calculo& calculo);

    LibroXlsx m_libro;
    int m_calculos;
    int m_resultados;
    int m_filaCalculos;
    int m_filaResultados = 0;
};

} // namespace quilmer
