#pragma once

#include "model/JuegoValores.h"
#include "ui/sheets/DescripcionHojas.h"

#include <QString>

// What a field is called where its sheet is not around it (the comparison with the current reference
// figures, the report) and to accessibility tools: read from the sheet descriptions, so it says in the
// sheet's own words what the user sees there. The workbook of the batch command, with no sheet to echo,
// names fields in words of its own (results/Rotulos.h).

// The caption of sheet `hoja`'s outer frame: "Costes Fijos (1)".
QString NombreHoja(quilmer::Hoja hoja);

// The caption of a box as its description declares it: its frame's title, its row caption and its
// column heading, "Precio del vehículo de tracción: Precio de Tarifa sin IVA (Pesetas)". Without
// `conMarco`, the frame's title is left out, for a list that shows the frames as headings.
QString RotuloCaja(const DescripcionHoja& descripcion, const CajaHoja& caja, bool conMarco = true);

// The caption of a field's box (RotuloCaja); the field's name ("F1(26)") for a field without a box.
QString RotuloFila(quilmer::CampoId campo, bool conMarco = true);

// The title of the frame that holds a field's box; empty for a box straight in its column.
QString TituloMarco(quilmer::CampoId campo);
