#pragma once

#include "Fecha.h"
#include "Valor.h"

#include <array>
#include <string_view>

namespace quilmer {

// The eight arrays of a value set, in slot order. The first seven are the input sheets.
enum class Hoja { T, E, F1, F2, F3, V, I, R };

inline constexpr int kNumHojas = 8;
inline constexpr int kNumHojasEntrada = 7;
inline constexpr int kNumSlots = 195;
inline constexpr std::array<Hoja, kNumHojas> kHojas{Hoja::T,  Hoja::E, Hoja::F1, Hoja::F2,
                                                    Hoja::F3, Hoja::V, Hoja::I,  Hoja::R};

namespace detalle {
inline constexpr std::array<int, kNumHojas> kTamanos{10, 9, 26, 19, 43, 35, 2, 51};
inline constexpr std::array<int, kNumHojas> kPrimerosSlots{1, 11, 20, 46, 65, 108, 143, 145};
// A wrong index is a bug in the caller: stopping beats silently editing a neighbouring field.
[[noreturn]] void IndiceFueraDeRango(std::string_view donde, int indice);
} // namespace detalle

// Number of elements of a sheet's array (T 10, E 9, F1 26, F2 19, F3 43, V 35, I 2, R 51).
constexpr int Tamano(Hoja hoja) {
    return detalle::kTamanos[static_cast<std::size_t>(hoja)];
}
// Slot of element 1 of the sheet's array: element i of the sheet is slot PrimerSlot + i - 1.
constexpr int PrimerSlot(Hoja hoja) {
    return detalle::kPrimerosSlots[static_cast<std::size_t>(hoja)];
}
// "T", "E", "F1", "F2", "F3", "V", "I", "R".
std::string_view Codigo(Hoja hoja);

// A field: sheet and number, such as F1(21).
struct CampoId {
    Hoja hoja;
    int numero;

    bool Valido() const { return numero >= 1 && numero <= Tamano(hoja); }
    int Slot() const { return PrimerSlot(hoja) + numero - 1; }
    auto operator<=>(const CampoId&) const = default;
};

// "F1(21)".
std::string NombreCampo(CampoId campo);

// Eight arrays of values indexed from 1, and one date.
class JuegoValores {
public:
    // Element i of a sheet's array. An index outside the array is a programming error: it stops the
    // program rather than reach into the next array.
    Valor& operator()(Hoja hoja, int i);
    const Valor& operator()(Hoja hoja, int i) const;
    Valor& operator()(CampoId campo) { return (*this)(campo.hoja, campo.numero); }
    const Valor& operator()(CampoId campo) const { return (*this)(campo.hoja, campo.numero); }

    // The checked look-up: nullptr when i lies outside the sheet's array.
    Valor* Buscar(Hoja hoja, int i);
    const Valor* Buscar(Hoja hoja, int i) const;

    // Slot 1 to 195, in the order T, E, F1, F2, F3, V, I, R.
    Valor& Slot(int slot);
    const Valor& Slot(int slot) const;

    // The value of a field in arithmetic (empty counts as 0).
    double Num(Hoja hoja, int i) const { return (*this)(hoja, i).Num(); }

    Valor& T(int i) { return (*this)(Hoja::T, i); }
    Valor& E(int i) { return (*this)(Hoja::E, i); }
    Valor& F1(int i) { return (*this)(Hoja::F1, i); }
    Valor& F2(int i) { return (*this)(Hoja::F2, i); }
    Valor& F3(int i) { return (*this)(Hoja::F3, i); }
    Valor& V(int i) { return (*this)(Hoja::V, i); }
    Valor& I(int i) { return (*this)(Hoja::I, i); }
    Valor& R(int i) { return (*this)(Hoja::R, i); }
    const Valor& T(int i) const { return (*this)(Hoja::T, i); }
    const Valor& E(int i) const { return (*this)(Hoja::E, i); }
    const Valor& F1(int i) const { return (*this)(Hoja::F1, i); }
    const Valor& F2(int i) const { return (*this)(Hoja::F2, i); }
    const Valor& F3(int i) const { return (*this)(Hoja::F3, i); }
    const Valor& V(int i) const { return (*this)(Hoja::V, i); }
    const Valor& I(int i) const { return (*this)(Hoja::I, i); }
    const Valor& R(int i) const { return (*this)(Hoja::R, i); }

    Fecha fecha;

    bool operator==(const JuegoValores&) const = default;

private:
    std::array<Valor, kNumSlots> m_slots;
};

// Every rule reads fields through these, so they are inline.
inline Valor* JuegoValores::Buscar(Hoja hoja, int i) {
    if (i < 1 || i > Tamano(hoja)) {
        return nullptr;
    }
    return &m_slots[static_cast<std::size_t>(PrimerSlot(hoja) + i - 2)];
}

inline const Valor* JuegoValores::Buscar(Hoja hoja, int i) const {
    if (i < 1 || i > Tamano(hoja)) {
        return nullptr;
    }
    return &m_slots[static_cast<std::size_t>(PrimerSlot(hoja) + i - 2)];
}

inline Valor& JuegoValores::operator()(Hoja hoja, int i) {
    Valor* valor = Buscar(hoja, i);
    if (valor == nullptr) {
        detalle::IndiceFueraDeRango(Codigo(hoja), i);
    }
    return *valor;
}

inline const Valor& JuegoValores::operator()(Hoja hoja, int i) const {
    const Valor* valor = Buscar(hoja, i);
    if (valor == nullptr) {
        detalle::IndiceFueraDeRango(Codigo(hoja), i);
    }
    return *valor;
}

// The two value sets of a calculation: the user's own and the reference one.
enum class Juego { Personal, Referencia };
inline constexpr std::array<Juego, 2> kJuegos{Juego::Personal, Juego::Referencia};

// The set's letter in the names of the sheets' boxes and labels (TextSF1(21), lblOR(3)): 'S' or 'O'.
constexpr char Letra(Juego juego) {
    return juego == Juego::Personal ? 'S' : 'O';
}

// The set's name in what the batch command and the workbook write: "personal" or "referencia".
constexpr std::string_view NombreJuego(Juego juego) {
    return juego == Juego::Personal ? "personal" : "referencia";
}

// The calculation in use: the personal set and the reference set, each with its date.
struct Calculo {
    JuegoValores ValoresS;
    JuegoValores ValoresO;

    JuegoValores& Valores(Juego juego) { return juego == Juego::Personal ? ValoresS : ValoresO; }
    const JuegoValores& Valores(Juego juego) const { return juego == Juego::Personal ? ValoresS : ValoresO; }

    Fecha& FechaS() { return ValoresS.fecha; }
    Fecha& FechaO() { return ValoresO.fecha; }
    const Fecha& FechaS() const { return ValoresS.fecha; }
    const Fecha& FechaO() const { return ValoresO.fecha; }

    bool operator==(const Calculo&) const = default;
};

} // namespace quilmer
