#pragma once

#include "model/JuegoValores.h"
#include "model/Numeros.h"

#include <QString>

class Documento;
class QPagedPaintDevice;

// The report of a calculation, the document a cost study ends in: a cover, the inputs of both sets,
// the results with their two charts, the analysis (comparison with the reference, cost against the
// annual kilometres with the break-even of a freight rate, sensitivity), and the three terms a job is
// priced with. Drawn as text and vectors on
// A4 pages, numbered, so that a PDF of it is searchable and small.
namespace Informe {

// Writes the report of the document's open calculation onto `dispositivo`, one page after another,
// with the document's freight rate for the break-even (if the user gave one) and its working year for the
// three terms. False when the device cannot be painted on. Without the analysis (a set that cannot be
// costed at other figures) the report says so in its place.
bool Escribir(const Documento& documento, const quilmer::FormatoNumero& formato, QPagedPaintDevice& dispositivo);

// The title of the report of `calculo`, for the printer's job and the PDF's properties.
QString Titulo(const quilmer::Calculo& calculo);

// quilmer --informe PDF CALCULO: the report of the document into the PDF file `pdf` (whole, or not at
// all), with the user's number format. Nothing on success; otherwise the message to show, which says
// where and why.
QString EscribirArchivo(const Documento& documento, const QString& pdf, const quilmer::FormatoNumero& formato);

} // namespace Informe
