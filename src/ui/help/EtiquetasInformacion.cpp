/*
 * Creates the labels and pictures of the information windows, converting their twips to pixels
 * with Px. Both text functions start from Etiqueta, which sets name, font and plain text, and
 * differ in who decides the size: the text itself or the given rectangle. The labels belong to the
 * parent passed in, so callers may ignore the returned pointer.
 */
#include "ui/help/EtiquetasInformacion.h"

#include "ui/widgets/Twips.h"

#include <QLabel>

using namespace Qt::StringLiterals;

namespace {

QLabel* Etiqueta(const QString& nombre, const QString& texto, const QFont& fuente, QWidget* padre) {
    auto* etiqueta = new QLabel(texto, padre);
    etiqueta->setObjectName(nombre);
    // Otherwise QLabel guesses the format and could read a text with tags as rich text.
    etiqueta->setTextFormat(Qt::PlainText);
    etiqueta->setFont(fuente);
    return etiqueta;
}

} // namespace

QFont FuenteTituloPrograma() {
    QFont fuente(u"Times New Roman"_s);
    fuente.setStyleHint(QFont::Serif);
    fuente.setPointSizeF(20.25);
    fuente.setBold(true);
    return fuente;
}

QLabel* EtiquetaAjustada(const QString& nombre, const QString& texto, const QFont& fuente, int left, int top,
                         QWidget* padre) {
    QLabel* etiqueta = Etiqueta(nombre, texto, fuente, padre);
    etiqueta->move(Px(left), Px(top));
    // Measured last, because the size depends on the font already set.
    etiqueta->adjustSize();
    return etiqueta;
}

QLabel* EtiquetaFija(const QString& nombre, const QString& texto, const QFont& fuente, int left, int top, int ancho,
                     int alto, QWidget* padre) {
    QLabel* etiqueta = Etiqueta(nombre, texto, fuente, padre);
    etiqueta->setWordWrap(true);
    etiqueta->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    etiqueta->setGeometry(Px(left, top, ancho, alto));
    return etiqueta;
}

QLabel* Dibujo(const QString& nombre, InformacionAplicacion::Imagen imagen, int left, int top, int ancho, int alto,
               QWidget* padre) {
    auto* dibujo = new QLabel(padre);
    dibujo->setObjectName(nombre);
    dibujo->setGeometry(Px(left, top, ancho, alto));
    // The geometry must be set before this, since the picture is drawn at the label's size in
    // pixels.
    dibujo->setPixmap(InformacionAplicacion::Dibujar(imagen, dibujo->size(), padre->devicePixelRatioF()));
    return dibujo;
}
