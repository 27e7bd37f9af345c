#include "Apoyo.h"
#include "PalabrasPdf.h"
#include "ui/printing/Maquetacion.h"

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
};

QTEST_MAIN(PruebaMaquetacion)
#include "tst_maquetacion.moc"
