#include "ui/analysis/VentanaAnalisis.h"
#include "ui/dialogs/DialogoError.h"
#include "ui/printing/Impresion.h"
#include "ui/printing/Informe.h"
#include "ui/widgets/Formato.h"
#include "ui/window/VentanaPrincipal.h"

#include <QLineEdit>
#include <QPagedPaintDevice>

using namespace Qt::StringLiterals;

// Imprimir › "Informe ...": the whole calculation in one document, to the printer or a PDF file.

void VentanaPrincipal::ImprimirInforme() {
    if (!calculoAbierto()) {
        return;
    }
    // The freight rate the analysis window holds, if the user typed one there.
    std::optional<double> tarifa;
    if (const auto* analisis = findChild<VentanaAnalisis*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (const auto* caja = analisis->findChild<QLineEdit*>(u"TextTarifa"_s)) {
            const double valor = quilmer::LeerNumero(AUtf8(caja->text()), AUtf8(m_separador));
            if (valor > 0) {
                tarifa = valor;
            }
        }
    }
    const std::unique_ptr<QPagedPaintDevice> destino = Impresion::Destino(this);
    if (destino == nullptr) {
        return;
    }
    if (!Informe::Escribir(m_documento.calculo(), formato(), tarifa, *destino)) {
        MostrarError(this, u"No se ha podido imprimir."_s);
    }
}
