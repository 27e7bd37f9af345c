#pragma once

#include "model/Archivo.h"
#include "model/JuegoValores.h"

#include <QFile>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QString>

#include <memory>

class QPagedPaintDevice;
class QPdfWriter;
class QPrinter;
class QWidget;

// Paper, written once for every printed output (the sheets, the analysis, the report): the page, its
// margins, the system's printer or a PDF file, the save dialog for that file and the folder it remembers.
namespace Papel {

// The kinds of printed output; each remembers the folder its PDF files went to last.
enum class Salida { Hojas, Analisis, Informe, Porte };

// The folder for a PDF of that kind: the one used last, else the calculation's own folder (`archivo`,
// the calculation's file, when it has one), else the documents folder.
QString Carpeta(Salida salida, const QString& archivo);
void RecordarCarpeta(Salida salida, const QString& pdf);

// The calculation's own name for a file made from it, without extension: the base name of its file, or
// its vehicle type while it has none; `otro` when neither gives one.
QString NombreCalculo(const QString& archivo, const quilmer::Calculo& calculo, const QString& otro);

// Writes `imagen` as a PNG file at `archivo`, whole or not at all (the old file stays as it was); the
// message for the user when it is not written (where and why), else empty.
QString GrabarPng(const QImage& imagen, const QString& archivo);

// A PDF file written whole or not at all: the writer paints into a new file beside it (named within the
// file system's limit, as every file the program replaces) that takes the name only when the job ends well.
class Pdf {
public:
    explicit Pdf(const QString& archivo, const QString& titulo,
                 QPageLayout::Orientation orientacion = QPageLayout::Portrait,
                 const QMarginsF& margenes = {15, 15, 15, 12});
    ~Pdf();
    bool abierto() const { return m_escritor != nullptr; }
    QPagedPaintDevice* dispositivo() const;
    // Ends the job: the file is kept when `pintado`; the message for the user when it is not written, else empty.
    QString Terminar(bool pintado);

private:
    QString m_ruta;
    quilmer::ArchivoNuevo m_nuevo;
    QFile m_archivo;
    std::unique_ptr<QPdfWriter> m_escritor;
    QString m_fallo;
};

// Where a print goes: the system's default printer or, when the system has none, a PDF file the user
// names (proposed: `nombre`.pdf in the folder of that kind of output; `archivo`: the calculation's file).
class Destino {
public:
    Destino(QWidget* padre, Salida salida, const QString& archivo, const QString& nombre, const QString& titulo,
            QPageLayout::Orientation orientacion = QPageLayout::Portrait, const QMarginsF& margenes = {15, 15, 15, 12});
    ~Destino();
    // False when the user gave up naming the file.
    bool elegido() const { return m_impresora != nullptr || m_pdf != nullptr; }
    // Null when the file named cannot be written: Terminar says why.
    QPagedPaintDevice* dispositivo() const;
    // Ends the job; the message for the user when it failed (where and why), else empty.
    QString Terminar(bool pintado);

private:
    std::unique_ptr<QPrinter> m_impresora;
    std::unique_ptr<Pdf> m_pdf;
};

} // namespace Papel
