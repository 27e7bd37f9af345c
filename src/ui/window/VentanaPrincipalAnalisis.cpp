#include "ui/analysis/VentanaAnalisis.h"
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
