/*
 * Reads a number typed by a person and checks values that were not typed, against the same limits
 * and decimal count. Typed text loses its blanks and sign, is split into whole and decimal digits,
 * and is rebuilt in plain form for ConvertirNumero. Decimals are counted on the typed digits but,
 * for a value that was not typed, on the double itself. The message builders serve both paths, so
 * the wording agrees.
 */
#include "LecturaNumero.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace quilmer {

namespace {

bool EsCifra(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// True for an empty text too, which is what lets "5," and ",5" through; Descomponer refuses the
// case where both sides are empty.
bool SoloCifras(std::string_view texto) {
    return std::ranges::all_of(texto, EsCifra);
}

std::string_view SinBlancos(std::string_view texto) {
    const std::size_t inicio = texto.find_first_not_of(" \t");
    if (inicio == std::string_view::npos) {
        return {};
    }
    return texto.substr(inicio, texto.find_last_not_of(" \t") - inicio + 1);
}

// The whole part's digits with its thousands groups taken out ("1.234" → "1234"); nothing when the groups
// are not one to three digits, not starting with 0, followed by groups of exactly three.
std::optional<std::string> Entera(std::string_view entera, std::string_view grupo) {
    if (grupo.empty() || entera.find(grupo) == std::string_view::npos) {
        return SoloCifras(entera) ? std::optional<std::string>(entera) : std::nullopt;
    }
    std::string cifras;
    std::size_t desde = 0;
    // With "." as the group, "1.234" gives the pieces "1" and "234" and returns "1234". "0.950"
    // fails on its leading 0, "1234.5" on a first piece of four digits.
    for (bool primero = true;; primero = false) {
        const std::size_t hasta = entera.find(grupo, desde);
        const std::string_view trozo = entera.substr(desde, hasta == std::string_view::npos ? hasta : hasta - desde);
        const bool valido = primero ? !trozo.empty() && trozo.size() <= 3 && trozo.front() != '0' : trozo.size() == 3;
        if (!valido || !SoloCifras(trozo)) {
            return std::nullopt;
        }
        cifras += trozo;
        if (hasta == std::string_view::npos) {
            return cifras;
        }
        desde = hasta + grupo.size();
    }
}

struct Cifras {
    std::string entera;
    std::string fraccion; // without trailing zeros
};

// The digits of an unsigned number as a person writes it, or nothing.
std::optional<Cifras> Descomponer(std::string_view texto, const FormatoNumero& formato) {
    std::string_view entera = texto;
    std::string_view fraccion;
    // The first decimal character splits the text; a second one stays in the decimals and fails
    // the digit check below.
    if (const std::size_t coma = texto.find(formato.decimal); coma != std::string_view::npos) {
        entera = texto.substr(0, coma);
        fraccion = texto.substr(coma + formato.decimal.size());
    } else if (formato.decimal != "." && !Entera(texto, formato.grupo)) {
        // "." where it cannot group thousands: the decimal point of someone used to it.
        if (const std::size_t punto = texto.find('.'); punto != std::string_view::npos) {
            // With "," for decimals and "." for groups, "1.10" arrives here because "10" is no
            // group of three, and splits into 1 and 10. "1.234" does not arrive: it is a
            // well-formed 1234.
            entera = texto.substr(0, punto);
            fraccion = texto.substr(punto + 1);
        }
    }
    std::optional<std::string> cifras = Entera(entera, formato.grupo);
    if (!cifras || !SoloCifras(fraccion) || (cifras->empty() && fraccion.empty())) {
        return std::nullopt;
    }
    // Trailing zeros go before the caller counts decimals, so "1,500" passes where one decimal is
    // admitted.
    while (!fraccion.empty() && fraccion.back() == '0') {
        fraccion.remove_suffix(1);
    }
    return Cifras{std::move(*cifras), std::string(fraccion)};
}

bool DentroDeLimites(double valor, const NumeroAdmitido& admitido) {
    return std::isfinite(valor) && valor >= admitido.minimo && valor <= admitido.maximo;
}

bool DecimalesAdmitidos(double valor, const NumeroAdmitido& admitido) {
    // Scaling is rarely exact in binary, hence the tolerance: 0.07 with two decimals gives about
    // 7.000000000000001 and passes, while 0.125 gives 12.5 and fails.
    const double escalado = valor * std::pow(10.0, admitido.decimales);
    return std::abs(escalado - std::round(escalado)) <= 1e-6;
}

std::string Comillas(std::string_view texto) {
    return "«" + std::string(texto) + "»";
}

std::string Limites(const NumeroAdmitido& admitido, const FormatoNumero& formato) {
    return "entre " + FormatearLimite(admitido.minimo, formato) + " y " + FormatearLimite(admitido.maximo, formato) +
           (admitido.unidad.empty() ? "" : " " + std::string(admitido.unidad));
}

std::string FueraDeLimites(const NumeroAdmitido& admitido, const FormatoNumero& formato) {
    return Comillas(admitido.rotulo) + " debe estar " + Limites(admitido, formato) + ".";
}

std::string DemasiadosDecimales(const NumeroAdmitido& admitido) {
    if (admitido.decimales == 0) {
        return Comillas(admitido.rotulo) + " debe ser un número entero.";
    }
    return Comillas(admitido.rotulo) + " admite como máximo " + std::to_string(admitido.decimales) +
           (admitido.decimales == 1 ? " decimal." : " decimales.");
}

} // namespace

NumeroLeido LeerNumeroTecleado(std::string_view texto, const NumeroAdmitido& admitido, const FormatoNumero& formato) {
    const std::string_view limpio = SinBlancos(texto);
    if (limpio.empty()) {
        return {};
    }
    std::string_view numero = limpio;
    const bool conSigno = numero.front() == '-' || numero.front() == '+';
    const bool negativo = numero.front() == '-';
    if (conSigno) {
        numero.remove_prefix(1);
    }
    // Just one sign was removed, so "+-5" fails here. The messages quote limpio, which still has
    // the sign.
    const std::optional<Cifras> cifras = Descomponer(numero, formato);
    if (!cifras) {
        return {std::nullopt,
                Comillas(admitido.rotulo) + ": " + Comillas(limpio) + " no es un número. Escriba solo cifras" +
                    (admitido.decimales > 0 ? " y " + Comillas(formato.decimal) + " para los decimales." : ".")};
    }
    // A plus sign is refused as well when the range starts at 0 or above. Coming after the digit
    // check, this leaves "-abc" with the message that it is no number.
    if (conSigno && admitido.minimo >= 0) {
        return {std::nullopt,
                Comillas(admitido.rotulo) + " no admite signo: escriba un número " + Limites(admitido, formato) + "."};
    }
    // Without the max, a negative count would turn into a huge unsigned limit and admit
    // everything.
    if (cifras->fraccion.size() > static_cast<std::size_t>(std::max(admitido.decimales, 0))) {
        return {std::nullopt, DemasiadosDecimales(admitido)};
    }
    // ConvertirNumero expects "." whatever the person's format: "-1.234,50" becomes "-1234.5" and
    // ",5" becomes "0.5".
    std::string plano = negativo ? "-" : "";
    plano += cifras->entera.empty() ? "0" : cifras->entera;
    if (!cifras->fraccion.empty()) {
        plano += "." + cifras->fraccion;
    }
    const double valor = ConvertirNumero(plano);
    if (!DentroDeLimites(valor, admitido)) {
        return {std::nullopt, FueraDeLimites(admitido, formato)};
    }
    // "-0" converts to negative zero, which equals 0 in the test and is replaced by plain zero.
    return {valor == 0 ? 0.0 : valor, {}};
}

bool Admitido(double valor, const NumeroAdmitido& admitido) {
    return DentroDeLimites(valor, admitido) && DecimalesAdmitidos(valor, admitido);
}

// Limits come first, so a value that fails both checks gets the message about limits.
std::string ComprobarNumero(double valor, const NumeroAdmitido& admitido, const FormatoNumero& formato) {
    if (!DentroDeLimites(valor, admitido)) {
        return FueraDeLimites(admitido, formato);
    }
    if (!DecimalesAdmitidos(valor, admitido)) {
        return DemasiadosDecimales(admitido);
    }
    return {};
}

} // namespace quilmer
