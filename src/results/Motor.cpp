/*
 * Computes the results sheet R of a value set from its input sheets. Motor works in dependency
 * order: peseta items and their euro conversions, sums, shares, then costs per kilometre, each
 * step reading results already written to R. A FalloCalculo thrown on the way ends the
 * calculation, and CalcularResultados then empties the whole sheet. Amortizacion, Financiacion and
 * CosteNeumaticos run the same formulas on their own, without writing to the set.
 */
#include "Motor.h"

#include "model/Aritmetica.h"
#include "model/Numeros.h"

#include <cmath>

namespace quilmer {

namespace {

double N(const JuegoValores& juego, Hoja hoja, int i) {
    return juego.Num(hoja, i);
}

// The decimals are those of the destination result j, not of the amount it comes from.
double RedondearResultado(double x, int j) {
    return Finito(Redondear(x, Decimales(Hoja::R, j)));
}

// The four components of the vehicle: acquisition price, useful life, residual value.
struct Componente {
    // These are indices, not amounts: precio and vida are read from F1, residual from F2.
    int precio;
    int vida;
    int residual;
};
constexpr Componente kComponentes[] = {{4, 21, 2}, {9, 22, 5}, {14, 23, 8}, {19, 24, 11}};

double AmortizacionCalculada(const JuegoValores& juego) {
    // The tyres fitted are not amortised: their cost enters by distance.
    const double neumaticosTractora =
        Entero(N(juego, Hoja::V, 16) * N(juego, Hoja::T, 6) + N(juego, Hoja::V, 18) * N(juego, Hoja::T, 7) +
               N(juego, Hoja::V, 20) * N(juego, Hoja::T, 8));
    const double neumaticosRemolque = Entero(N(juego, Hoja::V, 22) * N(juego, Hoja::T, 9));
    double suma = 0;
    for (const Componente& c : kComponentes) {
        const double vida = N(juego, Hoja::F1, c.vida);
        // A component without a useful life adds nothing, which also avoids dividing by 0.
        if (vida > 0) {
            double amortizable = N(juego, Hoja::F1, c.precio) - N(juego, Hoja::F2, c.residual);
            // The price index identifies the component whose tyres are deducted, so a change to it
            // in kComponentes must be repeated here. A price of 10,000,000 less a residual of
            // 2,000,000 and tyres of 500,000, over 5 years, gives 1,500,000 a year.
            if (c.precio == 4) {
                amortizable -= neumaticosTractora;
            } else if (c.precio == 14) {
                amortizable -= neumaticosRemolque;
            }
            suma += amortizable / vida;
        }
    }
    return Entero(Redondear(suma, Decimales(Hoja::R, 7)));
}

// An annuity loan per component whose interest is spread over the component's life. With c = 0 (an
// interest or a period of 0) the annuity formula has the limit of no interest at all: no financing.
double FinanciacionCalculada(const JuegoValores& juego) {
    const double interes = N(juego, Hoja::F2, 17) / 100;
    const double periodo = N(juego, Hoja::F2, 16);
    const double g = std::pow(1 + interes, periodo);
    const double c = g - 1;
    double suma = 0;
    if (c != 0) {
        for (const Componente& componente : kComponentes) {
            const double vida = N(juego, Hoja::F1, componente.vida);
            if (vida > 0) {
                // F2(13) is the percentage of the price that is borrowed. With 50, a price of
                // 2,000,000, interest of 10 and a period of 1: capital 1,000,000, g 1.1, annuity
                // 1,100,000, so the interest is 100,000, or 20,000 a year over a life of 5.
                const double capital = N(juego, Hoja::F2, 13) * N(juego, Hoja::F1, componente.precio) / 100;
                const double anualidad = g * (interes * capital) / c;
                suma += (periodo * anualidad - capital) / vida;
            }
        }
    }
    return Entero(Redondear(suma, Decimales(Hoja::R, 10)));
}

double CosteNeumaticosCalculado(const JuegoValores& juego) {
    constexpr int kTipos[][3] = {{16, 6, 24}, {18, 7, 25}, {20, 8, 26}, {22, 9, 27}}; // price, count, life
    double porKm = 0;
    for (const auto& tipo : kTipos) {
        const double vida = N(juego, Hoja::V, tipo[2]);
        if (vida > 0) {
            // Price times count over life is the cost per kilometre: 6 tyres at 50,000 lasting
            // 100,000 km cost 3, which over 120,000 km a year makes 360,000.
            porKm += N(juego, Hoja::V, tipo[0]) * N(juego, Hoja::T, tipo[1]) / vida;
        }
    }
    return Entero(Redondear(N(juego, Hoja::E, 2) * porKm, Decimales(Hoja::R, 31)));
}

// Only FalloCalculo becomes nullopt; another exception would reach the caller.
std::optional<double> Protegido(double (*calculo)(const JuegoValores&), const JuegoValores& juego) {
    try {
        return calculo(juego);
    } catch (const FalloCalculo&) {
        return std::nullopt;
    }
}

// Writes straight into the caller's set, so a calculation that throws leaves the results written
// so far; CalcularResultados clears them.
class Motor {
public:
    explicit Motor(JuegoValores& juego) : m_juego(juego) {}

    void Calcular(Juego juego, const Valor& descripcionReferencia) {
        R(7) = AmortizacionCalculada(m_juego);
        // Reads R(7) back, so the euros come from the rounded pesetas. The peseta result must be
        // set first.
        ResultadoEnEuros(7, 8);
        R(10) = FinanciacionCalculada(m_juego);
        ResultadoEnEuros(10, 11);
        // Copies stay empty when their field is.
        R(13) = m_juego.F3(1);
        R(14) = m_juego.F3(2);
        R(16) = m_juego.F3(26);
        R(17) = m_juego.F3(27);
        R(19) = m_juego.F3(42);
        R(20) = m_juego.F3(43);
        // Unlike the copies above, this sum is a number even when both fields are empty.
        R(22) = Finito(N(m_juego, Hoja::F3, 6) + N(m_juego, Hoja::F3, 10));
        R(23) = Finito(N(m_juego, Hoja::F3, 7) + N(m_juego, Hoja::F3, 11));
        // Equipment (hours x litres per hour x price), then the tractive unit (km x litres per 100 km x price / 100).
        const double combustible = N(m_juego, Hoja::E, 9) * N(m_juego, Hoja::E, 8) * N(m_juego, Hoja::V, 14) +
                                   N(m_juego, Hoja::E, 2) * N(m_juego, Hoja::E, 7) * N(m_juego, Hoja::V, 7) / 100;
        R(28) = Entero(Redondear(combustible, Decimales(Hoja::R, 28)));
        ResultadoEnEuros(28, 29);
        R(31) = CosteNeumaticosCalculado(m_juego);
        ResultadoEnEuros(31, 32);
        R(34) = m_juego.V(30);
        R(35) = m_juego.V(31);
        R(37) = m_juego.V(34);
        R(38) = m_juego.V(35);
        // Sums are never rounded: a euro sum adds the rounded euro items.
        R(4) = Suma({7, 10, 13, 16, 19, 22});
        R(5) = Suma({8, 11, 14, 17, 20, 23});
        R(25) = Suma({28, 31, 34, 37});
        R(26) = Suma({29, 32, 35, 38});
        R(1) = Finito(Num(25) + Num(4));
        R(2) = Finito(Num(26) + Num(5));

        const bool personal = juego == Juego::Personal;
        // Shares are of the direct costs, R(1), in the reference set and of the total, R(43), in
        // the personal set.
        int base = 1;
        if (personal) {
            R(40) = m_juego.I(1);
            R(41) = m_juego.I(2);
            R(43) = Finito(Num(1) + Num(40));
            R(44) = Finito(Num(2) + Num(41));
            base = 43;
            Porcentaje(45, 43, base);
            Porcentaje(42, 40, base);
        } else {
            // Clears what an earlier calculation may have left, as the reference set has no
            // indirect or total costs.
            for (int j = 40; j <= 45; ++j) {
                R(j) = Valor();
            }
        }
        // Each row holds pesetas, euros and share in turn, so the share at j belongs to the
        // pesetas at j - 2: R(6) is the share of R(4).
        for (int j = 3; j <= 39; j += 3) {
            Porcentaje(j, j - 2, base);
        }

        R(46) = m_juego.E(2);
        R(47) = m_juego.E(4);
        if (Num(47) == 0) {
            R(47) = Valor();
        }
        // Emptied first, so that the results skipped below do not keep old figures.
        for (int j = 48; j <= 51; ++j) {
            R(j) = Valor();
        }
        if (!SinCostePorKm(descripcionReferencia)) {
            // The euro amount follows its peseta amount, hence pesetas + 1 below.
            const int pesetas = personal ? 43 : 1;
            PorKilometro(48, pesetas, 46);
            PorKilometro(49, pesetas + 1, 46);
            if (Num(47) > 0) {
                PorKilometro(50, pesetas, 47);
                PorKilometro(51, pesetas + 1, 47);
            }
        }
    }

private:
    Valor& R(int j) { return m_juego.R(j); }
    double Num(int j) const { return m_juego.Num(Hoja::R, j); }

    double Suma(std::initializer_list<int> resultados) const {
        double suma = 0;
        for (const int j : resultados) {
            suma += Num(j);
        }
        return Finito(suma);
    }

    void ResultadoEnEuros(int origen, int destino) {
        // 166,386 pesetas give 1,000 euros.
        R(destino) = RedondearResultado(Num(origen) / TASA_EURO, destino);
    }

    // A share over a base of 0 has no meaning: it stays empty.
    void Porcentaje(int destino, int parte, int base) {
        if (Num(base) == 0) {
            R(destino) = Valor();
        } else {
            // 3,000,000 out of 12,000,000 gives 25.
            R(destino) = RedondearResultado(100 * Num(parte) / Num(base), destino);
        }
    }

    // No cost per kilometre over 0 km.
    void PorKilometro(int destino, int coste, int kilometros) {
        if (Num(kilometros) == 0) {
            R(destino) = Valor();
        } else {
            R(destino) = RedondearResultado(Num(coste) / Num(kilometros), destino);
        }
    }

    JuegoValores& m_juego;
};

} // namespace

bool SinCostePorKm(const Valor& descripcionReferencia) {
    // The match is exact, including case and blanks; an empty or numeric description never
    // matches.
    return descripcionReferencia.EsTexto() &&
           (descripcionReferencia.Txt() == "Volquete Articulado de Obra" || descripcionReferencia.Txt() == "Furgoneta");
}

bool CalcularResultados(JuegoValores& valores, Juego juego, const Valor& descripcionReferencia) {
    try {
        Motor(valores).Calcular(juego, descripcionReferencia);
    } catch (const FalloCalculo&) {
        // No half-computed figures: the results of a set that cannot be costed are all empty.
        for (int j = 1; j <= Tamano(Hoja::R); ++j) {
            valores.R(j) = Valor();
        }
        return false;
    }
    return true;
}

bool Actualizar(Calculo& calculo) {
    // The reference set's description decides for both sets whether there are costs per kilometre.
    const Valor descripcion = calculo.ValoresO.T(1);
    const bool personal = CalcularResultados(calculo.ValoresS, Juego::Personal, descripcion);
    // Calculated before the && so that a failure in the personal set does not leave the reference
    // results out of date.
    const bool referencia = CalcularResultados(calculo.ValoresO, Juego::Referencia, descripcion);
    return personal && referencia;
}

std::optional<double> Amortizacion(const JuegoValores& juego) {
    // Gives the figure that Calcular stores in R(7), or nullopt where the calculation fails.
    return Protegido(&AmortizacionCalculada, juego);
}

std::optional<double> Financiacion(const JuegoValores& juego) {
    return Protegido(&FinanciacionCalculada, juego);
}

std::optional<double> CosteNeumaticos(const JuegoValores& juego) {
    return Protegido(&CosteNeumaticosCalculado, juego);
}

} // namespace quilmer
