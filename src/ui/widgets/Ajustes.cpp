/*
 * Reads, writes and removes single keys of one INI file. Each call works out the path and builds
 * its own QSettings, so no settings object is held between calls.
 */
#include "ui/widgets/Ajustes.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace Ajustes {

namespace {

QString Ruta() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)).filePath(u"quilmer.ini"_s);
}

} // namespace

QVariant Leer(const QString& clave, const QVariant& porDefecto) {
    return QSettings(Ruta(), QSettings::IniFormat).value(clave, porDefecto);
}

void Guardar(const QString& clave, const QVariant& valor) {
    QSettings(Ruta(), QSettings::IniFormat).setValue(clave, valor);
}

void Quitar(const QString& clave) {
    QSettings(Ruta(), QSettings::IniFormat).remove(clave);
}

} // namespace Ajustes
