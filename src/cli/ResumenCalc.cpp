/*
 * Lays out a calculation as fixed-width text: a heading, the table of costs with the personal and
 * reference sets side by side, and the kilometre block. Resumir builds it from Celda and Concepto,
 * whose shared widths keep titles and figures in line, and notes along the way any figure that may
 * not be written. AnadirResumen works on a string of its own, trims it and hands it over only when
 * every figure passed.
 */
#include "ResumenCalc.h"

#include "CifrasSalida.h"
#include "TextosCalc.h"

#include "model/Catalogo.h"
#include "model/Numeros.h"
#include "model/Utf8.h"
#include "results/FilasResultados.h"
#include "results/Motor.h"

#include <array>

namespace quilmer {

namespace {

// Pads by characters and not by bytes, since an accented letter takes two bytes in UTF-8 and would
// pull the column out of line. A text longer than the cell is written whole and pushes the rest of
// its line to the right.
void Celda(std::string& salida, std::string_view texto, std::size_t ancho, bool derecha) {
    const std::size_t largo = LargoUtf8(texto);
    const std::size_t relleno = largo < ancho ? ancho - largo : 0;
    if (derecha) {
        salida.append(relleno, ' ');
    }
    salida.append(texto);
    if (!derecha) {
        salida.append(relleno, ' ');
    }
}

// A table line is 34 for the concept plus 35 (14 + 13 + 8) for each set and 3 blanks between them,
// 107 characters in all.
constexpr std::size_t kAnchoConcepto = 34;
constexpr std::array<std::size_t, 3> kAnchos{14, 13, 8}; // pesetas, euros, %
constexpr std::string_view kEntreJuegos = "   ";

// Each level of indent of the results sheet's rows is two blanks.
constexpr int kBlancosSangria = 2;

// The indent is taken out of the cell's width, so the figures start at the same column at any
// level: two levels give 4 blanks and a cell of 30. The indent must not exceed the concept width,
// because the subtraction is unsigned.
void Concepto(std::string& salida, int sangria, std::string_view concepto) {
    salida.append(static_cast<std::size_t>(sangria), ' ');
    Celda(salida, concepto, kAnchoConcepto - static_cast<std::size_t>(sangria), false);
}

bool Resumir(std::string& salida, const ArchivoCalculado& archivo) {
    salida += "Archivo: ";
    salida += archivo.nombre;
    salida += '\n';
    if (!archivo.error.empty()) {
        salida += archivo.error;
        salida += "\n\n";
        return true;
    }
    bool escribible = true;
    // Formats a result and also records whether it can be written; the flag only goes from true to
    // false, so one bad figure anywhere decides what Resumir returns. Values that are not numbers
    // do not affect it.
    const auto resultado = [&escribible](const JuegoValores& juego, int j) {
        const Valor& valor = juego.R(j);
        escribible = escribible && (!valor.EsNumero() || CifraEscribible(valor.Num()));
        return TextoResultado(valor, Descripcion(Hoja::R, j).decimales, FormatoEspanol());
    };
    const Calculo& calculo = archivo.calculo;
    // Personal set first, reference set second; the titles below are written in that same order.
    const std::array<const JuegoValores*, 2> juegos{&calculo.ValoresS, &calculo.ValoresO};
    const FormatoNumero formato = FormatoEspanol();
    salida += "Vehículo: " + TextoCampo(calculo.ValoresO.T(1), -1, formato) + '\n';
    salida += std::string(kTituloPersonal) + " (" + TextoFecha(calculo.FechaS()) + "), " +
              std::string(kTituloReferencia) + " (" + TextoFecha(calculo.FechaO()) + ")\n\n";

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
                // The three figures of a row are consecutive results: with primero at 10, the
                // columns show results 10, 11 and 12.
                Celda(salida, resultado(*juegos[n], fila.primero + static_cast<int>(columna)), kAnchos[columna], true);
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
            Celda(salida, resultado(*juegos[n], j), kAnchos[0], true);
            // Blanks stand in for the euros and % columns, so the second set still starts under
            // its own title.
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
    return escribible;
}

// Trailing blanks of the padded cells serve no one.
void QuitarBlancosFinales(std::string& texto) {
    // Copies line by line, leaving out the blanks before each line break. Only spaces are dropped,
    // line breaks are kept, and a line of nothing but blanks becomes empty.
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
        // Steps over the line break; after a last line without one this passes the end of the text
        // and ends the loop.
        inicioLinea = finLinea + 1;
    }
    texto = std::move(limpio);
}

} // namespace

// Salida is left as it was when a figure may not be written, because the partial summary stays in
// the local string.
bool AnadirResumen(std::string& salida, const ArchivoCalculado& archivo) {
    std::string resumen;
    if (!Resumir(resumen, archivo)) {
        return false;
    }
    QuitarBlancosFinales(resumen);
    salida += resumen;
    return true;
}

} // namespace quilmer
