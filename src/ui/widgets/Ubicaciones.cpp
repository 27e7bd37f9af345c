#include "ui/widgets/Ubicaciones.h"

#include "analysis/Ediciones.h"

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
    const std::filesystem::path datos =
        quilmer::BuscarCarpetaDatos(RutaNativa(programa), QUILMER_DATA_RELATIVE_DIR, QUILMER_DATA_INSTALL_DIR);
    return QDir::cleanPath(QFile::decodeName(datos.c_str()));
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
