/*
 * Computes the results of the personal and reference sets and shows each as a column of figures
 * with a pie chart, beside a shared column of captions, comment and legend. The constructor builds
 * the widgets; Actualizar then runs the engine on each set and fills or empties its column.
 * Painting drives the refresh: an event filter on the frames and charts calls Actualizar ahead of
 * each paint, and a flag stops nested runs. Charts are recorded as pictures and replaced only when
 * their content changes, so that refreshing does not cause endless repaints.
 */
#include "HojaResultados.h"

#include "Formato.h"
#include "Fuentes.h"
#include "Marco.h"
#include "Twips.h"

#include "model/Catalogo.h"
#include "results/Motor.h"
#include "results/Tarta.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

using namespace quilmer;

namespace {

// Shared by the frames, the charts and the slice labels, so that an opaque label blends into the
// chart behind it.
const QColor kGrisClaro(224, 224, 224);
const QString kTituloPersonal = QStringLiteral("Cálculo Personalizado");
const QString kTituloReferencia = QStringLiteral("Almadrel de Costes");
// Side of the square chart in twips. Both the widget's size and the pie's geometry start from it,
// and DibujarTarta derives its scale from the two.
constexpr int kLadoGrafico = 3315;

// Top of each row of results and the first of its three results; the bold rows are the totals.
struct FilaResultados {
    int arriba;
    // The row shows three consecutive results, as pesetas, euros and percentage: 43 stands for 43,
    // 44 and 45.
    int primero;
    bool negrita;
};
// clang-format off
constexpr std::array<FilaResultados, 15> kFilas{{
    {900, 43, true}, {1380, 40, true}, {1860, 1, true}, {2340, 4, true},
    {2700, 7, false}, {3060, 10, false}, {3420, 13, false}, {3780, 16, false}, {4140, 19, false}, {4500, 22, false},
    {4980, 25, true},
    {5340, 28, false}, {5700, 31, false}, {6060, 34, false}, {6420, 37, false},
}};

// A caption and its top-left corner, in twips inside the frame that holds it.
struct Rotulo {
    const char16_t* texto;
    int izquierda;
    int arriba;
    bool negrita;
};
// The tops repeat those of kFilas in the same order. The frames share one top, so equal values
// line a caption up with its figures; a row that moves has to move in both tables.
constexpr std::array<Rotulo, 15> kRotulos{{
    {u"Costes Totales", 180, 900, true},
    {u"Costes Indirectos", 540, 1380, true},
    {u"Costes Directos", 540, 1860, true},
    {u"- Costes por Tiempo", 900, 2340, true},
    {u"Amortización del vehículo", 1380, 2700, false},
    {u"Financiacióndel vehículo", 1380, 3060, false},
    {u"Personal de conducción", 1380, 3420, false},
    {u"Seguros", 1380, 3780, false},
    {u"Costes Fiscales", 1380, 4140, false},
    {u"Dietas", 1380, 4500, false},
    {u"- Costes Kilométricos", 900, 4980, true},
    {u"Combustible", 1380, 5340, false},
    {u"Neumaticos", 1380, 5700, false},
    {u"Mantenimiento", 1380, 6060, false},
    {u"Reparaciones", 1380, 6420, false},
}};

// The captions of the kilometre block; results 46 to 51 stand at the same tops, in that order.
constexpr std::array<Rotulo, 6> kRotulosKm{{
    {u"Kilometraje anual", 120, 360, false},
    {u"Kilometraje anual en carga", 120, 720, false},
    {u"Pesetas / km recorrido", 120, 1680, false},
    {u"Euros / km recorrido", 120, 2040, false},
    {u"Pesetas / km carga", 120, 2580, false},
    {u"Euros / km carga", 120, 2940, false},
}};
// clang-format on

QString Nombre(const char* prefijo, int i) {
    // Nombre("lblSR", 7) gives "lblSR(7)".
    return QStringLiteral("%1(%2)").arg(QLatin1String(prefijo)).arg(i);
}

// Without the fill a plain child widget would let its parent show through. The colour goes into
// the Window role, which DibujarTarta reads back from the legend boxes.
void Pintar(QWidget* w, const QColor& color) {
    QPalette paleta = w->palette();
    paleta.setColor(QPalette::Window, color);
    w->setPalette(paleta);
    w->setAutoFillBackground(true);
}

QFont Fuente(bool negrita, bool subrayada = false) {
    QFont fuente = FuenteHoja(negrita);
    fuente.setUnderline(subrayada);
    return fuente;
}

// A label sized to its text, its top-left at the twips given.
QLabel* Etiqueta(QWidget* padre, const QString& texto, int izquierda, int arriba, bool negrita,
                 bool subrayada = false) {
    auto* etiqueta = new QLabel(texto, padre);
    etiqueta->setFont(Fuente(negrita, subrayada));
    // The size comes from the text and the font, so this has to follow setFont.
    etiqueta->adjustSize();
    etiqueta->move(Px(izquierda), Px(arriba));
    return etiqueta;
}

// A result label: a fixed width, as high as its font.
QLabel* Resultado(QWidget* padre, const QString& nombre, int izquierda, int arriba, int ancho, bool negrita,
                  Qt::Alignment alineacion) {
    auto* etiqueta = new QLabel(padre);
    etiqueta->setObjectName(nombre);
    etiqueta->setFont(Fuente(negrita));
    etiqueta->setAlignment(alineacion | Qt::AlignVCenter);
    // The hint is taken while the label is still empty, so the height is one line of the font just
    // set and does not depend on the figure shown later.
    etiqueta->setGeometry(Px(izquierda), Px(arriba), Px(ancho), etiqueta->sizeHint().height());
    return etiqueta;
}

// A straight rule 2 pixels wide, from (x1, y1) to (x2, y2) in twips; horizontal or vertical.
void Raya(QWidget* padre, int x1, int y1, int x2, int y2) {
    auto* raya = new QWidget(padre);
    Pintar(raya, Qt::black);
    const int x = Px(x1);
    const int y = Px(y1);
    // The coordinate that both ends share gives a difference of 0, which the minimum raises to the
    // thickness: from (60, 600) to (3360, 600) the height is 2 pixels.
    raya->setGeometry(x, y, std::max(2, Px(x2) - x), std::max(2, Px(y2) - y));
}

Marco* NuevoMarco(QWidget* padre, const QString& nombre, const QString& titulo, int izquierda, int arriba, int ancho,
                  int alto, const QFont& fuente = FuenteHoja()) {
    auto* marco = new Marco(titulo, fuente, padre);
    marco->setObjectName(nombre);
    marco->setGeometry(Px(izquierda, arriba, ancho, alto));
    return marco;
}

} // namespace

GraficoTarta::GraficoTarta(QWidget* parent) : QWidget(parent) {
    Pintar(this, kGrisClaro);
}

// Actualizar runs ahead of each paint and ends up here, so an unconditional update() would ask for
// another paint every time and the sheet would never come to rest. Comparing the recorded bytes
// lets an unchanged chart pass without a repaint.
void GraficoTarta::CambiarDibujo(const QPicture& dibujo) {
    const auto datos = [](const QPicture& p) { return QByteArrayView(p.data(), p.size()); };
    if (datos(dibujo) != datos(m_dibujo)) {
        m_dibujo = dibujo;
        update();
    }
}

void GraficoTarta::paintEvent(QPaintEvent*) {
    QPainter pintor(this);
    // The recording already holds the scale to pixels, so it is replayed at the origin as it is.
    pintor.drawPicture(0, 0, m_dibujo);
}

HojaResultados::HojaResultados(Calculo& calculo, const FormatoNumero& formato, QWidget* parent)
    : QWidget(parent), m_calculo(calculo), m_formato(formato) {
    setObjectName(QStringLiteral("frmResultados"));
    setWindowTitle(QStringLiteral("Resultados"));
    resize(Px(11235), Px(14595));

    m_marco = NuevoMarco(this, QStringLiteral("Frame1"), QString(), 0, 0, 11235, 14590, FuenteHoja(true, 9.75));

    auto* costes =
        NuevoMarco(m_marco, QStringLiteral("Frame4"), QStringLiteral("Costes Anuales"), 180, 420, 3675, 14000);
    // The column captions carry a date with its time: narrower type keeps them whole in their frames.
    QFont fuenteColumna = FuenteHoja();
    fuenteColumna.setStretch(QFont::SemiCondensed);
    m_personal.marco = NuevoMarco(m_marco, QStringLiteral("FrameS"), QString(), 4020, 420, 3435, 14000, fuenteColumna);
    m_referencia.marco =
        NuevoMarco(m_marco, QStringLiteral("FrameO"), QString(), 7620, 420, 3435, 14000, fuenteColumna);
    for (Marco* marco : {costes, m_personal.marco, m_referencia.marco}) {
        marco->setColor(kGrisClaro);
    }
    PonerTitulos();

    // The legend boxes and both columns have to exist before the first Actualizar: the charts take
    // their colours from the legend, and the figures are written to the labels without a null
    // test.
    CrearCostesAnuales(costes);
    CrearColumna(m_personal, m_personal.marco);
    CrearColumna(m_referencia, m_referencia.marco);
    // The frames and charts paint their own backgrounds, so a repaint of any part of the sheet reaches
    // one of them and never the sheet itself: each of them recomputes the results before it paints.
    const QList<Marco*> marcos = findChildren<Marco*>();
    // The search goes through all depths, so it also returns the kilometre frames nested in the
    // two columns. It has to come after the columns are built.
    for (QWidget* hijo : marcos) {
        hijo->installEventFilter(this);
    }
    m_personal.grafico->installEventFilter(this);
    m_referencia.grafico->installEventFilter(this);
    Actualizar();
}

void HojaResultados::CrearCostesAnuales(QWidget* marco) {
    for (const Rotulo& r : kRotulos) {
        Etiqueta(marco, QString::fromUtf16(r.texto), r.izquierda, r.arriba, r.negrita);
    }
    // Created once and kept; Actualizar shows or hides it according to the description.
    m_tituloComentario = Etiqueta(marco, QStringLiteral("COMENTARIOS"), 240, 8280, true, true);
    m_tituloComentario->setObjectName(QStringLiteral("Label46"));
    m_comentario = new QLabel(marco);
    m_comentario->setObjectName(QStringLiteral("lblComen"));
    m_comentario->setFont(Fuente(true));
    m_comentario->setWordWrap(true);
    m_comentario->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_comentario->setGeometry(Px(240, 8640, 3195, 1515));

    Etiqueta(marco, QStringLiteral("LEYENDA"), 240, 10320, true, true);
    for (int k = 0; k < kNumPorciones; ++k) {
        const FilaLeyenda& fila = kLeyenda[k];
        auto* color = new QLabel(marco);
        color->setObjectName(Nombre("Colores", k));
        color->setFrameShape(QFrame::Box);
        color->setGeometry(Px(240, 10620 + 300 * k, 255, 255));
        Pintar(color, QColor(fila.rojo, fila.verde, fila.azul));
        // The index is the colour number that a slice carries, so the boxes have to stay in the
        // order of kLeyenda.
        m_colores[k] = color;
        // The length goes with the pointer, so the caption need not end in a null character. It
        // sits 60 twips below the top of its box.
        Etiqueta(marco, QString::fromUtf8(fila.leyenda.data(), static_cast<qsizetype>(fila.leyenda.size())), 660,
                 10680 + 300 * k, true);
    }
}

// What differs between the columns follows from `codigo`: 'S' selects the personal object names,
// the caption "Costes Totales" and one slice label more than the reference column has.
void HojaResultados::CrearColumna(Columna& columna, QWidget* marco) {
    const char* prefijo = columna.codigo == 'S' ? "lblSR" : "lblOR";
    Etiqueta(marco, QStringLiteral("Pesetas"), 360, 360, true);
    Etiqueta(marco, QStringLiteral("Euros"), 1740, 360, true);
    Etiqueta(marco, QStringLiteral("%"), 2940, 360, true);
    Raya(marco, 60, 600, 3360, 600);
    Raya(marco, 1375, 420, 1375, 6720);
    Raya(marco, 2635, 420, 2635, 6720);

    // The rows start at 1, 4, 7 and so on up to 43, which fills slots 1 to 45; the kilometre block
    // below fills 46 to 51. MostrarResultados and VaciarResultados go through all 51, so no slot
    // may be left out.
    for (const FilaResultados& fila : kFilas) {
        const int j = fila.primero;
        columna.resultados[j] =
            Resultado(marco, Nombre(prefijo, j), 120, fila.arriba, 1155, fila.negrita, Qt::AlignRight);
        columna.resultados[j + 1] =
            Resultado(marco, Nombre(prefijo, j + 1), 1380, fila.arriba, 1155, fila.negrita, Qt::AlignRight);
        // The bold label starts 15 twips further left and is 15 wider, so both kinds end at 3315
        // and their right-aligned figures line up.
        columna.resultados[j + 2] = Resultado(marco, Nombre(prefijo, j + 2), fila.negrita ? 2625 : 2640, fila.arriba,
                                              fila.negrita ? 690 : 675, fila.negrita, Qt::AlignRight);
    }

    auto* kilometros = NuevoMarco(marco, QString(), QString(), 120, 6960, 3255, 3375);
    for (const Rotulo& r : kRotulosKm) {
        Etiqueta(kilometros, QString::fromUtf16(r.texto), r.izquierda, r.arriba, r.negrita);
    }
    columna.resultados[46] = Resultado(kilometros, Nombre(prefijo, 46), 2220, 360, 855, false, Qt::AlignRight);
    columna.resultados[47] = Resultado(kilometros, Nombre(prefijo, 47), 2220, 720, 855, false, Qt::AlignRight);
    Etiqueta(kilometros, columna.codigo == 'S' ? QStringLiteral("Costes Totales") : QStringLiteral("Costes Directos"),
             960, 1320, true);
    Raya(kilometros, 900, 1500, 2340, 1500);
    // Result j takes the top of caption j - 46: 48 uses entry 2 at 1680, and 51 uses entry 5 at
    // 2940.
    for (int j = 48; j <= 51; ++j) {
        columna.resultados[j] =
            Resultado(kilometros, Nombre(prefijo, j), 2160, kRotulosKm[j - 46].arriba, 1035, true, Qt::AlignLeft);
    }

    columna.grafico = new GraficoTarta(marco);
    columna.grafico->setObjectName(columna.codigo == 'S' ? QStringLiteral("PictureSR") : QStringLiteral("PictureOR"));
    columna.grafico->setGeometry(Px(60, 10620, kLadoGrafico, kLadoGrafico));
    // The labels are later looked up by a slice's colour number, so they are added in that order.
    // The reference column has no label for the last colour, and its slices may not use it.
    const int porciones = columna.codigo == 'S' ? kNumPorciones : kNumPorciones - 1;
    for (int k = 0; k < porciones; ++k) {
        auto* etiqueta = new QLabel(columna.grafico);
        etiqueta->setObjectName(Nombre(columna.codigo == 'S' ? "lblPicS" : "lblPicO", k));
        etiqueta->setFont(Fuente(true));
        // Opaque, so that where the labels of two thin neighbouring slices meet the later one reads whole.
        Pintar(etiqueta, kGrisClaro);
        columna.porciones.push_back(etiqueta);
    }
}

bool HojaResultados::Actualizar() {
    // Setting the labels repaints the sheet beneath them; that repaint must not start another run.
    if (m_actualizando) {
        // A nested call reports the outcome of the last finished run, not of the one in progress.
        return m_ultimoResultado;
    }
    m_actualizando = true;
    // Both sets and the comment use the description of the reference set, copied before either
    // run.
    const Valor descripcion = m_calculo.ValoresO.T(1);
    bool correcto = true;
    for (auto [juego, columna] : {std::pair{&m_calculo.ValoresS, &m_personal}, {&m_calculo.ValoresO, &m_referencia}}) {
        if (CalcularResultados(*juego, columna->codigo, descripcion)) {
            // The figures go first, because DibujarTarta builds the slice labels from the text of
            // these result labels.
            MostrarResultados(*juego, *columna);
            DibujarTarta(*juego, *columna);
        } else {
            // One failing set makes the whole call return false, but the other set is still
            // computed and shown.
            correcto = false;
            VaciarResultados(*columna);
        }
    }
    const bool comentario = SinCostePorKm(descripcion);
    m_tituloComentario->setVisible(comentario);
    m_comentario->setText(
        comentario ? QString::fromUtf8(kTextoComentario.data(), static_cast<qsizetype>(kTextoComentario.size()))
                   : QString());
    m_actualizando = false;
    m_ultimoResultado = correcto;
    return correcto;
}

void HojaResultados::MostrarResultados(const JuegoValores& juego, Columna& columna) {
    for (int j = 1; j <= 51; ++j) {
        // The number of decimals belongs to the field in the catalogue, so it is the same for both
        // columns.
        const int decimales = Descripcion(Hoja::R, j).decimales;
        columna.resultados[j]->setText(QString::fromStdString(TextoResultado(juego.R(j), decimales, m_formato)));
    }
}

// A set the engine could not compute shows no figure at all rather than half-computed ones.
void HojaResultados::VaciarResultados(Columna& columna) {
    for (int j = 1; j <= 51; ++j) {
        columna.resultados[j]->clear();
    }
    for (QLabel* etiqueta : columna.porciones) {
        etiqueta->clear();
    }
    // When the chart is already empty CambiarDibujo finds no difference, so a set that keeps
    // failing does not keep asking for repaints.
    columna.grafico->CambiarDibujo(QPicture());
}

void HojaResultados::DibujarTarta(const JuegoValores& juego, Columna& columna) {
    GraficoTarta* grafico = columna.grafico;
    QPicture dibujo;

    // The geometry is worked out in twips, the chart's own units, and drawn scaled to pixels.
    const double escala = static_cast<double>(grafico->width()) / kLadoGrafico;
    const GeometriaTarta geometria = CalcularGeometria(kLadoGrafico, kLadoGrafico);
    // The square that encloses the circle, as arcTo expects: centre minus radius gives its
    // top-left corner.
    const QRectF circulo(geometria.centroX - geometria.radio, geometria.centroY - geometria.radio, geometria.diametro,
                         geometria.diametro);
    QPainter pintor(&dibujo);
    pintor.setRenderHint(QPainter::Antialiasing);
    // With a chart 221 pixels wide the scale is 221 / 3315 = 1/15, so 1500 twips become 100
    // pixels.
    pintor.scale(escala, escala);
    pintor.setPen(Qt::NoPen);

    for (const Porcion& porcion : CalcularPorciones(juego, columna.codigo)) {
        // The legend box is the colour's one home: the slices read it, so both always agree.
        const QColor color = m_colores[porcion.color]->palette().color(QPalette::Window);
        // A slice that is not drawn still gets its label below.
        if (porcion.dibujada) {
            const double grados = 180 / std::numbers::pi;
            QPainterPath sector(QPointF(geometria.centroX, geometria.centroY));
            // arcTo takes a start angle and a sweep in degrees, not an end angle: a slice from
            // pi/2 to pi radians becomes start 90, sweep 90.
            sector.arcTo(circulo, porcion.inicio * grados, (porcion.fin - porcion.inicio) * grados);
            sector.closeSubpath();
            pintor.fillPath(sector, color);
        }

        QLabel* etiqueta = columna.porciones[porcion.color];
        // The text comes from the figure already shown in the column, not from the stored value,
        // so the chart repeats the same rounding.
        etiqueta->setText(QString::fromStdString(
            TextoPorcion(columna.resultados[porcion.resultado]->text().toStdString(), m_formato.decimal)));
        etiqueta->adjustSize();
        // The label has to have its final size by now. Its pixels are divided by the scale to
        // match the geometry: at 1/15, a width of 20 pixels counts as 300 twips. The corner
        // returned is multiplied back into pixels.
        const Esquina esquina =
            EsquinaEtiqueta(geometria, porcion, etiqueta->width() / escala, etiqueta->height() / escala);
        etiqueta->move(static_cast<int>(std::lround(esquina.izquierda * escala)),
                       static_cast<int>(std::lround(esquina.arriba * escala)));
    }
    // The recording is complete only once the painter has ended, so this has to come before the
    // picture is handed over.
    pintor.end();
    grafico->CambiarDibujo(dibujo);
}

// Actualizar does not renew the titles, so a changed description or date reaches them only through
// a call to this method.
void HojaResultados::PonerTitulos() {
    m_marco->setTitulo(QStringLiteral("Resultados     (%1)").arg(DeUtf8(m_calculo.ValoresO.T(1).Txt())));
    m_personal.marco->setTitulo(QStringLiteral("%1 (%2)").arg(kTituloPersonal, TextoFecha(m_calculo.FechaS())));
    m_referencia.marco->setTitulo(QStringLiteral("%1 (%2)").arg(kTituloReferencia, TextoFecha(m_calculo.FechaO())));
}

bool HojaResultados::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::Paint) {
        // The filter sees the event before the widget does, so the labels and the chart are up to
        // date when it paints. The base class then lets the event go on to the widget.
        Actualizar();
    }
    return QWidget::eventFilter(objeto, evento);
}
