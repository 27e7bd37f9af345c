#pragma once

#include "model/LecturaNumero.h"

#include <string_view>

namespace quilmer {

// The freight rate, in euros per loaded kilometre. Its highest is far above any real one, so that a figure
// beyond it is a slip of the keyboard ("1.100" for 1,10), not a rate.
inline constexpr NumeroAdmitido kTarifa{"Tarifa", "€/km", 0, 50, 3};

// What the freight-rate box holds: nothing, a rate, or a message for the user.
inline NumeroLeido LeerTarifa(std::string_view texto, const FormatoNumero& formato) {
    return LeerNumeroTecleado(texto, kTarifa, formato);
}

} // namespace quilmer
