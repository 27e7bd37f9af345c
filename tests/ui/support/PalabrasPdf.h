#pragma once

#include <QRectF>
#include <QSizeF>
#include <QStringList>

#include <vector>

// A word of a PDF's text and where it lies, in points from the top left of its page (1, 2, ...).
struct PalabraPdf {
    int pagina;
    QString texto;
    QRectF caja;
    QSizeF tamanoPagina;
};
// Every word of `pdf` with its box, as pdftotext -bbox reads them; the pages without words count too
// through `paginas`.
std::vector<PalabraPdf> PalabrasPdf(const QString& pdf, int* paginas = nullptr);
// The words of `pdf` that do not lie whole within `margen` points of every edge of their page, each as
// "page: word (box)"; empty when everything is inside.
QStringList FueraDeLaCaja(const QString& pdf, double margen);
