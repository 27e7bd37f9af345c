#include "ui/dialogs/DialogoAlmadrelActual.h"
#include "ui/dialogs/DialogoError.h"
#include "ui/dialogs/DialogoTipoVehiculo.h"
#include "ui/dialogs/Dialogos.h"
#include "ui/sheets/HojaEntrada.h"
#include "ui/sheets/HojaResultados.h"
#include "ui/widgets/Formato.h"
#include "ui/widgets/Ubicaciones.h"
#include "ui/window/VentanaPrincipal.h"

#include "model/Archivo.h"
#include "model/Mensajes.h"
#include "results/Motor.h"

// Análisis › "Comparar con el Almadrel actual ...": the calculation's reference set against the current
// reference file of its vehicle type, and, if the user accepts, the current one in its place.

namespace {

// The vehicle type whose caption the reference description is; -1 for none.
int TipoDeVehiculo(const quilmer::Calculo& calculo) {
    const QString descripcion = DeUtf8(calculo.ValoresO.T(1).Txt());
    for (int i = 0; i < kNumVehiculos; ++i) {
        if (NombreVehiculo(i) == descripcion) {
            return i;
        }
    }
    return -1;
}

} // namespace

void VentanaPrincipal::CompararAlmadrelActual() {
    if (!calculoAbierto()) {
        return;
    }
    int tipo = TipoDeVehiculo(m_calculo);
    if (tipo < 0) {
        tipo = PreguntarTipoVehiculo(this);
        if (tipo < 0) {
            return;
        }
    }
    quilmer::Calculo actual;
    const quilmer::ErrorArchivo error = quilmer::CargarCalculo(RutaNativa(RutaAlmadrel(ArchivoVehiculo(tipo))), actual);
    if (error != quilmer::ErrorArchivo::Ninguno) {
        MostrarError(this, DeUtf8(quilmer::MensajeCargaAlmadrel(error)));
        return;
    }
    // The new figures are opened and costed before the question, so that "Aceptar" cannot fail half-way.
    quilmer::Calculo nuevo = m_calculo;
    if (!quilmer::AdoptarAlmadrel(nuevo, actual) || !quilmer::Actualizar(nuevo)) {
        MostrarError(this, DeUtf8(quilmer::MensajeCargaAlmadrel(quilmer::ErrorArchivo::MalEstado)));
        return;
    }
    DialogoAlmadrelActual dialogo(quilmer::CompararAlmadrel(m_calculo, actual), m_formato, this);
    if (Dialogos::Actual().Ejecutar(dialogo) != QDialog::Accepted) {
        return;
    }
    m_calculo.ValoresO = std::move(nuevo.ValoresO);
    for (QWidget* abierta : m_hojas) {
        if (auto* entrada = qobject_cast<HojaEntrada*>(abierta)) {
            entrada->MostrarCampos();
        } else if (auto* resultados = qobject_cast<HojaResultados*>(abierta)) {
            resultados->Actualizar();
        }
    }
    // The captions carry the reference date.
    ActualizarCaptions();
    emit CalculoCambiado();
}
