#include "ui/printing/PapelApartado.h"

#include "ui/analysis/ColoresAnalisis.h"
#include "ui/printing/Maquetacion.h"
#include "ui/widgets/Formato.h"

#include <QPainter>
#include <QRegularExpression>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace PapelApartado {

namespace {

constexpr double kPuntosGrafico = 7.5;
const QColor kRejilla(220, 220, 220);

QColor Color(const quilmer::Frase& frase) {
    if (frase.color) {
        return ColorQt(*frase.color);
    }
    return frase.tono == quilmer::Tono::Aviso ? ColorQt(quilmer::kColorMas) : QColor(Qt::black);
}

void Frases(Maquetacion& m, const std::vector<quilmer::Frase>& frases) {
    for (const quilmer::Frase& frase : frases) {
        const bool normal = frase.tono == quilmer::Tono::Normal;
        m.Parrafo(DeUtf8(frase.texto), Maquetacion::kPuntosTexto + (normal ? 0 : 1), !normal, Color(frase));
    }
}

// The widest unbreakable stretch of `texto` (a word, or a line of a heading).
double Palabra(const Maquetacion& m, const QFont& fuente, const QString& texto) {
    double ancho = 0;
    for (const QString& palabra : texto.split(QRegularExpression(u"\\s+"_s), Qt::SkipEmptyParts)) {
        ancho = std::max(ancho, m.Medir(fuente, m.ancho(), palabra, 0).width());
    }
    return ancho;
}

// A word wider than a third of the page (a file name of a hundred letters without a space) does not hold
// its column that wide: it breaks inside.
double PalabraMaxima(const Maquetacion& m) {
    return m.ancho() / 3;
}

// The widest a text column's longest word may hold it so that those of `palabras` share `libre`: the
// longest ones are held to it, and break inside.
double TopeQueCabe(std::vector<double> palabras, double libre) {
    std::ranges::sort(palabras);
    double usado = 0;
    for (std::size_t i = 0; i < palabras.size(); ++i) {
        if (const double parte = (libre - usado) / static_cast<double>(palabras.size() - i); palabras[i] >= parte) {
            return parte;
        }
        usado += palabras[i];
    }
    return libre;
}

constexpr double kRelleno = 3.5; // mm around a column's text

struct Disposicion {
    std::vector<Maquetacion::Columna> columnas;
    // The page's width over the narrowest the table can be at this size: under 1, it does not fit.
    double holgura = 1;
    double topeQueCabe = 0;   // the longest words' width (with the column's margin) at which it would fit
    std::vector<bool> partir; // per column: a word of it is wider than the column, and breaks inside
};

// The columns of `tabla` in `puntos`. The figures as wide as their widest line. The texts share what the
// figures leave, each in proportion to its widest line and never narrower than its longest word (up to
// `tope`), wrapping within it: a column held at its longest word leaves the others the rest to
// share. While they all fit whole, the first column takes what the others leave. A heading wraps between
// its words.
Disposicion Columnas(const Maquetacion& m, const quilmer::Tabla& tabla, const std::vector<Maquetacion::Fila>& filas,
                     double puntos, double tope) {
    const QFont negrita = m.Fuente(puntos, true);
    // The bar column, as the screen draws it: its heading's width, and never narrower than 25 mm.
    const bool conBarra = !tabla.tituloBarra.empty();
    const double anchoBarra =
        conBarra ? std::max(m.Mm(25), Palabra(m, negrita, DeUtf8(tabla.tituloBarra)) + m.Mm(kRelleno)) : 0.0;
    const double relleno = m.Mm(kRelleno);
    std::vector<double> anchos;
    std::vector<double> minimos;
    std::vector<double> palabras; // the longest word's, uncapped
    std::vector<std::size_t> textos;
    double figuras = 0;
    for (std::size_t c = 0; c < tabla.columnas.size(); ++c) {
        const QString titulo = DeUtf8(tabla.columnas[c].titulo);
        double ancho = Palabra(m, negrita, titulo);
        double minimo = ancho;
        for (const Maquetacion::Fila& fila : filas) {
            const QString celda = fila.celdas.value(static_cast<qsizetype>(c));
            ancho = std::max(ancho, m.Medir(negrita, m.ancho(), celda, 0).width());
            minimo = std::max(minimo, Palabra(m, negrita, celda));
        }
        const bool texto = tabla.columnas[c].alineacion == quilmer::Alineacion::Izquierda;
        anchos.push_back(ancho + relleno);
        palabras.push_back(minimo + relleno);
        minimos.push_back(texto ? std::min(minimo + relleno, tope) : minimo + relleno);
        if (texto) {
            textos.push_back(c);
        } else {
            figuras += ancho + relleno;
        }
    }
    const double libre = m.ancho() - figuras - anchoBarra;
    double enTextos = 0;
    for (const std::size_t c : textos) {
        enTextos += anchos[c];
    }
    Disposicion disposicion;
    double estrecha = figuras + anchoBarra;
    for (const std::size_t c : textos) {
        estrecha += minimos[c];
    }
    disposicion.holgura = m.ancho() / estrecha;
    std::vector<double> palabrasTextos;
    for (const std::size_t c : textos) {
        palabrasTextos.push_back(palabras[c]);
    }
    disposicion.topeQueCabe = TopeQueCabe(std::move(palabrasTextos), libre);
    std::vector<double> elegidos = anchos;
    if (enTextos > libre) {
        // Those whose longest word is wider than their share keep it, until the rest can share what is left.
        std::vector<std::size_t> reparten = textos;
        double resto = libre;
        for (bool fijada = true; fijada && !reparten.empty();) {
            fijada = false;
            double suma = 0;
            for (const std::size_t c : reparten) {
                suma += anchos[c];
            }
            for (auto c = reparten.begin(); c != reparten.end(); ++c) {
                if (minimos[*c] > anchos[*c] * resto / suma) {
                    elegidos[*c] = minimos[*c];
                    resto -= minimos[*c];
                    reparten.erase(c);
                    fijada = true;
                    break;
                }
            }
            if (!fijada) {
                for (const std::size_t c : reparten) {
                    elegidos[c] = anchos[c] * resto / suma;
                }
            }
        }
    }
    for (std::size_t c = 0; c < tabla.columnas.size(); ++c) {
        const quilmer::ColumnaTabla& columna = tabla.columnas[c];
        const bool izquierda = columna.alineacion == quilmer::Alineacion::Izquierda;
        const double ancho = izquierda && enTextos <= libre && c == 0 ? 0 : elegidos[c];
        disposicion.partir.push_back(ancho > 0 && palabras[c] > ancho);
        disposicion.columnas.push_back(
            {DeUtf8(columna.titulo), ancho / m.Mm(1), izquierda ? Qt::AlignLeft : Qt::AlignRight});
    }
    if (conBarra) {
        disposicion.columnas.push_back({DeUtf8(tabla.tituloBarra), anchoBarra / m.Mm(1), Qt::AlignHCenter, true});
    }
    return disposicion;
}

// `texto` with a zero-width space between the letters of each word wider than `ancho`: the line may then
// wrap inside that word rather than run over the next column.
QString PartirPalabrasLargas(const Maquetacion& m, const QFont& fuente, const QString& texto, double ancho) {
    QString partido;
    qsizetype desde = 0;
    while (desde < texto.size()) {
        qsizetype hasta = desde;
        while (hasta < texto.size() && !texto[hasta].isSpace()) {
            ++hasta;
        }
        const QString palabra = texto.mid(desde, hasta - desde);
        if (m.Medir(fuente, m.ancho(), palabra, 0).width() <= ancho) {
            partido += palabra;
        } else {
            QTextBoundaryFinder letras(QTextBoundaryFinder::Grapheme, palabra);
            for (qsizetype antes = 0, despues = letras.toNextBoundary(); despues > 0;
                 antes = despues, despues = letras.toNextBoundary()) {
                partido += (antes > 0 ? u"\u200B"_s : QString()) + palabra.mid(antes, despues - antes);
            }
        }
        for (desde = hasta; desde < texto.size() && texto[desde].isSpace(); ++desde) {
            partido += texto[desde];
        }
    }
    return partido;
}

// A table too wide for the page at its size is set in smaller type, as much smaller as it needs, rather than
// running past the margin.
void Tabla(Maquetacion& m, const quilmer::Tabla& tabla) {
    std::vector<Maquetacion::Fila> filas;
    for (const quilmer::FilaTabla& fila : tabla.filas) {
        Maquetacion::Fila papel{{}, fila.negrita, fila.sangria};
        for (const std::string& celda : fila.celdas) {
            papel.celdas.append(DeUtf8(celda));
        }
        if (fila.barra) {
            papel.barra = Maquetacion::Barra{fila.barra->parte, ColorQt(fila.barra->color)};
        }
        filas.push_back(papel);
    }
    constexpr double kPuntosMinimos = 6;
    double puntos = Maquetacion::kPuntosTabla;
    const double tope = PalabraMaxima(m) + m.Mm(kRelleno);
    Disposicion disposicion = Columnas(m, tabla, filas, puntos, tope);
    while (disposicion.holgura < 1 && puntos > kPuntosMinimos) {
        // Widths grow about as the type does: straight to the size that should fit, in half points.
        puntos = std::max(kPuntosMinimos, std::min(puntos - 0.5, std::floor(puntos * disposicion.holgura * 2) / 2));
        disposicion = Columnas(m, tabla, filas, puntos, tope);
    }
    // At the smallest type, the longest words break inside as much as the page needs; a column keeps room for
    // a few letters whatever the figures take.
    if (disposicion.holgura < 1) {
        disposicion = Columnas(m, tabla, filas, puntos, std::max(disposicion.topeQueCabe, m.Mm(kRelleno + 8)));
    }
    const QFont negrita = m.Fuente(puntos, true);
    for (std::size_t c = 0; c < tabla.columnas.size(); ++c) {
        if (!disposicion.partir[c]) {
            continue;
        }
        const double ancho = m.Mm(disposicion.columnas[c].ancho - kRelleno);
        for (Maquetacion::Fila& fila : filas) {
            if (const auto celda = static_cast<qsizetype>(c); celda < fila.celdas.size()) {
                fila.celdas[celda] = PartirPalabrasLargas(m, negrita, fila.celdas[celda], ancho);
            }
        }
    }
    m.Tabla(disposicion.columnas, filas, puntos);
}

// A chart's title, on the page its chart starts on: `siguiente`, the least of the chart that follows it there.
void TituloGrafico(Maquetacion& m, const std::string& titulo, double siguiente) {
    m.Parrafo(DeUtf8(titulo), Maquetacion::kPuntosTexto + 1, true, Qt::black, siguiente);
}

// A legend key: a line, a mark or a bar in the entry's colour.
void Clave(QPainter& pintor, const QRectF& zona, const quilmer::EntradaLeyenda& entrada, const Maquetacion& m) {
    const QColor color = ColorQt(entrada.color);
    const QPointF centro = zona.center();
    switch (entrada.trazo) {
    case quilmer::Trazo::Linea:
    case quilmer::Trazo::Discontinua:
        pintor.setPen(QPen(color, m.Mm(0.6), entrada.trazo == quilmer::Trazo::Linea ? Qt::SolidLine : Qt::DashLine));
        pintor.drawLine(QPointF(zona.left(), centro.y()), QPointF(zona.right(), centro.y()));
        break;
    case quilmer::Trazo::Punto:
        pintor.setPen(Qt::NoPen);
        pintor.setBrush(color);
        pintor.drawEllipse(centro, m.Mm(1.3), m.Mm(1.3));
        break;
    case quilmer::Trazo::Cuadrado:
    case quilmer::Trazo::Barra:
        pintor.fillRect(QRectF(centro - QPointF(m.Mm(1.4), m.Mm(1.4)), QSizeF(m.Mm(2.8), m.Mm(2.8))), color);
        break;
    }
}

// The legend in as many rows as it needs across `ancho`; returns its height. Painted when `pintor`.
double Leyenda(QPainter* pintor, const Maquetacion& m, const QPointF& origen, double ancho,
               const std::vector<quilmer::EntradaLeyenda>& entradas) {
    const QFont fuente = m.Fuente(Maquetacion::kPuntosTabla);
    const double altoFila = m.Mm(5);
    double x = 0;
    double y = 0;
    for (const quilmer::EntradaLeyenda& entrada : entradas) {
        const QString texto = DeUtf8(entrada.texto);
        const double anchoTexto = m.Medir(fuente, ancho, texto, 0).width();
        const double anchoEntrada = m.Mm(8) + anchoTexto;
        if (x > 0 && x + anchoEntrada > ancho) {
            x = 0;
            y += altoFila;
        }
        if (pintor != nullptr) {
            Clave(*pintor, QRectF(origen.x() + x, origen.y() + y, m.Mm(6), altoFila), entrada, m);
            pintor->setPen(Qt::black);
            pintor->setFont(fuente);
            pintor->drawText(QRectF(origen.x() + x + m.Mm(7.5), origen.y() + y, anchoTexto + m.Mm(1), altoFila),
                             Qt::AlignLeft | Qt::AlignVCenter, texto);
        }
        x += anchoEntrada + m.Mm(5);
    }
    return y + altoFila;
}

void Lineas(Maquetacion& m, const quilmer::GraficoLineas& grafico) {
    std::vector<quilmer::EntradaLeyenda> entradas;
    for (const quilmer::Serie& serie : grafico.series) {
        entradas.push_back(serie.leyenda);
    }
    const double altoLeyenda = Leyenda(nullptr, m, {}, m.ancho(), entradas);
    constexpr double kAlto = 110; // mm, the plot with its axes
    TituloGrafico(m, grafico.titulo, m.Mm(kAlto) + altoLeyenda);
    m.Grafico(kAlto + altoLeyenda / m.Mm(1), [&](QPainter& pintor, const QRectF& zona) {
        const QFont fuente = m.Fuente(kPuntosGrafico);
        pintor.setFont(fuente);
        double anchoMarcas = 0;
        for (const quilmer::Marca& marca : grafico.y.marcas) {
            anchoMarcas = std::max(anchoMarcas, m.Medir(fuente, zona.width(), DeUtf8(marca.texto), 0).width());
        }
        const double izquierda = anchoMarcas + m.Mm(8);
        const QRectF area(zona.left() + izquierda, zona.top() + m.Mm(2), zona.width() - izquierda - m.Mm(8),
                          m.Mm(kAlto) - m.Mm(16));
        const auto px = [&](double x) {
            return area.left() + (x - grafico.x.desde) / (grafico.x.hasta - grafico.x.desde) * area.width();
        };
        const auto py = [&](double y) {
            return area.bottom() - (y - grafico.y.desde) / (grafico.y.hasta - grafico.y.desde) * area.height();
        };
        for (const quilmer::Marca& marca : grafico.y.marcas) {
            pintor.setPen(QPen(kRejilla, m.Mm(0.1)));
            pintor.drawLine(QPointF(area.left(), py(marca.valor)), QPointF(area.right(), py(marca.valor)));
            pintor.setPen(Qt::black);
            pintor.drawText(
                QRectF(area.left() - anchoMarcas - m.Mm(2), py(marca.valor) - m.Mm(3), anchoMarcas + m.Mm(1), m.Mm(6)),
                Qt::AlignRight | Qt::AlignVCenter, DeUtf8(marca.texto));
        }
        for (const quilmer::Marca& marca : grafico.x.marcas) {
            pintor.setPen(QPen(kRejilla, m.Mm(0.1)));
            pintor.drawLine(QPointF(px(marca.valor), area.top()), QPointF(px(marca.valor), area.bottom()));
            pintor.setPen(Qt::black);
            pintor.drawText(QRectF(px(marca.valor) - m.Mm(12), area.bottom() + m.Mm(1), m.Mm(24), m.Mm(5)),
                            Qt::AlignHCenter | Qt::AlignTop, DeUtf8(marca.texto));
        }
        pintor.setPen(QPen(Qt::black, m.Mm(0.25)));
        pintor.drawLine(area.bottomLeft(), area.bottomRight());
        pintor.drawLine(area.bottomLeft(), area.topLeft());
        pintor.drawText(QRectF(area.left(), area.bottom() + m.Mm(6), area.width(), m.Mm(5)), Qt::AlignHCenter,
                        DeUtf8(grafico.x.titulo));
        pintor.save();
        pintor.translate(zona.left(), area.center().y());
        pintor.rotate(-90);
        pintor.drawText(QRectF(-area.height() / 2, 0, area.height(), m.Mm(5)), Qt::AlignHCenter | Qt::AlignTop,
                        DeUtf8(grafico.y.titulo));
        pintor.restore();
        for (const quilmer::Serie& serie : grafico.series) {
            const QColor color = ColorQt(serie.leyenda.color);
            if (serie.puntos.size() == 1) {
                const quilmer::PuntoGrafico& punto = serie.puntos.front();
                Clave(pintor, QRectF(px(punto.x) - m.Mm(3), py(punto.y) - m.Mm(3), m.Mm(6), m.Mm(6)), serie.leyenda, m);
                continue;
            }
            QPolygonF linea;
            for (const quilmer::PuntoGrafico& punto : serie.puntos) {
                linea.append(QPointF(px(punto.x), py(punto.y)));
            }
            const bool discontinua = serie.leyenda.trazo == quilmer::Trazo::Discontinua;
            pintor.setPen(QPen(color, m.Mm(discontinua ? 0.5 : 0.6), discontinua ? Qt::DashLine : Qt::SolidLine));
            pintor.setBrush(Qt::NoBrush);
            pintor.drawPolyline(linea);
        }
        Leyenda(&pintor, m, QPointF(zona.left(), zona.top() + m.Mm(kAlto)), zona.width(), entradas);
    });
}

// The bars, as many rows a drawing as fit on a page; each drawing repeats the scale and the legend.
void Barras(Maquetacion& m, const quilmer::GraficoBarras& grafico) {
    const QFont fuente = m.Fuente(kPuntosGrafico);
    // The names whole: their column as wide as the longest, up to half the page, where longer ones wrap.
    double anchoNombres = 0;
    for (const quilmer::CategoriaBarras& categoria : grafico.categorias) {
        anchoNombres = std::max(anchoNombres, m.Medir(fuente, m.ancho(), DeUtf8(categoria.nombre), 0).width());
    }
    anchoNombres = std::min(anchoNombres + m.Mm(2), m.ancho() / 2);
    // Bars side by side take a row each: the category's row as tall as they need.
    const double altoBarra = m.Mm(grafico.apiladas ? 3 : 2.6);
    std::vector<quilmer::EntradaLeyenda> leyenda = grafico.series;
    for (const quilmer::LineaValor& linea : grafico.lineas) {
        leyenda.push_back(linea.leyenda);
    }
    const double altoLeyenda = Leyenda(nullptr, m, {}, m.ancho(), leyenda);
    std::vector<double> altos;
    const std::size_t barrasFila = grafico.apiladas ? 1 : std::max<std::size_t>(1, grafico.series.size());
    for (const quilmer::CategoriaBarras& categoria : grafico.categorias) {
        altos.push_back(std::max(static_cast<double>(barrasFila) * altoBarra + m.Mm(1.6),
                                 m.Medir(fuente, anchoNombres - m.Mm(2), DeUtf8(categoria.nombre)).height() + m.Mm(1)));
    }

    const double cabecera = altoLeyenda + m.Mm(2);
    const double pie = m.Mm(12); // the scale and its title
    TituloGrafico(m, grafico.titulo, cabecera + (altos.empty() ? 0 : altos.front()) + pie + m.Mm(3));
    std::size_t desde = 0;
    while (desde < grafico.categorias.size()) {
        // As many rows as the rest of this page holds (a fresh page when not even one does).
        double libre = m.limite() - m.y - cabecera - pie - m.Mm(3);
        if (libre < altos[desde]) {
            m.NuevaPagina();
            libre = m.limite() - m.y - cabecera - pie - m.Mm(3);
        }
        std::size_t hasta = desde;
        double alto = 0;
        while (hasta < grafico.categorias.size() && (hasta == desde || alto + altos[hasta] <= libre)) {
            alto += altos[hasta];
            ++hasta;
        }
        m.Grafico((cabecera + alto + pie) / m.Mm(1), [&](QPainter& pintor, const QRectF& zona) {
            Leyenda(&pintor, m, zona.topLeft(), zona.width(), leyenda);
            pintor.setFont(fuente);
            const QRectF barras(zona.left() + anchoNombres, zona.top() + cabecera,
                                zona.width() - anchoNombres - m.Mm(6), alto);
            const quilmer::Eje& eje = grafico.valor;
            const auto px = [&](double v) {
                return barras.left() + (v - eje.desde) / (eje.hasta - eje.desde) * barras.width();
            };
            for (const quilmer::Marca& marca : eje.marcas) {
                pintor.setPen(QPen(kRejilla, m.Mm(0.1)));
                pintor.drawLine(QPointF(px(marca.valor), barras.top()), QPointF(px(marca.valor), barras.bottom()));
                pintor.setPen(Qt::black);
                pintor.drawText(QRectF(px(marca.valor) - m.Mm(10), barras.bottom() + m.Mm(1), m.Mm(20), m.Mm(4)),
                                Qt::AlignHCenter | Qt::AlignTop, DeUtf8(marca.texto));
            }
            pintor.drawText(QRectF(barras.left(), barras.bottom() + m.Mm(6), barras.width(), m.Mm(5)), Qt::AlignHCenter,
                            DeUtf8(eje.titulo));
            double y = barras.top();
            for (std::size_t i = desde; i < hasta; ++i) {
                const quilmer::CategoriaBarras& categoria = grafico.categorias[i];
                pintor.setPen(Qt::black);
                pintor.drawText(QRectF(zona.left(), y, anchoNombres - m.Mm(2), altos[i]),
                                Qt::AlignRight | Qt::AlignVCenter | Qt::TextWordWrap, DeUtf8(categoria.nombre));
                // Stacked, each side grows on its own from the base; side by side, each from the base.
                double positivo = grafico.base;
                double negativo = grafico.base;
                const double grueso = (altos[i] - m.Mm(1.6)) / static_cast<double>(barrasFila);
                for (std::size_t s = 0; s < categoria.valores.size() && s < grafico.series.size(); ++s) {
                    const double valor = categoria.valores[s];
                    double& extremo = valor >= 0 ? positivo : negativo;
                    const double inicio = grafico.apiladas ? extremo : grafico.base;
                    if (grafico.apiladas) {
                        extremo += valor;
                    }
                    const double desdeX = px(inicio);
                    const double hastaX = px(inicio + valor);
                    const double arriba = y + m.Mm(0.8) + (grafico.apiladas ? 0 : static_cast<double>(s) * grueso);
                    pintor.fillRect(QRectF(std::min(desdeX, hastaX), arriba, std::abs(hastaX - desdeX), grueso),
                                    ColorQt(grafico.series[s].color));
                }
                y += altos[i];
            }
            pintor.setPen(QPen(Qt::black, m.Mm(0.25)));
            pintor.drawLine(QPointF(px(grafico.base), barras.top()), QPointF(px(grafico.base), barras.bottom()));
            for (const quilmer::LineaValor& linea : grafico.lineas) {
                const bool discontinua = linea.leyenda.trazo == quilmer::Trazo::Discontinua;
                pintor.setPen(
                    QPen(ColorQt(linea.leyenda.color), m.Mm(0.5), discontinua ? Qt::DashLine : Qt::SolidLine));
                pintor.drawLine(QPointF(px(linea.valor), barras.top()), QPointF(px(linea.valor), barras.bottom()));
            }
        });
        desde = hasta;
    }
}

} // namespace

void Componer(Maquetacion& maquetacion, const quilmer::Apartado& apartado, const QString& titulo, Nivel nivel) {
    if (nivel == Nivel::Seccion) {
        maquetacion.Seccion(titulo);
    } else {
        maquetacion.Apartado(titulo, maquetacion.Mm(20));
    }
    Frases(maquetacion, apartado.frases);
    if (apartado.tabla) {
        Tabla(maquetacion, *apartado.tabla);
    }
    if (apartado.lineas) {
        Lineas(maquetacion, *apartado.lineas);
    }
    if (apartado.barras) {
        Barras(maquetacion, *apartado.barras);
    }
    Frases(maquetacion, apartado.notas);
}

bool Escribir(const std::vector<Pagina>& paginas, const QString& pie, QPagedPaintDevice& dispositivo) {
    return Maquetacion::Escribir(dispositivo, pie, [&](Maquetacion& maquetacion, const auto&) {
        for (const Pagina& pagina : paginas) {
            Componer(maquetacion, *pagina.apartado, pagina.titulo);
        }
    });
}

} // namespace PapelApartado
