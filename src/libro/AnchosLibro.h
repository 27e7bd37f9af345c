#pragma once

#include <string_view>

namespace quilmer {

// How wide the workbook's columns are and how high its caption rows: the typography of the sheet's
// font, measured in widths of a digit (the unit a spreadsheet gives a column's width in).

// How wide a text is on one line.
double AnchoTexto(std::string_view texto);

// A caption wrapped at blanks: a column wide enough for its longest word and for the whole caption in at
// most `lineasMaximas` lines, and the lines it takes there.
struct MedidaRotulo {
    double ancho = 0;
    int lineas = 1;
};
MedidaRotulo MedirRotulo(std::string_view rotulo, int lineasMaximas);

// The height in points of a row whose tallest cell holds `lineas` lines.
double AltoLineas(int lineas);

// A column's width as the workbook keeps it, for a content `ancho` digits wide: with its margin, within
// the limits, and in whole pixels of a 7-pixel digit with 5 pixels of padding, in 256ths of a digit, as
// spreadsheets store the widths they are given.
double AnchoColumna(double ancho);

// At least as many characters as a number shows with `decimales` decimals, grouped in thousands: a
// column already that wide needs no exact count.
double CotaCifras(double numero, int decimales);

} // namespace quilmer
