#pragma once

#include "model/Archivo.h"
#include "model/JuegoValores.h"

#include <QString>

#include <optional>

// The open calculation and the file it came from or was last saved to. Every way of opening one (the
// file chooser, the start dialog, the vehicle chooser, the command line, the report) and of saving it
// goes through here, so that the rules of what a file in use is live in one place.
class Documento {
public:
    // What went wrong, and the one message the user reads for it; `tipo` Ninguno when nothing did.
    struct Fallo {
        quilmer::ErrorArchivo tipo = quilmer::ErrorArchivo::Ninguno;
        QString mensaje;

        explicit operator bool() const { return tipo != quilmer::ErrorArchivo::Ninguno; }
    };

    const quilmer::Calculo& calculo() const { return m_calculo; }
    // For the edits of the sheets, which write into the sets one committed field at a time.
    quilmer::Calculo& calculo() { return m_calculo; }
    // The full path of the file in use; empty while the calculation has none (not saved yet).
    const QString& archivo() const { return m_archivo; }
    bool abierto() const { return m_abierto; }
    // The freight rate the user works with in the analysis, euros per loaded kilometre; the report's
    // break-even reads it too. Empty while none is typed.
    const std::optional<double>& tarifa() const { return m_tarifa; }
    void PonerTarifa(std::optional<double> tarifa) { m_tarifa = tarifa; }

    // A calculation file becomes the file in use. A reference file (.alm) starts a new calculation,
    // as choosing its vehicle type does: it has no file until it is saved, so saving asks for a name
    // and never writes over the reference. On failure the document is left as it was.
    Fallo Abrir(const QString& ruta);
    // A new calculation from the reference file of a vehicle type, with no file in use.
    Fallo EmpezarDesdeReferencia(const QString& rutaAlmadrel);
    // Saves to the file in use, stamping the personal date; on failure the file on disk is as it was.
    Fallo Grabar();
    // Saves under `ruta`, which becomes the file in use.
    Fallo GrabarComo(const QString& ruta);
    // No calculation: the record goes back to its state before any load.
    void Cerrar();

private:
    // Reads `ruta`, derives what the sheets derive and costs both sets; `mensaje` words a failed read
    // (the file chooser's messages, or the reference file's).
    Fallo Cargar(const QString& ruta, QString (*mensaje)(quilmer::ErrorArchivo), QString archivo);

    quilmer::Calculo m_calculo;
    QString m_archivo;
    bool m_abierto = false;
    std::optional<double> m_tarifa;
};
