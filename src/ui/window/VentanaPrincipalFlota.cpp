#include "ui/window/VentanaPrincipal.h"

#include "ui/analysis/VentanaFlota.h"
#include "ui/widgets/Ubicaciones.h"

#include "model/Archivo.h"

#include <QFileInfo>
#include <QSignalBlocker>

// Archivo › Flota: the fleet window, and opening one of its calculations here.

void VentanaPrincipal::Flota() {
    if (m_flota == nullptr) {
        CalculoEnUso enUso{
            [this] { return calculoAbierto() ? archivoActual() : QString(); },
            [this] { return CambiosSinGrabar(); },
            [this] {
                const QString archivo = archivoActual();
                // Read again in place: the windows that follow the calculation (the job, the analysis)
                // follow the reloaded one rather than closing with the old.
                {
                    const QSignalBlocker enSilencio(this);
                    CerrarPatillas();
                }
                AbrirArchivo(archivo);
                if (!calculoAbierto()) {
                    emit CalculoCambiado();
                }
            },
        };
        m_flota = new VentanaFlota(std::move(enUso), this);
        connect(m_flota, &VentanaFlota::AbrirCalculo, this, &VentanaPrincipal::AbrirDesdeFlota);
    }
    m_flota->Mostrar();
}

bool VentanaPrincipal::CambiosSinGrabar() const {
    if (!calculoAbierto()) {
        return false;
    }
    if (archivoActual().isEmpty()) {
        return true;
    }
    quilmer::Calculo enDisco;
    return quilmer::CargarCalculo(RutaNativa(archivoActual()), enDisco) != quilmer::ErrorArchivo::Ninguno ||
           quilmer::EscribirCalculo(enDisco) != quilmer::EscribirCalculo(m_documento.calculo());
}

void VentanaPrincipal::AbrirDesdeFlota(const QString& ruta) {
    // While the start dialog or the vehicle chooser is up, the user is choosing there.
    if (estadoMenus() == EstadoMenus::Bloqueado) {
        return;
    }
    ConfirmarEdicion();
    const bool mismo = calculoAbierto() && !archivoActual().isEmpty() &&
                       QFileInfo(archivoActual()).canonicalFilePath() == QFileInfo(ruta).canonicalFilePath();
    if (!(mismo && !CambiosSinGrabar())) {
        if (CambiosSinGrabar() && !PreguntarAntesDeCerrar()) {
            return;
        }
        CerrarPatillas();
        AbrirArchivo(ruta);
    }
    raise();
    activateWindow();
}
