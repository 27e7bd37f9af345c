#pragma once

#include "model/CopiaRecuperacion.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Documento;
class QLockFile;

// The recovery copy of the open calculation: while it holds what its file does not, every edit
// reaches a copy in the user's state folder within kRetardoMs, written whole or not at all, never
// beside the calculation and never over it. Each running program keeps its own copy and holds a lock
// on it, so that another program only ever offers the copies of programs that have ended.
class Recuperacion : public QObject {
    Q_OBJECT
public:
    // The wait after an edit before the copy is written, so that a burst of edits writes it once; short
    // enough that the write (a disk sync, slow on a busy machine) still ends within the second promised.
    static constexpr int kRetardoMs = 250;

    // A copy left by a program that ended without closing. This program holds its lock while the
    // object lives, so that no other program starting now offers it too.
    struct Sobrante {
        QString ruta;
        quilmer::CopiaRecuperacion copia;
        std::shared_ptr<QLockFile> dueno;
    };

    explicit Recuperacion(const Documento& documento, QObject* parent = nullptr);
    // A copy of unsaved changes stays for the next start; one with nothing unsaved goes.
    ~Recuperacion() override;

    // After an edit: the copy follows within kRetardoMs.
    void Programar();
    // At once: the copy written when the calculation holds unsaved changes, removed when it does not.
    void Actualizar();
    // The open calculation came from `sobrante`: this program's copy takes its place.
    void Adoptar(Sobrante& sobrante);

    // The copies of programs no longer running, the latest edit first.
    std::vector<Sobrante> Sobrantes() const;
    // Removes a copy left behind for good.
    static void Descartar(Sobrante& sobrante);

    // $XDG_STATE_HOME/Quilmer, by default ~/.local/state/Quilmer.
    static QString Carpeta();
    // This program's copy (it exists only while there are unsaved changes).
    const QString& ruta() const { return m_ruta; }

private:
    const Documento& m_documento;
    QTimer m_temporizador;
    QString m_ruta;
    std::unique_ptr<QLockFile> m_sesion; // held from the first copy until the program ends
    std::int64_t m_ultimaEdicion = 0;    // of the last commit, which may have changed nothing
    std::string m_escrito;               // the calculation as the copy holds it
};
