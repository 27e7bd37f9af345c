/*
 * Turns the output of pdftotext -bbox into a list of words with page number, box and page size,
 * and picks out those that leave a margin. The parser relies on document order: a page element
 * comes before its words.
 */
#include "PalabrasPdf.h"
#include "Apoyo.h"

#include <QRegularExpression>

std::vector<PalabraPdf> PalabrasPdf(const QString& pdf, int* paginas) {
    const QString html = SalidaDe(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // One pattern with two alternatives keeps pages and words in order: groups 1 and 2 are a
    // page's size, groups 3 to 7 a word's box and text.
    static const QRegularExpression kElemento(QStringLiteral(
        R"re(<page width="([\d.]+)" height="([\d.]+)">|<word xMin="([\d.-]+)" yMin="([\d.-]+)" xMax="([\d.-]+)" yMax="([\d.-]+)">([^<]*)</word>)re"));
    std::vector<PalabraPdf> palabras;
    int pagina = 0;
    QSizeF tamano;
    for (const QRegularExpressionMatch& elemento : kElemento.globalMatch(html)) {
        // Group 1 is filled only for a page, whose number and size then hold for the words up to
        // the next page.
        if (!elemento.captured(1).isEmpty()) {
            ++pagina;
            tamano = QSizeF(elemento.captured(1).toDouble(), elemento.captured(2).toDouble());
            continue;
        }
        const QPointF desde(elemento.captured(3).toDouble(), elemento.captured(4).toDouble());
        const QPointF hasta(elemento.captured(5).toDouble(), elemento.captured(6).toDouble());
        palabras.push_back({pagina, elemento.captured(7), QRectF(desde, hasta), tamano});
    }
    if (paginas != nullptr) {
        *paginas = pagina;
    }
    return palabras;
}

QStringList FueraDeLaCaja(const QString& pdf, double margen) {
    QStringList fuera;
    for (const PalabraPdf& palabra : PalabrasPdf(pdf)) {
        // With a margin of 20, a page of 600 x 800 leaves the box from (20, 20) to (580, 780); a
        // word touching its edge still counts as inside.
        const QRectF caja = QRectF(QPointF(0, 0), palabra.tamanoPagina).adjusted(margen, margen, -margen, -margen);
        if (!caja.contains(palabra.caja)) {
            fuera.append(QStringLiteral("%1: %2 (%3, %4 – %5, %6)")
                             .arg(palabra.pagina)
                             .arg(palabra.texto)
                             .arg(palabra.caja.left())
                             .arg(palabra.caja.top())
                             .arg(palabra.caja.right())
                             .arg(palabra.caja.bottom()));
        }
    }
    return fuera;
}
