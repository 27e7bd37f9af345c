#include "JuegoValores.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace quilmer {

namespace {

struct FormaHoja {
    int tamano;
    int primerSlot;
    std::string_view codigo;
};

// In the order of Hoja.
constexpr std::array<FormaHoja, kNumHojas> kFormas{{
    {10, 1, "T"},
    {9, 11, "E"},
    {26, 20, "F1"},
    {19, 46, "F2"},
    {43, 65, "F3"},
    {35, 108, "V"},
    {2, 143, "I"},
    {51, 145, "R"},
}};

const FormaHoja& Forma(Hoja hoja) {
    return kFormas[static_cast<std::size_t>(hoja)];
}

// A wrong index is a bug in the caller; stopping beats silently editing a neighbouring field.
[[noreturn]] void IndiceFueraDeRango(std::string_view donde, int indice) {
    std::fprintf(stderr, "quilmer: índice %d fuera de rango en %.*s\n", indice, static_cast<int>(donde.size()),
                 donde.data());
    std::abort();
}

} // namespace

int Tamano(Hoja hoja) {
    return Forma(hoja).tamano;
}
int PrimerSlot(Hoja hoja) {
    return Forma(hoja).primerSlot;
}
std::string_view Codigo(Hoja hoja) {
    return Forma(hoja).codigo;
}

std::string NombreCampo(CampoId campo) {
    return std::string(Codigo(campo.hoja)) + "(" + std::to_string(campo.numero) + ")";
}

Valor* JuegoValores::Buscar(Hoja hoja, int i) {
    if (i < 1 || i > Tamano(hoja)) {
        return nullptr;
    }
    return &m_slots[static_cast<std::size_t>(PrimerSlot(hoja) + i - 2)];
}

const Valor* JuegoValores::Buscar(Hoja hoja, int i) const {
    return const_cast<JuegoValores*>(this)->Buscar(hoja, i);
}

Valor& JuegoValores::operator()(Hoja hoja, int i) {
    Valor* valor = Buscar(hoja, i);
    if (!valor) {
        IndiceFueraDeRango(Codigo(hoja), i);
    }
    return *valor;
}

const Valor& JuegoValores::operator()(Hoja hoja, int i) const {
    return const_cast<JuegoValores&>(*this)(hoja, i);
}

Valor& JuegoValores::Slot(int slot) {
    if (slot < 1 || slot > kNumSlots) {
        IndiceFueraDeRango("slot", slot);
    }
    return m_slots[static_cast<std::size_t>(slot - 1)];
}

const Valor& JuegoValores::Slot(int slot) const {
    return const_cast<JuegoValores&>(*this).Slot(slot);
}

} // namespace quilmer
