#include "ui/printing/Informe.h"

#include "ui/analysis/ColoresAnalisis.h"
#include "ui/help/InformacionAplicacion.h"
#include "ui/sheets/DescripcionHojas.h"
#include "ui/sheets/RotulosCampos.h"
#include "ui/widgets/Formato.h"
#include "ui/widgets/Fuentes.h"
#include "ui/widgets/Porciones.h"
#include "ui/widgets/Ubicaciones.h"

#include "analysis/Analisis.h"
#include "model/Catalogo.h"
#include "results/FilasResultados.h"
#include "results/Motor.h"
#include "results/Rotulos.h"
#include "results/Tarta.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;
using quilmer::Hoja;

namespace Informe {

namespace {

const QColor kFondoCabecera(225, 230, 240);
const QColor kFondoAlterno(246, 246, 246);

constexpr double kAltoPie = 9;         // mm kept free at the foot of a page for its number
constexpr double kPuntosTexto = 9;     // body and tables
constexpr double kPuntosTabla = 8;     // the long tables
constexpr double kPuntosSeccion = 15;  // section titles
constexpr double kPuntosApartado = 11; // sub-section titles

struct ColumnaTabla {
    QString titulo;
    double ancho; // mm; 0 for the column that takes what the others leave
    Qt::Alignment alineacion = Qt::AlignRight;
};

struct FilaTabla {
    QStringList celdas;
    bool negrita = false;
    int sangria = 0;
    bool apartado = false; // a heading row across the table
};

// Where a section starts, for the list of contents on the cover.
struct InicioSeccion {
    QString titulo;
    int pagina;
};

// The pages of the report. It is laid out twice: once to count the pages (no painter), then to draw
// them, so that every page can say "Página 3 de 11" and the cover can list where each section starts.
class Documento {
public:
    Documento(QPagedPaintDevice& dispositivo, QPainter* pintor, QString pie, int totalPaginas)
        : m_dispositivo(dispositivo), m_pintor(pintor), m_pie(std::move(pie)), m_total(totalPaginas),
          m_escala(dispositivo.logicalDpiY() / 25.4) {}

    double Mm(double mm) const { return mm * m_escala; }
    double ancho() const { return m_dispositivo.width(); }
    double limite() const { return m_dispositivo.height() - Mm(kAltoPie); }
    int pagina() const { return m_pagina; }
    bool correcto() const { return m_correcto; }
    QPainter* pintor() const { return m_pintor; }
    double y = 0;

    QFont Fuente(double puntos, bool negrita = false) const { return FuenteHoja(negrita, puntos); }

    QRectF Medir(const QFont& fuente, double anchoTexto, const QString& texto, int flags = Qt::TextWordWrap) const {
        return QFontMetricsF(fuente, &m_dispositivo)
            .boundingRect(QRectF(0, 0, anchoTexto, 1e9), flags | Qt::AlignLeft | Qt::AlignTop, texto);
    }

    void Texto(const QRectF& zona, int flags, const QString& texto, const QFont& fuente,
               const QColor& color = Qt::black) const {
        if (m_pintor != nullptr) {
            m_pintor->setFont(fuente);
            m_pintor->setPen(color);
            m_pintor->drawText(zona, flags, texto);
        }
    }

    void Rellenar(const QRectF& zona, const QColor& color) const {
        if (m_pintor != nullptr) {
            m_pintor->fillRect(zona, color);
        }
    }

    // A new page when `alto` does not fit under what is there.
    void Reservar(double alto) {
        if (y + alto > limite() && y > 0) {
            NuevaPagina();
        }
    }

    void NuevaPagina() {
        Pie();
        if (m_pintor != nullptr && !m_dispositivo.newPage()) {
            m_correcto = false;
        }
        ++m_pagina;
        y = 0;
    }

    // Closes the last page.
    void Terminar() { Pie(); }

    // A paragraph across the page.
    void Parrafo(const QString& texto, double puntos = kPuntosTexto, bool negrita = false,
                 const QColor& color = Qt::black) {
        const QFont fuente = Fuente(puntos, negrita);
        const double alto = Medir(fuente, ancho(), texto).height();
        Reservar(alto);
        Texto(QRectF(0, y, ancho(), alto), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, texto, fuente, color);
        y += alto + Mm(1.5);
    }

    // A section starts a page; its title is underlined.
    void Seccion(const QString& titulo) {
        if (y > 0) {
            NuevaPagina();
        }
        m_secciones.push_back({titulo, m_pagina});
        const QFont fuente = Fuente(kPuntosSeccion, true);
        const double alto = Medir(fuente, ancho(), titulo).height();
        Texto(QRectF(0, y, ancho(), alto), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, titulo, fuente,
              kColorPersonal);
        y += alto + Mm(1);
        Rellenar(QRectF(0, y, ancho(), Mm(0.4)), kColorPersonal);
        y += Mm(4);
    }

    // A sub-section title, kept with at least `siguiente` of what follows it.
    void Apartado(const QString& titulo, double siguiente) {
        const QFont fuente = Fuente(kPuntosApartado, true);
        const double alto = Medir(fuente, ancho(), titulo).height();
        Reservar(alto + Mm(2) + siguiente);
        Texto(QRectF(0, y, ancho(), alto), Qt::AlignLeft | Qt::AlignTop, titulo, fuente);
        y += alto + Mm(2);
    }

    // A table across the page; its heading row repeats on every page it runs onto.
    void Tabla(const std::vector<ColumnaTabla>& columnas, const std::vector<FilaTabla>& filas,
               double puntos = kPuntosTabla) {
        std::vector<double> anchos;
        double fijos = 0;
        for (const ColumnaTabla& columna : columnas) {
            anchos.push_back(Mm(columna.ancho));
            fijos += Mm(columna.ancho);
        }
        for (std::size_t c = 0; c < columnas.size(); ++c) {
            if (columnas[c].ancho == 0) {
                anchos[c] = std::max(ancho() - fijos, Mm(20));
            }
        }
        const double relleno = Mm(1.2);
        const QFont normal = Fuente(puntos);
        const QFont negrita = Fuente(puntos, true);
        const double altoFila = QFontMetricsF(normal, &m_dispositivo).height() + 2 * Mm(0.9);
        double altoCabecera = 0;
        for (std::size_t c = 0; c < columnas.size(); ++c) {
            altoCabecera = std::max(altoCabecera, Medir(negrita, anchos[c] - 2 * relleno, columnas[c].titulo).height());
        }
        altoCabecera += 2 * Mm(1.2);
        const bool conCabecera = std::any_of(columnas.begin(), columnas.end(),
                                             [](const ColumnaTabla& columna) { return !columna.titulo.isEmpty(); });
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
        Reservar(altoCabecera + 2 * altoFila);
        cabecera();
        bool alterna = false;
        for (const FilaTabla& fila : filas) {
            if (y + altoFila > limite()) {
                NuevaPagina();
                cabecera();
            }
            if (fila.apartado) {
                Texto(QRectF(relleno, y + Mm(0.9), ancho() - 2 * relleno, altoFila), Qt::AlignLeft | Qt::AlignTop,
                      fila.celdas.value(0), negrita, kColorPersonal);
                y += altoFila + Mm(0.5);
                alterna = false;
                continue;
            }
            if (alterna) {
                Rellenar(QRectF(0, y, ancho(), altoFila), kFondoAlterno);
            }
            alterna = !alterna;
            double x = 0;
            for (std::size_t c = 0; c < columnas.size(); ++c) {
                const double sangria = c == 0 ? Mm(3.5 * fila.sangria) : 0;
                Texto(QRectF(x + relleno + sangria, y, anchos[c] - 2 * relleno - sangria, altoFila),
                      Qt::AlignVCenter | (columnas[c].alineacion & Qt::AlignHorizontal_Mask),
                      fila.celdas.value(static_cast<qsizetype>(c)), fila.negrita ? negrita : normal);
                x += anchos[c];
            }
            y += altoFila;
        }
        Rellenar(QRectF(0, y, ancho(), Mm(0.25)), kColorReferencia);
        y += Mm(4);
    }

    // A drawing of height `alto` (mm) across the page, painted by `dibujo` in device units.
    void Grafico(double alto, const std::function<void(QPainter&, const QRectF&)>& dibujo) {
        Reservar(Mm(alto));
        if (m_pintor != nullptr) {
            m_pintor->save();
            m_pintor->setRenderHint(QPainter::Antialiasing);
            dibujo(*m_pintor, QRectF(0, y, ancho(), Mm(alto)));
            m_pintor->restore();
        }
        y += Mm(alto) + Mm(3);
    }

    const std::vector<InicioSeccion>& secciones() const { return m_secciones; }

private:
    void Pie() {
        const QFont fuente = Fuente(7.5);
        const QRectF zona(0, m_dispositivo.height() - Mm(kAltoPie) + Mm(3), ancho(), Mm(kAltoPie) - Mm(3));
        Rellenar(QRectF(0, zona.top() - Mm(1.5), ancho(), Mm(0.2)), kColorReferencia);
        Texto(zona, Qt::AlignLeft | Qt::AlignTop, m_pie, fuente, kColorReferencia);
        const QString numero =
            m_total > 0 ? u"Página %1 de %2"_s.arg(m_pagina).arg(m_total) : u"Página %1"_s.arg(m_pagina);
        Texto(zona, Qt::AlignRight | Qt::AlignTop, numero, fuente, kColorReferencia);
    }

    QPagedPaintDevice& m_dispositivo;
    QPainter* m_pintor;
    QString m_pie;
    int m_total;
    double m_escala;
    int m_pagina = 1;
    bool m_correcto = true;
    std::vector<InicioSeccion> m_secciones;
};

// A round step for about `marcas` axis divisions over `rango`: 1, 2 or 5 times a power of ten.
double Paso(double rango, int marcas) {
    if (!(rango > 0)) {
        return 1;
    }
    const double bruto = rango / marcas;
    const double potencia = std::pow(10.0, std::floor(std::log10(bruto)));
    for (const double factor : {1.0, 2.0, 5.0}) {
        if (bruto <= factor * potencia) {
            return factor * potencia;
        }
    }
    return 10 * potencia;
}

// Everything the sections read.
struct Contenido {
    const quilmer::Calculo& calculo;
    const quilmer::FormatoNumero& formato;
    const quilmer::Analisis* analisis; // null when the analysis cannot be computed
    std::optional<double> tarifa;
    std::optional<quilmer::Equilibrio> equilibrio;
    QString fecha; // of the report

    QString Numero(double x, int decimales) const { return DeUtf8(quilmer::FormatearDecimales(x, decimales, formato)); }
    QString Resultado(const quilmer::JuegoValores& juego, int j) const {
        return DeUtf8(quilmer::TextoResultado(juego.R(j), quilmer::Descripcion(Hoja::R, j).decimales, formato));
    }
    QString Vehiculo() const { return DeUtf8(calculo.ValoresO.T(1).Txt()); }
};

// ---- The cover.

void Portada(Documento& doc, const Contenido& c, const std::vector<InicioSeccion>& indice) {
    doc.y = doc.Mm(25);
    doc.Parrafo(u"Informe de costes de explotación"_s, 24, true, kColorPersonal);
    doc.Parrafo(c.Vehiculo(), 16, true);
    doc.y += doc.Mm(10);
    const quilmer::Calculo& calculo = c.calculo;
    std::vector<FilaTabla> datos{
        {{u"Tipo de vehículo"_s, c.Vehiculo()}},
        {{DeUtf8(quilmer::RotuloCampo({quilmer::Hoja::T, 1})), DeUtf8(calculo.ValoresS.T(1).Txt())}},
        {{u"Descripción de la explotación"_s, DeUtf8(calculo.ValoresS.E(1).Txt())}},
        {{u"Fecha del Cálculo Personalizado"_s, TextoFecha(calculo.FechaS())}},
        {{u"Fecha del Almadrel de Costes"_s, TextoFecha(calculo.FechaO())}},
        {{u"Fecha del informe"_s, c.fecha}},
    };
    doc.Tabla({{u""_s, 70, Qt::AlignLeft}, {u""_s, 0, Qt::AlignLeft}}, datos, kPuntosTexto + 1);

    doc.Apartado(u"Cifras principales"_s, doc.Mm(30));
    // The reference set has no indirect costs: its whole cost is the direct one.
    std::vector<FilaTabla> cifras{
        {{u"Coste anual (euros)"_s, c.Resultado(calculo.ValoresS, 44), c.Resultado(calculo.ValoresO, 2)}}};
    // From the kilometre block, the kilometres and the costs per kilometre in euros, under its captions.
    const bool costeKm = !quilmer::SinCostePorKm(calculo.ValoresO.T(1));
    for (std::size_t i = 0; i < quilmer::kFilasKilometraje.size(); ++i) {
        const quilmer::FilaKilometraje& km = quilmer::kFilasKilometraje.at(i);
        const bool coste = i >= quilmer::kPrimeraFilaCosteKm;
        const bool enEuros = coste && (i - quilmer::kPrimeraFilaCosteKm) % 2 == 1; // pesetas, then euros
        if (!coste || (costeKm && enEuros)) {
            cifras.push_back({{DeUtf8(km.concepto), c.Resultado(calculo.ValoresS, km.resultado),
                               c.Resultado(calculo.ValoresO, km.resultado)}});
        }
    }
    doc.Tabla({{u"Concepto"_s, 0, Qt::AlignLeft}, {u"Cálculo Personalizado"_s, 45}, {u"Almadrel de Costes"_s, 45}},
              cifras, kPuntosTexto + 1);

    if (!indice.empty()) {
        doc.Apartado(u"Contenido"_s, doc.Mm(30));
        std::vector<FilaTabla> filas;
        for (const InicioSeccion& seccion : indice) {
            filas.push_back({{seccion.titulo, QString::number(seccion.pagina)}});
        }
        doc.Tabla({{u"Apartado"_s, 0, Qt::AlignLeft}, {u"Página"_s, 25}}, filas, kPuntosTexto + 1);
    }
}

// ---- The inputs of both sets, sheet by sheet, frame by frame, as the sheets show them.

void Datos(Documento& doc, const Contenido& c) {
    doc.Seccion(u"Datos del cálculo"_s);
    doc.Parrafo(u"Los datos de cada hoja, del Cálculo Personalizado (%1) y del Almadrel de Costes (%2)."_s.arg(
        TextoFecha(c.calculo.FechaS()), TextoFecha(c.calculo.FechaO())));
    for (int h = 0; h < quilmer::kNumHojasEntrada; ++h) {
        const Hoja hoja = quilmer::kHojas.at(static_cast<std::size_t>(h));
        std::vector<FilaTabla> filas;
        QString marco;
        for (const CajaHoja& caja : DescripcionDeHoja(hoja).cajas) {
            const quilmer::CampoId campo{hoja, caja.campo};
            if (const QString titulo = TituloMarco(campo); titulo != marco && !titulo.isEmpty()) {
                filas.push_back({{titulo}, false, 0, true});
                marco = titulo;
            }
            const int decimales = quilmer::Descripcion(campo).decimalesMostrados;
            const auto texto = [&](const quilmer::JuegoValores& juego) {
                return DeUtf8(quilmer::TextoCampo(juego(campo), quilmer::Descripcion(campo).EsTexto() ? -1 : decimales,
                                                  c.formato));
            };
            filas.push_back({{RotuloFila(campo, false), texto(c.calculo.ValoresS), texto(c.calculo.ValoresO)},
                             false,
                             marco.isEmpty() ? 0 : 1});
        }
        doc.Apartado(NombreHoja(hoja), doc.Mm(20));
        doc.Tabla({{u"Concepto"_s, 0, Qt::AlignLeft}, {u"Cálculo Personalizado"_s, 45}, {u"Almadrel de Costes"_s, 45}},
                  filas);
    }
}

// ---- The results sheet and its two charts.

void Tarta(QPainter& pintor, const QRectF& zona, const quilmer::Calculo& calculo, quilmer::Juego juego,
           const QString& titulo, const Documento& doc) {
    const QFont fuenteTitulo = doc.Fuente(kPuntosApartado - 1, true);
    pintor.setFont(fuenteTitulo);
    pintor.setPen(Qt::black);
    const double altoTitulo = doc.Mm(7);
    pintor.drawText(QRectF(zona.left(), zona.top(), zona.width(), altoTitulo), Qt::AlignHCenter | Qt::AlignTop, titulo);
    const double lado = std::min(zona.width() * 0.85, zona.height() - altoTitulo - doc.Mm(2));
    const QRectF circulo(zona.left() + (zona.width() - lado) / 2, zona.top() + altoTitulo, lado, lado);
    pintor.setPen(QPen(Qt::black, doc.Mm(0.15)));
    pintor.setBrush(Qt::NoBrush);
    pintor.drawEllipse(circulo);
    pintor.setPen(Qt::NoPen);
    for (const quilmer::Porcion& porcion : quilmer::CalcularPorciones(calculo.Valores(juego), juego)) {
        if (porcion.dibujada) {
            PintarPorcion(pintor, circulo, porcion);
        }
    }
}

// Each slice's colour and share in both sets, in two columns.
void Leyenda(QPainter& pintor, const QRectF& zona, const Contenido& c, const Documento& doc) {
    pintor.setFont(doc.Fuente(kPuntosTabla));
    const double alto = doc.Mm(5);
    const double anchoColumna = zona.width() / 2;
    const auto parte = [&](const quilmer::JuegoValores& juego, int resultado) {
        const QString texto = c.Resultado(juego, resultado);
        return texto.isEmpty() ? u"—"_s : texto + u" %"_s;
    };
    for (std::size_t k = 0; k < quilmer::kLeyenda.size(); ++k) {
        const quilmer::FilaLeyenda& leyenda = quilmer::kLeyenda.at(k);
        const double x = zona.left() + anchoColumna * static_cast<double>(k % 2);
        const double y = zona.top() + alto * static_cast<double>(k / 2);
        const QRectF cuadro(x, y + doc.Mm(1), doc.Mm(3), doc.Mm(3));
        pintor.fillRect(cuadro, ColorLeyenda(leyenda));
        pintor.setPen(QPen(Qt::black, doc.Mm(0.1)));
        pintor.drawRect(cuadro);
        const QRectF texto(x + doc.Mm(4.5), y, anchoColumna - doc.Mm(48), alto);
        pintor.drawText(texto, Qt::AlignLeft | Qt::AlignVCenter, DeUtf8(leyenda.leyenda()));
        pintor.drawText(QRectF(texto.right(), y, doc.Mm(38), alto), Qt::AlignRight | Qt::AlignVCenter,
                        parte(c.calculo.ValoresS, leyenda.resultado()) + u"  /  "_s +
                            parte(c.calculo.ValoresO, leyenda.resultado()));
    }
}

void Resultados(Documento& doc, const Contenido& c) {
    doc.Seccion(u"Resultados"_s);
    const quilmer::Calculo& calculo = c.calculo;
    doc.Parrafo(u"Personal: Cálculo Personalizado (%1). Almadrel: Almadrel de Costes (%2)."_s.arg(
        TextoFecha(calculo.FechaS()), TextoFecha(calculo.FechaO())));
    std::vector<FilaTabla> filas;
    for (const quilmer::FilaResultado& fila : quilmer::kFilasResultados) {
        QStringList celdas{DeUtf8(fila.concepto)};
        for (const quilmer::JuegoValores* juego : {&calculo.ValoresS, &calculo.ValoresO}) {
            for (int columna = 0; columna < 3; ++columna) {
                celdas.append(c.Resultado(*juego, fila.primero + columna));
            }
        }
        filas.push_back({celdas, fila.negrita, fila.sangria});
    }
    // The results sheet's own titles, under the short name of each set (the share column has none).
    const auto tituloColumna = [](const QString& juego, std::size_t columna) {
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

    std::vector<FilaTabla> km;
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
    doc.Apartado(u"Reparto de los costes"_s, doc.Mm(kAltoTartas + kAltoLeyenda + 12));
    doc.Parrafo(u"La parte de cada concepto en el coste total: Cálculo Personalizado / Almadrel de Costes."_s);
    doc.Grafico(kAltoTartas + kAltoLeyenda, [&](QPainter& pintor, const QRectF& zona) {
        const double mitad = zona.width() / 2;
        Tarta(pintor, QRectF(zona.left(), zona.top(), mitad, doc.Mm(kAltoTartas)), calculo, quilmer::Juego::Personal,
              u"Cálculo Personalizado"_s, doc);
        Tarta(pintor, QRectF(zona.left() + mitad, zona.top(), mitad, doc.Mm(kAltoTartas)), calculo,
              quilmer::Juego::Referencia, u"Almadrel de Costes"_s, doc);
        Leyenda(pintor, QRectF(zona.left(), zona.top() + doc.Mm(kAltoTartas + 2), zona.width(), doc.Mm(kAltoLeyenda)),
                c, doc);
    });
}

// ---- The analysis.

void Comparacion(Documento& doc, const Contenido& c) {
    doc.Seccion(u"Comparación con el Almadrel"_s);
    const bool porKm = c.analisis->conCostePorKm;
    doc.Parrafo(porKm ? u"Cada coste en euros al año y por kilómetro recorrido (sobre los kilómetros anuales de "
                        u"cada juego), de mayor a menor efecto en el coste por kilómetro."_s
                      : u"Cada coste en euros al año, de mayor a menor diferencia: este tipo de transporte no tiene "
                        u"coste por kilómetro."_s);
    std::vector<FilaTabla> filas;
    const auto km = [&](const std::optional<double>& x) { return x ? c.Numero(*x, 4) : QString(); };
    for (const quilmer::FilaComparacion& fila : c.analisis->comparacion) {
        filas.push_back(
            {{DeUtf8(fila.concepto), c.Numero(fila.personal, 2), c.Numero(fila.referencia, 2),
              c.Numero(fila.diferencia, 2), km(fila.personalKm), km(fila.referenciaKm), km(fila.efectoKm)}});
    }
    doc.Tabla({{u"Concepto"_s, 0, Qt::AlignLeft},
               {u"Personal\n(€/año)"_s, 22},
               {u"Almadrel\n(€/año)"_s, 22},
               {u"Diferencia\n(€/año)"_s, 22},
               {u"Personal\n(€/km)"_s, 18},
               {u"Almadrel\n(€/km)"_s, 18},
               {u"Efecto\n(€/km)"_s, 18}},
              filas);
}

void Kilometraje(Documento& doc, const Contenido& c) {
    const quilmer::Analisis& analisis = *c.analisis;
    const bool porKm = analisis.conCostePorKm;
    doc.Seccion(porKm ? u"Coste por kilómetro según los kilómetros anuales"_s
                      : u"Coste anual según los kilómetros anuales"_s);
    doc.Parrafo(porKm
                    ? u"El coste total por kilómetro de ambos juegos con los kilómetros anuales de un cuarto al doble "
                      u"de los actuales, con las reglas de las hojas y el motor de costes."_s
                    : u"El coste anual de ambos juegos con los kilómetros anuales de un cuarto al doble de los "
                      u"actuales; este tipo de transporte no tiene coste por kilómetro."_s);
    const double enCarga = c.calculo.ValoresS.Num(Hoja::E, 3);
    const std::optional<double> ingresoKm =
        porKm && c.tarifa ? std::optional<double>(enCarga == 0 ? *c.tarifa : *c.tarifa * enCarga / 100) : std::nullopt;
    if (ingresoKm && c.equilibrio) {
        const int decimales = quilmer::Redondear(*c.tarifa, 2) == *c.tarifa ? 2 : 3;
        const QString tarifa = c.Numero(*c.tarifa, decimales);
        doc.Parrafo(c.equilibrio->km ? u"Con "_s + tarifa + u" €/km en carga cubre costes a partir de "_s +
                                           c.Numero(*c.equilibrio->km, 0) + u" km al año."_s
                                     : u"Con "_s + tarifa + u" €/km en carga no cubre costes con ningún kilometraje."_s,
                    kPuntosTexto + 1, true, kColorTarifa);
    }
    if (analisis.kilometraje.empty()) {
        return;
    }
    doc.Grafico(120, [&](QPainter& pintor, const QRectF& zona) {
        const auto y = [&](const quilmer::PuntoKilometraje& p, quilmer::Juego juego) {
            const bool personal = juego == quilmer::Juego::Personal;
            return porKm ? (personal ? p.personalKm : p.referenciaKm)
                         : (personal ? p.personalAnual : p.referenciaAnual);
        };
        double maximo = 0;
        for (const quilmer::PuntoKilometraje& punto : analisis.kilometraje) {
            maximo = std::max({maximo, y(punto, quilmer::Juego::Personal), y(punto, quilmer::Juego::Referencia)});
        }
        if (ingresoKm) {
            maximo = std::max(maximo, *ingresoKm);
        }
        const double kmMinimo = analisis.kilometraje.front().km;
        const double kmMaximo = analisis.kilometraje.back().km;
        const double pasoY = Paso(maximo, 6);
        const double topeY = std::ceil(maximo * 1.02 / pasoY) * pasoY;
        const int decimalesY = porKm ? (pasoY < 0.1 ? 2 : 1) : 0;
        const QFont fuente = doc.Fuente(kPuntosTabla);
        pintor.setFont(fuente);
        const QFontMetricsF medida(fuente, pintor.device());
        const double margenIzquierdo = medida.horizontalAdvance(c.Numero(topeY, decimalesY)) + doc.Mm(4);
        const QRectF area(zona.left() + margenIzquierdo + doc.Mm(6), zona.top() + doc.Mm(2),
                          zona.width() - margenIzquierdo - doc.Mm(10), zona.height() - doc.Mm(26));
        const auto px = [&](double km) { return area.left() + (km - kmMinimo) / (kmMaximo - kmMinimo) * area.width(); };
        const auto py = [&](double v) { return area.bottom() - v / topeY * area.height(); };

        // The grid and the axes, in the user's number format.
        pintor.setPen(QPen(QColor(220, 220, 220), doc.Mm(0.1)));
        for (double v = 0; v <= topeY + pasoY / 2; v += pasoY) {
            pintor.drawLine(QPointF(area.left(), py(v)), QPointF(area.right(), py(v)));
            pintor.setPen(Qt::black);
            pintor.drawText(QRectF(zona.left(), py(v) - doc.Mm(3), margenIzquierdo + doc.Mm(4), doc.Mm(6)),
                            Qt::AlignRight | Qt::AlignVCenter, c.Numero(v, decimalesY));
            pintor.setPen(QPen(QColor(220, 220, 220), doc.Mm(0.1)));
        }
        const double pasoX = Paso(kmMaximo - kmMinimo, 8);
        for (double km = std::ceil(kmMinimo / pasoX) * pasoX; km <= kmMaximo; km += pasoX) {
            pintor.drawLine(QPointF(px(km), area.top()), QPointF(px(km), area.bottom()));
            pintor.setPen(Qt::black);
            pintor.drawText(QRectF(px(km) - doc.Mm(12), area.bottom() + doc.Mm(1), doc.Mm(24), doc.Mm(5)),
                            Qt::AlignHCenter | Qt::AlignTop, c.Numero(km, 0));
            pintor.setPen(QPen(QColor(220, 220, 220), doc.Mm(0.1)));
        }
        pintor.setPen(QPen(Qt::black, doc.Mm(0.25)));
        pintor.drawLine(area.bottomLeft(), area.bottomRight());
        pintor.drawLine(area.bottomLeft(), area.topLeft());
        pintor.drawText(QRectF(area.left(), area.bottom() + doc.Mm(6), area.width(), doc.Mm(5)), Qt::AlignHCenter,
                        u"Kilómetros anuales"_s);
        pintor.save();
        pintor.translate(zona.left() + doc.Mm(1), area.center().y());
        pintor.rotate(-90);
        pintor.drawText(QRectF(-area.height() / 2, 0, area.height(), doc.Mm(5)), Qt::AlignHCenter | Qt::AlignTop,
                        porKm ? u"Euros por kilómetro"_s : u"Euros al año"_s);
        pintor.restore();

        const auto linea = [&](quilmer::Juego juego, const QPen& pluma) {
            QPolygonF puntos;
            for (const quilmer::PuntoKilometraje& punto : analisis.kilometraje) {
                puntos.append(QPointF(px(punto.km), py(y(punto, juego))));
            }
            pintor.setPen(pluma);
            pintor.drawPolyline(puntos);
        };
        linea(quilmer::Juego::Referencia, QPen(kColorReferencia, doc.Mm(0.5), Qt::DashLine));
        linea(quilmer::Juego::Personal, QPen(kColorPersonal, doc.Mm(0.6)));
        const double actual = porKm ? analisis.costeKmActual : [&] {
            for (const quilmer::PuntoKilometraje& punto : analisis.kilometraje) {
                if (punto.km == analisis.kmActual) {
                    return punto.personalAnual;
                }
            }
            return 0.0;
        }();
        pintor.setPen(Qt::NoPen);
        pintor.setBrush(kColorPersonal);
        pintor.drawEllipse(QPointF(px(analisis.kmActual), py(actual)), doc.Mm(1.3), doc.Mm(1.3));

        std::vector<std::pair<QString, QPen>> leyenda{
            {u"Cálculo Personalizado"_s, QPen(kColorPersonal, doc.Mm(0.6))},
            {u"Almadrel de Costes"_s, QPen(kColorReferencia, doc.Mm(0.5), Qt::DashLine)},
            {u"Actual: "_s + c.Numero(analisis.kmActual, 0) + u" km"_s, QPen(kColorPersonal, doc.Mm(2.2))}};
        if (ingresoKm) {
            pintor.setPen(QPen(kColorTarifa, doc.Mm(0.5)));
            pintor.drawLine(QPointF(area.left(), py(*ingresoKm)), QPointF(area.right(), py(*ingresoKm)));
            leyenda.emplace_back(u"Ingreso con la tarifa"_s, QPen(kColorTarifa, doc.Mm(0.5)));
            if (c.equilibrio && c.equilibrio->km) {
                const QPointF punto(px(*c.equilibrio->km), py(c.equilibrio->costeKm));
                pintor.setPen(Qt::NoPen);
                pintor.setBrush(kColorTarifa);
                pintor.drawRect(QRectF(punto - QPointF(doc.Mm(1.4), doc.Mm(1.4)), QSizeF(doc.Mm(2.8), doc.Mm(2.8))));
                leyenda.emplace_back(u"Cubre costes: "_s + c.Numero(*c.equilibrio->km, 0) + u" km"_s,
                                     QPen(kColorTarifa, doc.Mm(2.2)));
            }
        }
        // The legend in one row under the axis title.
        double x = area.left();
        const double yLeyenda = zona.bottom() - doc.Mm(6);
        for (const auto& [texto, pluma] : leyenda) {
            pintor.setPen(pluma);
            pintor.drawLine(QPointF(x, yLeyenda + doc.Mm(2.5)), QPointF(x + doc.Mm(6), yLeyenda + doc.Mm(2.5)));
            pintor.setPen(Qt::black);
            const double anchoTexto = medida.horizontalAdvance(texto);
            pintor.drawText(QRectF(x + doc.Mm(7.5), yLeyenda, anchoTexto + doc.Mm(1), doc.Mm(5)),
                            Qt::AlignLeft | Qt::AlignVCenter, texto);
            x += doc.Mm(13) + anchoTexto;
        }
    });
}

void Sensibilidad(Documento& doc, const Contenido& c) {
    const quilmer::Analisis& analisis = *c.analisis;
    doc.Seccion(u"Sensibilidad del coste por kilómetro"_s);
    doc.Parrafo(u"El coste total por kilómetro (ahora "_s + c.Numero(analisis.costeKmActual, 4) +
                u" €/km) con cada dato tecleado un 10 % más bajo y un 10 % más alto, de mayor a menor efecto. "
                u"En verde lo que baja el coste, en rojo lo que lo sube."_s);
    std::vector<const quilmer::EntradaSensibilidad*> entradas;
    for (const quilmer::EntradaSensibilidad& entrada : analisis.sensibilidad) {
        if (entrada.Amplitud() > 0) {
            entradas.push_back(&entrada);
        }
    }
    if (entradas.empty()) {
        doc.Parrafo(u"Ningún dato mueve el coste por kilómetro."_s);
        return;
    }
    const double altoFila = 4.6; // mm
    // As many rows a drawing as fit on a page; the rest go on the next.
    const auto filasPorPagina = static_cast<std::size_t>(std::max(1.0, (doc.limite() / doc.Mm(1) - 40) / altoFila));
    double minimo = analisis.costeKmActual;
    double maximo = analisis.costeKmActual;
    for (const quilmer::EntradaSensibilidad* entrada : entradas) {
        minimo = std::min({minimo, entrada->menos, entrada->mas});
        maximo = std::max({maximo, entrada->menos, entrada->mas});
    }
    const double margen = (maximo - minimo) * 0.04 + 1e-9;
    minimo -= margen;
    maximo += margen;
    for (std::size_t desde = 0; desde < entradas.size(); desde += filasPorPagina) {
        const std::size_t hasta = std::min(entradas.size(), desde + filasPorPagina);
        const double alto = altoFila * static_cast<double>(hasta - desde) + 10;
        doc.Grafico(alto, [&](QPainter& pintor, const QRectF& zona) {
            const QFont fuente = doc.Fuente(7.5);
            pintor.setFont(fuente);
            const double anchoConcepto = zona.width() * 0.36;
            const double anchoCifras = zona.width() * 0.22;
            const QRectF barras(zona.left() + anchoConcepto, zona.top() + doc.Mm(6),
                                zona.width() - anchoConcepto - anchoCifras, zona.height() - doc.Mm(8));
            const auto px = [&](double v) { return barras.left() + (v - minimo) / (maximo - minimo) * barras.width(); };
            pintor.setPen(Qt::black);
            pintor.drawText(QRectF(barras.right() + doc.Mm(2), zona.top(), anchoCifras - doc.Mm(2), doc.Mm(5)),
                            Qt::AlignRight | Qt::AlignVCenter, u"−10 % / +10 % (€/km)"_s);
            pintor.drawText(QRectF(px(analisis.costeKmActual) - doc.Mm(20), zona.top(), doc.Mm(40), doc.Mm(5)),
                            Qt::AlignHCenter | Qt::AlignVCenter, c.Numero(analisis.costeKmActual, 4));
            for (std::size_t i = desde; i < hasta; ++i) {
                const quilmer::EntradaSensibilidad& entrada = *entradas[i];
                const double y = barras.top() + doc.Mm(altoFila) * static_cast<double>(i - desde);
                const QRectF fila(zona.left(), y, anchoConcepto - doc.Mm(2), doc.Mm(altoFila));
                pintor.setPen(Qt::black);
                pintor.drawText(fila, Qt::AlignRight | Qt::AlignVCenter,
                                pintor.fontMetrics().elidedText(DeUtf8(entrada.concepto), Qt::ElideRight,
                                                                static_cast<int>(fila.width())));
                for (const double valor : {entrada.menos, entrada.mas}) {
                    const double desdeX = px(analisis.costeKmActual);
                    const double hastaX = px(valor);
                    pintor.fillRect(QRectF(std::min(desdeX, hastaX), y + doc.Mm(0.8), std::abs(hastaX - desdeX),
                                           doc.Mm(altoFila - 1.6)),
                                    valor > analisis.costeKmActual ? kColorMas : kColorMenos);
                }
                pintor.setPen(Qt::black);
                pintor.drawText(QRectF(barras.right() + doc.Mm(2), y, anchoCifras - doc.Mm(2), doc.Mm(altoFila)),
                                Qt::AlignRight | Qt::AlignVCenter,
                                c.Numero(entrada.menos, 4) + u" / "_s + c.Numero(entrada.mas, 4));
            }
            pintor.setPen(QPen(Qt::black, doc.Mm(0.25)));
            const double centro = px(analisis.costeKmActual);
            pintor.drawLine(QPointF(centro, barras.top() - doc.Mm(0.5)), QPointF(centro, barras.bottom()));
        });
    }
}

void Componer(Documento& doc, const Contenido& c, const std::vector<InicioSeccion>& indice) {
    Portada(doc, c, indice);
    Datos(doc, c);
    Resultados(doc, c);
    if (c.analisis != nullptr) {
        Comparacion(doc, c);
        Kilometraje(doc, c);
        Sensibilidad(doc, c);
    } else {
        // The results stand on their own: a calculation whose figures overflow at other kilometres or
        // inputs still gets its report.
        doc.Seccion(u"Análisis"_s);
        doc.Parrafo(u"El análisis de este cálculo no se puede calcular: con otros kilómetros anuales o con sus "
                    u"datos un 10 % más bajos o más altos, algún coste sale de los límites del programa."_s);
    }
    doc.Terminar();
}

} // namespace

bool Escribir(const quilmer::Calculo& calculo, const quilmer::FormatoNumero& formato, std::optional<double> tarifa,
              QPagedPaintDevice& dispositivo) {
    const std::optional<quilmer::Analisis> analisis = quilmer::Analizar(calculo).analisis;
    std::optional<quilmer::Equilibrio> equilibrio;
    if (analisis && tarifa && analisis->conCostePorKm) {
        equilibrio = quilmer::KmEquilibrio(calculo, *tarifa);
        if (equilibrio->fallo != quilmer::FalloAnalisis::Ninguno) {
            equilibrio.reset();
        }
    }
    quilmer::Fecha hoy = quilmer::AhoraLocal();
    hoy.hora = hoy.minuto = hoy.segundo = 0;
    const Contenido contenido{calculo, formato, analisis ? &*analisis : nullptr, tarifa, equilibrio, TextoFecha(hoy)};
    const QString pie = InformacionAplicacion::Titulo() + u" · Informe de costes · "_s + contenido.Vehiculo();

    // The first pass counts the pages and finds where each section starts.
    Documento cuenta(dispositivo, nullptr, pie, 0);
    Componer(cuenta, contenido, {});
    Documento cuentaConIndice(dispositivo, nullptr, pie, 0);
    Componer(cuentaConIndice, contenido, cuenta.secciones());

    QPainter pintor;
    if (!pintor.begin(&dispositivo)) {
        return false;
    }
    Documento documento(dispositivo, &pintor, pie, cuentaConIndice.pagina());
    Componer(documento, contenido, cuentaConIndice.secciones());
    return pintor.end() && documento.correcto();
}

QString EscribirArchivo(const quilmer::Calculo& calculo, const QString& pdf, const quilmer::FormatoNumero& formato) {
    QPdfWriter escritor(pdf);
    escritor.setPageSize(QPageSize(QPageSize::A4));
    escritor.setPageMargins(QMarginsF(15, 15, 15, 12), QPageLayout::Millimeter);
    escritor.setTitle(u"Informe de costes — "_s + DeUtf8(calculo.ValoresO.T(1).Txt()));
    escritor.setCreator(InformacionAplicacion::Titulo());
    if (!Escribir(calculo, formato, std::nullopt, escritor)) {
        return u"No se ha podido escribir el informe en "_s + pdf + u'.';
    }
    return {};
}

} // namespace Informe
