#pragma once

#include "model/JuegoValores.h"

#include <QString>

// What a field is called where its sheet is not around it (the comparison with the current reference
// figures, the report): read from the sheet descriptions, so it says in the sheet's own words what the
// user has just seen there. The workbook of the batch command, with no sheet to echo, names fields in
// words of its own (results/Rotulos.h).

// The caption of sheet `hoja`'s outer frame: "Costes Fijos (1)".
QString NombreHoja(quilmer::Hoja hoja);

// The row caption of a field's box, with its frame's title before it and its column's heading after
// it when there are: "Precio del vehículo de tracción: Precio de Tarifa sin IVA (Pesetas)". The row
// caption is the box description's own where it gives one (CajaHoja::rotulo). The field's name
// ("F1(26)") for a field without a box. Without `conMarco`, the frame's title is left out, for a
// list that shows the frames as headings.
QString RotuloFila(quilmer::CampoId campo, bool conMarco = true);

// The title of the frame that holds a field's box; empty for a box straight in its column.
QString TituloMarco(quilmer::CampoId campo);
