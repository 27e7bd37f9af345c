#pragma once

#include "Valor.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quilmer {

// Pesetas per euro.
inline constexpr double TASA_EURO = 166.386;

// Rounds half up on the double-precision product x * 10^n (1.005 to 2 decimals gives 1.0; -2.5 gives -2).
double Redondear(double x, int n);

// A "32-bit whole number": the nearest integer, an exact half to the even neighbour; nullopt when the
// result lies outside the 32-bit range or x is not finite (the overflow the caller reports).
std::optional<double> EnteroLargo(double x);

// Redondear(pesetas / TASA_EURO, decimales) and Redondear(euros * TASA_EURO, decimales).
double PesetasAEuros(double pesetas, int decimales);
double EurosAPesetas(double euros, int decimales);

// The decimal and grouping characters a person's numbers are shown with (UTF-8; the grouping may be
// several bytes, such as a non-breaking space). Nothing in the core asks the machine for its locale.
struct FormatoNumero {
    std::string decimal = ",";
    std::string grupo = ".";
};
inline FormatoNumero FormatoEspanol() {
    return {",", "."};
}
inline FormatoNumero FormatoIngles() {
    return {".", ","};
}

// The display pattern for 0 to 8 decimals: "#,###,###,###,##0", "#,###,###,##0.0", ...
// Rounded to the decimals, integer digits grouped in threes, decimals written out, leading minus.
std::string FormatearDecimales(double x, int decimales, const FormatoNumero& formato);

// MostrarCampo: the text a sheet box shows for a value. Tag -1: the value as plain text.
// A number of 0 and an empty value: the empty text. Tag 0 to 8: the pattern.
std::string TextoCampo(const Valor& valor, int tag, const FormatoNumero& formato);

// MostrarResultado: like TextoCampo but a result of 0 is formatted; an empty result is the empty text.
std::string TextoResultado(const Valor& valor, int decimales, const FormatoNumero& formato);

// The plain form of a number: optional minus, integer digits without grouping, and for a fractional
// value the decimal character and the fraction digits; at most 15 significant digits.
std::string TextoPlano(double x, std::string_view decimal);

// Whether a number in a file may take the exponent form: for programs where it is shorter (beyond the
// magnitudes where plain digits are just as exact), for spreadsheets never ("2e+06" would be a text there).
enum class Exponente { SiAcorta, Nunca };

// A number as a file spells it for another program, never in a person's format: `decimal` for the decimal
// point, no grouping, the fewest digits that read back as exactly the same double. Plain digits for
// magnitudes from 0.0001 to 10^15 ("100000", not "1e+05"); beyond them the shorter of the two forms,
// as `exponente` allows. Empty for an infinity or a NaN: no reader takes "inf" or "nan".
std::optional<std::string> TextoNumeroArchivo(double x, char decimal = '.', Exponente exponente = Exponente::SiAcorta);

// The same with "." for the decimal point, written from `inicio` (kLargoNumeroArchivo characters always
// suffice); where it ends, or nullptr for an infinity or a NaN. For writers that cannot afford a string
// per number.
char* CifrasNumeroArchivo(char* inicio, char* final, double x, Exponente exponente = Exponente::SiAcorta);
// Plain digits of the largest double: 309 before the point; of the smallest, 327 after it.
inline constexpr std::size_t kLargoNumeroArchivo = 400;

// EntrarCampo: the bare value shown for editing. A text as it is; a number that is not 0 in plain
// form; 0 and empty as the empty text.
std::string TextoEntrada(const Valor& valor, int tag, std::string_view decimal);

// The limit form "###,###,##0.#####" of the check message: grouped, at least one integer digit,
// at most five decimals with trailing zeros dropped, no decimal character for a whole number.
std::string FormatearLimite(double x, const FormatoNumero& formato);

// Reads the number a text spells, every `separador` taken as a decimal point: leading blanks
// skipped, optional sign, digits, optional point and digits, optional exponent; reading stops at the
// first character that cannot continue the number; no number reads 0.
double LeerNumero(std::string_view texto, std::string_view separador);

// The length of the longest prefix of `texto` that spells a number: optional sign, digits with an
// optional point and digits (".5" and "5." too), optional exponent (E or e, optional sign, digits).
// 0 when the text does not start with a number.
std::size_t LongitudNumero(std::string_view texto);

// Converts a number of that form (and nothing else), correctly rounded and independent of the
// locale; beyond the double range it gives plus or minus infinity.
double ConvertirNumero(std::string_view numero);

// LeerCampo: tag -1 gives the text with leading and trailing blanks removed (as a text value, with
// characters the file cannot hold replaced, see LimpiarDescripcion); otherwise the number read.
Valor LeerCampo(std::string_view texto, int tag, std::string_view separador);

} // namespace quilmer
