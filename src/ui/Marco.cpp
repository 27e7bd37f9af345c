/*
 * Draws a frame with its title set into the top edge. The fill colour is kept in the widget's
 * palette, so color and setColor work on the same state that paintEvent uses to blank the line
 * behind the title.
 */
#include "Marco.h"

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
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, color);
    setPalette(paleta);
}

void Marco::paintEvent(QPaintEvent*) {
    QPainter pintor(this);
    const QFontMetrics medidas(m_fuenteTitulo);
    // The top line runs through the middle of the title: for a title 16 pixels high it is drawn at
    // y = 8, and without a title at 0.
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
    // A title too long for the frame ends in an ellipsis.
    const QString texto = medidas.elidedText(m_titulo, Qt::ElideRight, width() - 3 * margen);
    const QRect zona(margen, 0, medidas.horizontalAdvance(texto) + margen, medidas.height());
    pintor.fillRect(zona, color());
    pintor.setFont(m_fuenteTitulo);
    pintor.setPen(palette().color(QPalette::WindowText));
    pintor.drawText(zona, Qt::AlignCenter, texto);
}
