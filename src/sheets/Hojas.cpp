#include "Hojas.h"

#include "Reglas.h"
#include "model/Catalogo.h"
#include "model/Utf8.h"

#include <array>

namespace quilmer {

namespace {

// Indexed by Hoja; the results sheet has no rules of its own.
constexpr std::array<const ReglasHoja*, kNumHojasEntrada> kReglas{
    &kReglasTecnicas,     &kReglasExplotacion,     &kReglasCostesFijos1,     &kReglasCostesFijos2,
    &kReglasCostesFijos3, &kReglasCostesVariables, &kReglasCostesIndirectos,
};

const ReglasHoja* Reglas(Hoja hoja) {
    const auto indice = static_cast<std::size_t>(hoja);
    return indice < kReglas.size() ? kReglas[indice] : nullptr;
}

} // namespace

bool RecalcularCampo(Hoja hoja, int k, JuegoValores& juego) {
    const ReglasHoja* reglas = Reglas(hoja);
    if (reglas == nullptr) {
        return true;
    }
    try {
        reglas->recalcular(k, juego);
    } catch (const FalloCalculo&) {
        return false;
    }
    return true;
}

Comprobacion ComprobarCampo(Hoja hoja, int k, const JuegoValores& personal, const FormatoNumero& formato) {
    const DescripcionCampo& descripcion = Descripcion(hoja, k);
    const Limites& limites = LimitesActuales();
    Comprobacion comprobacion;
    std::string lineas;
    if (descripcion.EsTexto()) {
        const std::size_t minimo = LargoUtf8(limites.Minimos(hoja, k).Txt());
        if (LargoUtf8(personal(hoja, k).Txt()) < minimo) {
            comprobacion.fallo = true;
            lineas = "El mínimo de caracteres es de " + std::to_string(minimo) + "\r\n";
        }
    } else {
        const double valor = personal.Num(hoja, k);
        comprobacion.fallo = valor < limites.Minimos.Num(hoja, k) || valor > limites.Maximos.Num(hoja, k);
    }
    if (const ReglasHoja* reglas = Reglas(hoja); reglas != nullptr && reglas->comprobar != nullptr) {
        reglas->comprobar(k, personal, comprobacion.fallo, lineas);
    }
    if (descripcion.EsTexto()) {
        comprobacion.mensaje = std::move(lineas);
    } else {
        comprobacion.mensaje = "Valor mínimo = " + FormatearLimite(limites.Minimos.Num(hoja, k), formato) +
                               "\r\n\r\nValor máximo = " + FormatearLimite(limites.Maximos.Num(hoja, k), formato) +
                               "\r\n\r\n" + lineas;
    }
    return comprobacion;
}

Valor ValorReinicio(Hoja hoja, int k, const JuegoValores& personal) {
    if (const ReglasHoja* reglas = Reglas(hoja); reglas != nullptr && reglas->reinicio != nullptr) {
        if (std::optional<Valor> valor = reglas->reinicio(k, personal)) {
            return *std::move(valor);
        }
    }
    return LimitesActuales().Minimos(hoja, k);
}

bool DerivarCampos(Calculo& calculo) {
    // The order in which the main window creates the sheets. A sheet that writes into another (E into F3
    // and V, F1 into F2) runs before it, so the later sheet's own walk sees the final inputs and the
    // result equals what the sheets leave once they have all loaded.
    constexpr std::array<Hoja, kNumHojasEntrada> kOrden{Hoja::E, Hoja::F1, Hoja::F2, Hoja::F3,
                                                        Hoja::V, Hoja::I,  Hoja::T};
    try {
        for (const Hoja hoja : kOrden) {
            const ReglasHoja* reglas = Reglas(hoja);
            for (JuegoValores* juego : {&calculo.ValoresS, &calculo.ValoresO}) {
                for (const int k : ListaGuardados(hoja)) {
                    reglas->recalcular(k, *juego);
                }
            }
        }
    } catch (const FalloCalculo&) {
        return false;
    }
    return true;
}

} // namespace quilmer
