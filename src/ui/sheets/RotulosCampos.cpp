#include "ui/sheets/RotulosCampos.h"

#include "ui/sheets/DescripcionHojas.h"
#include "ui/widgets/Formato.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

using namespace Qt::StringLiterals;

QString NombreHoja(quilmer::Hoja hoja) {
    return QString::fromUtf16(DescripcionDeHoja(hoja).titulo);
}

namespace {

const CajaHoja* CajaDe(quilmer::CampoId campo) {
    const DescripcionHoja& descripcion = DescripcionDeHoja(campo.hoja);
    const auto caja = std::find_if(descripcion.cajas.begin(), descripcion.cajas.end(),
                                   [&](const CajaHoja& c) { return c.campo == campo.numero; });
    return caja != descripcion.cajas.end() ? &*caja : nullptr;
}

} // namespace

QString TituloMarco(quilmer::CampoId campo) {
    const CajaHoja* caja = CajaDe(campo);
    if (caja == nullptr || caja->marco == 0) {
        return {};
    }
    const DescripcionHoja& descripcion = DescripcionDeHoja(campo.hoja);
    const auto marco = std::find_if(descripcion.marcos.begin(), descripcion.marcos.end(),
                                    [&](const MarcoHoja& m) { return m.id == caja->marco; });
    return marco != descripcion.marcos.end() ? QString::fromUtf16(marco->titulo) : QString();
}

QString RotuloFila(quilmer::CampoId campo, bool conMarco) {
    const DescripcionHoja& descripcion = DescripcionDeHoja(campo.hoja);
    const CajaHoja* caja = CajaDe(campo);
    if (caja == nullptr) {
        return DeUtf8(quilmer::NombreCampo(campo));
    }
    // The row caption is the one left of the box that shares its row, nearest by middle; a caption
    // right over the box (the descriptions) meets its top edge and counts too. One below or above the
    // row names another box. The column heading is the nearest one above the box that spans it.
    const EtiquetaHoja* fila = nullptr;
    const EtiquetaHoja* columna = nullptr;
    int distanciaFila = std::numeric_limits<int>::max();
    const int medioCaja = 2 * caja->top + kAltoCaja;
    for (const EtiquetaHoja& etiqueta : descripcion.etiquetas) {
        if (etiqueta.marco != caja->marco) {
            continue;
        }
        if (etiqueta.estilo == EstiloEtiqueta::Columna) {
            const bool encima =
                etiqueta.left <= caja->left && caja->left < etiqueta.left + etiqueta.ancho && etiqueta.top < caja->top;
            if (encima && (columna == nullptr || etiqueta.top > columna->top)) {
                columna = &etiqueta;
            }
        } else if ((etiqueta.estilo == EstiloEtiqueta::Fila || etiqueta.estilo == EstiloEtiqueta::FilaNegrita) &&
                   etiqueta.left < caja->left && etiqueta.top <= caja->top + kAltoCaja &&
                   caja->top <= etiqueta.top + etiqueta.alto) {
            const int distancia = std::abs(2 * etiqueta.top + etiqueta.alto - medioCaja);
            if (distancia < distanciaFila) {
                distanciaFila = distancia;
                fila = &etiqueta;
            }
        }
    }
    QString rotulo = caja->rotulo != nullptr ? QString::fromUtf16(caja->rotulo)
                     : fila != nullptr       ? QString::fromUtf16(fila->texto)
                                             : DeUtf8(quilmer::NombreCampo(campo));
    if (const QString marco = TituloMarco(campo); conMarco && !marco.isEmpty()) {
        rotulo = marco + u": "_s + rotulo;
    }
    // The heading tells the boxes of one row apart (pesetas and euros, % and kilometres); a row with one
    // box needs none.
    const bool otraEnLaFila = std::any_of(descripcion.cajas.begin(), descripcion.cajas.end(), [&](const CajaHoja& c) {
        return c.marco == caja->marco && c.top == caja->top && c.campo != caja->campo;
    });
    if (columna != nullptr && otraEnLaFila) {
        rotulo += u" ("_s + QString::fromUtf16(columna->texto) + u')';
    }
    return rotulo;
}
