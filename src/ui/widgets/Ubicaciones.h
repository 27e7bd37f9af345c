#pragma once

#include <QString>

#include <filesystem>

namespace quilmer {
struct Calculo;
struct CarpetasEdiciones;
struct EdicionesEncontradas;
struct EntornoEdiciones;
} // namespace quilmer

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
QString RutaQt(const std::filesystem::path& ruta);

// Tests keep the user's editions in a folder of their own: the user's data folder becomes `datos`; an
// empty path goes back to the system's.
void FijarDatosUsuario(const QString& datos);
// Where editions of the reference figures are looked for: the program's "Almadrel", the user's editions
// folder (under the user's data folder) and the shared folders, the one named in the settings and the
// one QUILMER_ALMADREL names.
quilmer::CarpetasEdiciones CarpetasEdiciones();
// The shared folder named in the settings; empty for none.
QString CarpetaCompartida();
void FijarCarpetaCompartida(const QString& carpeta);
// The editions found in those folders now.
quilmer::EdicionesEncontradas BuscarEdiciones();
// The reference file a new calculation of vehicle type `tipo` starts from: its current edition, or the
// program's own file when none can be read (whose load-failure messages then say why).
QString RutaEdicionActual(const quilmer::EdicionesEncontradas& ediciones, int tipo);
// What a comparison says it compares with: the reference set's date and its edition's source.
QString DescribirReferencia(const quilmer::Calculo& calculo, const quilmer::EdicionesEncontradas& ediciones);
// What the sentences about a reference rest on here: `ediciones`, today, and dates the user's way.
quilmer::EntornoEdiciones EntornoEdiciones(const quilmer::EdicionesEncontradas& ediciones);
