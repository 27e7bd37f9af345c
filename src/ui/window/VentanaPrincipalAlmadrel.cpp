#include "ui/dialogs/DialogoAlmadrelActual.h"
#include "ui/dialogs/DialogoError.h"
#include "ui/dialogs/DialogoTipoVehiculo.h"
#include "ui/dialogs/Dialogos.h"
#include "ui/widgets/Formato.h"
#include "ui/widgets/Ubicaciones.h"
#include "ui/window/PilaHojas.h"
#include "ui/window/VentanaPrincipal.h"

#include "analysis/Ediciones.h"
#include "model/Archivo.h"
#include "model/Mensajes.h"

// Análisis › "Comparar con el Almadrel actual ...": the calculation's reference set against the current
// reference file of its vehicle type, and, if the user accepts, the current one in its place.

namespace {

// The vehicle type of the reference description; -1 for none.
int TipoDeVehiculo(const quilmer::Calculo& calculo) {
    return quilmer::TipoDeDescripcion(calculo.ValoresO.T(1)).value_or(-1);
}

} // namespace

void VentanaPrincipal::CompararAlmadrelActual() {
    if (!calculoAbierto()) {
        return;
    }
    const quilmer::Calculo& calculo = m_documento.calculo();
    int tipo = TipoDeVehiculo(calculo);
    if (tipo < 0) {
        tipo = PreguntarTipoVehiculo(this);
        if (tipo < 0) {
            return;
        }
    }
    const quilmer::EdicionesEncontradas ediciones = EdicionesConAvisos();
    quilmer::Calculo actual;
    const quilmer::ErrorArchivo error = quilmer::CargarCalculo(RutaNativa(RutaEdicionActual(ediciones, tipo)), actual);
    if (error != quilmer::ErrorArchivo::Ninguno) {
        MostrarError(this, DeUtf8(quilmer::MensajeCargaAlmadrel(error)));
        return;
    }
    // The new figures are opened and costed before the question, so that "Aceptar" cannot fail half-way.
    std::optional<quilmer::Calculo> nuevo = m_documento.ConAlmadrel(actual);
    if (!nuevo) {
        MostrarError(this, DeUtf8(quilmer::MensajeCargaAlmadrel(quilmer::ErrorArchivo::MalEstado)));
        return;
    }
    const quilmer::ComparacionAlmadrel comparacion = quilmer::CompararAlmadrel(calculo, actual);
    DialogoAlmadrelActual dialogo(comparacion, DescribirReferencia(actual, ediciones), formato(), this);
    if (Dialogos::Actual().Ejecutar(dialogo) != QDialog::Accepted || !ConfirmarAlmadrelAnterior(comparacion, this)) {
        return;
    }
    m_documento.AdoptarAlmadrel(std::move(*nuevo));
    // Every box, the results and the captions (they carry the reference date).
    m_pila->MostrarCalculo();
    emit CalculoCambiado();
}
