#pragma once

#include <QString>
#include <QVariant>

// The program's one settings file, quilmer.ini in its own folder of the user's configuration
// ($XDG_CONFIG_HOME/Quilmer; under the tests' test mode, theirs). Everything the program remembers
// between runs goes there, each under a key of its own ("carpetas/informe", "porte/horasAnuales").
namespace Ajustes {

// The value kept under `clave`, or `porDefecto` when none is.
QVariant Leer(const QString& clave, const QVariant& porDefecto = {});
void Guardar(const QString& clave, const QVariant& valor);
void Quitar(const QString& clave);

} // namespace Ajustes
