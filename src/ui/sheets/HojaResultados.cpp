/*
 * Lays out the results sheet and fills it with the figures the document holds. The constructor
 * makes the frames, then the captions and legend, then one column of labels and a chart for each
 * value set, and last calls Mostrar, which needs all of these to exist. Mostrar fills or empties
 * each column by whether its set is costed. The labels are found by result number, and the pie is
 * recorded into a picture that GraficoTarta replays when it paints. Positions are in twips and go
 * through Px.
 */
#include "ui/sheets/HojaResultados.h"

#include "ui/widgets/Fondo.h"
#include "ui/widgets/Formato.h"
#include "ui/widgets/Fuentes.h"
#include "ui/widgets/Marco.h"
#include "ui/widgets/Porciones.h"
#include "ui/widgets/Twips.h"
#include "ui/window/Documento.h"

#include "model/Catalogo.h"
#include "results/FilasResultados.h"
#include "results/Motor.h"
#include "results/Tarta.h"

#include <QLabel>
#include <QPainter>

#include <cmath>

using namespace quilmer;

namespace {

// Shared by the column frames, the chart ground and the slice labels, so an opaque label blends
// into the chart around it.
const QColor kGrisClaro(224, 224, 224);
// Side of the square chart in twips. CrearColumna sizes the chart with it and DibujarTarta takes
// its geometry and scale from it, so both must go on using the same value.
constexpr int kLadoGrafico = 3315;
// The leader line of a moved slice label, in twips (a pixel on screen).
constexpr double kGrosorGuia = 15;

// Where the rows of the results sheet stand, in twips: the top of each row of annual costs (in the order of
// kFilasResultados), the left of a caption by its indent, and the top of each row of the kilometre block.
// clang-format off
constexpr std::array<int, kFilasResultados.size()> kArribaFilas{
    900, 1380, 1860, 2340, 2700, 3060, 3420, 3780, 4140, 4500, 4980, 5340, 5700, 6060, 6420};
// Indexed by the row's sangria, which must lie from 0 to 3: a row with sangria 2 starts at 900.
constexpr std::array<int, 4> kIzquierdaSangria{180, 540, 900, 1380};
// Goes in step with kFilasKilometraje. A row added there without a top here would still compile
// and stand at 0; the same holds for kArribaFilas.
constexpr std::array<int, kFilasKilometraje.size()> kArribaKilometraje{360, 720, 1680, 2040, 2580, 2940};
// clang-format on

QString Texto(std::string_view texto) {
    // The length is passed on because a string_view need not end in a null character.
    return QString::fromUtf8(texto.data(), static_cast<qsizetype>(texto.size()));
}

// Gives names such as lblSR(3). The prefix must have its own %1 already filled in, or the second
// arg would put the number there instead.
QString Nombre(const QString& prefijo, int i) {
    return QStringLiteral("%1(%2)").arg(prefijo).arg(i);
}

// The name of a column's object with the set's letter: Picture%1R gives PictureSR or PictureOR.
QString NombreDeJuego(const QString& patron, Juego juego) {
    return patron.arg(QLatin1Char(Letra(juego)));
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
    // Comes after the font and the text, since the size depends on both.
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
    // The label is still empty, so the height of its size hint comes from the font, which must be
    // set by now.
    etiqueta->setGeometry(Px(izquierda), Px(arriba), Px(ancho), etiqueta->sizeHint().height());
    return etiqueta;
}

// A straight rule 2 pixels wide, from (x1, y1) to (x2, y2) in twips; horizontal or vertical.
void Raya(QWidget* padre, int x1, int y1, int x2, int y2) {
    auto* raya = new QWidget(padre);
    PonerFondo(raya, Qt::black);
    const int x = Px(x1);
    const int y = Px(y1);
    // A horizontal rule from (60, 600) to (3360, 600) has a height of 0, which is raised to 2
    // pixels; a vertical one gets its width the same way. The ends must be given left to right and
    // top to bottom, or the length also falls to 2.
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
    PonerFondo(this, kGrisClaro);
}

// QPicture has no comparison of its own, so the recorded bytes are compared, through views that
// copy nothing.
void GraficoTarta::CambiarDibujo(const QPicture& dibujo) {
    const auto datos = [](const QPicture& p) { return QByteArrayView(p.data(), p.size()); };
    if (datos(dibujo) != datos(m_dibujo)) {
        m_dibujo = dibujo;
        update();
    }
}

// An empty picture draws nothing and leaves the plain ground, which is how VaciarResultados blanks
// the chart.
void GraficoTarta::paintEvent(QPaintEvent*) {
    QPainter pintor(this);
    pintor.drawPicture(0, 0, m_dibujo);
}

// The document is kept by reference and must outlive the sheet; the format is copied.
HojaResultados::HojaResultados(const Documento& documento, const FormatoNumero& formato, QWidget* parent)
    : QWidget(parent), m_documento(documento), m_formato(formato) {
    setObjectName(QStringLiteral("frmResultados"));
    setWindowTitle(QStringLiteral("Resultados"));
    resize(Px(11235), Px(14595));

    m_marco = NuevoMarco(this, QStringLiteral("Frame1"), QString(), 0, 0, 11235, 14590, FuenteHoja(true, 9.75));

    auto* costes = NuevoMarco(m_marco, QStringLiteral("Frame4"), Texto(kTituloConceptos), 180, 420, 3675, 14000);
    // The column captions carry a date with its time: narrower type keeps them whole in their frames.
    QFont fuenteColumna = FuenteHoja();
    fuenteColumna.setStretch(QFont::SemiCondensed);
    m_personal.marco = NuevoMarco(m_marco, QStringLiteral("FrameS"), QString(), 4020, 420, 3435, 14000, fuenteColumna);
    m_referencia.marco =
        NuevoMarco(m_marco, QStringLiteral("FrameO"), QString(), 7620, 420, 3435, 14000, fuenteColumna);
    for (Marco* marco : {costes, m_personal.marco, m_referencia.marco}) {
        marco->setColor(kGrisClaro);
    }
    // Writes to all three captions, so it has to follow the creation of the frames.
    PonerTitulos();

    CrearCostesAnuales(costes);
    CrearColumna(m_personal, m_personal.marco);
    CrearColumna(m_referencia, m_referencia.marco);
    Mostrar();
}

// The captions use the same kArribaFilas as the figures in CrearColumna, and the three frames
// share the top 420. That is what keeps a caption level with its figures in the other frames.
void HojaResultados::CrearCostesAnuales(QWidget* marco) {
    for (std::size_t i = 0; i < kFilasResultados.size(); ++i) {
        const FilaResultado& fila = kFilasResultados[i];
        Etiqueta(marco, Texto(fila.concepto), kIzquierdaSangria[static_cast<std::size_t>(fila.sangria)],
                 kArribaFilas[i], fila.negrita);
    }
    // Kept in a member because Mostrar shows or hides it together with the comment text.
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
        color->setObjectName(Nombre(QStringLiteral("Colores"), k));
        color->setFrameShape(QFrame::Box);
        // The legend rows are 300 twips apart: row 3 has its colour at 10620 + 900 = 11520 and its
        // text at 11580. The first row is level with the top of the charts.
        color->setGeometry(Px(240, 10620 + 300 * k, 255, 255));
        PonerFondo(color, ColorLeyenda(fila));
        Etiqueta(marco, Texto(fila.leyenda()), 660, 10680 + 300 * k, true);
    }
}

// Runs once for each column: it appends to porciones, so a second run would add a second set of
// slice labels.
void HojaResultados::CrearColumna(Columna& columna, QWidget* marco) {
    const QString prefijo = NombreDeJuego(QStringLiteral("lbl%1R"), columna.juego);
    constexpr std::array<int, kTitulosColumnas.size()> izquierdas{360, 1740, 2940};
    for (std::size_t c = 0; c < kTitulosColumnas.size(); ++c) {
        Etiqueta(marco, Texto(kTitulosColumnas[c]), izquierdas[c], 360, true);
    }
    Raya(marco, 60, 600, 3360, 600);
    // The rules stand in the gaps between the figures: the first labels end at 120 + 1155 = 1275
    // and the second at 1380 + 1155 = 2535.
    Raya(marco, 1375, 420, 1375, 6720);
    Raya(marco, 2635, 420, 2635, 6720);

    for (std::size_t i = 0; i < kFilasResultados.size(); ++i) {
        const FilaResultado& fila = kFilasResultados[i];
        // A row owns three results in sequence: primero 4 fills 4, 5 and 6. With 52 slots, primero
        // can be 49 at most.
        const int j = fila.primero;
        const int arriba = kArribaFilas[i];
        columna.resultados[j] = Resultado(marco, Nombre(prefijo, j), 120, arriba, 1155, fila.negrita, Qt::AlignRight);
        columna.resultados[j + 1] =
            Resultado(marco, Nombre(prefijo, j + 1), 1380, arriba, 1155, fila.negrita, Qt::AlignRight);
        // A bold figure gets 15 twips more, added on the left: 2625 + 690 and 2640 + 675 both end
        // at 3315, so the right edges stay in line.
        columna.resultados[j + 2] = Resultado(marco, Nombre(prefijo, j + 2), fila.negrita ? 2625 : 2640, arriba,
                                              fila.negrita ? 690 : 675, fila.negrita, Qt::AlignRight);
    }

    auto* kilometros = NuevoMarco(marco, QString(), QString(), 120, 6960, 3255, 3375);
    // The kilometres stand right-aligned in plain type; the costs per kilometre under their title, in bold.
    for (std::size_t i = 0; i < kFilasKilometraje.size(); ++i) {
        const FilaKilometraje& fila = kFilasKilometraje[i];
        const int arriba = kArribaKilometraje[i];
        Etiqueta(kilometros, Texto(fila.concepto), 120, arriba, false);
        const bool coste = i >= kPrimeraFilaCosteKm;
        // The 15 rows of three and these 6 make 51 results. MostrarResultados and VaciarResultados
        // write to labels 1 to 51 without a null check, so no number may be left out.
        columna.resultados[fila.resultado] =
            coste ? Resultado(kilometros, Nombre(prefijo, fila.resultado), 2160, arriba, 1035, true, Qt::AlignLeft)
                  : Resultado(kilometros, Nombre(prefijo, fila.resultado), 2220, arriba, 855, false, Qt::AlignRight);
    }
    Etiqueta(kilometros, Texto(columna.juego == Juego::Personal ? kCosteKmPersonal : kCosteKmReferencia), 960, 1320,
             true);
    Raya(kilometros, 900, 1500, 2340, 1500);

    columna.grafico = new GraficoTarta(marco);
    columna.grafico->setObjectName(NombreDeJuego(QStringLiteral("Picture%1R"), columna.juego));
    columna.grafico->setGeometry(Px(60, 10620, kLadoGrafico, kLadoGrafico));
    // The labels are children of the chart and are placed in its coordinates. Their index is the
    // slice's color, by which DibujarTarta finds them, and their number depends on the set.
    for (int k = 0; k < NumPorciones(columna.juego); ++k) {
        auto* etiqueta = new QLabel(columna.grafico);
        etiqueta->setObjectName(Nombre(NombreDeJuego(QStringLiteral("lblPic%1"), columna.juego), k));
        etiqueta->setFont(Fuente(true));
        // Opaque, so that where the labels of two thin neighbouring slices meet the later one reads whole.
        PonerFondo(etiqueta, kGrisClaro);
        columna.porciones.push_back(etiqueta);
    }
}

void HojaResultados::Mostrar() {
    const Calculo& calculo = m_documento.calculo();
    for (Columna* columna : {&m_personal, &m_referencia}) {
        if (m_documento.costeado(columna->juego)) {
            const JuegoValores& juego = calculo.Valores(columna->juego);
            MostrarResultados(juego, *columna);
            DibujarTarta(juego, *columna);
        } else {
            VaciarResultados(*columna);
        }
    }
    // Depends on the reference description alone, so the comment can appear even when a column is
    // empty.
    const bool comentario = SinCostePorKm(calculo.ValoresO.T(1));
    m_tituloComentario->setVisible(comentario);
    m_comentario->setText(comentario ? Texto(kTextoComentario) : QString());
}

void HojaResultados::MostrarResultados(const JuegoValores& juego, Columna& columna) {
    // Slot 0 is null, so the loop must start at 1.
    for (int j = 1; j <= 51; ++j) {
        const int decimales = Descripcion(Hoja::R, j).decimales;
        columna.resultados[j]->setText(QString::fromStdString(TextoResultado(juego.R(j), decimales, m_formato)));
    }
}

// A set the engine could not compute shows no figure at all rather than half-computed ones.
void HojaResultados::VaciarResultados(Columna& columna) {
    for (int j = 1; j <= 51; ++j) {
        columna.resultados[j]->clear();
    }
    // The slice labels are widgets and not part of the picture, so emptying the chart alone would
    // leave their figures standing.
    for (QLabel* etiqueta : columna.porciones) {
        etiqueta->clear();
    }
    columna.grafico->CambiarDibujo(QPicture());
}

// Works in two passes, because placing the labels needs the sizes of all of them: the first paints
// the slices and measures the labels, the second moves the labels and draws the leaders.
void HojaResultados::DibujarTarta(const JuegoValores& juego, Columna& columna) {
    GraficoTarta* grafico = columna.grafico;
    QPicture dibujo;

    // The geometry is worked out in twips, the chart's own units, and drawn scaled to pixels.
    const double escala = static_cast<double>(grafico->width()) / kLadoGrafico;
    const GeometriaTarta geometria = CalcularGeometria(kLadoGrafico, kLadoGrafico);
    const QRectF circulo(geometria.centroX - geometria.radio, geometria.centroY - geometria.radio, geometria.diametro,
                         geometria.diametro);
    QPainter pintor(&dibujo);
    pintor.setRenderHint(QPainter::Antialiasing);
    // At 15 twips to a pixel the chart is 221 pixels wide and the scale is 221 / 3315 = 1/15.
    pintor.scale(escala, escala);
    pintor.setPen(Qt::NoPen);

    const std::vector<Porcion> porciones = CalcularPorciones(juego, columna.juego);
    std::vector<TamanoEtiqueta> tamanos;
    for (const Porcion& porcion : porciones) {
        if (porcion.dibujada) {
            PintarPorcion(pintor, circulo, porcion);
        }

        // A slice that is not drawn still gets its text and an entry in tamanos, which keeps
        // sizes, slices and placements in step by index.
        QLabel* etiqueta = columna.porciones[porcion.color];
        etiqueta->setText(QString::fromStdString(
            TextoPorcion(juego.R(porcion.resultado), Descripcion(Hoja::R, porcion.resultado).decimales, m_formato)));
        etiqueta->adjustSize();
        const bool vacia = etiqueta->text().isEmpty();
        // Sizes go back to twips for the placement: at a scale of 1/15 a label 30 pixels wide
        // counts as 450. An empty label counts as 0 by 0, so its margins take up no room.
        tamanos.push_back(vacia ? TamanoEtiqueta{0, 0}
                                : TamanoEtiqueta{etiqueta->width() / escala, etiqueta->height() / escala});
    }

    // Thin neighbouring slices would put their labels over each other: a moved label gets a leader.
    const std::vector<ColocacionEtiqueta> colocaciones =
        ColocarEtiquetas(geometria, kLadoGrafico, kLadoGrafico, porciones, tamanos);
    // The pen is scaled with the painter, so 15 twips come out as one pixel. The leaders are drawn
    // after the slices and so lie on top of them.
    pintor.setPen(QPen(Qt::black, kGrosorGuia));
    for (std::size_t i = 0; i < porciones.size(); ++i) {
        const ColocacionEtiqueta& colocacion = colocaciones[i];
        QLabel* etiqueta = columna.porciones[porciones[i].color];
        // Rounds to the nearest pixel: 1000 twips at 1/15 are 66.67 and give 67, where a plain
        // cast would give 66.
        etiqueta->move(static_cast<int>(std::lround(colocacion.izquierda * escala)),
                       static_cast<int>(std::lround(colocacion.arriba * escala)));
        if (colocacion.desplazada && !etiqueta->text().isEmpty()) {
            pintor.drawLine(QPointF(colocacion.lineaDesdeX, colocacion.lineaDesdeY),
                            QPointF(colocacion.lineaHastaX, colocacion.lineaHastaY));
        }
    }
    // The recording must be ended before the picture is compared and copied.
    pintor.end();
    grafico->CambiarDibujo(dibujo);
}

// Mostrar leaves the captions alone, so a new description or date needs this call as well.
void HojaResultados::PonerTitulos() {
    const Calculo& calculo = m_documento.calculo();
    m_marco->setTitulo(QStringLiteral("Resultados     (%1)").arg(DeUtf8(calculo.ValoresO.T(1).Txt())));
    // Both texts go in with one arg call, so a percent sign in the first can't be taken for a
    // place marker.
    m_personal.marco->setTitulo(QStringLiteral("%1 (%2)").arg(Texto(kTituloPersonal), TextoFecha(calculo.FechaS())));
    m_referencia.marco->setTitulo(
        QStringLiteral("%1 (%2)").arg(Texto(kTituloReferencia), TextoFecha(calculo.FechaO())));
}
