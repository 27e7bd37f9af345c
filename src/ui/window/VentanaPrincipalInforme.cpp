#include "ui/dialogs/DialogoError.h"
#include "ui/printing/Informe.h"
#include "ui/printing/Papel.h"
#include "ui/window/VentanaPrincipal.h"

using namespace Qt::StringLiterals;

// Imprimir › "Informe ...": the whole calculation in one document, to the printer or a PDF file, with
// the break-even of the freight rate and the working year the user works with.

void VentanaPrincipal::ImprimirInforme() {
    if (!calculoAbierto()) {
        return;
    }
    const quilmer::Calculo& calculo = m_documento.calculo();
    Papel::Destino destino(this, Papel::Salida::Informe, archivoActual(),
                           Papel::NombreCalculo(archivoActual(), calculo, u"Informe"_s), Informe::Titulo(calculo));
    if (!destino.elegido()) {
        return;
    }
    const bool pintado =
        destino.dispositivo() != nullptr && Informe::Escribir(m_documento, formato(), *destino.dispositivo());
    if (const QString fallo = destino.Terminar(pintado); !fallo.isEmpty()) {
        MostrarError(this, fallo);
    }
}
