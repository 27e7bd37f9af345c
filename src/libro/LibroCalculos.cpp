/*
 * Lays out calculations in two series of sheets, one row per set in the first and a block per file
 * in the second. Each entry first reserves its rows in a series, which may open a further sheet,
 * and then writes them downwards from the series' next free row. LibroXlsx takes cells only from
 * top to bottom and from left to right, so the order of the writes matters throughout. Failures
 * are kept by the workbook and come out when it is closed.
 */
#include "LibroCalculos.h"

#include "model/Catalogo.h"
#include "results/FilasResultados.h"
#include "results/Motor.h"
#include "results/Rotulos.h"

#include <array>
#include <string>
#include <vector>

namespace quilmer {

namespace {

using Estilo = LibroXlsx::Estilo;

// Columns of "Cálculos": file, set, date, then the 195 fields in slot order.
constexpr int kPrimerCampo = 3;
// The field codes and their captions; data begins at row 2, counting from 0.
constexpr int kFilasCabecera = 2;

// Columns of "Resultados": the caption, then pesetas, euros and share of each set.
constexpr int kColumnasJuego = 3;
// Columns 1 to 3 for the first set and 4 to 6 for the second.
constexpr std::array<int, 2> kPrimeraColumnaJuego{1, 1 + kColumnasJuego};

// The most rows a file takes in "Resultados", the two blank rows after it included: its name, vehicle,
// set titles, dates, the reference's edition and column titles; the cost rows and a blank row; the kilometre block with
// its column titles; the comment after a blank row.
constexpr int kFilasArchivoResultados =
    6 + static_cast<int>(kFilasResultados.size()) + 1 + 1 + static_cast<int>(kFilasKilometraje.size()) + 2 + 2;

Estilo Negrita() {
    Estilo estilo;
    estilo.negrita = true;
    return estilo;
}

Estilo Cabecera() {
    Estilo estilo = Negrita();
    estilo.derecha = true;
    return estilo;
}

// For long texts such as names and messages: they do not widen their column, which would spoil the
// narrow columns of figures.
Estilo Desborda(bool negrita = false) {
    Estilo estilo;
    estilo.negrita = negrita;
    estilo.cuentaAncho = false;
    return estilo;
}

} // namespace

// Both series get their first sheet here, so the workbook has the two even if nothing is added,
// "Cálculos" first.
LibroCalculos::LibroCalculos(const std::filesystem::path& ruta, int filasHoja) : m_libro(ruta), m_filasHoja(filasHoja) {
    NuevaHoja(m_calculos);
    NuevaHoja(m_resultados);
}

void LibroCalculos::NuevaHoja(Serie& serie) {
    ++serie.partes;
    // The first sheet has the bare name, the second ends in " 2".
    serie.hoja = m_libro.AnadirHoja(serie.partes == 1 ? std::string(serie.nombre)
                                                      : std::string(serie.nombre) + " " + std::to_string(serie.partes));
    serie.fila = 0;
    // The series is told by its address, so `serie` must be the member itself and not a copy. Only
    // m_calculos has header rows.
    if (&serie != &m_calculos) {
        return;
    }
    // The field codes over their captions.
    constexpr std::array<std::array<std::string_view, 2>, kPrimerCampo> kCabeceras{{
        {"archivo", "Archivo"},
        {"juego", "Juego de valores"},
        {"fecha", "Fecha"},
    }};
    // Filled by column while row 0 is written, since row 1 cannot be started until row 0 is
    // complete.
    std::vector<std::string> rotulos(kPrimerCampo + kNumSlots);
    for (int columna = 0; columna < kPrimerCampo; ++columna) {
        const auto& cabecera = kCabeceras.at(static_cast<std::size_t>(columna));
        m_libro.Texto(serie.hoja, 0, columna, cabecera[0], Negrita());
        rotulos.at(static_cast<std::size_t>(columna)) = cabecera[1];
    }
    for (const DescripcionCampo& descripcion : Catalogo()) {
        // Slot 1 goes to column 3. The catalogue has to run in slot order, because a cell to the
        // left of the last one written is a failure.
        const int columna = kPrimerCampo + descripcion.campo.Slot() - 1;
        m_libro.Texto(serie.hoja, 0, columna, NombreCampo(descripcion.campo), Negrita());
        rotulos.at(static_cast<std::size_t>(columna)) = RotuloCampo(descripcion.campo);
    }
    m_libro.FilaDeRotulos(serie.hoja, 1, 0, rotulos);
    m_libro.Inmovilizar(serie.hoja, kFilasCabecera, 0);
    serie.fila = kFilasCabecera;
}

void LibroCalculos::Reservar(Serie& serie, int filas) {
    // Where a fresh sheet starts. A series still there never moves on, as a new sheet would have
    // no more room.
    const int primera = &serie == &m_calculos ? kFilasCabecera : 0;
    // With sheets of 10 rows and 2 to write, row 8 still fits (8 + 2 = 10) and row 9 opens a new
    // sheet.
    if (serie.fila > primera && serie.fila + filas > m_filasHoja) {
        NuevaHoja(serie);
    }
}

void LibroCalculos::AnadirJuego(std::string_view archivo, Juego juego, const JuegoValores& valores) {
    const int hoja = m_calculos.hoja;
    const int fila = m_calculos.fila++;
    m_libro.Texto(hoja, fila, 0, archivo);
    m_libro.Texto(hoja, fila, 1, NombreJuego(juego));
    m_libro.FechaHora(hoja, fila, 2, valores.fecha);
    for (const DescripcionCampo& descripcion : Catalogo()) {
        const int columna = kPrimerCampo + descripcion.campo.Slot() - 1;
        const Valor& valor = valores(descripcion.campo);
        // An empty field matches neither case and leaves no cell.
        if (valor.EsTexto()) {
            m_libro.Texto(hoja, fila, columna, valor.Txt());
        } else if (valor.EsNumero()) {
            m_libro.Numero(hoja, fila, columna, valor.Num(), EstiloDecimales(descripcion.decimales));
        }
    }
}

void LibroCalculos::Anadir(std::string_view archivo, const Calculo& calculo, std::string_view edicion) {
    // Room for all the sets at once, so that a file's rows stay together on one sheet.
    Reservar(m_calculos, static_cast<int>(kJuegos.size()));
    for (const Juego juego : kJuegos) {
        AnadirJuego(archivo, juego, calculo.Valores(juego));
    }
    // The largest block is reserved, although the edition and the comment may be left out:
    // AnadirResultados does not check for room itself.
    Reservar(m_resultados, kFilasArchivoResultados);
    m_libro.Texto(m_resultados.hoja, m_resultados.fila, 0, "Archivo", Negrita());
    // The row advances only with the last cell written in it.
    m_libro.Texto(m_resultados.hoja, m_resultados.fila++, 1, archivo, Desborda());
    AnadirResultados(calculo, edicion);
    m_resultados.fila += 2;
}

void LibroCalculos::AnadirError(std::string_view archivo, std::string_view mensaje) {
    Reservar(m_calculos, 1);
    const int fila = m_calculos.fila++;
    m_libro.Texto(m_calculos.hoja, fila, 0, archivo);
    m_libro.Texto(m_calculos.hoja, fila, 1, "error");
    m_libro.Texto(m_calculos.hoja, fila, 2, mensaje, Desborda());

    // The file's name, the error and two blank rows.
    Reservar(m_resultados, 4);
    const int hoja = m_resultados.hoja;
    m_libro.Texto(hoja, m_resultados.fila, 0, "Archivo", Negrita());
    m_libro.Texto(hoja, m_resultados.fila++, 1, archivo, Desborda());
    m_libro.Texto(hoja, m_resultados.fila, 0, "Error", Negrita());
    m_libro.Texto(hoja, m_resultados.fila++, 1, mensaje, Desborda());
    m_resultados.fila += 2;
}

// The results sheet of one calculation, row by row: the vehicle, the two sets with their dates, the
// annual costs, and the kilometre block.
void LibroCalculos::AnadirResultados(const Calculo& calculo, std::string_view edicion) {
    // In the order of kPrimeraColumnaJuego: ValoresS under the personal title, ValoresO under the
    // reference one.
    const std::array<const JuegoValores*, 2> juegos{&calculo.ValoresS, &calculo.ValoresO};
    const int hoja = m_resultados.hoja;
    // A reference, so each ++ moves the series' own next row, which Anadir goes on from.
    int& fila = m_resultados.fila;

    m_libro.Texto(hoja, fila, 0, "Vehículo", Negrita());
    m_libro.Texto(hoja, fila++, 1, calculo.ValoresO.T(1).Txt(), Desborda());
    Estilo juego = Negrita();
    m_libro.TextoCombinado(hoja, fila, kPrimeraColumnaJuego[0], kPrimeraColumnaJuego[0] + kColumnasJuego - 1,
                           kTituloPersonal, juego);
    m_libro.TextoCombinado(hoja, fila++, kPrimeraColumnaJuego[1], kPrimeraColumnaJuego[1] + kColumnasJuego - 1,
                           kTituloReferencia, juego);
    m_libro.Texto(hoja, fila, 0, "Fecha", Negrita());
    for (std::size_t n = 0; n < juegos.size(); ++n) {
        m_libro.FechaHora(hoja, fila, kPrimeraColumnaJuego.at(n), juegos.at(n)->fecha);
    }
    ++fila;
    if (!edicion.empty()) {
        m_libro.Texto(hoja, fila, 0, "Referencia", Negrita());
        m_libro.Texto(hoja, fila++, 1, edicion, Desborda());
    }

    m_libro.Texto(hoja, fila, 0, kTituloConceptos, Negrita());
    for (const int primera : kPrimeraColumnaJuego) {
        for (int k = 0; k < kColumnasJuego; ++k) {
            m_libro.Texto(hoja, fila, primera + k, kTitulosColumnas.at(static_cast<std::size_t>(k)), Cabecera());
        }
    }
    ++fila;
    // Writes at the current `fila`, which it captures by reference. A result that is not a number
    // leaves its cell out.
    const auto resultado = [&](int columna, const JuegoValores& valores, int j) {
        const Valor& valor = valores.R(j);
        if (valor.EsNumero()) {
            m_libro.Numero(hoja, fila, columna, valor.Num(), EstiloDecimales(DecimalesCampo({Hoja::R, j})));
        }
    };
    for (const FilaResultado& costes : kFilasResultados) {
        Estilo concepto;
        concepto.sangria = costes.sangria;
        concepto.negrita = costes.negrita;
        m_libro.Texto(hoja, fila, 0, costes.concepto, concepto);
        for (std::size_t n = 0; n < juegos.size(); ++n) {
            for (int k = 0; k < kColumnasJuego; ++k) {
                // A cost row takes three consecutive results of each set: if `primero` were 4,
                // R(4), R(5) and R(6) would go to columns 1 to 3 for the first set and 4 to 6 for
                // the second.
                resultado(kPrimeraColumnaJuego.at(n) + k, *juegos.at(n), costes.primero + k);
            }
        }
        ++fila;
    }
    ++fila;

    for (std::size_t i = 0; i < kFilasKilometraje.size(); ++i) {
        // The column titles take a row of their own just before the first cost per kilometre; the
        // rows above them have none.
        if (i == kPrimeraFilaCosteKm) {
            m_libro.Texto(hoja, fila, kPrimeraColumnaJuego[0], kCosteKmPersonal, Cabecera());
            m_libro.Texto(hoja, fila++, kPrimeraColumnaJuego[1], kCosteKmReferencia, Cabecera());
        }
        m_libro.Texto(hoja, fila, 0, kFilasKilometraje.at(i).concepto);
        for (std::size_t n = 0; n < juegos.size(); ++n) {
            // A single figure per set, in the first of its three columns.
            resultado(kPrimeraColumnaJuego.at(n), *juegos.at(n), kFilasKilometraje.at(i).resultado);
        }
        ++fila;
    }
    if (SinCostePorKm(calculo.ValoresO.T(1))) {
        // `fila` is already the next free row, so raising it first leaves one blank row before the
        // comment.
        m_libro.Texto(hoja, ++fila, 0, "COMENTARIOS:", Negrita());
        m_libro.Texto(hoja, fila++, 1, kTextoComentario, Desborda());
    }
}

} // namespace quilmer
