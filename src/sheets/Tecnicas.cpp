#include "Reglas.h"

#include "model/Numeros.h"

namespace quilmer {

namespace {

// T(10): each partial sum is made a 32-bit whole number, as the sheet stores it.
void SumarNeumaticos(JuegoValores& juego) {
    double total = 0;
    for (int i = 6; i <= 9; ++i) {
        total = Entero(total + juego.Num(Hoja::T, i));
    }
    juego.T(10) = total;
}

void Recalcular(int k, JuegoValores& juego) {
    if (k >= 6 && k <= 9) {
        SumarNeumaticos(juego);
    }
}

// Odd as the sheet tests it: the value made whole (halves to even), modulo 2, equals 1; so a negative
// count is never odd (the range check rejects it anyway).
bool Impar(double x) {
    const std::optional<double> entero = EnteroLargo(x);
    return entero && static_cast<long long>(*entero) % 2 == 1;
}

void Comprobar(int k, const JuegoValores& personal, bool& fallo, std::string& lineas) {
    const double valor = personal.Num(Hoja::T, k);
    switch (k) {
    case 3:
        fallo = fallo || valor < personal.Num(Hoja::T, 4);
        lineas += "La Masa Máxima Autorizada debe\r\nser mayor que la Carga Útil.\r\n";
        break;
    case 4:
        fallo = fallo || valor > personal.Num(Hoja::T, 3);
        lineas += "La Carga Útil debe ser menor\r\nque la Masa Máxima Autorizada.\r\n";
        break;
    case 6:
    case 7:
    case 8:
    case 9:
        fallo = fallo || Impar(valor);
        lineas += "Este número debe ser par.\r\n";
        break;
    default:
        break;
    }
}

// A mass that fails takes the payload, so that the pair is valid afterwards.
std::optional<Valor> Reinicio(int k, const JuegoValores& personal) {
    if (k == 3) {
        return personal.T(4);
    }
    return std::nullopt;
}

} // namespace

const ReglasHoja kReglasTecnicas{&Recalcular, &Comprobar, &Reinicio};

} // namespace quilmer
