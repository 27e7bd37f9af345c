/*
 * Holds one open calculation and what ties it to its file: the lock, the fingerprint of the file,
 * and the serialised text that counts as saved. Opening, reloading and starting from a reference
 * go through Cargar, and saving through GrabarComo. Both settle the lock before touching the file
 * and replace the document's state only on success, so a failure leaves the calculation as it was.
 * Changes to the values are followed by Costear, which costs the sets again.
 */
#include "ui/window/Documento.h"

#include "ui/widgets/Bloqueo.h"
#include "ui/widgets/Formato.h"
#include "ui/widgets/Ubicaciones.h"

#include "analysis/Apertura.h"
#include "analysis/EdicionAlmadrel.h"
#include "model/CopiaRecuperacion.h"
#include "model/Mensajes.h"
#include "results/Motor.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

QString TextoArchivo(quilmer::ErrorArchivo error) {
    return DeUtf8(quilmer::MensajeArchivo(error));
}

QString TextoCargaAlmadrel(quilmer::ErrorArchivo error) {
    return DeUtf8(quilmer::MensajeCargaAlmadrel(error));
}

} // namespace

Documento::Documento() = default;

// Starts with no file and no lock, and takes the calculation as given for the saved one.
Documento::Documento(quilmer::Calculo calculo) : m_calculo(std::move(calculo)), m_abierto(true) {
    m_guardado = quilmer::EscribirCalculo(m_calculo);
    Costear();
}

Documento::~Documento() = default;

bool Documento::modificado() const {
    // Text is compared rather than a flag kept, so a value changed and then put back counts as
    // unmodified. Each call serialises the whole calculation.
    return m_abierto && quilmer::EscribirCalculo(m_calculo) != m_guardado;
}

// Compares with the fingerprint from the last load or save or, after Recuperar, the one the copy
// brought. A calculation without a file has nothing to compare.
bool Documento::CambiadoEnDisco() const {
    if (m_archivo.isEmpty()) {
        return false;
    }
    // A file that has gone holds nobody's work: saving writes it again.
    const quilmer::HuellaArchivo ahora = quilmer::TomarHuella(RutaNativa(m_archivo));
    return ahora.existe && !(ahora == m_huella);
}

// Gets the lock for `archivo`, or null when none is wanted. `enUsoPor` is filled just when another
// holder has the file, and callers test that, not the pointer. Where no lock can be made, the
// object comes back holding none and the work goes on.
std::unique_ptr<BloqueoArchivo> Documento::Bloquear(const QString& archivo, Acceso acceso, QString& enUsoPor) {
    if (archivo.isEmpty() || acceso == Acceso::Lectura) {
        return {};
    }
    if (m_bloqueo != nullptr && archivo == m_archivo) {
        // The document's own lock is handed over, since a second one on the same file would find
        // it taken. m_bloqueo is null from here, so a caller that fails must put it back.
        return std::move(m_bloqueo);
    }
    auto bloqueo = std::make_unique<BloqueoArchivo>(archivo);
    if (bloqueo->Tomar() == BloqueoArchivo::Estado::EnUsoPorOtro) {
        enUsoPor = bloqueo->Quien();
        return {};
    }
    return bloqueo;
}

// The saved text is taken from m_calculo, so the new calculation must be in place before this
// call.
void Documento::MarcarGuardado(const QString& archivo, const quilmer::HuellaArchivo& huella) {
    m_archivo = archivo;
    m_huella = huella;
    m_guardado = quilmer::EscribirCalculo(m_calculo);
}

// `ruta` is the file read and `archivo` the one the document is tied to afterwards. An empty
// `archivo` leaves the calculation without file, lock, fingerprint or read-only mark. `mensaje`
// words a failure to read.
Documento::Fallo Documento::Cargar(const QString& ruta, QString (*mensaje)(quilmer::ErrorArchivo), QString archivo,
                                   Acceso acceso) {
    // The lock first: what is read then is what no other program will write while it stays open.
    QString enUsoPor;
    std::unique_ptr<BloqueoArchivo> bloqueo = Bloquear(archivo, acceso, enUsoPor);
    if (!enUsoPor.isEmpty()) {
        return {quilmer::ErrorArchivo::Ninguno, {}, enUsoPor};
    }
    quilmer::Calculo abierto;
    quilmer::HuellaArchivo huella;
    // A set that the rules or the engine cannot carry through is a file in bad state, whichever way it came.
    if (const quilmer::ErrorArchivo error = quilmer::AbrirCalculo(RutaNativa(ruta), abierto, nullptr, &huella);
        error != quilmer::ErrorArchivo::Ninguno) {
        if (bloqueo != nullptr && archivo == m_archivo) {
            m_bloqueo = std::move(bloqueo); // the file in use keeps its lock
        }
        return {error, mensaje(error), {}};
    }
    m_calculo = std::move(abierto);
    m_abierto = true;
    m_soloLectura = acceso == Acceso::Lectura && !archivo.isEmpty();
    // Replacing the pointer releases the lock of a different file that was open until now; done
    // any earlier, a failed load would have lost it.
    m_bloqueo = std::move(bloqueo);
    MarcarGuardado(archivo, archivo.isEmpty() ? quilmer::HuellaArchivo{} : huella);
    // A file the engine cannot carry through was refused above, so both sets are marked without
    // costing them again.
    m_costeado = {true, true};
    return {};
}

Documento::Fallo Documento::Abrir(const QString& ruta, Acceso acceso) {
    const QString completa = QFileInfo(ruta).absoluteFilePath();
    // An "alm" file, in capitals too, is read as a reference: its name is not kept, so the
    // calculation starts without a file.
    const bool referencia = QFileInfo(completa).suffix().compare(u"alm"_s, Qt::CaseInsensitive) == 0;
    return Cargar(completa, &TextoArchivo, referencia ? QString() : completa, acceso);
}

Documento::Fallo Documento::Recargar() {
    // The lock in hand is used again through Bloquear, and a document opened for reading stays so.
    return Cargar(m_archivo, &TextoArchivo, m_archivo, m_soloLectura ? Acceso::Lectura : Acceso::Escritura);
}

Documento::Fallo Documento::Recuperar(const quilmer::CopiaRecuperacion& copia, Acceso acceso) {
    quilmer::Calculo recuperado = copia.calculo;
    // Checked before the lock is asked for, so a copy in bad state leaves the document and its
    // lock alone.
    if (!quilmer::AbrirLeido(recuperado)) {
        return {quilmer::ErrorArchivo::MalEstado, TextoArchivo(quilmer::ErrorArchivo::MalEstado), {}};
    }
    const QString archivo = DeUtf8(copia.archivo);
    QString enUsoPor;
    std::unique_ptr<BloqueoArchivo> bloqueo = Bloquear(archivo, acceso, enUsoPor);
    if (!enUsoPor.isEmpty()) {
        return {quilmer::ErrorArchivo::Ninguno, {}, enUsoPor};
    }
    // What the file holds now stands for "saved": the copy's changes are unsaved until a save, and the
    // file as the copy's program opened it is what a save checks nobody has written since.
    quilmer::Calculo enDisco;
    const bool leido =
        !archivo.isEmpty() && quilmer::AbrirCalculo(RutaNativa(archivo), enDisco) == quilmer::ErrorArchivo::Ninguno;
    m_calculo = std::move(recuperado);
    m_archivo = archivo;
    m_huella = copia.huella;
    // With no file, or one that cannot be read, the saved text is empty, so that the recovered
    // calculation shows as modified.
    m_guardado = leido ? quilmer::EscribirCalculo(enDisco) : std::string();
    m_abierto = true;
    m_soloLectura = acceso == Acceso::Lectura && !archivo.isEmpty();
    m_bloqueo = std::move(bloqueo);
    Costear();
    return {};
}

Documento::Fallo Documento::EmpezarDesdeReferencia(const QString& rutaAlmadrel) {
    return Cargar(rutaAlmadrel, &TextoCargaAlmadrel, QString(), Acceso::Escritura);
}

Documento::Fallo Documento::Grabar() {
    return GrabarComo(m_archivo);
}

// Writes over what the file holds now; CambiadoEnDisco is for the caller to ask beforehand. A
// document opened for reading becomes writable once saved.
Documento::Fallo Documento::GrabarComo(const QString& ruta) {
    QString enUsoPor;
    std::unique_ptr<BloqueoArchivo> bloqueo = Bloquear(ruta, Acceso::Escritura, enUsoPor);
    if (!enUsoPor.isEmpty()) {
        return {quilmer::ErrorArchivo::Ninguno,
                u"«%1» está %2: no se ha grabado."_s.arg(QFileInfo(ruta).fileName(), AbiertoEnOtroPrograma(enUsoPor)),
                enUsoPor};
    }
    const quilmer::ErrorArchivo error = quilmer::GrabarCalculo(RutaNativa(ruta), m_calculo, quilmer::AhoraLocal());
    if (error != quilmer::ErrorArchivo::Ninguno) {
        if (bloqueo != nullptr && ruta == m_archivo) {
            m_bloqueo = std::move(bloqueo);
        }
        return {error, TextoArchivo(error), {}};
    }
    // After saving under another name, the old file's lock is released here, once the new file is
    // written.
    m_bloqueo = std::move(bloqueo);
    m_soloLectura = false;
    // Taken after the write; an earlier fingerprint would make this save look like somebody else's
    // change.
    MarcarGuardado(ruta, quilmer::TomarHuella(RutaNativa(ruta)));
    Costear();
    return {};
}

void Documento::RenovarBloqueo() {
    if (m_bloqueo != nullptr) {
        m_bloqueo->Renovar();
    }
}

void Documento::Cerrar() {
    m_calculo = quilmer::Calculo{};
    m_archivo.clear();
    m_abierto = false;
    m_soloLectura = false;
    m_bloqueo.reset();
    m_huella = {};
    m_guardado.clear();
    m_costeado = {};
}

quilmer::ResultadoConfirmacion Documento::ConfirmarCampo(quilmer::CampoId campo, const quilmer::Valor& nuevo,
                                                         const quilmer::FormatoNumero& formato) {
    quilmer::ResultadoConfirmacion resultado =
        quilmer::ConfirmarCampo(m_calculo.ValoresS, campo.hoja, campo.numero, nuevo, formato);
    // Every commit is costed, a reset included: nothing else changes the results.
    Costear();
    return resultado;
}

// Tries the new reference figures on a copy, so the document stays untouched whatever happens.
// Gives nothing when they cannot be adopted or the result cannot be updated; otherwise
// AdoptarAlmadrel can take what it returns.
std::optional<quilmer::Calculo> Documento::ConAlmadrel(const quilmer::Calculo& actual) const {
    quilmer::Calculo nuevo = m_calculo;
    if (!quilmer::AdoptarAlmadrel(nuevo, actual) || !quilmer::Actualizar(nuevo)) {
        return std::nullopt;
    }
    return nuevo;
}

void Documento::AdoptarAlmadrel(quilmer::Calculo&& nuevo) {
    // Just the O values are taken over. The saved text stays, so a real change shows as unsaved.
    m_calculo.ValoresO = std::move(nuevo.ValoresO);
    Costear();
}

void Documento::Costear() {
    // This one value of the O set goes into the costing of each set, so a change in O calls for
    // costing them all.
    const quilmer::Valor descripcion = m_calculo.ValoresO.T(1);
    for (const quilmer::Juego juego : quilmer::kJuegos) {
        m_costeado.at(static_cast<std::size_t>(juego)) =
            quilmer::CalcularResultados(m_calculo.Valores(juego), juego, descripcion);
    }
}
