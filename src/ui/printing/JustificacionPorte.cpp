#include "ui/printing/JustificacionPorte.h"

#include "analysis/PresentacionPorte.h"
#include "ui/dialogs/DialogoError.h"
#include "ui/printing/Papel.h"
#include "ui/widgets/Formato.h"

#include <QPagedPaintDevice>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace JustificacionPorte {

namespace {

const QColor kFondoCabecera(225, 230, 240);
const QColor kGris(90, 90, 90);

// Lays out the page from the top down, in points converted to device units.
class Pagina {
public:
    Pagina(QPainter& pintor, const QRectF& zona)
        : m_pintor(pintor), m_zona(zona), m_y(zona.top()), m_punto(pintor.device()->logicalDpiY() / 72.0) {}

    double Puntos(double puntos) const { return puntos * m_punto; }
    bool Cabe() const { return m_y <= m_zona.bottom() + 0.5; }

    void Fuente(double puntos, bool negrita = false, bool cursiva = false) {
        QFont fuente(u"Sans"_s);
        fuente.setPointSizeF(puntos);
        fuente.setBold(negrita);
        fuente.setItalic(cursiva);
        m_pintor.setFont(fuente);
    }

    void Espacio(double puntos) { m_y += Puntos(puntos); }

    // A paragraph over the whole width, wrapped.
    void Parrafo(const QString& texto, double puntos, bool negrita = false, QColor color = Qt::black) {
        Fuente(puntos, negrita);
        const QRectF caja(m_zona.left(), m_y, m_zona.width(), m_zona.bottom() - m_y);
        const QRectF ocupa = m_pintor.boundingRect(caja, Qt::TextWordWrap, texto);
        m_pintor.setPen(color);
        m_pintor.drawText(caja, Qt::TextWordWrap, texto);
        m_y += ocupa.height();
    }

    void Titulo(const QString& texto) {
        Espacio(7);
        Parrafo(texto, 11.5, true, QColor(31, 95, 168));
        m_pintor.setPen(QPen(QColor(31, 95, 168), Puntos(0.6)));
        m_pintor.drawLine(QPointF(m_zona.left(), m_y), QPointF(m_zona.right(), m_y));
        Espacio(3);
    }

    // A table of rows: the concept on the left, the other three columns right-aligned.
    void Tabla(const std::vector<quilmer::FilaPorte>& filas, bool conCabecera) {
        const double alto = Puntos(13);
        const std::array<double, 4> anchos{0.46, 0.18, 0.18, 0.18};
        const auto fila = [&](const std::array<QString, 4>& celdas, bool negrita, bool cabecera) {
            Fuente(9, negrita || cabecera);
            if (cabecera) {
                m_pintor.fillRect(QRectF(m_zona.left(), m_y, m_zona.width(), alto), kFondoCabecera);
            }
            m_pintor.setPen(Qt::black);
            double x = m_zona.left();
            for (std::size_t c = 0; c < celdas.size(); ++c) {
                const double ancho = anchos[c] * m_zona.width();
                const QRectF celda(x + Puntos(3), m_y, ancho - Puntos(6), alto);
                m_pintor.drawText(
                    celda, Qt::AlignVCenter | (c == 0 ? Qt::AlignLeft : Qt::AlignRight),
                    m_pintor.fontMetrics().elidedText(celdas[c], Qt::ElideRight, static_cast<int>(celda.width())));
                x += ancho;
            }
            m_y += alto;
        };
        if (conCabecera) {
            fila({u"Concepto"_s, u"Cantidad"_s, u"Por unidad"_s, u"Importe"_s}, false, true);
        }
        for (const quilmer::FilaPorte& f : filas) {
            fila({DeUtf8(f.concepto), DeUtf8(f.cantidad), DeUtf8(f.porUnidad), DeUtf8(f.importe)}, f.negrita, false);
        }
    }

private:
    QPainter& m_pintor;
    QRectF m_zona;
    double m_y;
    double m_punto;
};

QString Vehiculo(const quilmer::Calculo& calculo) {
    const QString propio = DeUtf8(calculo.ValoresS.T(1).Txt());
    const QString tipo = DeUtf8(calculo.ValoresO.T(1).Txt());
    if (propio.isEmpty() || propio == tipo) {
        return tipo;
    }
    return tipo.isEmpty() ? propio : propio + u" ("_s + tipo + u")"_s;
}

} // namespace

bool Pintar(QPainter& pintor, const QRectF& pagina, const Contenido& c) {
    Pagina p(pintor, pagina);
    p.Parrafo(u"Justificación del precio del porte"_s, 17, true);
    p.Espacio(4);
    const quilmer::FormatoNumero& f = c.formato;
    p.Parrafo(u"Vehículo: "_s + Vehiculo(*c.calculo), 10);
    p.Parrafo(u"Cálculo: "_s + c.nombre + u"     Fecha: "_s + QLocale().toString(c.fecha, QLocale::ShortFormat), 10);

    p.Titulo(u"Los tres términos del coste del vehículo"_s);
    p.Tabla(quilmer::FilasTerminos(c.terminos, f), true);
    p.Espacio(3);
    for (const quilmer::Termino termino : quilmer::kTerminos) {
        p.Parrafo(DeUtf8(quilmer::NombreTermino(termino)) + u": "_s + DeUtf8(quilmer::OrigenTermino(termino)) + u"."_s,
                  8, false, kGris);
    }
    p.Parrafo(u"Costes anuales del juego personal del cálculo, en euros."_s, 8, false, kGris);

    p.Titulo(u"El porte"_s);
    p.Tabla(quilmer::FilasDatosPorte(c.porte, c.jornada, f), false);

    p.Titulo(u"Coste y precio del porte"_s);
    p.Tabla(quilmer::FilasPorte(c.terminos, c.porte, f), true);
    p.Espacio(4);
    p.Parrafo(DeUtf8(quilmer::FrasePorte(c.porte, f)), 10, true);

    if (c.datosRevision && c.revision) {
        p.Titulo(u"Revisión por gasóleo"_s);
        p.Tabla(quilmer::FilasRevision(*c.datosRevision, *c.revision, f), false);
        p.Espacio(4);
        p.Parrafo(DeUtf8(quilmer::FraseRevision(*c.datosRevision, *c.revision, f)), 10, true);
    }
    p.Espacio(10);
    p.Parrafo(u"Estimación del transportista con los costes de su propio vehículo. No es asesoramiento jurídico "
              u"ni sustituye a lo pactado en el contrato."_s,
              7.5, false, kGris);
    return p.Cabe();
}

bool Escribir(const Contenido& contenido, QPagedPaintDevice& dispositivo) {
    QPainter pintor;
    if (!pintor.begin(&dispositivo)) {
        return false;
    }
    const QRectF pagina(QPointF(0, 0), QSizeF(dispositivo.width(), dispositivo.height()));
    Pintar(pintor, pagina, contenido);
    return pintor.end();
}

void Imprimir(QWidget& ventana, const QString& archivo, const Contenido& contenido) {
    Papel::Destino destino(&ventana, Papel::Salida::Porte, archivo, contenido.nombre,
                           u"Justificación del precio del porte"_s);
    if (!destino.elegido()) {
        return;
    }
    const bool pintado = destino.dispositivo() != nullptr && Escribir(contenido, *destino.dispositivo());
    if (const QString fallo = destino.Terminar(pintado); !fallo.isEmpty()) {
        MostrarError(&ventana, fallo);
    }
}

} // namespace JustificacionPorte
