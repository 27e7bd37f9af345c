#include "ui/printing/Impresion.h"

#include "ui/dialogs/DialogoError.h"
#include "ui/help/InformacionAplicacion.h"
#include "ui/printing/Papel.h"

#include <QApplication>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace Impresion {

QRectF Encaje(const QSizeF& hoja, const QRectF& pagina) {
    if (hoja.isEmpty() || pagina.isEmpty()) {
        return {pagina.topLeft(), QSizeF(0, 0)};
    }
    const QSizeF tamano = hoja.scaled(pagina.size(), Qt::KeepAspectRatio);
    return {QPointF(pagina.left() + (pagina.width() - tamano.width()) / 2, pagina.top()), tamano};
}

void ImprimirDesde(QWidget& ventana, const QList<QWidget*>& hojas) {
    Papel::Destino destino(&ventana, Papel::Salida::Hojas, {}, InformacionAplicacion::Titulo(),
                           InformacionAplicacion::Titulo(), QPageLayout::Portrait, {10, 10, 10, 10});
    if (!destino.elegido()) {
        return;
    }
    // The box being edited prints as every box shows without the focus: formatted, with no caret and
    // no focus frame. Its value was committed before the command ran, so leaving changes nothing;
    // the focus comes back afterwards as if the box were entered again.
    QPointer<QWidget> foco = QApplication::focusWidget();
    if (foco != nullptr && ventana.isAncestorOf(foco)) {
        foco->clearFocus();
    } else {
        foco = nullptr;
    }
    const bool impreso = destino.dispositivo() != nullptr && Imprimir(hojas, *destino.dispositivo());
    if (foco != nullptr) {
        foco->setFocus(Qt::OtherFocusReason);
    }
    // A printer that went away or a PDF that cannot be written must not pass for a print.
    if (const QString fallo = destino.Terminar(impreso); !fallo.isEmpty()) {
        MostrarError(&ventana, fallo);
    }
}

bool Imprimir(const QList<QWidget*>& hojas, QPagedPaintDevice& dispositivo) {
    QPainter pintor;
    if (!pintor.begin(&dispositivo)) {
        return false;
    }
    const QRectF pagina(0, 0, dispositivo.width(), dispositivo.height());
    bool primera = true;
    for (QWidget* hoja : hojas) {
        if (!primera && !dispositivo.newPage()) {
            return false;
        }
        primera = false;
        // render() lays out a sheet that is hidden, or was never shown, before it paints it.
        const QRectF destino = Encaje(QSizeF(hoja->size()), pagina);
        if (destino.isEmpty()) {
            continue;
        }
        pintor.save();
        pintor.translate(destino.topLeft());
        pintor.scale(destino.width() / hoja->width(), destino.height() / hoja->height());
        hoja->render(&pintor, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
        pintor.restore();
    }
    return pintor.end();
}

} // namespace Impresion
