#include "ui/printing/Papel.h"

#include "model/Archivo.h"
#include "model/Mensajes.h"
#include "ui/dialogs/Dialogos.h"
#include "ui/help/InformacionAplicacion.h"
#include "ui/widgets/Ajustes.h"
#include "ui/widgets/Formato.h"
#include "ui/widgets/Ubicaciones.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace Papel {

namespace {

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

// Why `archivo` cannot be written, in the user's words.
QString Motivo(const QString& archivo) {
    const QFileInfo info(archivo);
    const QFileInfo carpeta(info.absolutePath());
    if (!carpeta.isDir()) {
        return u"la carpeta «%1» no existe."_s.arg(QDir::toNativeSeparators(carpeta.absoluteFilePath()));
    }
    if (!carpeta.isWritable()) {
        return u"no hay permiso para escribir en la carpeta «%1»."_s.arg(
            QDir::toNativeSeparators(carpeta.absoluteFilePath()));
    }
    if (info.exists() && !info.isWritable()) {
        return u"el archivo existe y está protegido contra escritura."_s;
    }
    if (quilmer::NombreDemasiadoLargo(RutaNativa(archivo))) {
        return DeUtf8(quilmer::MensajeArchivo(quilmer::ErrorArchivo::NombreLargo));
    }
    return u"el disco no lo admite (puede estar lleno o desconectado)."_s;
}

QString PedirArchivoPdf(QWidget* padre, Salida salida, const QString& archivo, const QString& nombre) {
    QFileDialog dialogo(padre, u"Imprimir en un archivo PDF"_s);
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setFileMode(QFileDialog::AnyFile);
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

QString Carpeta(Salida salida, const QString& archivo) {
    const QString recordada = Ajustes::Leer(Clave(salida)).toString();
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
    QString nombre = DeUtf8(calculo.ValoresO.T(1).Txt()).trimmed();
    nombre.replace(u'/', u'-');
    return nombre.isEmpty() || nombre.startsWith(u'.') ? otro : nombre;
}

Pdf::Pdf(const QString& archivo, const QString& titulo, QPageLayout::Orientation orientacion, const QMarginsF& margenes)
    : m_archivo(archivo) {
    if (!m_archivo.open(QIODevice::WriteOnly)) {
        m_fallo = u"No se ha podido escribir «%1»: "_s.arg(QDir::toNativeSeparators(archivo)) + Motivo(archivo);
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

Pdf::~Pdf() = default;

QPagedPaintDevice* Pdf::dispositivo() const {
    return m_escritor.get();
}

QString Pdf::Terminar(bool pintado) {
    if (!m_fallo.isEmpty()) {
        return m_fallo;
    }
    m_escritor.reset();
    const QString archivo = m_archivo.fileName();
    if (!pintado) {
        m_archivo.cancelWriting();
        m_archivo.commit();
        return u"No se ha podido escribir «%1»."_s.arg(QDir::toNativeSeparators(archivo));
    }
    if (!m_archivo.commit()) {
        return u"No se ha podido escribir «%1»: "_s.arg(QDir::toNativeSeparators(archivo)) + Motivo(archivo);
    }
    return {};
}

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
    return m_pdf != nullptr && m_pdf->abierto() ? m_pdf->dispositivo() : nullptr;
}

QString Destino::Terminar(bool pintado) {
    if (m_pdf != nullptr) {
        return m_pdf->Terminar(pintado);
    }
    return pintado ? QString() : u"No se ha podido imprimir."_s;
}

} // namespace Papel
