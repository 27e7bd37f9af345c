#pragma once

#include <QList>
#include <QRectF>

class QPagedPaintDevice;
class QWidget;

// Printing sheets as pictures of their windows, one sheet a page, whether the sheet is on display or
// hidden. The results sheet follows every change, so it prints current figures and both charts.
namespace Impresion {

// The print commands: asks where the print goes (Papel::Destino), prints `hojas` there as `ventana` shows them, and
// says so when the print failed.
void ImprimirDesde(QWidget& ventana, const QList<QWidget*>& hojas);

// Prints `hojas` in order, each on a page of its own, in one job on `dispositivo`, every box formatted
// (the one being edited too, without its caret and focus frame, and back in its edit afterwards). False
// when the device cannot be painted on (a PDF that cannot be written, a printer that went away).
bool Imprimir(const QList<QWidget*>& hojas, QPagedPaintDevice& dispositivo);

// Where a sheet of `hoja` lands on a page whose printable area is `pagina`: as large as fits, with its
// proportions, centred across and at the top.
QRectF Encaje(const QSizeF& hoja, const QRectF& pagina);

} // namespace Impresion
