#include "Apoyo.h"
#include "DialogosGuionados.h"
#include "ui/sheets/CajaCampo.h"
#include "ui/window/VentanaPrincipal.h"

#include "model/JuegoValores.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

using namespace Qt::StringLiterals;

class PruebaEdicion : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { PrepararPruebasUi(); }

    // The three commands on the focused text box: what the box and the clipboard hold afterwards.
    void ordenesSobreUnaCaja_data() {
        QTest::addColumn<QString>("orden");
        QTest::addColumn<int>("inicio");
        QTest::addColumn<int>("largo");
        QTest::addColumn<QString>("caja");
        QTest::addColumn<QString>("portapapeles");
        QTest::newRow("cortar una selección") << u"mnuEditCut"_s << 1 << 2 << u"15"_s << u"23"_s;
        QTest::newRow("cortar sin selección vacía el portapapeles") << u"mnuEditCut"_s << 0 << 0 << u"1235"_s << u""_s;
        QTest::newRow("copiar una selección") << u"mnuEditCopy"_s << 0 << 3 << u"1235"_s << u"123"_s;
        QTest::newRow("copiar sin selección vacía el portapapeles") << u"mnuEditCopy"_s << 0 << 0 << u"1235"_s << u""_s;
        QTest::newRow("pegar sobre la selección") << u"mnuEditPaste"_s << 1 << 2 << u"1anterior5"_s << u"anterior"_s;
        QTest::newRow("pegar sin selección") << u"mnuEditPaste"_s << 4 << 0 << u"1235anterior"_s << u"anterior"_s;
    }
    void ordenesSobreUnaCaja() {
        QFETCH(QString, orden);
        QFETCH(int, inicio);
        QFETCH(int, largo);
        QFETCH(QString, caja);
        QFETCH(QString, portapapeles);
        auto ventana = VentanaConCalculo();
        CajaCampo* descripcion = Entrar(*ventana, u"TextST(1)"_s);
        descripcion->setText(u"1235"_s);
        if (largo > 0) {
            descripcion->setSelection(inicio, largo);
        } else {
            descripcion->setCursorPosition(inicio);
        }
        QGuiApplication::clipboard()->setText(u"anterior"_s);

        Buscar<QAction>(ventana.get(), orden)->trigger();
        QCOMPARE(descripcion->text(), caja);
        QCOMPARE(QGuiApplication::clipboard()->text(), portapapeles);
        QCOMPARE(QApplication::focusWidget(), descripcion);
    }

    void sinCajaConElFocoNoHacenNada_data() {
        QTest::addColumn<QString>("orden");
        QTest::newRow("cortar") << u"mnuEditCut"_s;
        QTest::newRow("copiar") << u"mnuEditCopy"_s;
        QTest::newRow("pegar") << u"mnuEditPaste"_s;
    }
    void sinCajaConElFocoNoHacenNada() {
        QFETCH(QString, orden);
        auto ventana = VentanaConCalculo();
        auto* grabar = Buscar<QWidget>(ventana.get(), u"cmbGrabar"_s);
        grabar->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), grabar);
        QGuiApplication::clipboard()->setText(u"anterior"_s);

        Buscar<QAction>(ventana.get(), orden)->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), u"anterior"_s);
        QCOMPARE(QApplication::focusWidget(), grabar);
    }

    // The shortcuts typed in a box run the Edición commands, not the box's own: a cut with nothing
    // selected empties the clipboard.
    void losAtajosTecleadosSonLasOrdenesDelMenu() {
        auto ventana = VentanaConCalculo();
        ventana->show();
        QApplication::setActiveWindow(ventana.get());
        QVERIFY(QTest::qWaitForWindowActive(ventana.get()));
        CajaCampo* descripcion = Entrar(*ventana, u"TextST(1)"_s);
        descripcion->setText(u"1235"_s);
        descripcion->setCursorPosition(2);
        QGuiApplication::clipboard()->setText(u"anterior"_s);

        QTest::keyClick(descripcion, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), u""_s);
        QCOMPARE(descripcion->text(), u"1235"_s);

        QGuiApplication::clipboard()->setText(u"7"_s);
        QTest::keyClick(descripcion, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(descripcion->text(), u"12735"_s);
    }

    // Alt (or F10) gives the menu bar the keyboard: the box being edited neither commits (no check
    // message mid-typing) nor loses its selection, so Cortar chosen from the keyboard cuts it.
    void laBarraDeMenusDesdeElTecladoNoConfirmaNiDeselecciona() {
        auto ventana = VentanaConCalculo();
        ventana->show();
        QApplication::setActiveWindow(ventana.get());
        QVERIFY(QTest::qWaitForWindowActive(ventana.get()));
        DialogosGuionados dialogos; // a check message would fail the test
        CajaCampo* kilometros = Entrar(*ventana, u"TextSE(2)"_s);
        const quilmer::Valor antes = ventana->calculo().ValoresS.E(2);
        kilometros->setText(u"9999999"_s); // out of range: a commit would replace it and complain
        kilometros->setSelection(2, 3);
        QGuiApplication::clipboard()->setText(u"anterior"_s);

        // F10 opens the first menu; leaving it with Esc finds the box as it was.
        QTest::keyClick(kilometros, Qt::Key_F10);
        auto* primero = Buscar<QMenu>(ventana.get(), u"mnuCalculo"_s);
        QTRY_VERIFY(primero->isVisible());
        QTest::keyClick(primero, Qt::Key_Escape);
        QTRY_VERIFY(!primero->isVisible());
        QCOMPARE(kilometros->selectedText(), u"999"_s);

        QMenuBar* barra = ventana->menuBar();
        barra->setFocus(Qt::MenuBarFocusReason); // as the menu bar takes it on Alt, where the style allows
        QCOMPARE(QApplication::focusWidget(), barra);
        QCOMPARE(kilometros->selectedText(), u"999"_s);
        QCOMPARE(kilometros->text(), u"9999999"_s);
        QVERIFY(ventana->calculo().ValoresS.E(2) == antes);

        kilometros->setFocus(Qt::MenuBarFocusReason); // the menu bar gives it back on leaving
        Buscar<QAction>(ventana.get(), u"mnuEditCut"_s)->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), u"999"_s);
        QCOMPARE(kilometros->text(), u"9999"_s);
        QVERIFY(dialogos.vistos().empty());
    }

    // Pasting skips the key filter; the box reads and checks the text when the focus leaves it.
    void loPegadoSeLeeAlSalirDeLaCaja() {
        auto ventana = VentanaConCalculo();
        CajaCampo* kilometros = Entrar(*ventana, u"TextSE(2)"_s);
        kilometros->selectAll();
        QGuiApplication::clipboard()->setText(u"90000km"_s);
        Buscar<QAction>(ventana.get(), u"mnuEditPaste"_s)->trigger();
        QCOMPARE(kilometros->text(), u"90000km"_s);

        QTest::keyClick(kilometros, Qt::Key_Tab);
        QVERIFY(!kilometros->hasFocus());
        QCOMPARE(ventana->calculo().ValoresS.E(2).Num(), 90000.0);
        QCOMPARE(kilometros->text(), u"90.000"_s);
    }
};

QTEST_MAIN(PruebaEdicion)
#include "tst_edicion.moc"
