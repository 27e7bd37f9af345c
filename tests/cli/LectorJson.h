/*
 * Checks JSON by recursive descent, without building any value. Error skips blanks, lets Valor
 * pick a method by the first character, and then requires the end of the text. The methods share
 * the position m_pos: each starts on the first character of its construct and, on success, leaves
 * m_pos just after it. A failure goes through Fallo, and the false it returns unwinds the whole
 * descent.
 */
#pragma once

// A strict JSON reader for checking what the batch command writes (its tests and the fuzz target): one
// value, nothing after it, UTF-8 throughout, and every number finite as a double, since a reader that
// takes "1e999" gets an infinity. Header only, so that the fuzz target takes it without the test build.

#include "model/Numeros.h"
#include "model/Utf8.h"

#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>

namespace quilmer::prueba {

class LectorJson {
public:
    // Empty when `texto` is one valid JSON value; otherwise what is wrong and where.
    static std::string Error(std::string_view texto) {
        LectorJson lector(texto);
        lector.Blancos();
        if (lector.Valor(0)) {
            lector.Blancos();
            if (lector.m_pos != texto.size()) {
                lector.Fallo("texto tras el valor");
            }
        }
        return lector.m_error;
    }

private:
    // The outermost value has depth 0, so 65 nested lists pass and a value inside the innermost is
    // refused. The limit keeps hostile nesting from exhausting the stack.
    static constexpr int kProfundidadMaxima = 64;

    explicit LectorJson(std::string_view texto) : m_texto(texto) {}

    // Keeps the first reason only, with the byte offset counted from 0: [1,] gives "valor no
    // válido en la posición 3". Returning false lets callers fail in one statement.
    bool Fallo(std::string_view motivo) {
        if (m_error.empty()) {
            m_error = std::string(motivo) + " en la posición " + std::to_string(m_pos);
        }
        return false;
    }

    bool Fin() const { return m_pos >= m_texto.size(); }
    // Past the end this gives '\0', which matches no character the grammar looks for, so callers
    // can test it without asking Fin() first.
    char Actual() const { return Fin() ? '\0' : m_texto[m_pos]; }

    void Blancos() {
        while (!Fin() && (Actual() == ' ' || Actual() == '\t' || Actual() == '\n' || Actual() == '\r')) {
            ++m_pos;
        }
    }

    bool Literal(std::string_view palabra) {
        if (m_texto.substr(m_pos, palabra.size()) != palabra) {
            return Fallo("valor no válido");
        }
        m_pos += palabra.size();
        return true;
    }

    bool Valor(int profundidad) {
        if (profundidad > kProfundidadMaxima) {
            return Fallo("demasiado anidado");
        }
        switch (Actual()) {
        case '{':
            return Objeto(profundidad);
        case '[':
            return Lista(profundidad);
        case '"':
            return Cadena();
        case 't':
            return Literal("true");
        case 'f':
            return Literal("false");
        case 'n':
            return Literal("null");
        default:
            // Anything unexpected, the end of the text included, lands here and is refused by
            // Numero as an invalid value.
            return Numero();
        }
    }

    bool Objeto(int profundidad) {
        ++m_pos;
        Blancos();
        if (Actual() == '}') {
            ++m_pos;
            return true;
        }
        while (true) {
            if (Actual() != '"') {
                return Fallo("falta el nombre de un miembro");
            }
            if (!Cadena()) {
                return false;
            }
            Blancos();
            if (Actual() != ':') {
                return Fallo("faltan los dos puntos");
            }
            ++m_pos;
            Blancos();
            if (!Valor(profundidad + 1)) {
                return false;
            }
            Blancos();
            if (Actual() == '}') {
                ++m_pos;
                return true;
            }
            if (Actual() != ',') {
                return Fallo("falta una coma o el cierre del objeto");
            }
            // After a comma the loop demands another member, so a trailing comma as in {"a":1,} is
            // refused. Repeated names are accepted.
            ++m_pos;
            Blancos();
        }
    }

    bool Lista(int profundidad) {
        ++m_pos;
        Blancos();
        if (Actual() == ']') {
            ++m_pos;
            return true;
        }
        while (true) {
            if (!Valor(profundidad + 1)) {
                return false;
            }
            Blancos();
            if (Actual() == ']') {
                ++m_pos;
                return true;
            }
            if (Actual() != ',') {
                return Fallo("falta una coma o el cierre de la lista");
            }
            ++m_pos;
            Blancos();
        }
    }

    static bool Hexadecimal(char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    }

    bool Cadena() {
        ++m_pos;
        while (!Fin() && Actual() != '"') {
            const auto c = static_cast<unsigned char>(Actual());
            if (c < 0x20) {
                return Fallo("carácter de control en una cadena");
            }
            if (c == '\\') {
                ++m_pos;
                const char escape = Actual();
                if (escape == 'u') {
                    for (int i = 1; i <= 4; ++i) {
                        // m_pos is on the 'u' and the digits are at +1 to +4. The bound is checked
                        // for each, so a text cut short fails rather than being read past its end;
                        // the 5 added below covers the 'u' and its digits.
                        if (!Hexadecimal(m_pos + i < m_texto.size() ? m_texto[m_pos + i] : '\0')) {
                            return Fallo("escape \\u no válido");
                        }
                    }
                    m_pos += 5;
                } else if (std::string_view("\"\\/bfnrt").find(escape) != std::string_view::npos) {
                    ++m_pos;
                } else {
                    return Fallo("escape no válido");
                }
            } else if (c >= 0x80) {
                // SiguienteUtf8 has to move m_pos past the whole character, since nothing else in
                // this branch does.
                if (SiguienteUtf8(m_texto, m_pos) == kCaracterNoValido) {
                    return Fallo("UTF-8 no válido");
                }
            } else {
                ++m_pos;
            }
        }
        if (Fin()) {
            return Fallo("cadena sin cerrar");
        }
        ++m_pos;
        return true;
    }

    static bool Digito(char c) { return c >= '0' && c <= '9'; }

    bool Digitos() {
        if (!Digito(Actual())) {
            return false;
        }
        while (Digito(Actual())) {
            ++m_pos;
        }
        return true;
    }

    // -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?, and finite as a double.
    bool Numero() {
        const std::size_t inicio = m_pos;
        if (Actual() == '-') {
            ++m_pos;
        }
        // A leading zero stands alone: in 01 the number ends after the 0, and the 1 is refused by
        // whoever called, as text after the value or as a missing comma.
        if (Actual() == '0') {
            ++m_pos;
        } else if (!Digitos()) {
            return Fallo("valor no válido");
        }
        if (Actual() == '.') {
            ++m_pos;
            if (!Digitos()) {
                return Fallo("número sin decimales tras el punto");
            }
        }
        if (Actual() == 'e' || Actual() == 'E') {
            ++m_pos;
            if (Actual() == '+' || Actual() == '-') {
                ++m_pos;
            }
            if (!Digitos()) {
                return Fallo("exponente sin cifras");
            }
        }
        // The syntax is already settled here, so this only catches size; the offset reported is
        // the one just after the number.
        if (!std::isfinite(ConvertirNumero(m_texto.substr(inicio, m_pos - inicio)))) {
            return Fallo("número no finito");
        }
        return true;
    }

    // A view, not a copy: the caller's text must outlive the reader, which holds because Error
    // creates and finishes with it in one call.
    std::string_view m_texto;
    std::size_t m_pos = 0;
    std::string m_error;
};

} // namespace quilmer::prueba
