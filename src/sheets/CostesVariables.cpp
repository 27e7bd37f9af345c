#include "Reglas.h"

#include "model/Numeros.h"

namespace quilmer {

// The decimals are those of the annual box V(c + 2).
void CosteAnualPorKmCostesVariables(JuegoValores& juego, int c) {
    const double anual = juego.Num(Hoja::V, c) * juego.Num(Hoja::E, 2);
    juego.V(c + 2) = Entero(Redondear(anual, Decimales(Hoja::V, c + 2)));
    AEuros(juego, Hoja::V, c + 2, c + 3);
}

namespace {

// The net price without VAT keeps the full decimals of its field (the box shows three fewer); the VAT
// V(1) applies to both fuels. A VAT of -100 % divides by zero.
void PrecioNeto(JuegoValores& juego, int precio, int descuento, int destino) {
    const double neto =
        Dividir(juego.Num(Hoja::V, precio) - juego.Num(Hoja::V, descuento), 1 + juego.Num(Hoja::V, 1) / 100);
    juego.V(destino) = Finito(Redondear(neto, Decimales(Hoja::V, destino)));
}

// Both net prices of a fuel: the euro one from the euro price and discount, never converted.
void PreciosNetosVehiculo(JuegoValores& juego) {
    PrecioNeto(juego, 2, 5, 7);
    PrecioNeto(juego, 3, 6, 8);
}

void PreciosNetosEquipos(JuegoValores& juego) {
    PrecioNeto(juego, 9, 12, 14);
    PrecioNeto(juego, 10, 13, 15);
}

void Recalcular(int k, JuegoValores& juego) {
    switch (k) {
    case 1:
        PreciosNetosVehiculo(juego);
        PreciosNetosEquipos(juego);
        break;
    case 2:
    case 5:
        AEuros(juego, Hoja::V, k, k + 1);
        PreciosNetosVehiculo(juego);
        break;
    case 3:
    case 6:
        APesetas(juego, Hoja::V, k, k - 1);
        PreciosNetosVehiculo(juego);
        break;
    case 9:
    case 12:
        AEuros(juego, Hoja::V, k, k + 1);
        PreciosNetosEquipos(juego);
        break;
    case 10:
    case 13:
        APesetas(juego, Hoja::V, k, k - 1);
        PreciosNetosEquipos(juego);
        break;
    case 16:
    case 18:
    case 20:
    case 22:
        AEuros(juego, Hoja::V, k, k + 1);
        break;
    case 17:
    case 19:
    case 21:
    case 23:
        APesetas(juego, Hoja::V, k, k - 1);
        break;
    // The annual amounts always follow the pesetas per km, also after a euro entry.
    case 28:
    case 32:
        AEuros(juego, Hoja::V, k, k + 1);
        CosteAnualPorKmCostesVariables(juego, k);
        break;
    case 29:
    case 33:
        APesetas(juego, Hoja::V, k, k - 1);
        CosteAnualPorKmCostesVariables(juego, k - 1);
        break;
    default:
        break;
    }
}

// A price may not lie below its discount in the same currency, nor a discount above its price; equal passes.
void Comprobar(int k, const JuegoValores& personal, bool& fallo, std::string& lineas) {
    const double valor = personal.Num(Hoja::V, k);
    switch (k) {
    case 2:
    case 3:
    case 9:
    case 10:
        fallo = fallo || valor < personal.Num(Hoja::V, k + 3);
        lineas += "El precio no puede ser menor\r\nque el descuento.\r\n";
        break;
    case 5:
    case 6:
    case 12:
    case 13:
        fallo = fallo || valor > personal.Num(Hoja::V, k - 3);
        lineas += "El descuento no puede ser mayor\r\nque el precio.\r\n";
        break;
    default:
        break;
    }
}

} // namespace

const ReglasHoja kReglasCostesVariables{&Recalcular, &Comprobar, nullptr};

} // namespace quilmer
