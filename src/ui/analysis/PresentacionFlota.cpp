/*
 * Turns fleet rows into finished texts, sort values, chart bars and a totals row. PresentarFlota
 * gives each row one cell for every entry of kColumnasFlota, even when the cell stays empty, so
 * that titles, rows and totals share the same column positions. On the way it gathers a bar for
 * each error-free vehicle that has both costs. The totals then come from TotalizarFlota over the
 * same rows, and NumeroFlota formats the figures of both parts.
 */
#include "ui/analysis/PresentacionFlota.h"

#include "ui/widgets/Formato.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// What an empty cell of a vehicle not paid by the kilometre shows; the note under the table says why.
const QString kSinCoste = u"—"_s;

bool DeCostePorKm(quilmer::ColumnaFlota columna) {
    using quilmer::ColumnaFlota;
    return columna == ColumnaFlota::CosteKm || columna == ColumnaFlota::CosteKmReferencia ||
           columna == ColumnaFlota::Diferencia || columna == ColumnaFlota::KmEquilibrio;
}

} // namespace

QString NumeroFlota(double x, int decimales, const quilmer::FormatoNumero& formato) {
    return DeUtf8(quilmer::FormatearDecimales(x, decimales, formato));
}

PresentacionFlota PresentarFlota(const std::vector<quilmer::FilaFlota>& filas, const quilmer::FormatoNumero& formato,
                                 QString (*nombreArchivo)(const std::string& ruta)) {
    using quilmer::ColumnaFlota;
    PresentacionFlota presentacion;
    for (const quilmer::DescripcionColumnaFlota& columna : quilmer::kColumnasFlota) {
        presentacion.titulos.append(DeUtf8(columna.titulo));
    }
    const QString motivo = DeUtf8(quilmer::MotivoSinCostePorKm());
    for (const quilmer::FilaFlota& fila : filas) {
        std::vector<CeldaFlota> celdas;
        for (const quilmer::DescripcionColumnaFlota& columna : quilmer::kColumnasFlota) {
            CeldaFlota celda;
            // The order of the cases matters: the file is handled before the error, so that a row
            // that failed still names its file, while its columns other than the vehicle's stay
            // empty.
            if (columna.columna == ColumnaFlota::Archivo) {
                celda.texto = nombreArchivo(fila.archivo);
                celda.aviso = DeUtf8(fila.archivo);
            } else if (!fila.error.empty()) {
                // The message stands where the vehicle's name would.
                if (columna.columna == ColumnaFlota::Vehiculo) {
                    celda.texto = DeUtf8(fila.error);
                    celda.aviso = celda.texto;
                }
            } else if (columna.decimales < 0) {
                celda.texto = DeUtf8(fila.Texto(columna.columna));
            } else if (const std::optional<double> valor = fila.Numero(columna.columna)) {
                celda.texto = NumeroFlota(*valor, columna.decimales, formato);
                celda.valor = valor;
            } else if (!fila.conCostePorKm && DeCostePorKm(columna.columna)) {
                celda.texto = kSinCoste;
                celda.aviso = motivo;
                presentacion.nota = kSinCoste + u" "_s + motivo;
            }
            celdas.push_back(celda);
        }
        presentacion.filas.push_back(std::move(celdas));
        if (fila.error.empty() && fila.costeKm && fila.costeKmReferencia) {
            // Under its bar, a vehicle goes by its file's name: short, and never the same twice.
            presentacion.barras.push_back(
                {QFileInfo(nombreArchivo(fila.archivo)).completeBaseName(), *fila.costeKm, *fila.costeKmReferencia});
        }
    }
    const quilmer::TotalFlota total = quilmer::TotalizarFlota(filas);
    presentacion.media = total.costeKm;
    presentacion.total.resize(quilmer::kColumnasFlota.size());
    presentacion.total[0].texto = u"Total de la flota"_s;
    const auto totalEn = [&](ColumnaFlota columna, std::optional<double> valor) {
        if (valor) {
            // The enum's value serves as the index, so ColumnaFlota must keep the order of
            // kColumnasFlota; if they drifted apart, a total would stand under another column's
            // title.
            CeldaFlota& celda = presentacion.total[static_cast<std::size_t>(columna)];
            celda.valor = valor;
            celda.texto = NumeroFlota(*valor, quilmer::DescripcionColumna(columna).decimales, formato);
        }
    };
    totalEn(ColumnaFlota::Km, total.km);
    totalEn(ColumnaFlota::CosteAnual, total.costeAnual);
    totalEn(ColumnaFlota::CosteKm, total.costeKm);
    return presentacion;
}
