#pragma once

#include <QString>

#include <filesystem>

// Where the program finds its data ("Almadrel", help, pictures): the directory beside the executable
// when it holds "Almadrel", else the installed data directory.
QString DirectorioDatos();
// The same search for a program in the directory `programa`: beside it, then share/quilmer seen from
// it (an install into any prefix, or a package), then the data directory of the configured prefix.
QString BuscarDirectorioDatos(const QString& programa);
// Tests point the data elsewhere; an empty path goes back to the search above.
void FijarDirectorioDatos(const QString& directorio);

// A reference file of the Almadrel by its name.
QString RutaAlmadrel(const QString& archivo);

std::filesystem::path RutaNativa(const QString& ruta);
