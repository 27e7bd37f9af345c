#include "Apertura.h"

#include "analysis/EdicionAlmadrel.h"
#include "results/Motor.h"
#include "sheets/Hojas.h"

namespace quilmer {

ErrorArchivo AbrirCalculo(const std::filesystem::path& ruta, Calculo& calculo, const Calculo* referencia) {
    // Read into a record of its own, so that a file that fails half-way leaves the caller's one whole.
    Calculo leido;
    if (const ErrorArchivo error = CargarCalculo(ruta, leido); error != ErrorArchivo::Ninguno) {
        return error;
    }
    if ((referencia != nullptr && !AdoptarAlmadrel(leido, *referencia)) || !DerivarCampos(leido) ||
        !Actualizar(leido)) {
        return ErrorArchivo::MalEstado;
    }
    calculo = std::move(leido);
    return ErrorArchivo::Ninguno;
}

} // namespace quilmer
