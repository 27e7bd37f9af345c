/*
 * Flows text, tables and drawings down the pages of a paged device, keeping count of pages and
 * sections. A block is measured, given room, drawn and added to y, the shared cursor in device
 * units from the top of the page. Without a painter all of this happens except the drawing, which
 * is how Escribir learns the page numbers: it runs the caller's composition twice to count and a
 * third time to paint. Pie closes a page, called by NuevaPagina and, for the last page, by
 * Escribir.
 */
#include "ui/printing/Maquetacion.h"

#include "ui/analysis/ColoresAnalisis.h"
#include "ui/widgets/Fuentes.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

const QColor kFondoCabecera(225, 230, 240);
const QColor kFondoAlterno(246, 246, 246);
constexpr double kAltoPie = 9; // mm kept free at the foot of a page for its number
constexpr double kPuntosNota = 7.5;

QColor Titulos() {
    return ColorQt(quilmer::kColorPersonal);
}

QColor Lineas() {
    return ColorQt(quilmer::kColorReferencia);
}

} // namespace

// The composition has to lay out the same content in every pass, apart from the contents it is
// given, or the printed numbers would not match the pages. While counting, seguir receives a total
// of 0.
bool Maquetacion::Escribir(QPagedPaintDevice& dispositivo, const QString& pie, const Componer& componer,
                           const Seguir& seguir) {
    // The first pass finds where each section starts; the second, with the contents in place, counts the pages.
    Maquetacion cuenta(dispositivo, nullptr, pie, 0, seguir);
    componer(cuenta, {});
    cuenta.Pie();
    if (cuenta.m_parado) {
        return false;
    }
    // If the contents push a one-page cover onto a second page, a section first counted on page 2
    // starts on page 3, and this pass records it there. Its total and section pages are the ones
    // printed.
    Maquetacion cuentaConIndice(dispositivo, nullptr, pie, 0, seguir);
    componer(cuentaConIndice, cuenta.m_secciones);
    cuentaConIndice.Pie();
    if (cuentaConIndice.m_parado) {
        return false;
    }

    QPainter pintor;
    if (!pintor.begin(&dispositivo)) {
        return false;
    }
    Maquetacion maquetacion(dispositivo, &pintor, pie, cuentaConIndice.pagina(), seguir);
    componer(maquetacion, cuentaConIndice.m_secciones);
    maquetacion.Pie();
    // end() stands first so that the job is closed even after a failed page or a stop.
    return pintor.end() && maquetacion.m_correcto && !maquetacion.m_parado;
}

Maquetacion::Maquetacion(QPagedPaintDevice& dispositivo, QPainter* pintor, QString pie, int totalPaginas,
                         const Seguir& seguir)
    : m_dispositivo(dispositivo), m_pintor(pintor), m_pie(std::move(pie)), m_total(totalPaginas),
      m_escala(dispositivo.logicalDpiY() / 25.4), m_seguir(seguir) {}

bool Maquetacion::Seguimos() {
    if (!m_parado && m_seguir && !m_seguir(m_pagina, m_total)) {
        m_parado = true;
    }
    return !m_parado;
}

double Maquetacion::ancho() const {
    return m_dispositivo.width();
}

// The lowest y that content may reach. On a page 277 mm high it is 268 mm, or 263 mm with a note 3
// mm high.
double Maquetacion::limite() const {
    const double nota = m_nota.isEmpty() ? 0 : Medir(Fuente(kPuntosNota), ancho(), m_nota).height() + Mm(2);
    return m_dispositivo.height() - Mm(kAltoPie) - nota;
}

// Takes room from the current page as well as the following ones, so it belongs before the content
// of the first page that carries it.
void Maquetacion::NotaAlPie(const QString& nota) {
    m_nota = nota;
}

QFont Maquetacion::Fuente(double puntos, bool negrita) const {
    return FuenteHoja(negrita, puntos);
}

// The huge height leaves the width as the only limit. Metrics are taken for the device and need no
// painter, so the counting passes measure just as the painting one does.
QRectF Maquetacion::Medir(const QFont& fuente, double anchoTexto, const QString& texto, int flags) const {
    return QFontMetricsF(fuente, &m_dispositivo)
        .boundingRect(QRectF(0, 0, anchoTexto, 1e9), flags | Qt::AlignLeft | Qt::AlignTop, texto);
}

// Does nothing without a painter, so callers must move y themselves, outside any test for one, or
// the passes would fall out of step.
void Maquetacion::Texto(const QRectF& zona, int flags, const QString& texto, const QFont& fuente,
                        const QColor& color) const {
    if (m_pintor != nullptr) {
        m_pintor->setFont(fuente);
        m_pintor->setPen(color);
        m_pintor->drawText(zona, flags, texto);
    }
}

void Maquetacion::Rellenar(const QRectF& zona, const QColor& color) const {
    if (m_pintor != nullptr) {
        m_pintor->fillRect(zona, color);
    }
}

void Maquetacion::Reservar(double alto) {
    // At the top of a page a block goes in even if it is too tall: another page would give no more
    // room and leave a blank one behind.
    if (y + alto > limite() && y > 0) {
        NuevaPagina();
    }
}

// The footer goes first, while the painter is on the old page and m_pagina still has its number. A
// failed newPage() only clears m_correcto; the layout runs on and Escribir returns false at the
// end.
void Maquetacion::NuevaPagina() {
    Pie();
    if (m_pintor != nullptr && !m_dispositivo.newPage()) {
        m_correcto = false;
    }
    ++m_pagina;
    y = 0;
    (void)Seguimos(); // says how far it got; a stop is seen by what lays out next
}

void Maquetacion::Parrafo(const QString& texto, double puntos, bool negrita, const QColor& color, double siguiente) {
    const QFont fuente = Fuente(puntos, negrita);
    const double alto = Medir(fuente, ancho(), texto).height();
    Reservar(alto + (siguiente > 0 ? Mm(1.5) + siguiente : 0));
    Texto(QRectF(0, y, ancho(), alto), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, texto, fuente, color);
    y += alto + Mm(1.5);
}

void Maquetacion::Seccion(const QString& titulo) {
    if (y > 0) {
        NuevaPagina();
    }
    // Recorded after the page change, so the contents point to the page that carries the title.
    m_secciones.push_back({titulo, m_pagina});
    const QFont fuente = Fuente(kPuntosSeccion, true);
    const double alto = Medir(fuente, ancho(), titulo).height();
    Texto(QRectF(0, y, ancho(), alto), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, titulo, fuente, Titulos());
    y += alto + Mm(1);
    Rellenar(QRectF(0, y, ancho(), Mm(0.4)), Titulos());
    y += Mm(4);
}

void Maquetacion::Apartado(const QString& titulo, double siguiente) {
    const QFont fuente = Fuente(kPuntosApartado, true);
    const double alto = Medir(fuente, ancho(), titulo).height();
    Reservar(alto + Mm(2) + siguiente);
    Texto(QRectF(0, y, ancho(), alto), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, titulo, fuente);
    y += alto + Mm(2);
}

void Maquetacion::Tabla(const std::vector<Columna>& columnas, const std::vector<Fila>& filas, double puntos) {
    std::vector<double> anchos;
    double fijos = 0;
    for (const Columna& columna : columnas) {
        anchos.push_back(Mm(columna.ancho));
        fijos += Mm(columna.ancho);
    }
    for (std::size_t c = 0; c < columnas.size(); ++c) {
        // A column of width 0 takes all that the fixed ones leave, but at least 20 mm: widths 0,
        // 45 and 45 on 190 mm give it 100. The remainder is not shared out, so a table should have
        // one such column at most.
        if (columnas[c].ancho == 0) {
            anchos[c] = std::max(ancho() - fijos, Mm(20));
        }
    }
    const double relleno = Mm(1.2);
    const double margenFila = Mm(0.9);
    const QFont normal = Fuente(puntos);
    const QFont negrita = Fuente(puntos, true);
    const double altoLinea = QFontMetricsF(normal, &m_dispositivo).height();
    const auto sangria = [&](const Fila& fila, std::size_t c) { return c == 0 ? Mm(3.5 * fila.sangria) : 0.0; };
    // A row is as tall as its tallest cell, wrapped within its column.
    const auto altoFila = [&](const Fila& fila) {
        double alto = altoLinea;
        if (fila.apartado) {
            return Medir(negrita, ancho() - 2 * relleno, fila.celdas.value(0)).height() + 2 * margenFila;
        }
        for (std::size_t c = 0; c < columnas.size(); ++c) {
            const QString texto = fila.celdas.value(static_cast<qsizetype>(c));
            const double disponible = anchos[c] - 2 * relleno - sangria(fila, c);
            alto = std::max(alto, Medir(fila.negrita ? negrita : normal, disponible, texto).height());
        }
        return alto + 2 * margenFila;
    };
    double altoCabecera = 0;
    for (std::size_t c = 0; c < columnas.size(); ++c) {
        altoCabecera = std::max(altoCabecera, Medir(negrita, anchos[c] - 2 * relleno, columnas[c].titulo).height());
    }
    altoCabecera += 2 * Mm(1.2);
    const bool conCabecera =
        std::any_of(columnas.begin(), columnas.end(), [](const Columna& columna) { return !columna.titulo.isEmpty(); });
    // The padding added above has to go too, or Reservar would count a header that is not drawn.
    if (!conCabecera) {
        altoCabecera = 0;
    }
    const auto cabecera = [&] {
        if (!conCabecera) {
            return;
        }
        Rellenar(QRectF(0, y, ancho(), altoCabecera), kFondoCabecera);
        double x = 0;
        for (std::size_t c = 0; c < columnas.size(); ++c) {
            Texto(QRectF(x + relleno, y, anchos[c] - 2 * relleno, altoCabecera),
                  Qt::TextWordWrap | Qt::AlignVCenter | (columnas[c].alineacion & Qt::AlignHorizontal_Mask),
                  columnas[c].titulo, negrita);
            x += anchos[c];
        }
        y += altoCabecera;
    };
    // Asks for the header and two single-line rows together, so with short rows the header is not
    // left alone at the foot.
    Reservar(altoCabecera + 2 * (altoLinea + 2 * margenFila));
    cabecera();
    bool alterna = false;
    for (const Fila& fila : filas) {
        if (!Seguimos()) {
            return;
        }
        const double alto = altoFila(fila);
        if (y + alto > limite()) {
            NuevaPagina();
            cabecera();
        }
        if (fila.apartado) {
            Texto(QRectF(relleno, y + margenFila, ancho() - 2 * relleno, alto),
                  Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, fila.celdas.value(0), negrita, Titulos());
            y += alto + Mm(0.5);
            // Shading starts over: the first row under a heading is plain, the second shaded.
            alterna = false;
            continue;
        }
        if (alterna) {
            Rellenar(QRectF(0, y, ancho(), alto), kFondoAlterno);
        }
        alterna = !alterna;
        double x = 0;
        for (std::size_t c = 0; c < columnas.size(); ++c) {
            if (columnas[c].barra) {
                PintarBarra(QRectF(x + relleno, y + margenFila, anchos[c] - 2 * relleno, alto - 2 * margenFila),
                            fila.barra);
                x += anchos[c];
                continue;
            }
            Texto(QRectF(x + relleno + sangria(fila, c), y, anchos[c] - 2 * relleno - sangria(fila, c), alto),
                  Qt::AlignVCenter | Qt::TextWordWrap | (columnas[c].alineacion & Qt::AlignHorizontal_Mask),
                  fila.celdas.value(static_cast<qsizetype>(c)), fila.negrita ? negrita : normal);
            x += anchos[c];
        }
        y += alto;
    }
    Rellenar(QRectF(0, y, ancho(), Mm(0.25)), Lineas());
    y += Mm(4);
}

void Maquetacion::PintarBarra(const QRectF& celda, const std::optional<Barra>& barra) const {
    if (m_pintor == nullptr) {
        return;
    }
    const double medio = celda.center().x();
    m_pintor->save();
    m_pintor->setPen(QPen(Lineas(), Mm(0.2)));
    m_pintor->drawLine(QPointF(medio, celda.top()), QPointF(medio, celda.bottom()));
    if (barra) {
        const double largo = barra->parte * celda.width() / 2;
        m_pintor->fillRect(
            QRectF(std::min(medio, medio + largo), celda.top() + Mm(0.3), std::fabs(largo), celda.height() - Mm(0.6)),
            barra->color);
    }
    m_pintor->restore();
}

// alto is in millimetres, unlike the room passed to Parrafo and Apartado. dibujo runs only when
// painting, so the space taken depends on alto alone.
void Maquetacion::Grafico(double alto, const std::function<void(QPainter&, const QRectF&)>& dibujo) {
    Reservar(Mm(alto));
    if (m_pintor != nullptr) {
        m_pintor->save();
        m_pintor->setRenderHint(QPainter::Antialiasing);
        dibujo(*m_pintor, QRectF(0, y, ancho(), Mm(alto)));
        m_pintor->restore();
    }
    y += Mm(alto) + Mm(3);
}

// Has to run once per page, before m_pagina changes. It draws below limite() and leaves y alone.
void Maquetacion::Pie() {
    const QFont fuente = Fuente(7.5);
    const QRectF zona(0, m_dispositivo.height() - Mm(kAltoPie) + Mm(3), ancho(), Mm(kAltoPie) - Mm(3));
    Rellenar(QRectF(0, zona.top() - Mm(1.5), ancho(), Mm(0.2)), Lineas());
    if (!m_nota.isEmpty()) {
        const double alto = Medir(Fuente(kPuntosNota), ancho(), m_nota).height();
        // limite() has set aside the note's height and 2 mm; starting 1 mm under it leaves 1 mm
        // free above the footer strip.
        Texto(QRectF(0, limite() + Mm(1), ancho(), alto), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_nota,
              Fuente(kPuntosNota));
    }
    const QString numero = m_total > 0 ? u"Página %1 de %2"_s.arg(m_pagina).arg(m_total) : u"Página %1"_s.arg(m_pagina);
    // The footer's text gives way to the page number rather than run under it.
    const double anchoNumero = Medir(fuente, ancho(), numero, 0).width() + Mm(4);
    const QString pie =
        QFontMetricsF(fuente, &m_dispositivo).elidedText(m_pie, Qt::ElideRight, std::max(0.0, ancho() - anchoNumero));
    Texto(zona, Qt::AlignLeft | Qt::AlignTop, pie, fuente, Lineas());
    Texto(zona, Qt::AlignRight | Qt::AlignTop, numero, fuente, Lineas());
}
