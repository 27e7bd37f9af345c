/*
 * Checks how the sheets scroll inside the main window, with positions in twips. The first tests
 * feed numbers to the three functions that work out the bar's maximum, the page of a field when a
 * sheet is opened, and the smallest move that brings a focused field into view. The rest drive a
 * real window through tabs, focus, bar and wheel, and compare the bar's value with the position of
 * the sheet. Those tests use the same functions for their expected values, so the tables of
 * numbers are what pins the arithmetic down.
 */
#include "Apoyo.h"
#include "ui/sheets/CajaCampo.h"
#include "ui/sheets/HojaEntrada.h"
#include "ui/widgets/BotonColor.h"
#include "ui/widgets/Marco.h"
#include "ui/widgets/Twips.h"
#include "ui/window/Desplazamiento.h"
#include "ui/window/VentanaPrincipal.h"

#include <QScrollBar>
#include <QWheelEvent>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The order matters: the index of a tab in this list is also the index given to hoja() and
// returned by hojaActiva().
const QStringList kPatillas{u"cmbTecnicas"_s, u"cmbExplotacion"_s, u"cmbCostesF1"_s,   u"cmbCostesF2"_s,
                            u"cmbCostesF3"_s, u"cmbCostesV"_s,     u"cmbIndirectos"_s, u"cmbResultados"_s};
const QColor kFondoPatillas(255, 255, 192);

QScrollBar* Barra(const VentanaPrincipal& ventana) {
    return Buscar<QScrollBar>(&ventana, u"VScroll1"_s);
}

// The visible height comes from the real widget, not from the 7215 of the tables, so the expected
// maximum follows the size the window has on the display in use.
int MaximoEsperado(const VentanaPrincipal& ventana, int altoHoja) {
    return MaximoScroll(altoHoja, ATwips(Buscar<QWidget>(&ventana, u"PicScroll"_s)->height()));
}

void Pulsar(const VentanaPrincipal& ventana, int patilla) {
    QTest::mouseClick(Buscar<QWidget>(&ventana, kPatillas.at(patilla)), Qt::LeftButton);
}

} // namespace

class PruebaDesplazamiento : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { PrepararPruebasUi(); }

    void maximo_data() {
        QTest::addColumn<int>("alto");
        QTest::addColumn<double>("visible");
        QTest::addColumn<int>("maximo");
        // The maximum is the height plus 360 less what is visible: 14985 + 360 - 7215 = 8130. A
        // sheet that fits gives 0, never a negative: 6855 + 360 - 7215 is exactly 0, and 6240
        // would give -615.
        QTest::newRow("Costes Fijos (3)") << 14985 << 7215.0 << 8130;
        QTest::newRow("Técnicas") << 6240 << 7215.0 << 0;
        QTest::newRow("Explotación") << 5385 << 7215.0 << 0;
        QTest::newRow("Indirectos") << 3585 << 7215.0 << 0;
        QTest::newRow("justo cabe") << 6855 << 7215.0 << 0;
        // Halves go to the even number: 10360 - 9001.5 = 1358.5 gives 1358, and 10360 - 9000.5 =
        // 1359.5 in the next row gives 1360. Ordinary rounding would give 1359 here.
        QTest::newRow("media a par, abajo") << 10000 << 9001.5 << 1358;
        QTest::newRow("media a par, arriba") << 10000 << 9000.5 << 1360;
    }
    void maximo() {
        QFETCH(int, alto);
        QFETCH(double, visible);
        QFETCH(int, maximo);
        QCOMPARE(MaximoScroll(alto, visible), maximo);
    }

    void situar_data() {
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("maximo");
        QTest::addColumn<int>("valor");
        // Opening a sheet moves in whole pages of 5000, and the change comes 600 before the page
        // ends: 4399 stays at 0 and 4400 goes to 5000. By the same rule 12000 asks for 10000,
        // which the maximum cuts to 8130.
        QTest::newRow("primera página") << 4399 << 8130 << 0;
        QTest::newRow("segunda página") << 4400 << 8130 << 5000;
        QTest::newRow("y 6000") << 6000 << 8130 << 5000;
        QTest::newRow("y 12000, tope") << 12000 << 8130 << 8130;
        QTest::newRow("sin recorrido") << 6000 << 0 << 0;
    }
    void situar() {
        QFETCH(int, y);
        QFETCH(int, maximo);
        QFETCH(int, valor);
        QCOMPARE(ValorSituarScroll(y, maximo), valor);
    }

    void mover_data() {
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("antes");
        QTest::addColumn<int>("maximo");
        QTest::addColumn<int>("despues");
        // A field more than 4400 below the current value moves it just enough: 6000 - 4400 = 1600.
        // At exactly 4400 nothing moves.
        QTest::newRow("más de 4400 por debajo") << 6000 << 0 << 8130 << 1600;
        QTest::newRow("a la vista") << 3000 << 0 << 8130 << 0;
        QTest::newRow("justo a la vista") << 4400 << 0 << 8130 << 0;
        QTest::newRow("por encima, cerca del principio") << 1000 << 5000 << 8130 << 0;
        // Going up leaves a margin of 240 taken from the other side: the field at 7000 gives 7240.
        // Near the start, as in the row above, the value goes straight to 0.
        QTest::newRow("por encima") << 7000 << 8130 << 8130 << 7240;
        // 14000 - 4400 = 9600 is beyond the end, so the maximum wins.
        QTest::newRow("por debajo del tope") << 14000 << 0 << 8130 << 8130;
    }
    void mover() {
        QFETCH(int, y);
        QFETCH(int, antes);
        QFETCH(int, maximo);
        QFETCH(int, despues);
        QCOMPARE(ValorMoverScroll(y, antes, maximo), despues);
    }

    void barraDeDesplazamiento() {
        const auto ventana = VentanaConCalculo(0);
        QScrollBar* barra = Barra(*ventana);
        QCOMPARE(barra->singleStep(), 600);
        QCOMPARE(barra->pageStep(), 5000);
        // 6240 is the height of Técnicas in the table above, the sheet a new calculation shows
        // first.
        QCOMPARE(barra->maximum(), MaximoEsperado(*ventana, 6240));
    }

    void patillas_data() {
        QTest::addColumn<int>("patilla");
        for (int i = 0; i < kPatillas.size(); ++i) {
            QTest::newRow(qPrintable(kPatillas.at(i))) << i;
        }
    }
    // Each tab marks itself alone, shows its sheet alone, at the page of its active field.
    void patillas() {
        QFETCH(int, patilla);
        const auto ventana = VentanaConCalculo(0);
        // Both colours are taken from the window before any tab is pressed: Técnicas is the active
        // tab at that moment, and the exit button is not a tab, so it has the inactive colour.
        const QColor activo = Buscar<BotonColor>(ventana.get(), u"cmbTecnicas"_s)->color();
        const QColor inactivo = Buscar<BotonColor>(ventana.get(), u"cmbSalir"_s)->color();
        // Starts from another sheet, scrolled to 3000, so that a value left over from it would be
        // noticed.
        Pulsar(*ventana, 4);
        Barra(*ventana)->setValue(3000);
        // The second turn presses the tab that is already active, which must leave everything the
        // same.
        for (int vez = 0; vez < 2; ++vez) {
            Pulsar(*ventana, patilla);
            QCOMPARE(ventana->hojaActiva(), patilla);
            for (int i = 0; i < kPatillas.size(); ++i) {
                QCOMPARE(Buscar<BotonColor>(ventana.get(), kPatillas.at(i))->color(), i == patilla ? activo : inactivo);
                QCOMPARE(ventana->hoja(i)->isVisible(), i == patilla);
            }
            QWidget* hoja = ventana->hoja(patilla);
            QCOMPARE(hoja->palette().color(QPalette::Window), kFondoPatillas);
            QCOMPARE(Buscar<QWidget>(hoja, u"Frame1"_s)->palette().color(QPalette::Window), activo);
            const int valor = Barra(*ventana)->value();
            // The sheet moves against the bar from its resting place at 180: a value of 5000 puts
            // it at -4820 twips. The sum is made in twips and converted once, as two separate
            // conversions could round differently.
            QCOMPARE(hoja->pos(), QPoint(Px(180), Px(180 - valor)));
            // The results sheet is not a HojaEntrada, so the cast gives null and the other branch
            // applies.
            if (auto* entrada = qobject_cast<HojaEntrada*>(hoja)) {
                const int maximo = MaximoEsperado(*ventana, entrada->altoTwips());
                QCOMPARE(Barra(*ventana)->maximum(), maximo);
                QCOMPARE(valor, ValorSituarScroll(entrada->PosicionCampoActivo(), maximo));
                QCOMPARE(QApplication::focusWidget(), entrada->cajaActiva());
            } else {
                // The results always open at their top.
                QCOMPARE(valor, 0);
            }
        }
    }

    void elFocoTraeElCampoALaVista() {
        const auto ventana = VentanaConCalculo(0);
        Pulsar(*ventana, 4);
        const int maximo = Barra(*ventana)->maximum();
        QVERIFY(maximo > 0);
        // A fiscal cost far down the sheet: 3120 in its frame, which starts at 10080.
        Entrar(*ventana, u"TextSF3(40)"_s);
        // 10080 + 3120 = 13200 is the field's place on the sheet, and 13200 - 4400 = 8800 the
        // smallest move that shows it, unless the bar ends before.
        QCOMPARE(Barra(*ventana)->value(), std::min(13200 - 4400, maximo));
        QCOMPARE(ventana->hoja(4)->y(), Px(180 - Barra(*ventana)->value()));
        // Back at the top, the value goes back to 0.
        Entrar(*ventana, u"TextSF3(1)"_s);
        QCOMPARE(Barra(*ventana)->value(), 0);
        // Leaving and coming back to the sheet finds the page of the field that had the focus.
        Entrar(*ventana, u"TextSF3(40)"_s);
        Pulsar(*ventana, 0);
        Pulsar(*ventana, 4);
        // Returning to the sheet goes by whole pages instead of by the smallest move, so the same
        // field at 13200 now gives 10000 and not 8800.
        QCOMPARE(Barra(*ventana)->value(), std::min(10000, maximo));
    }

    void moverLaBarraMueveLaHoja() {
        const auto ventana = VentanaConCalculo(0);
        Pulsar(*ventana, 5);
        Barra(*ventana)->setValue(600);
        QCOMPARE(ventana->hoja(5)->y(), Px(180 - 600));
        Barra(*ventana)->triggerAction(QAbstractSlider::SliderPageStepAdd);
        // One page of 5000 on top of the 600 set above makes 5600, or the end of the bar if that
        // comes first.
        QCOMPARE(ventana->hoja(5)->y(), Px(180 - std::min(5600, Barra(*ventana)->maximum())));
    }

    // The mouse wheel over a tall sheet scrolls it down and back up. (A wheel event sent by a test is
    // not passed on to the parents as a real one is, so it goes to the sheet stack the boxes pass it to.)
    void laRuedaMueveLaHoja() {
        const auto ventana = VentanaConCalculo(0);
        Pulsar(*ventana, 5);
        // 120 is one notch of an ordinary wheel; a negative angle turns it towards the user and
        // scrolls down.
        const auto girar = [&ventana](int angulo) {
            const QPointF punto(ventana->width() / 2.0, ventana->height() / 2.0);
            QWheelEvent rueda(punto, ventana->mapToGlobal(punto), {}, QPoint(0, angulo), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(ventana->centralWidget(), &rueda);
        };
        girar(-120);
        const int bajada = Barra(*ventana)->value();
        QVERIFY(bajada > 0);
        QCOMPARE(ventana->hoja(5)->y(), Px(180 - bajada));
        girar(120);
        // One notch up must undo exactly the notch down.
        QCOMPARE(Barra(*ventana)->value(), 0);
    }
};

QTEST_MAIN(PruebaDesplazamiento)
#include "tst_desplazamiento.moc"
