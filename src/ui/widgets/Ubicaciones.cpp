/*
 * Works out where the reference data and its editions lie and passes those places to the core's
 * searches. Two file-level strings, when not empty, override the data directory and the user's
 * data folder; the shared folder is kept in the settings. CarpetasEdiciones gathers the folders
 * and BuscarEdiciones searches them; the functions after it work from that result, so one search
 * can serve them all.
 */
#include "ui/widgets/Ubicaciones.h"

#include "ui/widgets/Ajustes.h"
#include "ui/widgets/Formato.h"

#include "analysis/Ediciones.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

QString g_fijado;
QString g_datosUsuario;
const QString kClaveCompartida = u"almadrel/carpetaCompartida"_s;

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

// Goes through the encoding Qt uses for file names, and RutaQt comes back with the matching
// decoding; a path converted any other way could spoil accented names.
std::filesystem::path RutaNativa(const QString& ruta) {
    return QFile::encodeName(ruta).toStdString();
}

QString RutaQt(const std::filesystem::path& ruta) {
    return QFile::decodeName(QByteArray::fromStdString(ruta.string()));
}

void FijarDatosUsuario(const QString& datos) {
    g_datosUsuario = datos;
}

QString CarpetaCompartida() {
    return Ajustes::Leer(kClaveCompartida).toString();
}

void FijarCarpetaCompartida(const QString& carpeta) {
    // An empty folder removes the key, so that reading it later gives the empty string that stands
    // for none.
    if (carpeta.isEmpty()) {
        Ajustes::Quitar(kClaveCompartida);
    } else {
        Ajustes::Guardar(kClaveCompartida, carpeta);
    }
}

quilmer::CarpetasEdiciones CarpetasEdiciones() {
    quilmer::CarpetasEdiciones carpetas;
    carpetas.programa = RutaNativa(QDir(DirectorioDatos()).filePath(u"Almadrel"_s));
    carpetas.usuario = quilmer::CarpetaEdicionesUsuario(
        RutaNativa(g_datosUsuario.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                                            : g_datosUsuario));
    // The settings' folder comes before the environment's. Empty ones are skipped, and a folder
    // named by both goes in once; paths are compared as written, so two spellings of one folder
    // both stay. The loop variable is a copy, which is why it can be moved into the list.
    for (std::filesystem::path compartida : {RutaNativa(CarpetaCompartida()), quilmer::CarpetaCompartidaEntorno()}) {
        if (!compartida.empty() && std::ranges::find(carpetas.compartidas, compartida) == carpetas.compartidas.end()) {
            carpetas.compartidas.push_back(std::move(compartida));
        }
    }
    return carpetas;
}

quilmer::EdicionesEncontradas BuscarEdiciones() {
    return quilmer::BuscarEdiciones(CarpetasEdiciones());
}

QString RutaEdicionActual(const quilmer::EdicionesEncontradas& ediciones, int tipo) {
    // The index must be a valid vehicle type: at() throws for one out of range, a negative one
    // included.
    const std::optional<quilmer::Edicion>& actual = ediciones.actuales.at(static_cast<std::size_t>(tipo));
    return actual ? RutaQt(actual->ruta)
                  : RutaAlmadrel(DeUtf8(quilmer::kTiposVehiculo.at(static_cast<std::size_t>(tipo)).archivo));
}

QString DescribirReferencia(const quilmer::Calculo& calculo, const quilmer::EdicionesEncontradas& ediciones) {
    return DeUtf8(quilmer::DescribirEdicion(AUtf8(TextoFecha(calculo.FechaO())), ediciones.DeReferencia(calculo)));
}

quilmer::EntornoEdiciones EntornoEdiciones(const quilmer::EdicionesEncontradas& ediciones) {
    const QDate hoy = QDate::currentDate();
    // Today goes in with its time at zero, as a plain date.
    return {ediciones, {hoy.year(), hoy.month(), hoy.day(), 0, 0, 0}, [](const quilmer::Fecha& fecha) {
                return AUtf8(TextoFecha(fecha));
            }};
}
