/*
 * Reads a freight rate typed in the user's number format and answers with a value, a message, or
 * neither when the box is blank. LeerTarifa trims the text and sets the sign aside, Numero splits
 * it at the decimal sign, and SinGrupos checks and removes the thousands separators. The digits
 * are then rebuilt with a point and converted, so the machine's locale plays no part. Limits are
 * checked last, on the number obtained.
 */
#include "Tarifa.h"

#include <cctype>
#include <charconv>

namespace quilmer {

namespace {

// Empty text passes, which Numero needs for ",5" and "5,". The cast matters because isdigit is
// undefined for negative values, which bytes of accented letters can be.
bool SoloCifras(std::string_view texto) {
    for (const char c : texto) {
        if (std::isdigit(static_cast<unsigned char>(c)) == 0) {
            return false;
        }
    }
    return true;
}

// The whole part with its thousands groups taken out: "1.234" → "1234"; empty when the groups are not
// one to three digits followed by groups of exactly three.
std::optional<std::string> SinGrupos(std::string_view entera, std::string_view grupo) {
    if (grupo.empty() || entera.find(grupo) == std::string_view::npos) {
        // Without separators any run of digits will do, of any length and with leading zeros.
        return SoloCifras(entera) ? std::optional<std::string>(entera) : std::nullopt;
    }
    std::string cifras;
    std::size_t desde = 0;
    bool primero = true;
    // "1.234.567" yields 1, 234 and 567. "12.34" fails at its two-digit group, and "1." at the
    // empty piece after the separator.
    while (true) {
        const std::size_t hasta = entera.find(grupo, desde);
        const std::string_view trozo = entera.substr(desde, hasta == std::string_view::npos ? hasta : hasta - desde);
        // A grouped figure starts with a digit other than 0: "0.950" groups nothing.
        const bool valido = primero ? (!trozo.empty() && trozo.size() <= 3 && trozo.front() != '0') : trozo.size() == 3;
        if (!valido || !SoloCifras(trozo)) {
            return std::nullopt;
        }
        cifras += trozo;
        primero = false;
        if (hasta == std::string_view::npos) {
            return cifras;
        }
        desde = hasta + grupo.size();
    }
}

// The result is a view into the argument, so it lasts no longer than that text.
std::string_view SinEspacios(std::string_view texto) {
    const std::size_t inicio = texto.find_first_not_of(" \t");
    if (inicio == std::string_view::npos) {
        return {};
    }
    return texto.substr(inicio, texto.find_last_not_of(" \t") - inicio + 1);
}

// The number in `texto` (no sign), or nothing when it is not one.
std::optional<double> Numero(std::string_view texto, const FormatoNumero& formato, std::size_t& decimales) {
    std::string_view entera = texto;
    std::string_view fraccion;
    // A decimal sign settles the split: "1.234,5" gives "1.234" and "5" in the Spanish format.
    if (const std::size_t coma = texto.find(formato.decimal); coma != std::string_view::npos) {
        entera = texto.substr(0, coma);
        fraccion = texto.substr(coma + formato.decimal.size());
    } else if (!formato.grupo.empty() && !SinGrupos(texto, formato.grupo)) {
        // The grouping character where it cannot group thousands: a decimal point.
        const std::size_t punto = texto.find(formato.grupo);
        // Accepted once only: "1.10" reads as 1.10, while "1.2.3" is left whole and refused below.
        // "1.100" groups correctly, so it does not get here and means 1100.
        if (punto != std::string_view::npos && texto.find(formato.grupo, punto + 1) == std::string_view::npos) {
            entera = texto.substr(0, punto);
            fraccion = texto.substr(punto + formato.grupo.size());
        }
    }
    const std::optional<std::string> cifras = SinGrupos(entera, formato.grupo);
    // Either side may be empty, but not both: a lone "," is no number.
    if (!cifras || !SoloCifras(fraccion) || (cifras->empty() && fraccion.empty())) {
        return std::nullopt;
    }
    // The added zeros put digits on both sides of the point: ",5" becomes "0.50" and "5" becomes
    // "5.0".
    const std::string numero = (cifras->empty() ? std::string("0") : *cifras) + "." + std::string(fraccion) + "0";
    double valor = 0;
    const auto [fin, error] = std::from_chars(numero.data(), numero.data() + numero.size(), valor);
    if (error != std::errc() || fin != numero.data() + numero.size()) {
        return std::nullopt;
    }
    // Counts the digits as typed, trailing zeros included: "1,100" has three.
    decimales = fraccion.size();
    return valor;
}

} // namespace

LecturaTarifa LeerTarifa(std::string_view texto, const FormatoNumero& formato) {
    texto = SinEspacios(texto);
    if (texto.empty()) {
        return {};
    }
    const bool negativa = texto.front() == '-';
    std::size_t decimales = 0;
    const std::optional<double> valor = Numero(negativa ? SinEspacios(texto.substr(1)) : texto, formato, decimales);
    const std::string ejemplo = "1" + formato.decimal + "10";
    if (!valor) {
        return {std::nullopt, "No se entiende «" + std::string(texto) +
                                  "» como tarifa: escriba los euros por kilómetro en carga, por ejemplo " + ejemplo +
                                  "."};
    }
    // "-0" passes, as zero.
    if (negativa && *valor != 0) {
        return {std::nullopt, "La tarifa no puede ser negativa."};
    }
    if (decimales > static_cast<std::size_t>(kDecimalesTarifa)) {
        return {std::nullopt, "La tarifa admite como mucho " + std::to_string(kDecimalesTarifa) + " decimales."};
    }
    if (*valor > kTarifaMaxima) {
        return {std::nullopt, "Una tarifa de " + FormatearDecimales(*valor, 2, formato) +
                                  " €/km no es razonable: escriba una de hasta " +
                                  FormatearDecimales(kTarifaMaxima, 0, formato) + " € por kilómetro en carga."};
    }
    return {*valor, {}};
}

} // namespace quilmer
