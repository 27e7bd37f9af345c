#include "ui/widgets/Bloqueo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>

#include <fcntl.h>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// A lock on another machine that has not been renewed for this long belongs to a program that ended
// without releasing it (that machine crashed or lost its connection).
constexpr int kAbandonadoTrasMs = 10 * BloqueoArchivo::kRenovarCadaMs;

QString RutaBloqueo(const QString& archivo) {
    const QFileInfo info(archivo);
    return info.absoluteDir().filePath(u".~"_s + info.fileName() + u".bloqueo"_s);
}

std::unique_ptr<QLockFile> NuevoBloqueo(const QString& archivo) {
    auto bloqueo = std::make_unique<QLockFile>(RutaBloqueo(archivo));
    bloqueo->setStaleLockTime(kAbandonadoTrasMs);
    return bloqueo;
}

QString QuienTiene(const QLockFile& bloqueo, const QString& archivo) {
    qint64 proceso = 0;
    QString equipo;
    QString programa;
    if (!bloqueo.getLockInfo(&proceso, &equipo, &programa)) {
        return u"otro programa"_s;
    }
    const QString usuario = QFileInfo(RutaBloqueo(archivo)).owner();
    return u"usuario %1, equipo %2, proceso %3"_s.arg(usuario.isEmpty() ? u"desconocido"_s : usuario, equipo,
                                                      QString::number(proceso));
}

} // namespace

BloqueoArchivo::BloqueoArchivo(const QString& archivo) : m_ruta(archivo), m_bloqueo(NuevoBloqueo(archivo)) {}

BloqueoArchivo::~BloqueoArchivo() = default; // QLockFile removes the lock it holds

BloqueoArchivo::Estado BloqueoArchivo::Tomar() {
    if (m_tomado) {
        return Estado::Tomado;
    }
    if (m_bloqueo->tryLock(0)) {
        m_tomado = true;
        return Estado::Tomado;
    }
    return m_bloqueo->error() == QLockFile::LockFailedError ? Estado::EnUsoPorOtro : Estado::SinBloqueo;
}

QString BloqueoArchivo::Quien() const {
    return QuienTiene(*m_bloqueo, m_ruta);
}

bool BloqueoArchivo::DeEsteProceso() const {
    qint64 proceso = 0;
    QString equipo;
    QString programa;
    return m_bloqueo->getLockInfo(&proceso, &equipo, &programa) && proceso == QCoreApplication::applicationPid() &&
           equipo == QSysInfo::machineHostName();
}

void BloqueoArchivo::Renovar() {
    if (m_tomado) {
        ::utimensat(AT_FDCWD, QFile::encodeName(RutaBloqueo(m_ruta)).constData(), nullptr, 0);
    }
}

std::unique_ptr<BloqueoArchivo> BloquearParaEscribir(const QString& archivo, QString& enUsoPor) {
    auto bloqueo = std::make_unique<BloqueoArchivo>(archivo);
    switch (bloqueo->Tomar()) {
    case BloqueoArchivo::Estado::Tomado:
        return bloqueo;
    case BloqueoArchivo::Estado::SinBloqueo:
        return {};
    case BloqueoArchivo::Estado::EnUsoPorOtro:
        break;
    }
    if (!bloqueo->DeEsteProceso()) {
        enUsoPor = bloqueo->Quien();
    }
    return {};
}

QString EnUsoPorOtroPrograma(const QString& archivo) {
    // Most files are open nowhere, and a look costs no more than that (taking a lock writes it to disk).
    if (!QFileInfo::exists(RutaBloqueo(archivo))) {
        return {};
    }
    // Taken and given back at once: a lock left by a program that has ended is cleared on the way.
    QString enUsoPor;
    BloquearParaEscribir(archivo, enUsoPor);
    return enUsoPor;
}

QString AbiertoEnOtroPrograma(const QString& quien) {
    return u"abierto en otro programa (%1)"_s.arg(quien);
}
