// Screenshots for the documentation, taken by scripts/capturas.sh under a virtual display.

#include "Apoyo.h"
#include "Capturas.h"
#include "DialogosGuionados.h"
#include "ui/dialogs/DialogoError.h"
#include "ui/window/VentanaPrincipal.h"

#include <QDir>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The two lists run in parallel: entry i of kPatillas is the tab to click and entry i of kNombres
// the file name of its sheet. Both need an entry for each index below kNumHojas, in sheet order.
const QStringList kPatillas{u"cmbTecnicas"_s, u"cmbExplotacion"_s, u"cmbCostesF1"_s,   u"cmbCostesF2"_s,
                            u"cmbCostesF3"_s, u"cmbCostesV"_s,     u"cmbIndirectos"_s, u"cmbResultados"_s};
const QStringList kNombres{u"tecnicas"_s,       u"explotacion"_s,      u"costes-fijos-1"_s,    u"costes-fijos-2"_s,
                           u"costes-fijos-3"_s, u"costes-variables"_s, u"costes-indirectos"_s, u"resultados"_s};

} // namespace

class Capturas : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this slot first and skips the others when it fails, so no picture is attempted
    // without a directory.
    void initTestCase() {
        if (!PrepararCapturas()) {
            QFAIL("QUILMER_CAPTURAS names no directory: scripts/capturas.sh runs this program");
        }
    }

    void inicio() {
        DialogosGuionados dialogos;
        auto ventana = Arrancar(dialogos);
        OcuparPantalla(*ventana);
        GuardarCaptura(ventana.get(), u"01-inicio"_s);
        QTest::mouseClick(Buscar<QPushButton>(ventana.get(), u"OKButton"_s), Qt::LeftButton);
        GuardarCaptura(ventana.get(), u"02-tipo-de-vehiculo"_s);
    }

    // Each sheet takes two consecutive numbers, even for the window and odd for the sheet: i = 0
    // gives 10 and 11, i = 3 gives 16 and 17.
    void hojas() {
        auto ventana = VentanaConCalculo(0);
        OcuparPantalla(*ventana);
        for (int i = 0; i < VentanaPrincipal::kNumHojas; ++i) {
            QTest::mouseClick(Buscar<QWidget>(ventana.get(), kPatillas.at(i)), Qt::LeftButton);
            // The window as the user sees it, and the whole sheet, however tall.
            GuardarCaptura(ventana.get(), u"%1-ventana-%2"_s.arg(10 + 2 * i).arg(kNombres.at(i)));
            GuardarCaptura(ventana->hoja(i), u"%1-hoja-%2"_s.arg(11 + 2 * i).arg(kNombres.at(i)));
        }
    }

    void error() {
        auto ventana = VentanaConCalculo(0);
        DialogosGuionados dialogos;
        // The answer is queued before the typing because the dialog is modal: it comes up while
        // Enter is still being handled, and the picture can only be taken from inside the answer.
        dialogos.Responder([](QDialog& dialogo) {
            dialogo.show();
            GuardarCaptura(&dialogo, u"30-error"_s);
            return static_cast<int>(QDialog::Accepted);
        });
        EscribirYEnter(*ventana, u"TextST(3)"_s, u"10000"_s);
    }
};

QTEST_MAIN(Capturas)
#include "capturas_hojas.moc"
