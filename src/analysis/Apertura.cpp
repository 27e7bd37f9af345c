/*
 * Opens a calculation in a local record: read, optionally given another reference set, derived,
 * then costed; the caller's outputs are assigned only after every step has succeeded.
 */
#include "Apertura.h"

#include "analysis/EdicionAlmadrel.h"
#include "results/Motor.h"
#include "sheets/Hojas.h"

namespace quilmer {

ErrorArchivo AbrirCalculo(const std::filesystem::path& ruta, Calculo& calculo, const Calculo* referencia,
                          HuellaArchivo* huella) {
    // Read into a record of its own, so that a file that fails half-way leaves the caller's one whole.
    Calculo leido;
    HuellaArchivo leida;
    if (const ErrorArchivo error = CargarCalculo(ruta, leido, &leida); error != ErrorArchivo::Ninguno) {
        return error;
    }
    if ((referencia != nullptr && !AdoptarAlmadrel(leido, *referencia)) || !AbrirLeido(leido)) {
        return ErrorArchivo::MalEstado;
    }
    calculo = std::move(leido);
    if (huella != nullptr) {
        *huella = leida;
    }
    return ErrorArchivo::Ninguno;
}

bool AbrirLeido(Calculo& calculo) {
    // The order matters: costing works from the derived fields.
    return DerivarCampos(calculo) && Actualizar(calculo);
}

bool CopiaYaGrabada(const CopiaRecuperacion& copia, const std::filesystem::path& ruta) {
    Calculo enDisco;
    Calculo recuperado = copia.calculo;
    if (copia.archivo.empty() || AbrirCalculo(ruta, enDisco) != ErrorArchivo::Ninguno || !AbrirLeido(recuperado)) {
        return false;
    }
    // With the dates made equal, comparing the written bytes compares the figures alone; both
    // records were derived and costed alike first.
    enDisco.FechaS() = recuperado.FechaS();
    return EscribirCalculo(enDisco) == EscribirCalculo(recuperado);
}

} // namespace quilmer
