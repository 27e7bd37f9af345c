/*
 * Picks where a printed job goes and reports how it ended, as a message for the user that is empty
 * on success. Destino takes the default printer if there is one, otherwise it asks for a file name
 * and wraps it in a Pdf. The caller paints on dispositivo() and then calls Terminar, which for a
 * PDF is the step that puts the new file in place. Failures while opening are kept in Pdf and come
 * out at Terminar. Each kind of output has its own settings key for the folder it used last.
 */
#include "ui/printing/Papel.h"

#include "model/Archivo.h"
#include "model/Mensajes.h"
#include "ui/dialogs/DialogoGuardar.h"
#include "ui/dialogs/Dialogos.h"
#include "ui/help/InformacionAplicacion.h"
#include "ui/widgets/Ajustes.h"
#include "ui/widgets/Formato.h"
#include "ui/widgets/Ubicaciones.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace Papel {

namespace {

// Informe leaves the switch for the final return, so a value outside the enumeration also gets a
// key.
QString Clave(Salida salida) {
    switch (salida) {
    case Salida::Hojas:
        return u"carpetas/impresion"_s;
    case Salida::Analisis:
        return u"carpetas/analisis"_s;
    case Salida::Porte:
        return u"carpetas/porte"_s;
    case Salida::Informe:
        break;
    }
    return u"carpetas/informe"_s;
}

// The message for a file that could not be written: where; and, with `error`, why in the user's words.
QString NoEscrito(const QString& archivo) {
    return u"No se ha podido escribir «%1»."_s.arg(QDir::toNativeSeparators(archivo));
}
QString NoEscrito(const QString& archivo, quilmer::ErrorArchivo error) {
    return NoEscrito(archivo) + u' ' +
           (error == quilmer::ErrorArchivo::MalEstado ? u"El disco no lo admite (puede estar lleno o desconectado)."_s
                                                      : DeUtf8(quilmer::MensajeArchivo(error)));
}

// Empty when the user cancels. The folder is remembered on acceptance, before anything is written,
// so it stays even if the job then fails.
QString PedirArchivoPdf(QWidget* padre, Salida salida, const QString& archivo, const QString& nombre) {
    DialogoGuardar dialogo(padre, u"Imprimir en un archivo PDF"_s);
    dialogo.setNameFilter(u"Documentos PDF (*.pdf)"_s);
    dialogo.setDefaultSuffix(u"pdf"_s);
    dialogo.setDirectory(Carpeta(salida, archivo));
    dialogo.selectFile(nombre + u".pdf"_s);
    if (Dialogos::Actual().Ejecutar(dialogo) != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) {
        return {};
    }
    RecordarCarpeta(salida, dialogo.selectedFiles().constFirst());
    return dialogo.selectedFiles().constFirst();
}

} // namespace

// The image is encoded in memory first: if that fails, the disk has not been touched.
QString GrabarPng(const QImage& imagen, const QString& archivo) {
    QByteArray bytes;
    QBuffer memoria(&bytes);
    if (!memoria.open(QIODevice::WriteOnly) || !imagen.save(&memoria, "PNG")) {
        return NoEscrito(archivo);
    }
    const quilmer::ErrorArchivo error = quilmer::GrabarBytes(
        RutaNativa(archivo), std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    return error == quilmer::ErrorArchivo::Ninguno ? QString() : NoEscrito(archivo, error);
}

QString Carpeta(Salida salida, const QString& archivo) {
    const QString recordada = Ajustes::Leer(Clave(salida)).toString();
    // A remembered folder may since have been deleted or be on a disconnected drive, so it counts
    // only while it exists.
    if (!recordada.isEmpty() && QFileInfo(recordada).isDir()) {
        return recordada;
    }
    if (!archivo.isEmpty()) {
        return QFileInfo(archivo).absolutePath();
    }
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void RecordarCarpeta(Salida salida, const QString& pdf) {
    Ajustes::Guardar(Clave(salida), QFileInfo(pdf).absolutePath());
}

QString NombreCalculo(const QString& archivo, const quilmer::Calculo& calculo, const QString& otro) {
    if (!archivo.isEmpty()) {
        return QFileInfo(archivo).completeBaseName();
    }
    // Slashes would read as folders and a leading dot hides a file on Unix: "A/B" becomes "A-B",
    // while ".A" gives way to `otro`.
    QString nombre = DeUtf8(calculo.ValoresO.T(1).Txt()).trimmed();
    nombre.replace(u'/', u'-');
    return nombre.isEmpty() || nombre.startsWith(u'.') ? otro : nombre;
}

// On either early return m_escritor stays null, so abierto() is false, and m_fallo holds the
// message.
Pdf::Pdf(const QString& archivo, const QString& titulo, QPageLayout::Orientation orientacion, const QMarginsF& margenes)
    : m_ruta(archivo), m_nuevo(RutaNativa(archivo)) {
    if (m_nuevo.error() != quilmer::ErrorArchivo::Ninguno) {
        m_fallo = NoEscrito(m_ruta, m_nuevo.error());
        return;
    }
    // The descriptor belongs to m_nuevo; closing m_archivo must leave it open for Confirmar.
    if (!m_archivo.open(m_nuevo.fd(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) {
        m_fallo = NoEscrito(m_ruta, quilmer::ErrorArchivo::MalEstado);
        return;
    }
    // A PDF writer, unlike a printer, keeps the text as text.
    m_escritor = std::make_unique<QPdfWriter>(&m_archivo);
    m_escritor->setPageSize(QPageSize(QPageSize::A4));
    m_escritor->setPageOrientation(orientacion);
    m_escritor->setPageMargins(margenes, QPageLayout::Millimeter);
    m_escritor->setTitle(titulo);
    m_escritor->setCreator(InformacionAplicacion::Titulo());
}

// Defined here, where QPdfWriter is a complete type, as unique_ptr needs to delete it.
Pdf::~Pdf() = default;

QPagedPaintDevice* Pdf::dispositivo() const {
    return m_escritor.get();
}

QString Pdf::Terminar(bool pintado) {
    if (!m_fallo.isEmpty()) {
        return m_fallo;
    }
    // The writer goes while its file is still open. From here on dispositivo() returns null.
    m_escritor.reset();
    // Buffered bytes may fail only now, on a full disk for instance. The error is read before
    // close(), which can clear it.
    const bool escrito = m_archivo.flush() && m_archivo.error() == QFileDevice::NoError;
    m_archivo.close();
    if (!pintado) {
        // The new file goes with m_nuevo; the old one stays as it was.
        return NoEscrito(m_ruta);
    }
    const quilmer::ErrorArchivo error = escrito ? m_nuevo.Confirmar() : quilmer::ErrorArchivo::MalEstado;
    return error == quilmer::ErrorArchivo::Ninguno ? QString() : NoEscrito(m_ruta, error);
}

// At most one of m_impresora and m_pdf is set; neither is when the user cancels the dialog.
Destino::Destino(QWidget* padre, Salida salida, const QString& archivo, const QString& nombre, const QString& titulo,
                 QPageLayout::Orientation orientacion, const QMarginsF& margenes) {
    const QPrinterInfo predeterminada = Dialogos::Actual().ImpresoraPredeterminada();
    if (!predeterminada.isNull()) {
        m_impresora = std::make_unique<QPrinter>(predeterminada, QPrinter::HighResolution);
        // Widgets reach a printer as pictures at its resolution: 300 dots to the inch are sharp on
        // paper without a picture of hundreds of megabytes a page.
        m_impresora->setResolution(300);
        m_impresora->setDocName(titulo);
        m_impresora->setPageOrientation(orientacion);
        m_impresora->setPageMargins(margenes, QPageLayout::Millimeter);
        return;
    }
    const QString pdf = PedirArchivoPdf(padre, salida, archivo, nombre);
    if (!pdf.isEmpty()) {
        m_pdf = std::make_unique<Pdf>(pdf, titulo, orientacion, margenes);
    }
}

Destino::~Destino() = default;

QPagedPaintDevice* Destino::dispositivo() const {
    if (m_impresora != nullptr) {
        return m_impresora.get();
    }
    // A Pdf that failed to open still counts as chosen, so elegido() is true while this is null.
    return m_pdf != nullptr && m_pdf->abierto() ? m_pdf->dispositivo() : nullptr;
}

QString Destino::Terminar(bool pintado) {
    if (m_pdf != nullptr) {
        return m_pdf->Terminar(pintado);
    }
    // A printer has no file to confirm, so the result rests on `pintado` alone.
    return pintado ? QString() : u"No se ha podido imprimir."_s;
}

} // namespace Papel
