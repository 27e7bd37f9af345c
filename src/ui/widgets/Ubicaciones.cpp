#include "ui/widgets/Ubicaciones.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

namespace {

QString g_fijado;

} // namespace

QString DirectorioDatos() {
    if (!g_fijado.isEmpty()) {
        return g_fijado;
    }
    return BuscarDirectorioDatos(QCoreApplication::applicationDirPath());
}

QString BuscarDirectorioDatos(const QString& programa) {
    if (QDir(programa).exists(u"Almadrel"_s)) {
        return programa;
    }
    const QString instalado = QDir::cleanPath(programa + u'/' + QStringLiteral(QUILMER_DATA_RELATIVE_DIR));
    if (QDir(instalado).exists()) {
        return instalado;
    }
    return QStringLiteral(QUILMER_DATA_INSTALL_DIR);
}

void FijarDirectorioDatos(const QString& directorio) {
    g_fijado = directorio;
}

QString RutaAlmadrel(const QString& archivo) {
    return DirectorioDatos() + u"/Almadrel/"_s + archivo;
}

std::filesystem::path RutaNativa(const QString& ruta) {
    return QFile::encodeName(ruta).toStdString();
}
