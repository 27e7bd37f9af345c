#include "ui/window/Recuperacion.h"

#include "ui/widgets/Formato.h"
#include "ui/widgets/Ubicaciones.h"
#include "ui/window/Documento.h"

#include "model/Archivo.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QUuid>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString kExtensionCopia = u".recuperacion"_s;
const QString kExtensionSesion = u".sesion"_s;

QString RutaSesion(QString copia) {
    return copia.chopped(kExtensionCopia.size()) + kExtensionSesion;
}

// A program's lock counts as left behind only once its process is gone: copies live on one machine.
std::shared_ptr<QLockFile> LockDeSesion(const QString& copia) {
    auto sesion = std::make_shared<QLockFile>(RutaSesion(copia));
    sesion->setStaleLockTime(0);
    return sesion;
}

} // namespace

Recuperacion::Recuperacion(const Documento& documento, QObject* parent)
    : QObject(parent), m_documento(documento),
      m_ruta(QDir(Carpeta()).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + kExtensionCopia)) {
    m_temporizador.setSingleShot(true);
    m_temporizador.setInterval(kRetardoMs);
    connect(&m_temporizador, &QTimer::timeout, this, &Recuperacion::Actualizar);
}

Recuperacion::~Recuperacion() {
    Actualizar();
}

QString Recuperacion::Carpeta() {
    QString estado = qEnvironmentVariable("XDG_STATE_HOME");
    // Relative paths are to be ignored, as for every XDG directory.
    if (estado.isEmpty() || QDir::isRelativePath(estado)) {
        estado = QDir::home().filePath(u".local/state"_s);
    }
    return QDir(estado).filePath(u"Quilmer"_s);
}

void Recuperacion::Programar() {
    m_ultimaEdicion = QDateTime::currentSecsSinceEpoch();
    // Not restarted by each edit, so that a steady run of edits still reaches the copy in time.
    if (!m_temporizador.isActive()) {
        m_temporizador.start();
    }
}

void Recuperacion::Actualizar() {
    m_temporizador.stop();
    if (!m_documento.modificado()) {
        QFile::remove(m_ruta);
        m_escrito.clear();
        return;
    }
    // A commit that changed nothing (a box left as it was) is no edit: the copy keeps its time.
    std::string calculo = quilmer::EscribirCalculo(m_documento.calculo());
    if (calculo == m_escrito) {
        return;
    }
    if (m_sesion == nullptr) {
        // The copies hold the user's figures: the folder is the user's alone.
        QDir().mkpath(Carpeta());
        QFile::setPermissions(Carpeta(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        auto sesion = std::make_unique<QLockFile>(RutaSesion(m_ruta));
        sesion->setStaleLockTime(0);
        if (!sesion->tryLock(0)) {
            qWarning("No se puede crear la copia de recuperación en %s", qPrintable(Carpeta()));
            return;
        }
        m_sesion = std::move(sesion);
    }
    const quilmer::CopiaRecuperacion copia{m_documento.calculo(), AUtf8(m_documento.archivo()), m_documento.huella(),
                                           m_ultimaEdicion};
    if (quilmer::GrabarBytes(RutaNativa(m_ruta), quilmer::EscribirCopiaRecuperacion(copia)) !=
        quilmer::ErrorArchivo::Ninguno) {
        qWarning("No se puede grabar la copia de recuperación %s", qPrintable(m_ruta));
        return;
    }
    m_escrito = std::move(calculo);
}

void Recuperacion::Adoptar(Sobrante& sobrante) {
    m_ultimaEdicion = sobrante.copia.ultimaEdicion;
    m_escrito.clear();
    // This program's copy first, so that a crash in between leaves two copies rather than none.
    Actualizar();
    Descartar(sobrante);
}

std::vector<Recuperacion::Sobrante> Recuperacion::Sobrantes() const {
    std::vector<Sobrante> sobrantes;
    const QDir carpeta(Carpeta());
    for (const QString& nombre : carpeta.entryList({u"*"_s + kExtensionCopia}, QDir::Files)) {
        const QString ruta = carpeta.filePath(nombre);
        if (ruta == m_ruta) {
            continue;
        }
        // Taken only when its program has ended; a copy whose program runs is that program's own.
        std::shared_ptr<QLockFile> dueno = LockDeSesion(ruta);
        if (!dueno->tryLock(0)) {
            continue;
        }
        QFile archivo(ruta);
        if (!archivo.open(QIODevice::ReadOnly)) {
            continue;
        }
        const QByteArray bytes = archivo.readAll();
        if (std::optional<quilmer::CopiaRecuperacion> copia = quilmer::LeerCopiaRecuperacion(
                std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))) {
            sobrantes.push_back({ruta, std::move(*copia), std::move(dueno)});
        }
    }
    std::sort(sobrantes.begin(), sobrantes.end(),
              [](const Sobrante& a, const Sobrante& b) { return a.copia.ultimaEdicion > b.copia.ultimaEdicion; });
    return sobrantes;
}

void Recuperacion::Descartar(Sobrante& sobrante) {
    QFile::remove(sobrante.ruta);
    if (sobrante.dueno != nullptr) {
        sobrante.dueno->unlock();
    }
}
