// Screenshots of the results sheet, the file chooser in both modes and the save-changes question, taken
// by scripts/capturas.sh under a virtual display.

#include "Apoyo.h"
#include "Capturas.h"
#include "DialogosGuionados.h"
#include "ui/dialogs/DialogoArchivo.h"
#include "ui/window/VentanaPrincipal.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Takes two pictures of the results, <nombre>-ventana and <nombre>-hoja: the window filling the
// screen, then the sheet widget by itself. The sheet is brought to the front first, through a
// label that lies on it.
void Resultados(VentanaPrincipal& ventana, const QString& nombre) {
    OcuparPantalla(ventana);
    MostrarHojaDe(ventana, Buscar<QWidget>(&ventana, u"lblSR(1)"_s));
    GuardarCaptura(&ventana, u"%1-ventana"_s.arg(nombre));
    GuardarCaptura(ventana.hoja(VentanaPrincipal::kHojaResultados), u"%1-hoja"_s.arg(nombre));
}

} // namespace

class CapturasResultados : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (!PrepararCapturas()) {
            QFAIL("QUILMER_CAPTURAS names no directory: scripts/capturas.sh runs this program");
        }
    }

    void resultados() {
        auto conIndirectos = VentanaConCalculo(0);
        Resultados(*conIndirectos, u"40-resultados-con-indirectos"_s);

        // Writing 0 into TextSI(1) is what makes this the case without indirect costs; Enter
        // commits the entry before the pictures are taken.
        auto sinIndirectos = VentanaConCalculo(1);
        EscribirYEnter(*sinIndirectos, u"TextSI(1)"_s, u"0"_s);
        Resultados(*sinIndirectos, u"41-resultados-sin-indirectos"_s);

        // A kind of transport not paid by the kilometre: the comment instead of the costs per km.
        auto furgoneta = VentanaConCalculo(14);
        Resultados(*furgoneta, u"42-resultados-furgoneta"_s);
    }

    // The pictures are taken in the order 44, 45, 43: saving and closing need the open
    // calculation, and the Open dialog comes last. Both file dialogs are answered with Rejected,
    // so they are shown but choose no file.
    void archivo() {
        // A directory of calculations like a user's, away from the sources.
        QTemporaryDir casa;
        // The directory lives inside `casa`, which deletes it when the slot ends. The answers
        // below hold `calculos` by reference, which works because they run within this slot.
        const QString calculos = casa.filePath(u"Cálculos"_s);
        QVERIFY(QDir().mkpath(calculos));
        for (const QString& nombre :
             {u"Articulado enero.qlm"_s, u"Articulado febrero.qlm"_s, u"Furgoneta reparto.qlm"_s}) {
            QVERIFY(
                QFile::copy(QStringLiteral(QUILMER_TEST_DATA) + u"/ejemplo.qlm"_s, QDir(calculos).filePath(nombre)));
        }
        auto ventana = VentanaConCalculo(0);
        OcuparPantalla(*ventana);
        DialogosGuionados dialogos;
        dialogos.Responder([&calculos](QDialog& d) {
            // A cast to a reference throws std::bad_cast if some other dialog turns up, so the
            // wrong one can't be pictured unnoticed.
            auto& dialogo = dynamic_cast<DialogoArchivo&>(d);
            dialogo.CambiarDirectorio(calculos);
            dialogo.findChild<QLineEdit*>(u"TextArchivo"_s)->setText(u"Mi calculo"_s);
            // Retratar returns a function; it is called at once here, after the directory and name
            // have been set, so that the picture shows them.
            return Retratar(u"44-guardar-archivo"_s, QDialog::Rejected)(dialogo);
        });
        ventana->findChild<QAction*>(u"mnuFileSaveAs"_s)->trigger();
        dialogos.Responder(Retratar(u"45-grabar-cambios"_s, QDialog::Accepted));
        ventana->findChild<QAction*>(u"mnuCerrar"_s)->trigger();

        dialogos.Responder([&calculos](QDialog& d) {
            auto& dialogo = dynamic_cast<DialogoArchivo&>(d);
            dialogo.CambiarDirectorio(calculos);
            return Retratar(u"43-abrir-archivo"_s, QDialog::Rejected)(dialogo);
        });
        ventana->findChild<QAction*>(u"mnuFileOpen"_s)->trigger();
    }
};

QTEST_MAIN(CapturasResultados)
#include "capturas_resultados.moc"
