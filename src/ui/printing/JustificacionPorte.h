#pragma once

#include "analysis/Porte.h"

#include <QDate>
#include <QString>

#include <optional>

class QPagedPaintDevice;
class QWidget;

// "Justificación del precio del porte": one A4 page that states what a job costs with the vehicle's own
// costs and why: the vehicle, the date, the three terms and where they come from, the job's inputs, its
// cost and price, whether the price offered covers it, and the diesel revision when there is one.
namespace JustificacionPorte {

struct Contenido {
    const quilmer::Calculo* calculo = nullptr;
    QString nombre; // the calculation's, for the file and the page
    QDate fecha;
    quilmer::FormatoNumero formato;
    quilmer::Jornada jornada;
    quilmer::Terminos terminos;
    quilmer::Porte porte;
    std::optional<quilmer::DatosRevision> datosRevision; // with revision
    std::optional<quilmer::Revision> revision;
};

// The page onto `dispositivo`; false when the device cannot be painted on.
bool Escribir(const Contenido& contenido, QPagedPaintDevice& dispositivo);

// "Imprimir" of the job window: asks where the page goes (the printer, or a PDF named after the
// calculation, in the folder last used for these pages; `archivo`: the calculation's file) and prints it
// there, saying where and why when it failed.
void Imprimir(QWidget& ventana, const QString& archivo, const Contenido& contenido);

} // namespace JustificacionPorte
