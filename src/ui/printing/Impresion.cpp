#include "ui/printing/Impresion.h"

#include "ui/dialogs/DialogoError.h"
#include "ui/dialogs/Dialogos.h"
#include "ui/help/InformacionAplicacion.h"
#include "ui/sheets/CajaCampo.h"

#include <QFileDialog>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace Impresion {

namespace {

QString PedirArchivoPdf(QWidget* padre) {
    QFileDialog dialogo(padre, u"Imprimir en un archivo PDF"_s);
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setFileMode(QFileDialog::AnyFile);
    dialogo.setNameFilter(u"Documentos PDF (*.pdf)"_s);
    dialogo.setDefaultSuffix(u"pdf"_s);
    dialogo.setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    dialogo.selectFile(InformacionAplicacion::Titulo() + u".pdf"_s);
    if (Dialogos::Actual().Ejecutar(dialogo) != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) {
        return {};
    }
    return dialogo.selectedFiles().constFirst();
}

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

std::unique_ptr<QPagedPaintDevice> Destino(QWidget* padre) {
    const QPrinterInfo predeterminada = QPrinterInfo::defaultPrinter();
    if (!predeterminada.isNull()) {
        auto impresora = std::make_unique<QPrinter>(predeterminada, QPrinter::HighResolution);
        // Widgets reach a printer as pictures at its resolution: 300 dots to the inch are sharp on
        // paper without a picture of hundreds of megabytes a page.
        impresora->setResolution(300);
        impresora->setDocName(InformacionAplicacion::Titulo());
        return impresora;
    }
    const QString archivo = PedirArchivoPdf(padre);
    if (archivo.isEmpty()) {
        return nullptr;
    }
    // A PDF writer, unlike a printer, keeps the sheets' text as text.
    auto pdf = std::make_unique<QPdfWriter>(archivo);
    pdf->setPageSize(QPageSize(QPageSize::A4));
    pdf->setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    pdf->setTitle(InformacionAplicacion::Titulo());
    pdf->setCreator(InformacionAplicacion::Titulo());
    return pdf;
}

QRectF Encaje(const QSizeF& hoja, const QRectF& pagina) {
    if (hoja.isEmpty() || pagina.isEmpty()) {
        return {pagina.topLeft(), QSizeF(0, 0)};
    }
    const QSizeF tamano = hoja.scaled(pagina.size(), Qt::KeepAspectRatio);
    return {QPointF(pagina.left() + (pagina.width() - tamano.width()) / 2, pagina.top()), tamano};
}

void ImprimirDesde(QWidget& ventana, const QList<QWidget*>& hojas) {
    const std::unique_ptr<QPagedPaintDevice> destino = Destino(&ventana);
    if (destino == nullptr) {
        return;
    }
    const bool impreso = Imprimir(hojas, *destino);
    // A printer that went away or a PDF that cannot be written must not pass for a print.
    if (!impreso) {
        MostrarError(&ventana, u"No se ha podido imprimir."_s);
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
