// Screenshots of the results sheet, the file chooser in both modes and the save-changes question, taken
// by scripts/capturas.sh under a virtual display. In the test run (no QUILMER_CAPTURAS) every case is
// skipped.

#include "Apoyo.h"
#include "DialogoArchivo.h"
#include "DialogosGuionados.h"
#include "VentanaPrincipal.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

QString Destino() {
    return qEnvironmentVariable("QUILMER_CAPTURAS");
}

void Guardar(QWidget* widget, const QString& nombre) {
    QTest::qWait(100);
    const QString ruta = QDir(Destino()).filePath(nombre + u".png"_s);
    QVERIFY2(widget->grab().save(ruta), qPrintable(ruta));
}

// A virtual display has no window manager to maximise the window: it takes the screen itself.
void Pantalla(QWidget& ventana) {
    ventana.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    QTest::qWait(100);
}

void Resultados(VentanaPrincipal& ventana, const QString& nombre) {
    Pantalla(ventana);
    MostrarHojaDe(ventana, Buscar<QWidget>(&ventana, u"lblSR(1)"_s));
    Guardar(&ventana, u"%1-ventana"_s.arg(nombre));
    Guardar(ventana.hoja(VentanaPrincipal::kHojaResultados), u"%1-hoja"_s.arg(nombre));
}

// Shows a modal dialog for its picture, then answers it with `resultado`.
DialogosGuionados::Respuesta Retratar(const QString& nombre, int resultado = QDialog::Rejected) {
    return [nombre, resultado](QDialog& dialogo) {
        dialogo.show();
        Guardar(&dialogo, nombre);
        return resultado;
    };
}

} // namespace

class CapturasResultados : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (Destino().isEmpty()) {
            QSKIP("screenshots are taken by scripts/capturas.sh");
        }
        PrepararPruebasUi();
        QVERIFY(QDir().mkpath(Destino()));
    }

    void resultados() {
        auto conIndirectos = VentanaConCalculo(0);
        Resultados(*conIndirectos, u"40-resultados-con-indirectos"_s);

        auto sinIndirectos = VentanaConCalculo(1);
        EscribirYEnter(*sinIndirectos, u"TextSI(1)"_s, u"0"_s);
        Resultados(*sinIndirectos, u"41-resultados-sin-indirectos"_s);

        // A kind of transport not paid by the kilometre: the comment instead of the costs per km.
        auto furgoneta = VentanaConCalculo(14);
        Resultados(*furgoneta, u"42-resultados-furgoneta"_s);
    }

    void archivo() {
        // A directory of calculations like a user's, away from the sources.
        QTemporaryDir casa;
        const QString calculos = casa.filePath(u"Cálculos"_s);
        QVERIFY(QDir().mkpath(calculos));
        for (const QString& nombre :
             {u"Articulado enero.qlm"_s, u"Articulado febrero.qlm"_s, u"Furgoneta reparto.qlm"_s}) {
            QVERIFY(
                QFile::copy(QStringLiteral(QUILMER_TEST_DATA) + u"/ejemplo.qlm"_s, QDir(calculos).filePath(nombre)));
        }
        auto ventana = VentanaConCalculo(0);
        Pantalla(*ventana);
        DialogosGuionados dialogos;
        dialogos.Responder([&calculos](QDialog& d) {
            auto& dialogo = dynamic_cast<DialogoArchivo&>(d);
            dialogo.CambiarDirectorio(calculos);
            dialogo.findChild<QLineEdit*>(u"TextArchivo"_s)->setText(u"Mi calculo"_s);
            return Retratar(u"44-guardar-archivo"_s)(dialogo);
        });
        ventana->findChild<QAction*>(u"mnuFileSaveAs"_s)->trigger();
        dialogos.Responder(Retratar(u"45-grabar-cambios"_s, QDialog::Accepted));
        ventana->findChild<QAction*>(u"mnuCerrar"_s)->trigger();

        dialogos.Responder([&calculos](QDialog& d) {
            auto& dialogo = dynamic_cast<DialogoArchivo&>(d);
            dialogo.CambiarDirectorio(calculos);
            return Retratar(u"43-abrir-archivo"_s)(dialogo);
        });
        ventana->findChild<QAction*>(u"mnuFileOpen"_s)->trigger();
    }
};

QTEST_MAIN(CapturasResultados)
#include "tst_capturas_resultados.moc"
