/*
 * Names sheets and fields, and reaches a value by its slot number across the sheets; an index out
 * of range ends the program with a message.
 */
#include "JuegoValores.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace quilmer {

namespace {

// In the order of Hoja.
constexpr std::array<std::string_view, kNumHojas> kCodigos{"T", "E", "F1", "F2", "F3", "V", "I", "R"};

} // namespace

void detalle::IndiceFueraDeRango(std::string_view donde, int indice) {
    // A string_view need not end in NUL, so its length goes along as the precision.
    std::fprintf(stderr, "quilmer: índice %d fuera de rango en %.*s\n", indice, static_cast<int>(donde.size()),
                 donde.data());
    std::abort();
}

std::string_view Codigo(Hoja hoja) {
    return kCodigos[static_cast<std::size_t>(hoja)];
}

std::string NombreCampo(CampoId campo) {
    return std::string(Codigo(campo.hoja)) + "(" + std::to_string(campo.numero) + ")";
}

Valor& JuegoValores::Slot(int slot) {
    if (slot < 1 || slot > kNumSlots) {
        detalle::IndiceFueraDeRango("slot", slot);
    }
    return m_slots[static_cast<std::size_t>(slot - 1)];
}

const Valor& JuegoValores::Slot(int slot) const {
    // Shares the other overload's range check; that one writes nothing, so dropping const is
    // harmless.
    return const_cast<JuegoValores&>(*this).Slot(slot);
}

} // namespace quilmer
