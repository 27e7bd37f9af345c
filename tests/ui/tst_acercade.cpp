/*
 * Tests the About box, the credit behind a key combination and the splash. The dialogs that the
 * program opens modally are checked inside scripted answers, which run while the dialog exists;
 * what they showed is read afterwards from vistos(). The last two tests build a Splash directly
 * and show it without the seam, so that real clicks and its own timer close it.
 */
#include "Apoyo.h"
#include "DialogosGuionados.h"
#include "ui/help/AcercaDe.h"
#include "ui/help/Splash.h"
#include "ui/window/VentanaPrincipal.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// A missing label gives an empty string, so the comparison fails instead of a null pointer being
// read.
QString Etiqueta(const QWidget& dialogo, const QString& nombre) {
    const auto* etiqueta = Buscar<QLabel>(&dialogo, nombre);
    return etiqueta != nullptr ? etiqueta->text() : QString();
}

} // namespace

class PruebaAcercaDe : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { PrepararPruebasUi(); }

    void acercaDeMuestraTituloYVersion() {
        auto ventana = VentanaVacia();
        DialogosGuionados dialogos;
        dialogos.Responder([](QDialog& dialogo) {
            // QCOMPARE and QVERIFY leave the enclosing function with a plain return, which a
            // handler that returns int cannot have. The checks therefore sit in a void lambda
            // called on the spot; after a failed one the handler still returns a result.
            [&] {
                QCOMPARE(dialogo.objectName(), u"frmAbout"_s);
                QCOMPARE(dialogo.windowTitle(), u"Acerca de Quilmer"_s);
                QCOMPARE(Etiqueta(dialogo, u"lblTitulo"_s), u"Quilmer"_s);
                QCOMPARE(Etiqueta(dialogo, u"lblVersion"_s), u"Versión 1.0.0"_s);
                QVERIFY(!Etiqueta(dialogo, u"lblDescripcion"_s).isEmpty());
                QVERIFY(!Etiqueta(dialogo, u"lblAdvertencia"_s).isEmpty());
                // The pixel at (30, 30) must not be fully transparent, which shows that the label
                // holds a drawn picture there and not an empty pixmap.
                QVERIFY(Buscar<QLabel>(&dialogo, u"picIcono"_s)->pixmap().toImage().pixelColor(30, 30).alpha() > 0);
                auto* aceptar = Buscar<QPushButton>(&dialogo, u"cmbAceptar"_s);
                QVERIFY(aceptar->isDefault());
                // "Aceptar" closes the box.
                dialogo.show();
                // The scripted seam does not show the dialog itself, so it has to be shown first
                // for the later check on isVisible() to prove that the click closed it.
                QTest::mouseClick(aceptar, Qt::LeftButton);
                QVERIFY(!dialogo.isVisible());
            }();
            return dialogo.result();
        });
        Buscar<QAction>(ventana.get(), u"mnuHelpAbout"_s)->trigger();
        QCOMPARE(dialogos.vistos().size(), std::size_t{1});
    }

    void creditoOcultoSoloConControlMayusculasF9_data() {
        QTest::addColumn<Qt::KeyboardModifiers>("teclas");
        QTest::addColumn<bool>("credito");
        QTest::newRow("Ctrl+Mayúsculas+F9") << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier) << true;
        // One modifier too many must not bring up the credit either: the combination has to match
        // exactly.
        QTest::newRow("Ctrl+Mayúsculas+Alt+F9")
            << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier) << false;
        QTest::newRow("F9") << Qt::KeyboardModifiers(Qt::NoModifier) << false;
        QTest::newRow("Ctrl+F9") << Qt::KeyboardModifiers(Qt::ControlModifier) << false;
    }
    void creditoOcultoSoloConControlMayusculasF9() {
        QFETCH(Qt::KeyboardModifiers, teclas);
        QFETCH(bool, credito);
        auto ventana = VentanaVacia();
        DialogosGuionados dialogos;
        dialogos.Responder([teclas](QDialog& dialogo) {
            dialogo.show();
            auto* aceptar = Buscar<QPushButton>(&dialogo, u"cmbAceptar"_s);
            aceptar->setFocus();
            // With the right keys the credit opens during this call, while the About box's answer
            // is still running, and takes the second answer in the queue.
            QTest::keyClick(aceptar, Qt::Key_F9, teclas);
            // The About box stays open beneath the credit.
            [&] { QVERIFY(dialogo.isVisible()); }();
            dialogo.close();
            return static_cast<int>(QDialog::Accepted);
        });
        // Queued only where the credit is expected. In the other rows an answer left over would
        // fail the test, and so would a credit that came up with no answer.
        if (credito) {
            dialogos.Aceptar();
        }
        Buscar<QAction>(ventana.get(), u"mnuHelpAbout"_s)->trigger();

        QCOMPARE(dialogos.vistos().size(), std::size_t{credito ? 2u : 1u});
        if (credito) {
            const DialogosGuionados::Visto& autor = dialogos.vistos().back();
            QCOMPARE(autor.nombre, u"frmComentarios"_s);
            QCOMPARE(autor.titulo, u"Autor"_s);
            // The label has plain "\n" line ends, while TextoAutor() below gives the same text
            // with "\r\n".
            QCOMPARE(autor.texto,
                     u"\nAUTOR: Equipo de Quilmer\n\n\n"_s + QString(22, u' ') + u"A los transportistas"_s);
            QCOMPARE(AcercaDe::TextoAutor(),
                     u"\r\nAUTOR: Equipo de Quilmer\r\n\r\n\r\n"_s + QString(22, u' ') + u"A los transportistas"_s);
        }
    }

    void mainMuestraElSplashAntesDelDialogoDeInicio() {
        DialogosGuionados dialogos;
        dialogos.Responder([](QDialog& dialogo) {
            [&] {
                QCOMPARE(dialogo.objectName(), u"frmSplash"_s);
                QVERIFY(dialogo.windowFlags().testFlag(Qt::FramelessWindowHint));
                QCOMPARE(Etiqueta(dialogo, u"lblProductName"_s), u"Quilmer"_s);
                QCOMPARE(Etiqueta(dialogo, u"lblVersion"_s), u"Versión 1.0.0"_s);
                // The start dialog comes only once the splash has closed.
                QVERIFY(dialogo.parentWidget()->findChild<QWidget*>(u"frmNueva"_s) == nullptr);
            }();
            return static_cast<int>(QDialog::Accepted);
        });
        NadaQueRecuperar();
        const auto ventana = VentanaPrincipal::Main();
        // The splash is the only dialog that passes through the seam; the start dialog is found as
        // a visible child of the window, so it needs no answer.
        QCOMPARE(dialogos.vistos().size(), std::size_t{1});
        QVERIFY(Buscar<QWidget>(ventana.get(), u"frmNueva"_s)->isVisible());
    }

    // A click anywhere on the splash, over its frame, a label or a picture, closes it at once.
    void elSplashSeCierraConUnClic_data() {
        QTest::addColumn<QString>("debajo");
        QTest::newRow("marco") << u"Frame1"_s;
        QTest::newRow("título") << u"lblProductName"_s;
        QTest::newRow("logotipo") << u"picLogo"_s;
    }
    void elSplashSeCierraConUnClic() {
        QFETCH(QString, debajo);
        Splash splash(nullptr);
        splash.show();
        QVERIFY(QTest::qWaitForWindowExposed(&splash));
        const QWidget* widget = Buscar<QWidget>(&splash, debajo);
        // The click goes to the splash's window at the point over the widget, not to the widget
        // itself, so that Qt delivers it to whatever lies there, as with a real mouse.
        const QPoint punto = widget->mapTo(&splash, widget->rect().center());
        QTest::mouseClick(splash.windowHandle(), Qt::LeftButton, {}, punto);
        QTRY_VERIFY(!splash.isVisible());
        QCOMPARE(splash.result(), static_cast<int>(QDialog::Accepted));
    }

    void elSplashSeCierraSoloALosDiezSegundos() {
        Splash splash(nullptr);
        auto* temporizador = Buscar<QTimer>(&splash, u"Timer1"_s);
        // The interval is in milliseconds. It is checked here because the run below replaces it
        // with a shorter one.
        QCOMPARE(temporizador->interval(), 10000);
        // The ten seconds start when the splash is shown, not when it is built.
        QVERIFY(!temporizador->isActive());
        splash.show();
        QVERIFY(temporizador->isActive());
        // The same timer, run short, so the test does not wait ten seconds.
        temporizador->start(50);
        // QTRY_VERIFY keeps the event loop running while it waits, which lets the timer fire.
        QTRY_VERIFY(!splash.isVisible());
    }
};

QTEST_MAIN(PruebaAcercaDe)
#include "tst_acercade.moc"
