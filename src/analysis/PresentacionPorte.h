#pragma once

#include "analysis/Porte.h"

#include <string>
#include <vector>

namespace quilmer {

// The figures of a job's price as people read them, written once for the window and for paper: rows of
// a table whose cells are already formatted with the user's number format.
struct FilaPorte {
    std::string concepto;
    std::string cantidad;  // what the row counts: "500 km", "9 h", "2 días"; may be empty
    std::string porUnidad; // "0,3339 €/km"; may be empty
    std::string importe;   // "166,93 €"
    bool negrita = false;  // a total
};

// Where each term comes from, in words.
std::string_view OrigenTermino(Termino termino);

// The three terms of the year: their annual euros, the year's quantity and the euros per unit.
std::vector<FilaPorte> FilasTerminos(const Terminos& terminos, const FormatoNumero& formato);

// The job: each term's part, the tolls, the other costs, the cost, the price with the margin and by the
// kilometre, and the price offered with its difference when there is one.
std::vector<FilaPorte> FilasPorte(const Terminos& terminos, const Porte& porte, const FormatoNumero& formato);

// The revision: the variation, the threshold, whether it applies, the factor, the amount and the revised
// price, and the amount by the vehicle's fuel share.
std::vector<FilaPorte> FilasRevision(const DatosRevision& datos, const Revision& revision,
                                     const FormatoNumero& formato);

// The job's inputs as typed, for the page that justifies the price.
std::vector<FilaPorte> FilasDatosPorte(const Porte& porte, const Jornada& jornada, const FormatoNumero& formato);

// A figure with its decimals (grouped) and unit: Cantidad(2, 0, "días", formato) is "2 días".
std::string Cantidad(double x, int decimales, std::string_view unidad, const FormatoNumero& formato);

} // namespace quilmer
