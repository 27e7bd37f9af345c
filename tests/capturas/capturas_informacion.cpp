// Screenshots of the splash, the About box, the help window and the print of "&Todo", taken by
// scripts/capturas.sh under a virtual display.

#include "Apoyo.h"
#include "Capturas.h"
#include "DialogosGuionados.h"
#include "ui/help/VentanaAyuda.h"
#include "ui/window/VentanaPrincipal.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QPushButton>
#include <QTextBrowser>
#include <QtTest>

using namespace Qt::StringLiterals;

// Each slot starts from a main window of its own, so the pictures don't depend on one another.
// Answers to modal dialogs are queued before the action that opens them, because that action
// doesn't return until the dialog is over.
class CapturasInformacion : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (!PrepararCapturas()) {
            QFAIL("QUILMER_CAPTURAS names no directory: scripts/capturas.sh runs this program");
        }
    }

    // The splash runs while Main() is still building the window, so its answer has to be waiting
    // before the call.
    void splash() {
        DialogosGuionados dialogos;
        dialogos.Responder(Retratar(u"50-splash"_s, QDialog::Accepted));
        const auto ventana = VentanaPrincipal::Main();
    }

    void acercaDe() {
        auto ventana = VentanaVacia();
        DialogosGuionados dialogos;
        dialogos.Responder([](QDialog& dialogo) {
            dialogo.show();
            GuardarCaptura(&dialogo, u"51-acerca-de"_s);
            // The key combination is sent while the About box is still up, so the second queued
            // answer is used inside the first: picture 51 is taken, then 52, and only then does
            // the About box close.
            QTest::keyClick(dialogo.findChild<QPushButton*>(u"cmbAceptar"_s), Qt::Key_F9,
                            Qt::ControlModifier | Qt::ShiftModifier);
            return static_cast<int>(QDialog::Accepted);
        });
        dialogos.Responder(Retratar(u"52-autor"_s, QDialog::Accepted));
        ventana->findChild<QAction*>(u"mnuHelpAbout"_s)->trigger();
    }

    void ayuda() {
        auto ventana = VentanaVacia();
        ventana->findChild<QAction*>(u"mnuHelpContents"_s)->trigger();
        // This one window serves all five pictures: the main window keeps a single help window,
        // and mnuAcuerdos loads its document into the same one, so the pointer stays good.
        auto* ayuda = ventana->findChild<VentanaAyuda*>();
        QVERIFY(QTest::qWaitForWindowExposed(ayuda));
        GuardarCaptura(ayuda, u"53-ayuda-contenido"_s);
        ayuda->navegador()->scrollToAnchor(u"fijos1"_s);
        GuardarCaptura(ayuda, u"54-ayuda-costes-fijos-1"_s);
        ayuda->navegador()->scrollToAnchor(u"calculo"_s);
        GuardarCaptura(ayuda, u"55-ayuda-calculo"_s);
        ventana->findChild<QAction*>(u"mnuAcuerdos"_s)->trigger();
        GuardarCaptura(ayuda, u"56-acuerdos"_s);
        ayuda->navegador()->scrollToAnchor(u"archivos"_s);
        GuardarCaptura(ayuda, u"57-acuerdos-archivos"_s);
    }

    // The print of everything, as a PDF that the script turns into one picture a page.
    void imprimirTodo() {
        auto ventana = VentanaConCalculo(0);
        DialogosGuionados dialogos;
        dialogos.Responder([](QDialog& dialogo) {
            // The cast relies on the file chooser being the first dialog that the print command
            // runs. Selecting the file only fills in the name; the Accepted returned below is what
            // lets the printing go ahead.
            static_cast<QFileDialog&>(dialogo).selectFile(
                QDir(DirectorioCapturas()).filePath(u"60-imprimir-todo.pdf"_s));
            return static_cast<int>(QDialog::Accepted);
        });
        ventana->findChild<QAction*>(u"mnuPrintTodo"_s)->trigger();
        QVERIFY(QFile::exists(QDir(DirectorioCapturas()).filePath(u"60-imprimir-todo.pdf"_s)));
    }
};

QTEST_MAIN(CapturasInformacion)
#include "capturas_informacion.moc"
