#include "Edicion.h"

#include "Hojas.h"
#include "model/Texto1252.h"

#include <algorithm>

namespace quilmer {

namespace {

bool EsDigito(char32_t c) {
    return c >= U'0' && c <= U'9';
}

// The numeric rules: L length, P 1-based position of the separator (0 absent), C caret, D decimals,
// M MaxLength, G the group separators the integer part will show.
bool AceptaNumero(const std::u32string& texto, int cursor, char32_t tecla, int decimales, int maxLength,
                  char32_t separador) {
    const int largo = static_cast<int>(texto.size());
    const std::size_t encontrado = texto.find(separador);
    const int posicion = encontrado == std::u32string::npos ? 0 : static_cast<int>(encontrado) + 1;
    const int grupos = (posicion > 0 ? posicion - 1 : largo) / 3;
    if (!EsDigito(tecla)) {
        return tecla == separador && decimales > 0 && posicion == 0 && largo - cursor <= decimales;
    }
    if (decimales == 0) {
        return largo < maxLength - grupos;
    }
    if (posicion > 0) {
        if (cursor >= posicion) {
            return largo - posicion < decimales;
        }
        return posicion - 1 < maxLength - grupos - decimales - 1;
    }
    return largo <= maxLength - decimales - 2;
}

} // namespace

SalidaTecla FiltrarTecla(const EntradaTecla& entrada) {
    SalidaTecla salida{entrada.texto, std::clamp(entrada.cursor, 0, static_cast<int>(entrada.texto.size())), false};
    // The selection goes whatever the key, even one that is then refused.
    if (entrada.largoSeleccion > 0) {
        const auto inicio =
            static_cast<std::size_t>(std::clamp(entrada.inicioSeleccion, 0, static_cast<int>(salida.texto.size())));
        salida.texto.erase(inicio, static_cast<std::size_t>(entrada.largoSeleccion));
        salida.cursor = static_cast<int>(inicio);
    }
    if (entrada.decimales == -1) {
        // The file holds Windows-1252 text between double quotes, with no escape.
        salida.aceptada = entrada.tecla != U'"' && CaracterAdmitido(entrada.tecla);
    } else {
        salida.aceptada = AceptaNumero(salida.texto, salida.cursor, entrada.tecla, entrada.decimales, entrada.maxLength,
                                       entrada.separador);
    }
    // A full box takes nothing more, without a beep.
    if (salida.aceptada && static_cast<int>(salida.texto.size()) < entrada.maxLength) {
        salida.texto.insert(static_cast<std::size_t>(salida.cursor), 1, entrada.tecla);
        ++salida.cursor;
    }
    return salida;
}

ResultadoConfirmacion AplicarCampo(JuegoValores& personal, Hoja hoja, int k, const Valor& nuevo,
                                   const FormatoNumero& formato) {
    ResultadoConfirmacion resultado;
    Valor& campo = personal(hoja, k);
    // An unchanged value is never checked, even when it lies outside the limits.
    const bool cambia = !MismoValor(campo, nuevo);
    campo = nuevo;
    if (cambia) {
        resultado.comprobado = true;
        Comprobacion comprobacion = ComprobarCampo(hoja, k, personal, formato);
        if (comprobacion.fallo) {
            resultado.fallo = true;
            resultado.mensaje = std::move(comprobacion.mensaje);
            campo = ValorReinicio(hoja, k, personal);
        }
        resultado.errorCalculo = !RecalcularCampo(hoja, k, personal);
    }
    return resultado;
}

ResultadoConfirmacion ConfirmarCampo(JuegoValores& personal, Hoja hoja, int k, const Valor& nuevo,
                                     const FormatoNumero& formato) {
    const JuegoValores antes = personal;
    ResultadoConfirmacion resultado = AplicarCampo(personal, hoja, k, nuevo, formato);
    // The field itself is always reported: its box shows the typed text until it is redisplayed.
    const int slotCampo = CampoId{hoja, k}.Slot();
    for (int slot = 1; slot <= kNumSlots; ++slot) {
        if (slot == slotCampo || personal.Slot(slot) != antes.Slot(slot)) {
            const auto hojaSlot =
                std::find_if(kHojas.rbegin(), kHojas.rend(), [slot](Hoja h) { return PrimerSlot(h) <= slot; });
            resultado.cambiados.push_back(CampoId{*hojaSlot, slot - PrimerSlot(*hojaSlot) + 1});
        }
    }
    return resultado;
}

} // namespace quilmer
