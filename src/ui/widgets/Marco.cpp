#include "ui/widgets/Marco.h"
#include "ui/widgets/Fondo.h"

#include <QPainter>

Marco::Marco(const QString& titulo, const QFont& fuenteTitulo, QWidget* parent)
    : QWidget(parent), m_fuenteTitulo(fuenteTitulo) {
    setAutoFillBackground(true);
    setTitulo(titulo);
}

void Marco::setTitulo(const QString& titulo) {
    m_titulo = titulo;
    setAccessibleName(titulo);
    update();
}

QColor Marco::color() const {
    return palette().color(QPalette::Window);
}

void Marco::setColor(const QColor& color) {
    PonerFondo(this, color);
}

namespace {

// A title longer than the frame (a long date and time under some regional settings) is set smaller, down to
// three quarters of its size, before anything is cut from it.
QFont FuenteQueCabe(const QFont& fuente, const QString& titulo, int ancho) {
    QFont ajustada = fuente;
    const double minimo = fuente.pointSizeF() * 0.75;
    while (QFontMetrics(ajustada).horizontalAdvance(titulo) > ancho && ajustada.pointSizeF() - 0.25 >= minimo) {
        ajustada.setPointSizeF(ajustada.pointSizeF() - 0.25);
    }
    return ajustada;
}

} // namespace

void Marco::paintEvent(QPaintEvent*) {
    QPainter pintor(this);
    const QFontMetrics medidas(m_fuenteTitulo);
    const int arriba = m_titulo.isEmpty() ? 0 : medidas.height() / 2;
    const QRect borde = rect().adjusted(0, arriba, -1, -1);
    // An etched line: dark, with a light line just inside it.
    pintor.setPen(palette().color(QPalette::Dark));
    pintor.drawRect(borde.adjusted(0, 0, -1, -1));
    pintor.setPen(palette().color(QPalette::Light));
    pintor.drawRect(borde.adjusted(1, 1, 0, 0));
    if (m_titulo.isEmpty()) {
        return;
    }
    const int margen = medidas.averageCharWidth();
    const QFont fuente = FuenteQueCabe(m_fuenteTitulo, m_titulo, width() - 3 * margen);
    const QFontMetrics medidasTitulo(fuente);
    const QString texto = medidasTitulo.elidedText(m_titulo, Qt::ElideRight, width() - 3 * margen);
    const QRect zona(margen, 0, medidasTitulo.horizontalAdvance(texto) + margen, medidas.height());
    pintor.fillRect(zona, color());
    pintor.setFont(fuente);
    pintor.setPen(palette().color(QPalette::WindowText));
    pintor.drawText(zona, Qt::AlignCenter, texto);
}
