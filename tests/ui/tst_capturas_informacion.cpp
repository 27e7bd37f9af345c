// Screenshots of the splash, the About box, the help window and the print of "&Todo", taken by
// scripts/capturas.sh under a virtual display. In the test run (no QUILMER_CAPTURAS) every case is skipped.

#include "Apoyo.h"
#include "DialogosGuionados.h"
#include "VentanaAyuda.h"
#include "VentanaPrincipal.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QPushButton>
#include <QTextBrowser>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Empty when the variable is not set, which is what initTestCase tests to skip the run.
QString Destino() {
    return qEnvironmentVariable("QUILMER_CAPTURAS");
}

void Guardar(QWidget* widget, const QString& nombre) {
    // The wait runs the event loop for 100 ms, so pending layout and painting are done before the
    // picture is grabbed.
    QTest::qWait(100);
    const QString ruta = QDir(Destino()).filePath(nombre + u".png"_s);
    // A failed check in here leaves this helper alone: the test is marked as failed, but its
    // caller carries on with the next picture.
    QVERIFY2(widget->grab().save(ruta), qPrintable(ruta));
}

// Shows a modal dialog for its picture and closes it.
DialogosGuionados::Respuesta Fotografiar(const QString& nombre) {
    // The name is captured by value because the answer runs later, when the dialog opens and the
    // argument may be gone.
    return [nombre](QDialog& dialogo) {
        dialogo.show();
        Guardar(&dialogo, nombre);
        return static_cast<int>(QDialog::Accepted);
    };
}

} // namespace

class CapturasInformacion : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (Destino().isEmpty()) {
            QSKIP("screenshots are taken by scripts/capturas.sh");
        }
        PrepararPruebasUi();
        QVERIFY(QDir().mkpath(Destino()));
    }

    void splash() {
        DialogosGuionados dialogos;
        // The answer has to be in place before Main() runs, since the dialog is shown and answered
        // inside that call.
        dialogos.Responder(Fotografiar(u"50-splash"_s));
        const auto ventana = VentanaPrincipal::Main();
    }

    void acercaDe() {
        auto ventana = VentanaVacia();
        DialogosGuionados dialogos;
        dialogos.Responder([](QDialog& dialogo) {
            dialogo.show();
            Guardar(&dialogo, u"51-acerca-de"_s);
            // Ctrl+Shift+F9 is pressed while the first dialog is still open; the dialog it brings
            // up takes the second answer, queued below before the menu is triggered.
            QTest::keyClick(dialogo.findChild<QPushButton*>(u"cmbAceptar"_s), Qt::Key_F9,
                            Qt::ControlModifier | Qt::ShiftModifier);
            return static_cast<int>(QDialog::Accepted);
        });
        dialogos.Responder(Fotografiar(u"52-autor"_s));
        ventana->findChild<QAction*>(u"mnuHelpAbout"_s)->trigger();
    }

    void ayuda() {
        auto ventana = VentanaVacia();
        ventana->findChild<QAction*>(u"mnuHelpContents"_s)->trigger();
        auto* ayuda = ventana->findChild<VentanaAyuda*>();
        QVERIFY(QTest::qWaitForWindowExposed(ayuda));
        Guardar(ayuda, u"53-ayuda-contenido"_s);
        ayuda->navegador()->scrollToAnchor(u"fijos1"_s);
        Guardar(ayuda, u"54-ayuda-costes-fijos-1"_s);
        ayuda->navegador()->scrollToAnchor(u"calculo"_s);
        Guardar(ayuda, u"55-ayuda-calculo"_s);
        // The pointer found earlier is used again: the other command shows its page in the same
        // window.
        ventana->findChild<QAction*>(u"mnuAcuerdos"_s)->trigger();
        Guardar(ayuda, u"56-acuerdos"_s);
        ayuda->navegador()->scrollToAnchor(u"archivos"_s);
        Guardar(ayuda, u"57-acuerdos-archivos"_s);
    }

    // The print of everything, as a PDF that the script turns into one picture a page.
    void imprimirTodo() {
        auto ventana = VentanaConCalculo(0);
        DialogosGuionados dialogos;
        dialogos.Responder([](QDialog& dialogo) {
            // The cast is unchecked, so the first dialog of this command must be a QFileDialog.
            // The path chosen is the one looked for after the print.
            static_cast<QFileDialog&>(dialogo).selectFile(QDir(Destino()).filePath(u"60-imprimir-todo.pdf"_s));
            return static_cast<int>(QDialog::Accepted);
        });
        ventana->findChild<QAction*>(u"mnuPrintTodo"_s)->trigger();
        QVERIFY(QFile::exists(QDir(Destino()).filePath(u"60-imprimir-todo.pdf"_s)));
    }
};

QTEST_MAIN(CapturasInformacion)
#include "tst_capturas_informacion.moc"
