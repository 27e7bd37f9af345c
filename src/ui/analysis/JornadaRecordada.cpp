#include "ui/analysis/JornadaRecordada.h"

#include <QSettings>

using namespace Qt::StringLiterals;

namespace JornadaRecordada {

namespace {

QString Clave(quilmer::EntradaPorte entrada) {
    return entrada == quilmer::EntradaPorte::HorasAnuales ? u"porte/horasAnuales"_s : u"porte/diasAnuales"_s;
}

} // namespace

std::optional<double> Leer(quilmer::EntradaPorte entrada) {
    bool leido = false;
    const double valor = QSettings().value(Clave(entrada)).toDouble(&leido);
    // The check's message is not shown: any number format will do.
    if (!leido || !quilmer::ComprobarEntradaPorte(entrada, valor, {",", "."}).empty()) {
        return std::nullopt;
    }
    return valor;
}

void Guardar(quilmer::EntradaPorte entrada, std::optional<double> valor) {
    QSettings ajustes;
    if (valor) {
        ajustes.setValue(Clave(entrada), *valor);
    } else {
        ajustes.remove(Clave(entrada));
    }
}

quilmer::Jornada Jornada() {
    return {Leer(quilmer::EntradaPorte::HorasAnuales).value_or(quilmer::kHorasAnualesPorDefecto),
            Leer(quilmer::EntradaPorte::DiasAnuales).value_or(quilmer::kDiasAnualesPorDefecto)};
}

} // namespace JornadaRecordada
