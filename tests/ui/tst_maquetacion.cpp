#include "Apoyo.h"
#include "PalabrasPdf.h"
#include "ui/printing/Maquetacion.h"
#include "ui/printing/PapelApartado.h"

#include <QPageSize>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

constexpr int kFilas = 150;
constexpr double kMargen = 15; // mm

// A document of two sections: a table of kFilas rows that runs over pages, with a long caption in
// one row, then a section that starts a page of its own.
bool Componer(const QString& pdf) {
    QPdfWriter escritor(pdf);
    escritor.setPageSize(QPageSize(QPageSize::A4));
    escritor.setPageMargins(QMarginsF(kMargen, kMargen, kMargen, kMargen), QPageLayout::Millimeter);
    return Maquetacion::Escribir(
        escritor, u"Pie de prueba"_s, [](Maquetacion& m, const std::vector<Maquetacion::InicioSeccion>& indice) {
            m.Seccion(u"Primera sección"_s);
            for (const Maquetacion::InicioSeccion& seccion : indice) {
                m.Parrafo(u"Índice: %1 en la página %2"_s.arg(seccion.titulo).arg(seccion.pagina));
            }
            std::vector<Maquetacion::Fila> filas;
            for (int i = 1; i <= kFilas; ++i) {
                filas.push_back({{u"Fila%1"_s.arg(i), u"%1,00"_s.arg(i)}});
            }
            // A caption longer than its column wraps: its unit stays on the page.
            filas[3].celdas[0] = u"Un rótulo muy largo que no cabe en una sola línea de "
                                 u"su columna y termina con su unidad (pesetas)"_s;
            m.Tabla({{u"Cabecera"_s, 60, Qt::AlignLeft}, {u"Importe"_s, 0}}, filas);
            m.Seccion(u"Segunda sección"_s);
            m.Parrafo(u"Fin"_s);
        });
}

// A table of the fleet's shape, wider than a landscape page: three columns of long texts (the first file's
// name two hundred letters without a space) and ten of figures, `filas` rows; then a chart titled
// "Gráfico-<filas>" whose first bar is "Primera-<filas>".
quilmer::Apartado TablaAncha(int filas) {
    quilmer::Apartado apartado{"Tabla ancha"};
    quilmer::Tabla tabla;
    for (const char* titulo : {"Archivo", "Vehículo", "Tipo"}) {
        tabla.columnas.push_back({titulo, quilmer::Alineacion::Izquierda});
    }
    for (int c = 1; c <= 10; ++c) {
        tabla.columnas.push_back({"Cifra de la columna " + std::to_string(c)});
    }
    for (int f = 0; f < filas; ++f) {
        quilmer::FilaTabla fila{{f == 0 ? std::string(200, 'x') : "vehiculo-" + std::to_string(f) + ".qlm",
                                 "Cisterna Articulada de Peligrosas (Químicos) de la delegación",
                                 "Cisterna_Articulada_de_Peligrosas_Químicos"}};
        fila.celdas.resize(tabla.columnas.size(), "1.234.567,89");
        tabla.filas.push_back(std::move(fila));
    }
    apartado.tabla = std::move(tabla);
    quilmer::GraficoBarras grafico{"Gráfico-" + std::to_string(filas), {"Euros", 0, 1, {{0, "0"}, {1, "1"}}}};
    grafico.series = {{"Serie", quilmer::Color{0, 0, 255}, quilmer::Trazo::Barra}};
    for (int i = 0; i < 30; ++i) {
        grafico.categorias.push_back({(i == 0 ? "Primera-" : "Otra-") + std::to_string(filas), {0.5}});
    }
    apartado.barras = std::move(grafico);
    return apartado;
}

} // namespace

class PruebaMaquetacion : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { PrepararPruebasUi(); }

    void paginasCabecerasYPie() {
        QTemporaryDir directorio;
        const QString pdf = directorio.filePath(u"maquetacion.pdf"_s);
        QVERIFY(Componer(pdf));
        int paginas = 0;
        const std::vector<PalabraPdf> palabras = PalabrasPdf(pdf, &paginas);
        QVERIFY2(paginas >= 4, qPrintable(QString::number(paginas)));
        // Each page numbered "Página i de n"; the table's heading on every page it runs onto; every row
        // once; the second section on a page of its own, and the contents say which.
        QList<int> cabeceras;
        QList<int> segunda;
        QMap<QString, int> filas;
        QString texto;
        for (const PalabraPdf& palabra : palabras) {
            texto += palabra.texto + u' ';
            if (palabra.texto == u"Cabecera"_s) {
                cabeceras.append(palabra.pagina);
            }
            if (palabra.texto == u"Segunda"_s) {
                segunda.append(palabra.pagina);
            }
            if (palabra.texto.startsWith(u"Fila"_s)) {
                ++filas[palabra.texto];
            }
        }
        for (int i = 1; i <= paginas; ++i) {
            QVERIFY2(texto.contains(u"Página %1 de %2"_s.arg(i).arg(paginas)), qPrintable(QString::number(i)));
        }
        QList<int> conTabla;
        for (int i = 1; i < paginas; ++i) {
            conTabla.append(i);
        }
        QCOMPARE(cabeceras, conTabla);
        QCOMPARE(filas.size(), kFilas - 1);
        QVERIFY(std::all_of(filas.cbegin(), filas.cend(), [](int veces) { return veces == 1; }));
        QCOMPARE(segunda.size(), 2); // its title, and its line in the contents
        QCOMPARE(segunda.constLast(), paginas);
        QVERIFY(texto.contains(u"Segunda sección en la página %1"_s.arg(paginas)));
        QVERIFY(texto.contains(u"unidad (pesetas)"_s));
    }

    // Nothing outside the page's printable box (the margins, less a point for rounding).
    void nadaFueraDeLaCaja() {
        QTemporaryDir directorio;
        const QString pdf = directorio.filePath(u"maquetacion.pdf"_s);
        QVERIFY(Componer(pdf));
        const QStringList fuera = FueraDeLaCaja(pdf, kMargen * 72 / 25.4 - 1);
        QVERIFY2(fuera.isEmpty(), qPrintable(fuera.join(u'\n')));
    }

    // A table wider than the page keeps within its margins (smaller type, the longest words broken inside),
    // every letter still printed; a chart's title is on the page its chart starts on, wherever the table
    // before it ends (a page's worth of table lengths, each from the top of a page).
    void unaTablaAnchaCabeYElGraficoSigueASuTitulo() {
        QTemporaryDir directorio;
        const QString pdf = directorio.filePath(u"ancha.pdf"_s);
        std::vector<quilmer::Apartado> apartados;
        for (int filas = 1; filas <= 45; ++filas) {
            apartados.push_back(TablaAncha(filas));
        }
        std::vector<PapelApartado::Pagina> paginas;
        for (const quilmer::Apartado& apartado : apartados) {
            paginas.push_back({&apartado, u"Tabla ancha"_s});
        }
        {
            QPdfWriter escritor(pdf);
            escritor.setPageSize(QPageSize(QPageSize::A4));
            escritor.setPageOrientation(QPageLayout::Landscape);
            escritor.setPageMargins(QMarginsF(kMargen, kMargen, kMargen, kMargen), QPageLayout::Millimeter);
            QVERIFY(PapelApartado::Escribir(paginas, u"Pie"_s, escritor));
        }
        const QStringList fuera = FueraDeLaCaja(pdf, kMargen * 72 / 25.4 - 1);
        QVERIFY2(fuera.isEmpty(), qPrintable(fuera.mid(0, 10).join(u'\n')));

        QMap<QString, int> pagina;
        QString equis;
        for (const PalabraPdf& palabra : PalabrasPdf(pdf)) {
            pagina.insert(palabra.texto, palabra.pagina);
            if (const QString letras = QString(palabra.texto).remove(QChar(0x200B));
                !letras.isEmpty() && letras.count(u'x') == letras.size()) {
                equis += letras;
            }
        }
        QCOMPARE(equis, QString(200, u'x').repeated(static_cast<qsizetype>(apartados.size())));
        for (std::size_t filas = 1; filas <= apartados.size(); ++filas) {
            const QString n = QString::number(filas);
            QVERIFY2(pagina.contains(u"Gráfico-"_s + n), qPrintable(n));
            QCOMPARE(pagina.value(u"Gráfico-"_s + n), pagina.value(u"Primera-"_s + n));
        }
    }
};

QTEST_MAIN(PruebaMaquetacion)
#include "tst_maquetacion.moc"
