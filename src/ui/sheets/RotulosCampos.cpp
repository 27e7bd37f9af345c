/*
 * Makes readable names for fields from the sheet descriptions. RotuloFila and TituloMarco look up
 * a field's box with CajaDe and its frame with TituloDe, while RotuloCaja serves callers that
 * already have the box.
 */
#include "ui/sheets/RotulosCampos.h"

#include "ui/widgets/Formato.h"

#include <algorithm>

using namespace Qt::StringLiterals;

QString NombreHoja(quilmer::Hoja hoja) {
    return QString::fromUtf16(DescripcionDeHoja(hoja).titulo);
}

namespace {

// Null when the field has no box on its sheet; otherwise it points into the description's own
// list.
const CajaHoja* CajaDe(quilmer::CampoId campo) {
    const DescripcionHoja& descripcion = DescripcionDeHoja(campo.hoja);
    const auto caja = std::find_if(descripcion.cajas.begin(), descripcion.cajas.end(),
                                   [&](const CajaHoja& c) { return c.campo == campo.numero; });
    return caja != descripcion.cajas.end() ? &*caja : nullptr;
}

// Empty when no frame has the box's marco id.
QString TituloDe(const DescripcionHoja& descripcion, const CajaHoja& caja) {
    const auto marco = std::find_if(descripcion.marcos.begin(), descripcion.marcos.end(),
                                    [&](const MarcoHoja& m) { return m.id == caja.marco; });
    return marco != descripcion.marcos.end() ? QString::fromUtf16(marco->titulo) : QString();
}

} // namespace

// Row A in frame F under column C gives "F: A (C)"; a missing frame title or column drops its part
// with the punctuation.
QString RotuloCaja(const DescripcionHoja& descripcion, const CajaHoja& caja, bool conMarco) {
    QString rotulo = QString::fromUtf16(caja.fila);
    if (const QString marco = TituloDe(descripcion, caja); conMarco && !marco.isEmpty()) {
        rotulo = marco + u": "_s + rotulo;
    }
    if (caja.columna != nullptr) {
        rotulo += u" ("_s + QString::fromUtf16(caja.columna) + u')';
    }
    return rotulo;
}

// A field without a box falls back to its catalogue name.
QString RotuloFila(quilmer::CampoId campo, bool conMarco) {
    const CajaHoja* caja = CajaDe(campo);
    return caja != nullptr ? RotuloCaja(DescripcionDeHoja(campo.hoja), *caja, conMarco)
                           : DeUtf8(quilmer::NombreCampo(campo));
}

QString TituloMarco(quilmer::CampoId campo) {
    const CajaHoja* caja = CajaDe(campo);
    return caja != nullptr ? TituloDe(DescripcionDeHoja(campo.hoja), *caja) : QString();
}
