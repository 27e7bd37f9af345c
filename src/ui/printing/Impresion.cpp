#include "ui/printing/Impresion.h"

#include "ui/dialogs/DialogoError.h"
#include "ui/help/InformacionAplicacion.h"
#include "ui/printing/Papel.h"
#include "ui/sheets/CajaCampo.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace Impresion {

namespace {

// While it lives, the box being edited on any of the sheets looks as it does without the focus; it is
// left as it was, in its edit, afterwards.
class CarasImpresas {
public:
    explicit CarasImpresas(const QList<QWidget*>& hojas) {
        for (QWidget* hoja : hojas) {
            for (CajaCampo* caja : hoja->findChildren<CajaCampo*>()) {
                if (caja->editando()) {
                    caja->PonerCaraImpresa(true);
                    m_cajas.append(caja);
                }
            }
        }
    }
    ~CarasImpresas() {
        for (const QPointer<CajaCampo>& caja : std::as_const(m_cajas)) {
            if (caja != nullptr) {
                caja->PonerCaraImpresa(false);
            }
        }
    }
    CarasImpresas(const CarasImpresas&) = delete;
    CarasImpresas& operator=(const CarasImpresas&) = delete;

private:
    QList<QPointer<CajaCampo>> m_cajas;
};

} // namespace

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
    const bool impreso = destino.dispositivo() != nullptr && Imprimir(hojas, *destino.dispositivo());
    // A printer that went away or a PDF that cannot be written must not pass for a print.
    if (const QString fallo = destino.Terminar(impreso); !fallo.isEmpty()) {
        MostrarError(&ventana, fallo);
    }
}

bool Imprimir(const QList<QWidget*>& hojas, QPagedPaintDevice& dispositivo) {
    const CarasImpresas caras(hojas);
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
