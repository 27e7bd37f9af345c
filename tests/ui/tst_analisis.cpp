/*
 * Drives the analysis window from outside, as a user would: a test builds its own main window,
 * triggers a menu action, finds the widgets by object name and checks what they show. Data runs
 * both ways: edits in the main window's boxes must reach the open analysis, and the rate typed in
 * the analysis must reach the document. Printing and exporting open file choosers, which take
 * their answers from a script, so the answers have to be queued before the click that opens the
 * dialog.
 */
#include "Apoyo.h"
#include "DialogosGuionados.h"
#include "ui/analysis/VentanaAnalisis.h"
#include "ui/window/VentanaPrincipal.h"

#include <QAction>
#include <QBarCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Vehicle index handed to VentanaConCalculo for the case where the rate box is disabled and a
// fixed sentence replaces the break-even result.
constexpr int kFurgoneta = 14;

// The window is looked up by object name among the main window's descendants. findChild gives null
// when nothing has that name, so call this after a menu action has opened the analysis.
VentanaAnalisis* Analisis(const VentanaPrincipal& ventana) {
    return ventana.findChild<VentanaAnalisis*>(u"frmAnalisis"_s);
}

// The file chooser's answer: the file `ruta`.
} // namespace

// Qt Test runs the private slots in order, initTestCase first. A slot whose name ends in _data
// fills the rows for the slot of the same name without the ending, which then runs once for each
// row.
class PruebaAnalisis : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { PrepararPruebasUi(); }

    // The analysis menu is located by its place, right after Edición, so moving either menu breaks
    // this test. Without a calculation its three items exist but are disabled.
    void menuSoloConCalculo() {
        auto ventana = VentanaVacia();
        const QList<QAction*> menus = ventana->menuBar()->actions();
        const auto edicion =
            std::find_if(menus.begin(), menus.end(), [](QAction* a) { return a->text() == u"&Edición"_s; });
        // The order matters: the end() test short-circuits, so the iterator is not advanced past
        // the end, and a failed QVERIFY leaves the slot before the next line dereferences it.
        QVERIFY(edicion != menus.end() && edicion + 1 != menus.end());
        QCOMPARE((*(edicion + 1))->text(), u"A&nálisis"_s);
        for (const QString& nombre : {u"mnuComparacion"_s, u"mnuKilometraje"_s, u"mnuSensibilidad"_s}) {
            QVERIFY(!Buscar<QAction>(ventana.get(), nombre)->isEnabled());
        }
    }

    // Ties each action to the index of its tab and to its menu text, mnemonic included. Reordering
    // the tabs means changing the numbers here.
    void abreEnSuPestana_data() {
        QTest::addColumn<QString>("accion");
        QTest::addColumn<int>("pestana");
        QTest::addColumn<QString>("texto");
        QTest::newRow("comparacion") << u"mnuComparacion"_s << 0 << u"&Comparación con el Almadrel"_s;
        QTest::newRow("kilometraje") << u"mnuKilometraje"_s << 1 << u"Coste según el &kilometraje"_s;
        QTest::newRow("sensibilidad") << u"mnuSensibilidad"_s << 2 << u"&Sensibilidad"_s;
    }

    void abreEnSuPestana() {
        QFETCH(QString, accion);
        QFETCH(int, pestana);
        QFETCH(QString, texto);
        auto ventana = VentanaConCalculo();
        QAction* item = Buscar<QAction>(ventana.get(), accion);
        QVERIFY(item->isEnabled());
        QCOMPARE(item->text(), texto);
        // From another tab, twice: still one window, at the item's tab.
        for (int vez = 0; vez < 2; ++vez) {
            // Starting from a different tab forces a real switch: row 0 comes from Sensibilidad,
            // rows 1 and 2 from Comparación. Starting from the item's own tab would pass even if
            // the action left the tab alone.
            Buscar<QAction>(ventana.get(), pestana == 0 ? u"mnuSensibilidad"_s : u"mnuComparacion"_s)->trigger();
            item->trigger();
        }
        QCOMPARE(ventana->findChildren<VentanaAnalisis*>().size(), 1);
        VentanaAnalisis* analisis = Analisis(*ventana);
        QVERIFY(analisis->isVisible());
        // Being modeless is what lets the main window be edited while the analysis stays open.
        QVERIFY(!analisis->isModal());
        QCOMPARE(analisis->windowTitle(), u"Análisis"_s);
        QCOMPARE(Buscar<QTabWidget>(analisis, u"tabAnalisis"_s)->currentIndex(), pestana);
        QVERIFY(analisis->analisis().has_value());
    }

    void comparacionYFrase() {
        auto ventana = VentanaConCalculo();
        // The driver costs more than the reference: the largest difference, in red, named first.
        EscribirYEnter(*ventana, u"TextSF3(1)"_s, u"5000000"_s);
        Buscar<QAction>(ventana.get(), u"mnuComparacion"_s)->trigger();
        VentanaAnalisis* analisis = Analisis(*ventana);
        auto* tabla = Buscar<QTableWidget>(analisis, u"tblComparacion"_s);
        QCOMPARE(tabla->rowCount(), 11);
        QCOMPARE(tabla->item(0, 0)->text(), u"Personal de conducción"_s);
        // The figure of column 7 is read as a number under Qt::UserRole, not from the cell's text.
        // The row with the largest difference must hold exactly 1.0, hence the plain comparison.
        QVERIFY(tabla->item(0, 7)->data(Qt::UserRole).toDouble() == 1.0);
        const QString frase = Buscar<QLabel>(analisis, u"lblMayoresDiferencias"_s)->text();
        // The check stops at "(+" because the amount is not fixed here; the plus sign alone shows
        // that the driver costs more than the reference.
        QVERIFY2(frase.startsWith(u"Sus mayores diferencias con el Almadrel: Personal de conducción (+"_s),
                 qPrintable(frase));
    }

    void sigueLasEdiciones() {
        auto ventana = VentanaConCalculo();
        Buscar<QAction>(ventana.get(), u"mnuKilometraje"_s)->trigger();
        VentanaAnalisis* analisis = Analisis(*ventana);
        QCOMPARE(analisis->analisis()->kmActual, 120000.0);
        EscribirYEnter(*ventana, u"TextSE(2)"_s, u"100000"_s);
        // Nothing is triggered between the edit and this check: the open window has to recompute
        // by itself when the main window's box changes, here from 120,000 to 100,000 km.
        QCOMPARE(analisis->analisis()->kmActual, 100000.0);
        QCOMPARE(analisis->analisis()->kilometraje.front().km, 25000.0);
        // Closing the calculation closes the window.
        ventana->CerrarPatillas();
        QVERIFY(!analisis->isVisible());
    }

    void tarifaYEquilibrio_data() {
        QTest::addColumn<int>("vehiculo");
        QTest::addColumn<QString>("tarifa");
        QTest::addColumn<QString>("frase");
        QTest::addColumn<bool>("cajaActiva");
        QTest::newRow("cubre") << 0 << u"1,10"_s
                               << u"Con 1,10 €/km en carga cubre costes a partir de 98.614 km al año"_s << true;
        // The sentence shows the rate with two decimals whatever was typed, so "0,4" comes back as
        // 0,40.
        QTest::newRow("no cubre") << 0 << u"0,4"_s
                                  << u"Con 0,40 €/km en carga no cubre costes ni con 250.000 km al año"_s << true;
        // The user's decimal character, and "." where it cannot group thousands.
        QTest::newRow("punto") << 0 << u"1.10"_s
                               << u"Con 1,10 €/km en carga cubre costes a partir de 98.614 km al año"_s << true;
        // Zero is a valid rate, not a missing one: it gets the sentence for a rate that never
        // covers costs, and the document keeps it.
        QTest::newRow("cero") << 0 << u"0"_s << u"Con 0,00 €/km en carga no cubre costes ni con 250.000 km al año"_s
                              << true;
        // What is no rate says so beside the box.
        QTest::newRow("negativa") << 0 << u"-1,5"_s
                                  << u"«Tarifa» no admite signo: escriba un número entre 0 y 50 €/km."_s << true;
        QTest::newRow("letras") << 0 << u"1,1x"_s
                                << u"«Tarifa»: «1,1x» no es un número. Escriba solo cifras y «,» para los decimales."_s
                                << true;
        // Three digits after the dot make it a thousands separator, so "1.100" reads as 1100 and
        // is out of range, whereas "1.10" above reads as 1,10.
        QTest::newRow("mil agrupado") << 0 << u"1.100"_s << u"«Tarifa» debe estar entre 0 y 50 €/km."_s << true;
        QTest::newRow("demasiado") << 0 << u"99999"_s << u"«Tarifa» debe estar entre 0 y 50 €/km."_s << true;
        QTest::newRow("furgoneta") << kFurgoneta << u"1,10"_s
                                   << u"Este tipo de transporte no se abona por kilómetro: se muestra el coste anual."_s
                                   << false;
    }

    void tarifaYEquilibrio() {
        QFETCH(int, vehiculo);
        QFETCH(QString, tarifa);
        QFETCH(QString, frase);
        QFETCH(bool, cajaActiva);
        auto ventana = VentanaConCalculo(vehiculo);
        Buscar<QAction>(ventana.get(), u"mnuKilometraje"_s)->trigger();
        VentanaAnalisis* analisis = Analisis(*ventana);
        auto* caja = Buscar<QLineEdit>(analisis, u"TextTarifa"_s);
        QVERIFY(caja->text().isEmpty());
        QCOMPARE(caja->isEnabled(), cajaActiva);
        // setText also works on a disabled box, so the row for kFurgoneta goes through here too.
        // It emits textChanged but not textEdited, so the label has to follow without a keystroke
        // or Enter.
        caja->setText(tarifa);
        QCOMPARE(Buscar<QLabel>(analisis, u"lblEquilibrio"_s)->text(), frase);
        // The rate read is the document's, for the report; text that is no rate leaves none.
        const bool leida = !frase.startsWith(u"«"_s);
        // The expectation is derived from the sentence: complaints about the text open with «,
        // results do not. The row for kFurgoneta therefore expects a stored rate although its box
        // is disabled.
        QCOMPARE(ventana->documento().tarifa().has_value(), leida);
    }

    // Every input the analysis varies keeps its whole name on the chart: the chart grows with them and
    // the page scrolls, at the smallest size of the window too.
    void sensibilidadConTodosLosNombres() {
        auto ventana = VentanaConCalculo();
        Buscar<QAction>(ventana.get(), u"mnuSensibilidad"_s)->trigger();
        VentanaAnalisis* analisis = Analisis(*ventana);
        // Shrunk first, so that the sizes measured below are those that hold in the tightest
        // layout.
        analisis->resize(analisis->minimumSizeHint());
        auto* vista = Buscar<QChartView>(analisis, u"chartSensibilidad"_s);
        const QList<QAbstractAxis*> ejes = vista->chart()->axes(Qt::Vertical);
        QCOMPARE(ejes.size(), 1);
        const QStringList nombres = static_cast<QBarCategoryAxis*>(ejes.constFirst())->categories();
        QVERIFY(nombres.size() >= 20);
        // A vertical category axis draws its first category at the bottom, so the last name is the
        // top bar. The two spaces before the bracket are part of the label.
        QVERIFY(nombres.constLast().startsWith(u"Kilómetros anuales  ("_s));
        const QFontMetrics medida(ejes.constFirst()->labelsFont());
        // At least one text line per name: 20 names in a font 15 pixels high need 300 pixels.
        QVERIFY(vista->minimumHeight() >= static_cast<int>(nombres.size()) * medida.height());
        for (const QString& nombre : nombres) {
            QVERIFY(vista->minimumWidth() > medida.horizontalAdvance(nombre));
        }
    }

    void imprimeYExporta() {
        QTemporaryDir directorio;
        auto ventana = VentanaConCalculo();
        Buscar<QAction>(ventana.get(), u"mnuSensibilidad"_s)->trigger();
        VentanaAnalisis* analisis = Analisis(*ventana);
        DialogosGuionados dialogos;
        const QString impreso = directorio.filePath(u"analisis.pdf"_s);
        // Queued before the click, because the chooser opens and is answered while the click is
        // being handled.
        dialogos.GuardarComo(impreso);
        QTest::mouseClick(Buscar<QPushButton>(analisis, u"cmbImprimir"_s), Qt::LeftButton);
        // One page a tab, each with its heading and figures in the user's format.
        const QString texto = TextoPdf(impreso);
        QVERIFY2(texto.contains(u"Comparación con el Almadrel de Costes"_s), qPrintable(texto.left(300)));
        QVERIFY(texto.contains(u"Coste según el kilometraje anual"_s));
        QVERIFY(texto.contains(u"Sensibilidad del coste por kilómetro"_s));
        QVERIFY(texto.contains(u"100.000"_s));
        // The comparison's note names the red and green bars: paper draws their column, as the screen does.
        QVERIFY(texto.contains(u"En rojo"_s));
        QVERIFY(texto.contains(u"Efecto en el coste"_s));
        QCOMPARE(PaginasPdf(impreso), 3);

        const QString imagen = directorio.filePath(u"sensibilidad.png"_s);
        dialogos.GuardarComo(imagen);
        QTest::mouseClick(Buscar<QPushButton>(analisis, u"cmbExportar"_s), Qt::LeftButton);
        // A QImage is null when the file is missing or cannot be decoded, so this proves more than
        // that a file exists.
        QVERIFY(!QImage(imagen).isNull());
        // Both queued paths have been used up, so printing and exporting each asked for a file.
        QCOMPARE(dialogos.pendientes(), 0U);

        // An image that cannot be written says why, and the file there stays as it was.
        QFile protegida(imagen);
        QVERIFY(protegida.setPermissions(QFile::ReadOwner));
        // Opens the file afresh at each call, so the two readings compare what is on disk before
        // and after the failed export.
        const auto bytes = [&imagen] {
            QFile archivo(imagen);
            return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray();
        };
        const QByteArray antes = bytes();
        const std::size_t vistos = dialogos.vistos().size();
        dialogos.GuardarComo(imagen);
        // Answers are taken in order: the path goes to the chooser, this one to the error box that
        // follows. Together they account for the two extra dialogs counted below.
        dialogos.Aceptar();
        QTest::mouseClick(Buscar<QPushButton>(analisis, u"cmbExportar"_s), Qt::LeftButton);
        QCOMPARE(dialogos.vistos().size(), vistos + 2);
        QCOMPARE(dialogos.vistos().back().nombre, u"frmError"_s);
        QCOMPARE(dialogos.vistos().back().texto,
                 u"No se ha podido escribir «%1». El archivo es de solo lectura: no se puede escribir en él."_s.arg(
                     QDir::toNativeSeparators(imagen)));
        QCOMPARE(bytes(), antes);
    }
};

// Supplies main() with a QApplication. The .moc include after it is needed because the Q_OBJECT
// class is defined in a .cpp file.
QTEST_MAIN(PruebaAnalisis)
#include "tst_analisis.moc"
