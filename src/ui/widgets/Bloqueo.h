#pragma once

#include <QString>

#include <memory>

class QLockFile;

// The lock beside a calculation file that tells every other program the file is open here, so that a
// file has one writer. A lock whose program has ended (on this machine: its process is gone; on
// another: it has not been renewed for a while) is taken over.
class BloqueoArchivo {
public:
    enum class Estado {
        Tomado,       // this program holds it
        EnUsoPorOtro, // another running program holds it
        SinBloqueo,   // none can be made there (a read-only folder): the file opens all the same
    };

    explicit BloqueoArchivo(const QString& archivo);
    ~BloqueoArchivo();
    BloqueoArchivo(const BloqueoArchivo&) = delete;
    BloqueoArchivo& operator=(const BloqueoArchivo&) = delete;

    Estado Tomar();
    // After EnUsoPorOtro: who holds it ("usuario ana, equipo taller, proceso 4321").
    QString Quien() const;
    // After EnUsoPorOtro: whether the holder is this very program (a file its own window has open).
    bool DeEsteProceso() const;
    // Marks the lock as still in use; the program does so well within the time after which another
    // machine's lock counts as abandoned.
    void Renovar();

    static constexpr int kRenovarCadaMs = 60 * 1000;

private:
    QString m_ruta;
    std::unique_ptr<QLockFile> m_bloqueo;
    bool m_tomado = false;
};

// Holds `archivo` for one write that no window of this program asked for (the fleet's new diesel price):
// its lock is taken for as long as the result lives, so that no other program opens the file meanwhile.
// Null when this program has the file open already (its own lock stands), when no lock can be made
// there, and, with `enUsoPor` worded as BloqueoArchivo::Quien, when another running program has it open.
std::unique_ptr<BloqueoArchivo> BloquearParaEscribir(const QString& archivo, QString& enUsoPor);

// Who has `archivo` open in another running program, worded as BloqueoArchivo::Quien; empty when no
// other program has (this program's own lock does not count).
QString EnUsoPorOtroPrograma(const QString& archivo);

// "abierto en otro programa (usuario ana, equipo taller, proceso 4321)", `quien` as EnUsoPorOtroPrograma
// words it: how every window says why it leaves a file alone.
QString AbiertoEnOtroPrograma(const QString& quien);
