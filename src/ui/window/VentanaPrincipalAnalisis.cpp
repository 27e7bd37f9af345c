#include "ui/analysis/VentanaAnalisis.h"
#include "ui/window/VentanaPrincipal.h"

// The Análisis menu: one window, brought up at the tab of the item, following the document.

void VentanaPrincipal::AbrirAnalisis(int pestana) {
    if (m_analisis == nullptr) {
        m_analisis = new VentanaAnalisis(m_documento, formato(), this);
        // A hidden window catches up when it is next brought up.
        connect(this, &VentanaPrincipal::CalculoCambiado, m_analisis, [this] {
            if (m_analisis->isVisible()) {
                m_analisis->Actualizar();
            }
        });
        connect(m_analisis, &VentanaAnalisis::TarifaCambiada, this,
                [this](std::optional<double> tarifa) { m_documento.PonerTarifa(tarifa); });
    }
    m_analisis->Mostrar(static_cast<VentanaAnalisis::Pestana>(pestana));
}
