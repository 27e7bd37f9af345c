#pragma once

#include "ui/window/Documento.h"

// The vehicle's working year (hours and days) as the user last gave it, kept in the settings file between
// runs: the main window reads it once into its document and keeps each change.
namespace JornadaRecordada {

// The figures kept; a figure is empty when none is kept, or when it is not one the box takes.
JornadaTecleada Leer();

// Keeps both figures; an empty one is forgotten.
void Guardar(const JornadaTecleada& jornada);

} // namespace JornadaRecordada
