#pragma once

#include "analysis/Porte.h"
#include "model/Archivo.h"
#include "model/JuegoValores.h"
#include "model/Numeros.h"
#include "sheets/Edicion.h"

#include <QString>

#include <array>
#include <optional>

// The vehicle's working year as the user gave it (the job window's boxes): each figure empty while none
// is given, the default then.
struct JornadaTecleada {
    std::optional<double> horasAnuales;
    std::optional<double> diasAnuales;

    quilmer::Jornada Jornada() const {
        return {horasAnuales.value_or(quilmer::kHorasAnualesPorDefecto),
                diasAnuales.value_or(quilmer::kDiasAnualesPorDefecto)};
    }
    bool operator==(const JornadaTecleada&) const = default;
};

// The open calculation and the file it came from or was last saved to. Every way of opening one (the
// file chooser, the start dialog, the vehicle chooser, the command line, the report), of changing it
// and of saving it goes through here, so that the rules of what a file in use is live in one place and
// the results are the cost engine's for what the calculation holds, whether or not a sheet shows them.
class Documento {
public:
    // What went wrong, and the one message the user reads for it; `tipo` Ninguno when nothing did.
    struct Fallo {
        quilmer::ErrorArchivo tipo = quilmer::ErrorArchivo::Ninguno;
        QString mensaje;

        explicit operator bool() const { return tipo != quilmer::ErrorArchivo::Ninguno; }
    };

    Documento() = default;
    // `calculo`, already opened, as a calculation with no file in use, costed as it stands.
    explicit Documento(quilmer::Calculo calculo);

    const quilmer::Calculo& calculo() const { return m_calculo; }
    // The full path of the file in use; empty while the calculation has none (not saved yet).
    const QString& archivo() const { return m_archivo; }
    bool abierto() const { return m_abierto; }
    // Whether the engine could cost `juego` as it stands; its results are not to be shown when not.
    bool costeado(quilmer::Juego juego) const { return m_costeado.at(static_cast<std::size_t>(juego)); }
    // The freight rate the user works with in the analysis, euros per loaded kilometre; the report's
    // break-even reads it too. Empty while none is typed.
    const std::optional<double>& tarifa() const { return m_tarifa; }
    void PonerTarifa(std::optional<double> tarifa) { m_tarifa = tarifa; }
    // The working year the job window prices with; the report's three terms read it too. It belongs to
    // the user, not to the calculation: it stays when another calculation is opened.
    const JornadaTecleada& jornada() const { return m_jornada; }
    void PonerJornada(const JornadaTecleada& jornada) { m_jornada = jornada; }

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

    // Commits the text read from the personal box of `campo` (quilmer::ConfirmarCampo) and costs both sets.
    quilmer::ResultadoConfirmacion ConfirmarCampo(quilmer::CampoId campo, const quilmer::Valor& nuevo,
                                                  const quilmer::FormatoNumero& formato);

    // The calculation with the reference set and date of `actual` (a reference file as read) in place of
    // its own, rebuilt and costed; nullopt when the rules or the engine cannot carry the new set through.
    std::optional<quilmer::Calculo> ConAlmadrel(const quilmer::Calculo& actual) const;
    // Takes the reference set that ConAlmadrel prepared; the personal set keeps every value.
    void AdoptarAlmadrel(quilmer::Calculo&& nuevo);

private:
    // Reads `ruta` and opens it as every part of the program does; `mensaje` words a failure (the file
    // chooser's messages, or the reference file's).
    Fallo Cargar(const QString& ruta, QString (*mensaje)(quilmer::ErrorArchivo), QString archivo);
    // Both sets' results from what the calculation holds now.
    void Costear();

    quilmer::Calculo m_calculo;
    QString m_archivo;
    bool m_abierto = false;
    std::array<bool, 2> m_costeado{}; // by quilmer::Juego
    std::optional<double> m_tarifa;
    JornadaTecleada m_jornada;
};
