/*
 * Reads and writes two optional figures in the settings, each under its own key and independent of
 * the other. The check is made on reading, not on saving: a stored text that is no number, or a
 * number ComprobarEntradaPorte objects to, comes back as no figure.
 */
#include "ui/analysis/JornadaRecordada.h"

#include "ui/widgets/Ajustes.h"

using namespace Qt::StringLiterals;

namespace JornadaRecordada {

namespace {

// Renaming either key would leave the figure already kept under the old one unread.
const QString kHoras = u"porte/horasAnuales"_s;
const QString kDias = u"porte/diasAnuales"_s;

std::optional<double> LeerUna(const QString& clave, quilmer::EntradaPorte entrada) {
    bool leido = false;
    const double valor = Ajustes::Leer(clave).toDouble(&leido);
    // The check's message is not shown: any number format will do.
    if (!leido || !quilmer::ComprobarEntradaPorte(entrada, valor, {",", "."}).empty()) {
        return std::nullopt;
    }
    return valor;
}

void GuardarUna(const QString& clave, std::optional<double> valor) {
    if (valor) {
        Ajustes::Guardar(clave, *valor);
    } else {
        Ajustes::Quitar(clave);
    }
}

} // namespace

JornadaTecleada Leer() {
    return {LeerUna(kHoras, quilmer::EntradaPorte::HorasAnuales), LeerUna(kDias, quilmer::EntradaPorte::DiasAnuales)};
}

void Guardar(const JornadaTecleada& jornada) {
    GuardarUna(kHoras, jornada.horasAnuales);
    GuardarUna(kDias, jornada.diasAnuales);
}

} // namespace JornadaRecordada
