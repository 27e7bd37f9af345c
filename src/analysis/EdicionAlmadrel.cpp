#include "EdicionAlmadrel.h"

#include "model/Catalogo.h"
#include "sheets/Hojas.h"

namespace quilmer {

ComparacionAlmadrel CompararAlmadrel(const Calculo& calculo, const Calculo& actual) {
    ComparacionAlmadrel comparacion{calculo.FechaO(), actual.FechaO(), {}};
    for (int h = 0; h < kNumHojasEntrada; ++h) {
        const Hoja hoja = kHojas.at(static_cast<std::size_t>(h));
        for (const int numero : ListaGuardados(hoja)) {
            const CampoId campo{hoja, numero};
            const Valor& enCalculo = calculo.ValoresO(campo);
            const Valor& enActual = actual.ValoresO(campo);
            if (!MismoValor(enCalculo, enActual)) {
                comparacion.diferencias.push_back({campo, enCalculo, enActual});
            }
        }
    }
    return comparacion;
}

bool AdoptarAlmadrel(Calculo& calculo, const Calculo& actual) {
    // The rules run over both sets on a copy, and only the new reference set comes back: the personal
    // set keeps every value it has, edited or derived.
    Calculo nuevo = calculo;
    nuevo.ValoresO = JuegoValores{};
    for (int h = 0; h < kNumHojasEntrada; ++h) {
        const Hoja hoja = kHojas.at(static_cast<std::size_t>(h));
        for (const int numero : ListaGuardados(hoja)) {
            nuevo.ValoresO(hoja, numero) = actual.ValoresO(hoja, numero);
        }
    }
    nuevo.FechaO() = actual.FechaO();
    if (!DerivarCampos(nuevo)) {
        return false;
    }
    calculo.ValoresO = std::move(nuevo.ValoresO);
    return true;
}

} // namespace quilmer
