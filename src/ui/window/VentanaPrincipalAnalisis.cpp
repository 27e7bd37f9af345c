#include "ui/analysis/VentanaAnalisis.h"
#include "ui/analysis/VentanaPorte.h"
#include "ui/window/VentanaPrincipal.h"

// The Análisis menu: one window, brought up at the tab of the item, following the calculation.

void VentanaPrincipal::AnalisisComparacion() {
    AbrirAnalisis(static_cast<int>(VentanaAnalisis::Pestana::Comparacion));
}

void VentanaPrincipal::AnalisisKilometraje() {
    AbrirAnalisis(static_cast<int>(VentanaAnalisis::Pestana::Kilometraje));
}

void VentanaPrincipal::AnalisisSensibilidad() {
    AbrirAnalisis(static_cast<int>(VentanaAnalisis::Pestana::Sensibilidad));
}

void VentanaPrincipal::AbrirAnalisis(int pestana) {
    auto* analisis = findChild<VentanaAnalisis*>(QString(), Qt::FindDirectChildrenOnly);
    if (analisis == nullptr) {
        analisis = new VentanaAnalisis(*this);
        // A hidden window catches up when it is next brought up.
        connect(this, &VentanaPrincipal::CalculoCambiado, analisis, [analisis] {
            if (analisis->isVisible()) {
                analisis->Actualizar();
            }
        });
    }
    analisis->Mostrar(static_cast<VentanaAnalisis::Pestana>(pestana));
}

// One job window, built from the document and the number format; it follows each change and closes
// with the calculation.
void VentanaPrincipal::PrecioPorte() {
    auto* porte = findChild<VentanaPorte*>(QString(), Qt::FindDirectChildrenOnly);
    if (porte == nullptr) {
        porte = new VentanaPorte(m_documento, formato(), this);
        connect(this, &VentanaPrincipal::CalculoCambiado, porte, [porte] {
            if (porte->isVisible()) {
                porte->Actualizar();
            }
        });
    }
    porte->Mostrar();
}
