#include "ui/analysis/JornadaRecordada.h"
#include "ui/analysis/VentanaAnalisis.h"
#include "ui/analysis/VentanaPorte.h"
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
        connect(m_analisis, &VentanaAnalisis::CompararConEdicionActual, this,
                &VentanaPrincipal::CompararAlmadrelActual);
    }
    m_analisis->Mostrar(static_cast<VentanaAnalisis::Pestana>(pestana));
}

// One job window, built from the document and the number format; it follows each change and closes
// with the calculation.
void VentanaPrincipal::PrecioPorte() {
    if (m_porte == nullptr) {
        m_porte = new VentanaPorte(m_documento, formato(), this);
        connect(this, &VentanaPrincipal::CalculoCambiado, m_porte, [this] {
            if (m_porte->isVisible()) {
                m_porte->Actualizar();
            }
        });
        connect(m_porte, &VentanaPorte::JornadaCambiada, this, [this](const JornadaTecleada& jornada) {
            m_documento.PonerJornada(jornada);
            JornadaRecordada::Guardar(jornada);
        });
    }
    m_porte->Mostrar();
}
