/*
 * Lays out a cost report on a paged device, from one calculation to numbered pages. Escribir runs
 * the analysis and takes the date once, gathers them in a Contenido and hands
 * Maquetacion::Escribir a lambda that calls Componer. That lambda runs up to three times, twice to
 * count pages and once to paint, so the sections must lay out the same content each time; only the
 * table of contents on the cover differs. The sections share one Maquetacion, whose cursor moves
 * down the page, so their order in Componer is their order on paper. EscribirArchivo takes the
 * same path into a PDF file.
 */
#include "ui/printing/Informe.h"

#include "ui/analysis/ColoresAnalisis.h"
#include "ui/help/InformacionAplicacion.h"
#include "ui/printing/Maquetacion.h"
#include "ui/printing/Papel.h"
#include "ui/printing/PapelApartado.h"
#include "ui/sheets/DescripcionHojas.h"
#include "ui/sheets/RotulosCampos.h"
#include "ui/widgets/Formato.h"
#include "ui/widgets/Porciones.h"
#include "ui/widgets/Ubicaciones.h"
#include "ui/window/Documento.h"

#include "analysis/Ediciones.h"
#include "analysis/PresentacionAnalisis.h"
#include "analysis/PresentacionPorte.h"
#include "model/Catalogo.h"
#include "results/FilasResultados.h"
#include "results/Motor.h"
#include "results/Rotulos.h"
#include "results/Tarta.h"

#include <QDate>
#include <QPainter>

#include <vector>

using namespace Qt::StringLiterals;
using quilmer::Hoja;

namespace Informe {

namespace {

using Fila = Maquetacion::Fila;
using InicioSeccion = Maquetacion::InicioSeccion;
constexpr double kPuntosTexto = Maquetacion::kPuntosTexto;
constexpr double kPuntosTabla = Maquetacion::kPuntosTabla;
constexpr double kPuntosApartado = Maquetacion::kPuntosApartado;

// Everything the sections read.
struct Contenido {
    // ValoresS holds the personal set and ValoresO the reference; the tables put them in that
    // order. The reference members point to what Escribir holds, so a Contenido must not outlive
    // that call.
    const quilmer::Calculo& calculo;
    const quilmer::FormatoNumero& formato;
    const quilmer::PresentacionAnalisis& analisis;
    bool conAnalisis; // false when the analysis cannot be computed
    quilmer::Jornada jornada;
    QString fecha; // of the report

    // The decimals come from the description of result j, so a figure reads the same on the cover,
    // in the tables and in the legend. Callers should allow for an empty text, as Leyenda does.
    QString Resultado(const quilmer::JuegoValores& juego, int j) const {
        return DeUtf8(quilmer::TextoResultado(juego.R(j), quilmer::Descripcion(Hoja::R, j).decimales, formato));
    }
    QString Vehiculo() const { return DeUtf8(calculo.ValoresO.T(1).Txt()); }
};

QString Personal() {
    return DeUtf8(quilmer::kTituloPersonal);
}

QString Referencia() {
    return DeUtf8(quilmer::kTituloReferencia);
}

// ---- The cover.

void Portada(Maquetacion& doc, const Contenido& c, const std::vector<InicioSeccion>& indice) {
    // Sets the cursor outright instead of adding to it, so the cover has to come first, on a fresh
    // page. It leaves y above zero, which makes the next Seccion start a new page.
    doc.y = doc.Mm(25);
    doc.Parrafo(u"Informe de costes de explotación"_s, 24, true, ColorQt(quilmer::kColorPersonal));
    doc.Parrafo(c.Vehiculo(), 16, true);
    doc.y += doc.Mm(10);
    const quilmer::Calculo& calculo = c.calculo;
    std::vector<Fila> datos{
        {{u"Tipo de vehículo"_s, c.Vehiculo()}},
        {{DeUtf8(quilmer::RotuloCampo({quilmer::Hoja::T, 1})), DeUtf8(calculo.ValoresS.T(1).Txt())}},
        {{u"Descripción de la explotación"_s, DeUtf8(calculo.ValoresS.E(1).Txt())}},
        {{u"Fecha del "_s + Personal(), TextoFecha(calculo.FechaS())}},
        {{u"Fecha del "_s + Referencia(), TextoFecha(calculo.FechaO())}},
        {{u"Comparado con"_s, DescribirReferencia(calculo, BuscarEdiciones())}},
        {{u"Fecha del informe"_s, c.fecha}},
    };
    // Both titles are empty, so Tabla draws no header. The column of width 0 takes what the other
    // leaves: 120 mm on a page 190 mm wide.
    doc.Tabla({{u""_s, 70, Qt::AlignLeft}, {u""_s, 0, Qt::AlignLeft}}, datos, kPuntosTexto + 1);

    // The second argument is room wanted under the heading, in device units; with less than that
    // left, the heading moves to the next page.
    doc.Apartado(u"Cifras principales"_s, doc.Mm(30));
    // The reference set has no indirect costs: its whole cost is the direct one.
    std::vector<Fila> cifras{{{u"Coste anual (euros)"_s, c.Resultado(calculo.ValoresS, quilmer::kResultadoCosteTotal),
                               c.Resultado(calculo.ValoresO, quilmer::kResultadoCosteDirecto)}}};
    // From the kilometre block, the kilometres and the costs per kilometre in euros, under its captions.
    const bool costeKm = !quilmer::SinCostePorKm(calculo.ValoresO.T(1));
    // Rows in other units are left out. Without a cost per kilometre only the kilometre rows
    // remain, the same case in which Resultados adds its comment.
    for (const quilmer::FilaKilometraje& km : quilmer::kFilasKilometraje) {
        if (km.unidad == quilmer::UnidadKilometraje::Km ||
            (costeKm && km.unidad == quilmer::UnidadKilometraje::Euros)) {
            cifras.push_back({{DeUtf8(km.concepto), c.Resultado(calculo.ValoresS, km.resultado),
                               c.Resultado(calculo.ValoresO, km.resultado)}});
        }
    }
    doc.Tabla({{u"Concepto"_s, 0, Qt::AlignLeft}, {Personal(), 45}, {Referencia(), 45}}, cifras, kPuntosTexto + 1);

    // Empty in the first counting pass, when no page number is known yet. The later passes add
    // this table, and if it pushes the cover onto another page, the sections move too; that is why
    // pages are counted twice.
    if (!indice.empty()) {
        doc.Apartado(u"Contenido"_s, doc.Mm(30));
        std::vector<Fila> filas;
        for (const InicioSeccion& seccion : indice) {
            filas.push_back({{seccion.titulo, QString::number(seccion.pagina)}});
        }
        doc.Tabla({{u"Apartado"_s, 0, Qt::AlignLeft}, {u"Página"_s, 25}}, filas, kPuntosTexto + 1);
    }
}

// ---- The inputs of both sets, sheet by sheet, frame by frame, as the sheets show them.

void Datos(Maquetacion& doc, const Contenido& c) {
    doc.Seccion(u"Datos del cálculo"_s);
    doc.Parrafo(u"Los datos de cada hoja, del %1 (%2) y del %3 (%4)."_s.arg(
        Personal(), TextoFecha(c.calculo.FechaS()), Referencia(), TextoFecha(c.calculo.FechaO())));
    // Takes the first kNumHojasEntrada entries of kHojas, so the input sheets have to stand ahead
    // of any other there.
    for (int h = 0; h < quilmer::kNumHojasEntrada; ++h) {
        const Hoja hoja = quilmer::kHojas.at(static_cast<std::size_t>(h));
        std::vector<Fila> filas;
        QString marco;
        for (const CajaHoja& caja : DescripcionDeHoja(hoja).cajas) {
            const quilmer::CampoId campo{hoja, caja.campo};
            // A heading goes in only when the title changes. Titles empty, A, A, empty, B give a
            // plain field, heading A, three indented fields, heading B and one indented field. A
            // field without a title thus stays under the heading above it, and a frame whose
            // fields are not consecutive gets its heading again.
            if (const QString titulo = TituloMarco(campo); titulo != marco && !titulo.isEmpty()) {
                filas.push_back({{titulo}, false, 0, true});
                marco = titulo;
            }
            const int decimales = quilmer::Descripcion(campo).decimalesMostrados;
            const auto texto = [&](const quilmer::JuegoValores& juego) {
                // Text fields have no decimals to show and pass -1 instead.
                return DeUtf8(quilmer::TextoCampo(juego(campo), quilmer::Descripcion(campo).EsTexto() ? -1 : decimales,
                                                  c.formato));
            };
            filas.push_back({{RotuloFila(campo, false), texto(c.calculo.ValoresS), texto(c.calculo.ValoresO)},
                             false,
                             marco.isEmpty() ? 0 : 1});
        }
        doc.Apartado(NombreHoja(hoja), doc.Mm(20));
        doc.Tabla({{u"Concepto"_s, 0, Qt::AlignLeft}, {Personal(), 45}, {Referencia(), 45}}, filas);
    }
}

// ---- The results sheet and its two charts.

void Tarta(QPainter& pintor, const QRectF& zona, const quilmer::Calculo& calculo, quilmer::Juego juego,
           const QString& titulo, const Maquetacion& doc) {
    const QFont fuenteTitulo = doc.Fuente(kPuntosApartado - 1, true);
    pintor.setFont(fuenteTitulo);
    pintor.setPen(Qt::black);
    const double altoTitulo = doc.Mm(7);
    pintor.drawText(QRectF(zona.left(), zona.top(), zona.width(), altoTitulo), Qt::AlignHCenter | Qt::AlignTop, titulo);
    // The smaller of what width and height allow. A zone of 95 by 90 mm gives min(80.75, 90 - 7 -
    // 2 = 81), so a circle 80.75 mm across, with 7.125 mm free at either side.
    const double lado = std::min(zona.width() * 0.85, zona.height() - altoTitulo - doc.Mm(2));
    const QRectF circulo(zona.left() + (zona.width() - lado) / 2, zona.top() + altoTitulo, lado, lado);
    pintor.setPen(QPen(Qt::black, doc.Mm(0.15)));
    pintor.setBrush(Qt::NoBrush);
    // Outlined before the slices, so a set with none to draw still shows an empty circle.
    pintor.drawEllipse(circulo);
    pintor.setPen(Qt::NoPen);
    for (const quilmer::Porcion& porcion : quilmer::CalcularPorciones(calculo.Valores(juego), juego)) {
        if (porcion.dibujada) {
            PintarPorcion(pintor, circulo, porcion);
        }
    }
}

// Each slice's colour and share in both sets, in two columns.
void Leyenda(QPainter& pintor, const QRectF& zona, const Contenido& c, const Maquetacion& doc) {
    pintor.setFont(doc.Fuente(kPuntosTabla));
    const double alto = doc.Mm(5);
    const double anchoColumna = zona.width() / 2;
    const auto parte = [&](const quilmer::JuegoValores& juego, int resultado) {
        const QString texto = c.Resultado(juego, resultado);
        return texto.isEmpty() ? u"—"_s : texto + u" %"_s;
    };
    for (std::size_t k = 0; k < quilmer::kLeyenda.size(); ++k) {
        const quilmer::FilaLeyenda& leyenda = quilmer::kLeyenda.at(k);
        // Entries fill the two columns row by row: k = 3 goes to the right column of the second
        // row. The zone's height is not checked; its 31 mm hold six rows of 5 mm, that is, twelve
        // entries.
        const double x = zona.left() + anchoColumna * static_cast<double>(k % 2);
        const double y = zona.top() + alto * static_cast<double>(k / 2);
        const QRectF cuadro(x, y + doc.Mm(1), doc.Mm(3), doc.Mm(3));
        pintor.fillRect(cuadro, ColorLeyenda(leyenda));
        pintor.setPen(QPen(Qt::black, doc.Mm(0.1)));
        pintor.drawRect(cuadro);
        // In a column 95 mm wide the caption runs from 4.5 to 51.5 mm and the shares from there to
        // 89.5 mm, which leaves 5.5 mm before the next column.
        const QRectF texto(x + doc.Mm(4.5), y, anchoColumna - doc.Mm(48), alto);
        pintor.drawText(texto, Qt::AlignLeft | Qt::AlignVCenter, DeUtf8(leyenda.leyenda()));
        pintor.drawText(QRectF(texto.right(), y, doc.Mm(38), alto), Qt::AlignRight | Qt::AlignVCenter,
                        parte(c.calculo.ValoresS, leyenda.resultado()) + u"  /  "_s +
                            parte(c.calculo.ValoresO, leyenda.resultado()));
    }
}

void Resultados(Maquetacion& doc, const Contenido& c) {
    doc.Seccion(u"Resultados"_s);
    const quilmer::Calculo& calculo = c.calculo;
    doc.Parrafo(u"Personal: %1 (%2). Almadrel: %3 (%4)."_s.arg(Personal(), TextoFecha(calculo.FechaS()), Referencia(),
                                                               TextoFecha(calculo.FechaO())));
    std::vector<Fila> filas;
    for (const quilmer::FilaResultado& fila : quilmer::kFilasResultados) {
        QStringList celdas{DeUtf8(fila.concepto)};
        // Three consecutive results from fila.primero on, for one set and then the other. With the
        // concept that makes seven cells, which have to match the seven columns of the table
        // below.
        for (const quilmer::JuegoValores* juego : {&calculo.ValoresS, &calculo.ValoresO}) {
            for (int columna = 0; columna < 3; ++columna) {
                celdas.append(c.Resultado(*juego, fila.primero + columna));
            }
        }
        filas.push_back({celdas, fila.negrita, fila.sangria});
    }
    // The results sheet's own titles, under the short name of each set (the share column has none).
    const auto tituloColumna = [](const QString& juego, std::size_t columna) {
        // The last column has no set name but keeps the line break. Header cells are centred
        // vertically, so without it the title would not sit level with the second line of the
        // others.
        return (columna + 1 < quilmer::kTitulosColumnas.size() ? juego : QString()) + u'\n' +
               DeUtf8(quilmer::kTitulosColumnas[columna]);
    };
    doc.Tabla({{DeUtf8(quilmer::kTituloConceptos), 0, Qt::AlignLeft},
               {tituloColumna(u"Personal"_s, 0), 24},
               {tituloColumna(u"Personal"_s, 1), 22},
               {tituloColumna(u"Personal"_s, 2), 11},
               {tituloColumna(u"Almadrel"_s, 0), 24},
               {tituloColumna(u"Almadrel"_s, 1), 22},
               {tituloColumna(u"Almadrel"_s, 2), 11}},
              filas);

    std::vector<Fila> km;
    for (const quilmer::FilaKilometraje& fila : quilmer::kFilasKilometraje) {
        km.push_back({{DeUtf8(fila.concepto), c.Resultado(calculo.ValoresS, fila.resultado),
                       c.Resultado(calculo.ValoresO, fila.resultado)}});
    }
    const auto titulo = [](std::string_view juego, std::string_view coste) {
        return DeUtf8(juego) + u"\n("_s + DeUtf8(coste) + u')';
    };
    doc.Tabla({{u"Kilómetros y coste por kilómetro"_s, 0, Qt::AlignLeft},
               {titulo(quilmer::kTituloPersonal, quilmer::kCosteKmPersonal), 45},
               {titulo(quilmer::kTituloReferencia, quilmer::kCosteKmReferencia), 45}},
              km);
    if (quilmer::SinCostePorKm(calculo.ValoresO.T(1))) {
        doc.Parrafo(u"COMENTARIOS: "_s + DeUtf8(quilmer::kTextoComentario));
    }

    // The charts and their legend stay together, on this page or the next.
    constexpr double kAltoTartas = 90;
    constexpr double kAltoLeyenda = 31;
    // Asks for 133 mm below the heading: 121 for the charts with their legend and 12 for the
    // paragraph between. If that paragraph grew past 12 mm, Grafico could move the charts to the
    // next page without their heading.
    doc.Apartado(u"Reparto de los costes"_s, doc.Mm(kAltoTartas + kAltoLeyenda + 12));
    doc.Parrafo(u"La parte de cada concepto en el coste total: "_s + Personal() + u" / "_s + Referencia() + u"."_s);
    // Grafico takes plain millimetres and converts them itself, whereas Apartado wants device
    // units. The lambda runs in the painting pass only, so it must not move the cursor of doc.
    doc.Grafico(kAltoTartas + kAltoLeyenda, [&](QPainter& pintor, const QRectF& zona) {
        const double mitad = zona.width() / 2;
        Tarta(pintor, QRectF(zona.left(), zona.top(), mitad, doc.Mm(kAltoTartas)), calculo, quilmer::Juego::Personal,
              Personal(), doc);
        Tarta(pintor, QRectF(zona.left() + mitad, zona.top(), mitad, doc.Mm(kAltoTartas)), calculo,
              quilmer::Juego::Referencia, Referencia(), doc);
        Leyenda(pintor, QRectF(zona.left(), zona.top() + doc.Mm(kAltoTartas + 2), zona.width(), doc.Mm(kAltoLeyenda)),
                c, doc);
    });
}

// ---- The three terms a job is priced with, as the job window prints them, on the document's working
// year; the reason in their place when the calculation has none.

void Terminos(Maquetacion& doc, const Contenido& c) {
    const quilmer::TerminosOError terminos = quilmer::CalcularTerminos(c.calculo, c.jornada);
    // Both outcomes give an Apartado, so this part is in the report either way. The failure is
    // read only when there are no terms.
    const quilmer::Apartado apartado =
        terminos.terminos
            ? quilmer::ApartadoTerminos(*terminos.terminos, c.formato)
            : quilmer::ApartadoTerminosSinCalcular(quilmer::MensajeTerminos(terminos.fallo, c.jornada, c.formato));
    PapelApartado::Componer(doc, apartado, DeUtf8(apartado.titulo));
}

// ---- The analysis, as its window shows it.

void Componer(Maquetacion& doc, const Contenido& c, const std::vector<InicioSeccion>& indice) {
    Portada(doc, c, indice);
    Datos(doc, c);
    Resultados(doc, c);
    if (c.conAnalisis) {
        for (const quilmer::Apartado* apartado :
             {&c.analisis.comparacion, &c.analisis.kilometraje, &c.analisis.sensibilidad}) {
            PapelApartado::Componer(doc, *apartado, DeUtf8(apartado->titulo));
        }
    } else {
        // The results stand on their own: a calculation whose figures overflow at other kilometres or
        // inputs still gets its report, and the reason in the analysis's place.
        doc.Seccion(u"Análisis"_s);
        // The reason comes as the phrases of comparacion; the other two parts of the presentation
        // are not used in this case.
        for (const quilmer::Frase& frase : c.analisis.comparacion.frases) {
            doc.Parrafo(DeUtf8(frase.texto));
        }
    }
    Terminos(doc, c);
}

} // namespace

// Analysis, presentation and date are worked out once, before the first pass, so the passes cannot
// differ and a report written across midnight keeps one date. The locals live until
// Maquetacion::Escribir returns, as the references in contenido need.
bool Escribir(const Documento& documento, const quilmer::FormatoNumero& formato, QPagedPaintDevice& dispositivo) {
    const quilmer::Calculo& calculo = documento.calculo();
    const quilmer::ResultadoAnalisis analisis = quilmer::Analizar(calculo, documento.tarifa());
    // Built even when there is no analysis, since Componer then takes the reason from it.
    const quilmer::PresentacionAnalisis presentacion = quilmer::PresentarAnalisis(analisis, {}, formato);
    // The report states its own date as the job's justification does, with the year whole.
    const Contenido contenido{calculo,
                              formato,
                              presentacion,
                              analisis.analisis.has_value(),
                              documento.jornada().Jornada(),
                              TextoFechaDocumento(QDate::currentDate())};
    const QString pie = InformacionAplicacion::Titulo() + u" · Informe de costes · "_s + contenido.Vehiculo();
    return Maquetacion::Escribir(dispositivo, pie, [&](Maquetacion& doc, const std::vector<InicioSeccion>& indice) {
        Componer(doc, contenido, indice);
    });
}

QString Titulo(const quilmer::Calculo& calculo) {
    return u"Informe de costes — "_s + DeUtf8(calculo.ValoresO.T(1).Txt());
}

QString EscribirArchivo(const Documento& documento, const QString& pdf, const quilmer::FormatoNumero& formato) {
    Papel::Pdf escritor(pdf, Titulo(documento.calculo()));
    // Nothing is painted when the file did not open. Terminar runs in both cases and is told
    // whether the pages were painted; its message, empty on success, is the result.
    return escritor.Terminar(escritor.abierto() && Escribir(documento, formato, *escritor.dispositivo()));
}

} // namespace Informe
