#pragma once

#include <string>
#include <variant>

namespace quilmer {

// One element of a value set: empty (counts as zero), a double, or a text (UTF-8 in memory).
class Valor {
public:
    Valor() = default;
    Valor(double numero) : m_valor(numero) {}
    static Valor Texto(std::string texto);

    bool EsVacio() const { return std::holds_alternative<std::monostate>(m_valor); }
    bool EsNumero() const { return std::holds_alternative<double>(m_valor); }
    bool EsTexto() const { return std::holds_alternative<std::string>(m_valor); }

    // The value in arithmetic: empty (and a text, which never enters arithmetic) counts as 0.
    double Num() const {
        const double* numero = std::get_if<double>(&m_valor);
        return numero != nullptr ? *numero : 0.0;
    }
    // The text of a text value; the empty text otherwise.
    const std::string& Txt() const;

    // Exact equality: kind and content.
    bool operator==(const Valor&) const = default;

private:
    std::variant<std::monostate, double, std::string> m_valor;
};

// The comparison the editing protocol uses to decide whether a field changed: an empty value
// equals 0 and the empty text; numbers compare by value; texts by content.
bool MismoValor(const Valor& a, const Valor& b);

} // namespace quilmer
