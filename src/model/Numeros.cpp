/*
 * Rounds, converts, writes and reads the program's numbers. Text for a person goes through
 * Redondear, ConFormato and Componer, which add groups and the decimal character; text for a file
 * or an input box is laid out without groups. Reading goes the other way: LongitudNumero measures
 * how much of a text is a number and ConvertirNumero turns that part into a double. Conversions
 * use to_chars and from_chars, so the process's locale does not affect them.
 */
#include "Numeros.h"

#include "Texto1252.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace quilmer {

namespace {

bool EsDigito(char c) {
    return c >= '0' && c <= '9';
}

// Digits of the integer part, grouped in threes from the right.
std::string Agrupar(std::string_view digitos, std::string_view grupo) {
    std::string resultado;
    for (std::size_t i = 0; i < digitos.size(); ++i) {
        // A separator goes in where a multiple of three digits remains: in "1234567" before the 2
        // (six left) and before the 5 (three left).
        if (i > 0 && (digitos.size() - i) % 3 == 0) {
            resultado += grupo;
        }
        resultado += digitos[i];
    }
    return resultado;
}

// Fixed notation with "." as the point, whatever the process's locale.
std::string ConFormato(double x, int decimales) {
    // The largest double has 309 integer digits; the caller asks for at most 8 decimals.
    char texto[400];
    const std::to_chars_result escrito =
        std::to_chars(texto, texto + sizeof texto, x, std::chars_format::fixed, decimales);
    // to_chars writes no closing NUL, so the end pointer sets the length.
    return {texto, escrito.ptr};
}

// "1234.50" (digits of a non-negative number, "." as the point) in the person's form, with the sign.
std::string Componer(bool negativo, std::string_view digitos, const FormatoNumero& formato) {
    const std::size_t punto = digitos.find('.');
    // Without a point punto is npos, and substr then takes the whole text.
    const std::string_view entera = digitos.substr(0, punto);
    // A value that rounds to zero shows no sign.
    const bool cero = digitos.find_first_not_of("0.") == std::string_view::npos;
    std::string texto = negativo && !cero ? "-" : "";
    texto += Agrupar(entera, formato.grupo);
    if (punto != std::string_view::npos) {
        texto += formato.decimal;
        texto += digitos.substr(punto + 1);
    }
    return texto;
}

std::string_view QuitarBlancos(std::string_view texto) {
    const std::size_t inicio = texto.find_first_not_of(" \t");
    if (inicio == std::string_view::npos) {
        return {};
    }
    return texto.substr(inicio, texto.find_last_not_of(" \t") - inicio + 1);
}

} // namespace

double Redondear(double x, int n) {
    // Every rule rounds, so the usual powers come from a table rather than pow; they are exact, so the
    // result is the same.
    static constexpr double kPotencias[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
    // A negative n rounds left of the point: -2 rounds to hundreds.
    const double p = n >= 0 && n <= 8 ? kPotencias[n] : std::pow(10.0, n);
    const double y = x * p;
    // An exact half goes up, towards plus infinity, for negative numbers too: 2.5 gives 3, while
    // -2.5 has floor -3 and difference 0.5 and gives -2.
    double a = std::floor(y);
    if (y - a >= 0.5) {
        a = a + 1;
    }
    return a / p;
}

std::optional<double> EnteroLargo(double x) {
    if (!std::isfinite(x)) {
        return std::nullopt;
    }
    // Round to nearest, an exact half to the even neighbour: the default floating-point rounding
    // mode, which the program never changes.
    const double entero = std::nearbyint(x);
    // The range of a signed 32-bit integer, tested after rounding: 2147483647.4 rounds down to the
    // limit and passes, 2147483647.5 does not.
    if (entero < -2147483648.0 || entero > 2147483647.0) {
        return std::nullopt;
    }
    return entero;
}

// The result is rounded to the target field's decimals, so converting there and back need not
// restore the amount.
double PesetasAEuros(double pesetas, int decimales) {
    return Redondear(pesetas / TASA_EURO, decimales);
}

double EurosAPesetas(double euros, int decimales) {
    return Redondear(euros * TASA_EURO, decimales);
}

std::string FormatearDecimales(double x, int decimales, const FormatoNumero& formato) {
    // Keeps ConFormato's buffer large enough; a text field's -1 also ends up here and gets the
    // plain form.
    if (decimales < 0 || decimales > 8) {
        return TextoPlano(x, formato.decimal);
    }
    // Rounding comes before printing because to_chars takes an exact half to the even digit: 2.5
    // without decimals would print as 2, where Redondear gives 3.
    const double redondeado = Redondear(x, decimales);
    return Componer(std::signbit(redondeado), ConFormato(std::fabs(redondeado), decimales), formato);
}

std::string TextoCampo(const Valor& valor, int tag, const FormatoNumero& formato) {
    if (tag == -1) {
        return TextoEntrada(valor, tag, formato.decimal);
    }
    // Zero shows as an empty box. The test precedes rounding, so 0.001 with two decimals still
    // shows its zeros.
    if (valor.Num() == 0.0) {
        return {};
    }
    return FormatearDecimales(valor.Num(), tag, formato);
}

// Unlike TextoCampo, this writes a zero out with its decimals, and a value that is not a number
// gives its own text.
std::string TextoResultado(const Valor& valor, int decimales, const FormatoNumero& formato) {
    if (!valor.EsNumero()) {
        return valor.Txt();
    }
    return FormatearDecimales(valor.Num(), decimales, formato);
}

std::string TextoPlano(double x, std::string_view decimal) {
    if (x == 0.0) {
        return "0";
    }
    // Infinity and NaN have no digits to lay out; the code below would misread their letters.
    if (!std::isfinite(x)) {
        return ConFormato(x, 0);
    }
    // Fifteen significant digits, then laid out without an exponent.
    char cientifico[32];
    const std::to_chars_result escrito =
        std::to_chars(cientifico, cientifico + sizeof cientifico, std::fabs(x), std::chars_format::scientific, 14);
    const std::string_view texto(cientifico, static_cast<std::size_t>(escrito.ptr - cientifico));
    std::string cifras;
    cifras += texto[0];
    // The text looks like "1.23450000000000e+03": one digit, the point at index 1, then fourteen
    // digits.
    cifras += texto.substr(2, 14);
    const std::size_t e = texto.find('e') + 1;
    int exponente = 0;
    // from_chars accepts a minus but no plus, so a plus is stepped over.
    std::from_chars(texto.data() + e + (texto[e] == '+' ? 1 : 0), texto.data() + texto.size(), exponente);
    // x is not zero here, so the first digit is not 0 and at least one digit remains.
    cifras.erase(cifras.find_last_not_of('0') + 1);

    std::string entera;
    std::string fraccion;
    if (exponente >= 0) {
        // Exponent 3 means four whole digits: 1234.5 has the digits "12345" and splits into "1234"
        // and "5"; 1500 has "15" and is padded with two zeros.
        const auto largoEntero = static_cast<std::size_t>(exponente) + 1;
        if (cifras.size() <= largoEntero) {
            entera = cifras + std::string(largoEntero - cifras.size(), '0');
        } else {
            entera = cifras.substr(0, largoEntero);
            fraccion = cifras.substr(largoEntero);
        }
    } else {
        entera = "0";
        // 0.0025 has exponent -3 and digits "25": two zeros go in front, giving "0025" after the
        // point.
        fraccion = std::string(static_cast<std::size_t>(-exponente - 1), '0') + cifras;
    }
    std::string resultado = x < 0 ? "-" : "";
    resultado += entera;
    if (!fraccion.empty()) {
        resultado += decimal;
        resultado += fraccion;
    }
    return resultado;
}

// Writes into the caller's buffer without a closing NUL and returns the end of the text, or
// nullptr when x is not finite or the text does not fit.
char* CifrasNumeroArchivo(char* inicio, char* final, double x, Exponente exponente) {
    if (!std::isfinite(x)) {
        return nullptr;
    }
    const double magnitud = std::fabs(x);
    const bool plano = exponente == Exponente::Nunca || magnitud == 0 || (magnitud >= 1e-4 && magnitud <= 1e15);
    // With no precision given, to_chars writes the fewest digits that read back as the same
    // double, whereas TextoPlano stops at fifteen. Outside the plain range it may use an exponent:
    // 1e20 becomes "1e+20".
    const std::to_chars_result escrito =
        plano ? std::to_chars(inicio, final, x, std::chars_format::fixed) : std::to_chars(inicio, final, x);
    return escrito.ec == std::errc{} ? escrito.ptr : nullptr;
}

std::optional<std::string> TextoNumeroArchivo(double x, char decimal, Exponente exponente) {
    std::array<char, kLargoNumeroArchivo> texto; // CifrasNumeroArchivo fills what is read
    char* const fin = CifrasNumeroArchivo(texto.data(), texto.data() + texto.size(), x, exponente);
    if (fin == nullptr) {
        return std::nullopt;
    }
    std::string numero(texto.data(), fin);
    std::replace(numero.begin(), numero.end(), '.', decimal);
    return numero;
}

std::string TextoEntrada(const Valor& valor, int tag, std::string_view decimal) {
    if (valor.EsTexto()) {
        return valor.Txt();
    }
    // A numeric field shows nothing for 0, but under tag -1 a number 0 is written as "0".
    if (valor.EsVacio() || (tag != -1 && valor.Num() == 0.0)) {
        return {};
    }
    return TextoPlano(valor.Num(), decimal);
}

std::string FormatearLimite(double x, const FormatoNumero& formato) {
    const double redondeado = Redondear(x, 5);
    std::string digitos = ConFormato(std::fabs(redondeado), 5);
    // The five fixed decimals guarantee a point where the trimming stops: "1500.00000" becomes
    // "1500." and then "1500". Without them the zeros of 1500 itself would go.
    digitos.erase(digitos.find_last_not_of('0') + 1);
    if (digitos.back() == '.') {
        digitos.pop_back();
    }
    return Componer(std::signbit(redondeado), digitos, formato);
}

// Length of the number at the start of the text, 0 when there is none; what follows is ignored.
// "-3.5E2kg" gives 6.
std::size_t LongitudNumero(std::string_view texto) {
    std::size_t i = 0;
    auto saltarDigitos = [&] {
        const std::size_t inicio = i;
        while (i < texto.size() && EsDigito(texto[i])) {
            ++i;
        }
        return i - inicio;
    };
    if (i < texto.size() && (texto[i] == '+' || texto[i] == '-')) {
        ++i;
    }
    // Digits on both sides of the point count together, so ".5" and "5." are numbers but "." and
    // "+" are not.
    std::size_t cifras = saltarDigitos();
    if (i < texto.size() && texto[i] == '.') {
        ++i;
        cifras += saltarDigitos();
    }
    if (cifras == 0) {
        return 0;
    }
    const std::size_t finMantisa = i;
    if (i < texto.size() && (texto[i] == 'E' || texto[i] == 'e')) {
        ++i;
        if (i < texto.size() && (texto[i] == '+' || texto[i] == '-')) {
            ++i;
        }
        // An E without digits after it is not part of the number: "12E+" gives 2.
        if (saltarDigitos() == 0) {
            return finMantisa;
        }
    }
    return i;
}

double ConvertirNumero(std::string_view numero) {
    bool negativo = false;
    // from_chars refuses a leading plus, and the magnitude count below needs the text without a
    // sign.
    if (!numero.empty() && (numero.front() == '+' || numero.front() == '-')) {
        negativo = numero.front() == '-';
        numero.remove_prefix(1);
    }
    double valor = 0.0;
    const std::from_chars_result leido = std::from_chars(numero.data(), numero.data() + numero.size(), valor);
    // The same error covers both extremes and leaves valor at 0, so the size has to be worked out
    // from the text.
    if (leido.ec == std::errc::result_out_of_range) {
        // Too large or too small for a double: tell which by the decimal magnitude.
        const std::size_t finMantisa = numero.find_first_of("Ee");
        const std::string_view mantisa = numero.substr(0, finMantisa);
        const std::size_t punto = std::min(mantisa.find('.'), mantisa.size());
        const std::size_t primera = mantisa.find_first_of("123456789");
        // Places between the first nonzero digit and the point: "1e400" gives 1, plus 400 is 401,
        // so infinity; "0.001e-400" gives -3, less 400 is -403, so zero.
        long magnitud = primera < punto ? static_cast<long>(punto - primera) : -static_cast<long>(primera - punto);
        if (finMantisa != std::string_view::npos) {
            long exponente = 0;
            std::string_view e = numero.substr(finMantisa + 1);
            const bool expNegativo = !e.empty() && e.front() == '-';
            if (!e.empty() && (e.front() == '+' || e.front() == '-')) {
                e.remove_prefix(1);
            }
            for (char c : e) {
                // The cap keeps a very long exponent from overflowing the long.
                exponente = std::min(exponente * 10 + (c - '0'), 100000L);
            }
            magnitud += expNegativo ? -exponente : exponente;
        }
        valor = magnitud > 0 ? HUGE_VAL : 0.0;
    }
    return negativo ? -valor : valor;
}

double LeerNumero(std::string_view texto, std::string_view separador) {
    std::string normal;
    for (std::size_t pos = 0; pos < texto.size();) {
        if (!separador.empty() && texto.substr(pos, separador.size()) == separador) {
            normal += '.';
            pos += separador.size();
        } else {
            normal += texto[pos++];
        }
    }
    std::string_view resto(normal);
    // In a text of blanks the search gives npos; min turns that into the full length, and the
    // result is 0.
    resto.remove_prefix(std::min(resto.find_first_not_of(" \t"), resto.size()));
    // Text after the number is dropped: with "," as separator, "12,5 kg" reads as 12.5.
    const std::size_t largo = LongitudNumero(resto);
    return largo == 0 ? 0.0 : ConvertirNumero(resto.substr(0, largo));
}

Valor LeerCampo(std::string_view texto, int tag, std::string_view separador) {
    if (tag == -1) {
        return Valor::Texto(LimpiarDescripcion(QuitarBlancos(texto)));
    }
    // An empty numeric box reads as 0, which TextoCampo shows as an empty box again.
    return LeerNumero(texto, separador);
}

} // namespace quilmer
