/*
 * Builds and reads text values, and compares values as editing needs.
 */
#include "Valor.h"

namespace quilmer {

Valor Valor::Texto(std::string texto) {
    Valor valor;
    valor.m_valor = std::move(texto);
    return valor;
}

const std::string& Valor::Txt() const {
    // Static, because the reference returned must outlive the call.
    static const std::string vacio;
    const std::string* texto = std::get_if<std::string>(&m_valor);
    return texto ? *texto : vacio;
}

bool MismoValor(const Valor& a, const Valor& b) {
    auto equivaleAVacio = [](const Valor& v) {
        return v.EsVacio() || (v.EsNumero() && v.Num() == 0.0) || (v.EsTexto() && v.Txt().empty());
    };
    if (a.EsVacio() || b.EsVacio()) {
        // Not transitive: empty matches both 0 and the empty text, but those two differ from each
        // other.
        return equivaleAVacio(a) && equivaleAVacio(b);
    }
    if (a.EsNumero() && b.EsNumero()) {
        return a.Num() == b.Num();
    }
    if (a.EsTexto() && b.EsTexto()) {
        return a.Txt() == b.Txt();
    }
    return false;
}

} // namespace quilmer
