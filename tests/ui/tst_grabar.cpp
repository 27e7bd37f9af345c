/*
 * Drives the main window through saving, reopening, closing and quitting a calculation, then
 * checks the dialogs shown, the files on disk and what the window still holds. A test queues its
 * answers in a DialogosGuionados before it gives the order, and they are used up in the sequence
 * in which the dialogs appear. Afterwards vistos() tells which dialogs came, in order, with their
 * titles and texts. Files go into a temporary directory renewed before each test, so the existence
 * of a file there shows whether a save took place.
 */
#include "Apoyo.h"
#include "DialogosGuionados.h"
#include "ui/dialogs/DialogoArchivo.h"
#include "ui/sheets/CajaCampo.h"
#include "ui/widgets/Formato.h"
#include "ui/widgets/Marco.h"
#include "ui/window/VentanaPrincipal.h"

#include "model/Catalogo.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;
using quilmer::Calculo;

namespace {

using Respuesta = DialogosGuionados::Respuesta;

// The answers to the save-changes question, by the name the tests use for them.
Respuesta Contestar(const QString& respuesta) {
    // The key goes to the dialog and not to a button, so the row also proves which button is the
    // default. QDialog clicks its default button on Return only while that button is visible,
    // hence show() first.
    if (respuesta == u"Enter"_s) { // "Si" is the default button
        return [](QDialog& dialogo) {
            dialogo.show();
            QTest::keyClick(&dialogo, Qt::Key_Return);
            return dialogo.result();
        };
    }
    // Closing a visible QDialog goes through reject(), so this needs show() too. The result read
    // afterwards is the one the close box leaves.
    if (respuesta == u"caja"_s) {
        return [](QDialog& dialogo) {
            dialogo.show();
            dialogo.close(); // the close box
            return dialogo.result();
        };
    }
    // Any other answer is the tail of a button name: "No" presses cmbNo, "Cancelar" presses
    // cmbCancelar.
    return Pulsar(u"cmb"_s + respuesta);
}

// The strings are captured by value because the lambda runs later, when the dialog opens, and the
// caller's temporaries are gone by then.
Respuesta AbrirDe(const QString& directorio, const QString& nombre) {
    return [directorio, nombre](QDialog& d) {
        // The cast to a reference throws std::bad_cast if a dialog other than the file chooser
        // turns up at this point of the script.
        auto& dialogo = dynamic_cast<DialogoArchivo&>(d);
        dialogo.CambiarDirectorio(directorio);
        // The name box is closed to typing when opening; a picked file sets it.
        Buscar<QLineEdit>(&dialogo, u"TextArchivo"_s)->setText(nombre);
        QTest::mouseClick(Buscar<QPushButton>(&dialogo, u"cmbAceptar"_s), Qt::LeftButton);
        return dialogo.result();
    };
}

// Keeps the order of appearance, so comparing this list with an expected one checks the sequence
// as well as the names.
QStringList Vistos(const DialogosGuionados& dialogos) {
    QStringList nombres;
    for (const auto& visto : dialogos.vistos()) {
        nombres << visto.nombre;
    }
    return nombres;
}

// The stored fields of both sets and the two dates: what a file keeps.
bool MismosGuardados(const Calculo& a, const Calculo& b) {
    // Walks the input sheets and, in each, just the fields of ListaGuardados; a field outside that
    // list may differ without failing the comparison.
    for (int h = 0; h < quilmer::kNumHojasEntrada; ++h) {
        const quilmer::Hoja hoja = quilmer::kHojas.at(static_cast<std::size_t>(h));
        for (const int k : quilmer::ListaGuardados(hoja)) {
            if (!(a.ValoresS(hoja, k) == b.ValoresS(hoja, k)) || !(a.ValoresO(hoja, k) == b.ValoresO(hoja, k))) {
                // Names the first field that differs, since the QVERIFY of the caller can only
                // report false.
                qWarning("%s differs", quilmer::NombreCampo({hoja, k}).c_str());
                return false;
            }
        }
    }
    return a.FechaS() == b.FechaS() && a.FechaO() == b.FechaO();
}

// With no calculation: no tab bar, and a new one can be started or opened.
void ComprobarSinCalculo(const VentanaPrincipal& ventana) {
    // A failed QVERIFY returns from this helper alone: the test is marked as failed, but the
    // caller goes on with its next line.
    QVERIFY(!ventana.calculoAbierto());
    QVERIFY(ventana.archivoActual().isEmpty());
    // isHidden() asks about the bar's own state. isVisible() would also be false when the bar is
    // shown but the window around it is not.
    QVERIFY(Buscar<QWidget>(&ventana, u"Patillas"_s)->isHidden());
    QVERIFY(ventana.findChild<QAction*>(u"mnuNuevo"_s)->isEnabled());
    QVERIFY(ventana.findChild<QAction*>(u"mnuFileOpen"_s)->isEnabled());
}

} // namespace

// The private slots are the tests, and a slot ending in _data supplies the rows of the one it is
// named after. m_casa lasts as long as the object, m_dir for one row.
class PruebaGrabar : public QObject {
    Q_OBJECT

    QTemporaryDir m_casa;
    std::unique_ptr<QTemporaryDir> m_dir;

    // The window reports canonical paths, while the temporary path may run through a symbolic
    // link; without this the comparisons with archivoActual() would fail on such a system.
    // canonicalFilePath() is empty for a path that does not exist, so m_dir must be there when
    // this is called.
    QString Directorio() const { return QFileInfo(m_dir->path()).canonicalFilePath(); }
    QString Ruta(const QString& nombre) const { return QDir(Directorio()).filePath(nombre); }

private slots:
    void initTestCase() {
        PrepararPruebasUi();
        // The file chooser may make its default directory in the documents folder: not the real one.
        qputenv("HOME", QFile::encodeName(m_casa.path()));
    }
    // Runs before each test and each data row. Assigning the new directory deletes the previous
    // one with its files, so no row finds a file saved by another.
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }

    void grabarSinNombrePideUnoYDespuesGrabaDirecto() {
        auto ventana = VentanaConCalculo();
        const quilmer::Fecha antes = ventana->calculo().FechaS();
        DialogosGuionados dialogos;
        // Two dialogs are expected, the chooser and then the message that the file was saved, so
        // two answers are queued in that order.
        dialogos.Responder(GuardarEn(m_dir->path(), u"mio"_s));
        dialogos.Aceptar();
        Menu(*ventana, u"mnuFileSave"_s);

        QCOMPARE(Vistos(dialogos), (QStringList{u"frmArchivo"_s, u"frmComentarios"_s}));
        QCOMPARE(dialogos.vistos().front().titulo, u"Guardar archivo"_s);
        QCOMPARE(dialogos.vistos().back().titulo, u"Grabar"_s);
        QCOMPARE(dialogos.vistos().back().texto, u"El archivo se ha grabado."_s);
        // The name was given as "mio"; the extension .qlm is added on the way.
        QCOMPARE(ventana->archivoActual(), Ruta(u"mio.qlm"_s));
        QVERIFY(ventana->calculoAbierto());
        // Saving stamps the personal date, and every sheet's personal column shows it.
        const quilmer::Fecha fecha = ventana->calculo().FechaS();
        QVERIFY(!(fecha == antes));
        QCOMPARE(fecha.anio, QDate::currentDate().year());
        const QString titulo = u"Cálculo Personalizado (%1)"_s.arg(TextoFecha(fecha));
        for (int i = 0; i < VentanaPrincipal::kNumHojas; ++i) {
            QCOMPARE(Buscar<Marco>(ventana->hoja(i), u"FrameS"_s)->titulo(), titulo);
        }

        // Now the calculation has a file: the tab-bar button writes it without asking.
        QVERIFY(QFile::remove(Ruta(u"mio.qlm"_s)));
        // The file has just been removed, so finding it again at the end proves that the second
        // save really wrote it. One answer is enough because no chooser should appear.
        dialogos.Aceptar();
        QTest::mouseClick(Buscar<QWidget>(ventana.get(), u"cmbGrabar"_s), Qt::LeftButton);
        QCOMPARE(Vistos(dialogos).last(), u"frmComentarios"_s);
        // Two dialogs from the first save and one message from the second.
        QCOMPARE(dialogos.vistos().size(), 3u);
        QVERIFY(QFileInfo(Ruta(u"mio.qlm"_s)).isFile());
    }

    void guardarComoPideSiempreUnNombre() {
        auto ventana = VentanaConCalculo();
        UsarArchivo(*ventana, Ruta(u"actual.qlm"_s));
        DialogosGuionados dialogos;
        dialogos.Responder(GuardarEn(m_dir->path(), u"otro"_s));
        dialogos.Aceptar();
        Menu(*ventana, u"mnuFileSaveAs"_s);
        QCOMPARE(Vistos(dialogos), (QStringList{u"frmArchivo"_s, u"frmComentarios"_s}));
        QCOMPARE(ventana->archivoActual(), Ruta(u"otro.qlm"_s));
        // UsarArchivo sets the path without creating the file, so its absence shows that nothing
        // was written under the former name.
        QVERIFY(!QFileInfo::exists(Ruta(u"actual.qlm"_s)));
    }

    void grabarYReabrirDaLoMismo() {
        auto ventana = VentanaConCalculo();
        // A value typed but not yet entered is part of what is saved.
        CajaCampo* caja = Entrar(*ventana, u"TextSF1(1)"_s);
        caja->selectAll();
        Teclear(caja, u"16000000"_s);
        DialogosGuionados dialogos;
        dialogos.Responder(GuardarEn(m_dir->path(), u"reabrir"_s));
        dialogos.Aceptar();
        Menu(*ventana, u"mnuFileSave"_s);
        QCOMPARE(ventana->calculo().ValoresS.F1(1).Num(), 16000000.0);
        // A copy, taken after saving so that it carries the stamped date, and before closing, when
        // the window gives up its calculation.
        const Calculo grabado = ventana->calculo();

        // Closing asks about changes even straight after a save, so an answer must be waiting.
        dialogos.Responder(Contestar(u"No"_s));
        Menu(*ventana, u"mnuCerrar"_s);
        ComprobarSinCalculo(*ventana);

        dialogos.Responder(AbrirDe(m_dir->path(), u"reabrir.qlm"_s));
        Menu(*ventana, u"mnuFileOpen"_s);
        QVERIFY(ventana->calculoAbierto());
        QCOMPARE(ventana->archivoActual(), Ruta(u"reabrir.qlm"_s));
        QVERIFY(MismosGuardados(ventana->calculo(), grabado));
        QCOMPARE(Buscar<Marco>(ventana->hoja(7), u"FrameS"_s)->titulo(),
                 u"Cálculo Personalizado (%1)"_s.arg(TextoFecha(grabado.FechaS())));
        QCOMPARE(Buscar<CajaCampo>(ventana.get(), u"TextSF1(1)"_s)->text(), u"16.000.000"_s);
    }

    void cerrarCalculo_data() {
        QTest::addColumn<QString>("orden");
        QTest::addColumn<QString>("respuesta");
        QTest::addColumn<bool>("cerrado");
        for (const QString& orden : {u"mnuCerrar"_s, u"cmbSalir"_s}) {
            for (const auto& [respuesta, cerrado] : {std::pair{u"Si"_s, true},
                                                     {u"No"_s, true},
                                                     {u"Cancelar"_s, false},
                                                     {u"caja"_s, false},
                                                     {u"Enter"_s, true}}) {
                // Two orders by five answers make ten rows, named for example "mnuCerrar Si".
                QTest::addRow("%s %s", qPrintable(orden), qPrintable(respuesta)) << orden << respuesta << cerrado;
            }
        }
    }

    void cerrarCalculo() {
        QFETCH(QString, orden);
        QFETCH(QString, respuesta);
        QFETCH(bool, cerrado);
        auto ventana = VentanaConCalculo();
        UsarArchivo(*ventana, Ruta(u"abierto.qlm"_s));
        DialogosGuionados dialogos;
        dialogos.Responder(Contestar(respuesta));
        // Both answers lead to a save, and a save brings a second dialog that needs its own
        // answer.
        const bool graba = respuesta == u"Si"_s || respuesta == u"Enter"_s;
        if (graba) {
            dialogos.Aceptar(); // "El archivo se ha grabado."
        }
        if (orden == u"mnuCerrar"_s) {
            Menu(*ventana, orden);
        } else {
            QTest::mouseClick(Buscar<QWidget>(ventana.get(), orden), Qt::LeftButton);
        }

        QCOMPARE(dialogos.vistos().front().nombre, u"frmGrabarCambios"_s);
        QCOMPARE(dialogos.vistos().front().titulo, u"Grabar cambios"_s);
        QCOMPARE(dialogos.vistos().front().texto, u"¿Desea guardar los cambios?"_s);
        // Nothing exists at that path beforehand, so the file is there exactly when the answer was
        // to save.
        QCOMPARE(QFileInfo::exists(Ruta(u"abierto.qlm"_s)), graba);
        if (cerrado) {
            ComprobarSinCalculo(*ventana);
        } else {
            QVERIFY(ventana->calculoAbierto());
            QCOMPARE(ventana->archivoActual(), Ruta(u"abierto.qlm"_s));
        }
    }

    void salir_data() {
        QTest::addColumn<QString>("respuesta");
        QTest::addColumn<bool>("termina");
        QTest::newRow("Si") << u"Si"_s << true;
        QTest::newRow("No") << u"No"_s << true;
        QTest::newRow("Cancelar") << u"Cancelar"_s << false;
        QTest::newRow("caja") << u"caja"_s << false;
    }

    void salir() {
        QFETCH(QString, respuesta);
        QFETCH(bool, termina);
        auto ventana = VentanaConCalculo();
        UsarArchivo(*ventana, Ruta(u"abierto.qlm"_s));
        // Moves to the results sheet first, so that a cancelled exit can be seen to leave the
        // sheet on display unchanged.
        MostrarHojaDe(*ventana, Buscar<QWidget>(ventana.get(), u"lblSR(1)"_s));
        const Calculo antes = ventana->calculo();
        DialogosGuionados dialogos;
        dialogos.Responder(Contestar(respuesta));
        if (respuesta == u"Si"_s) {
            dialogos.Aceptar();
        }
        Menu(*ventana, u"mnuFileExit"_s);

        QCOMPARE(ventana->isVisible(), !termina);
        QCOMPARE(QFileInfo::exists(Ruta(u"abierto.qlm"_s)), respuesta == u"Si"_s);
        if (termina) {
            QVERIFY(!ventana->calculoAbierto());
        } else {
            // Everything as it was, the sheet on display included.
            QVERIFY(ventana->calculoAbierto());
            QCOMPARE(ventana->hojaActiva(), VentanaPrincipal::kHojaResultados);
            QVERIFY(ventana->hoja(VentanaPrincipal::kHojaResultados)->isVisible());
            QVERIFY(ventana->calculo() == antes);
        }
    }

    void salirSinCalculoNoPregunta() {
        auto ventana = VentanaVacia();
        DialogosGuionados dialogos;
        // With no answer queued, an unexpected question would be recorded in vistos(). close()
        // returns true when the window accepts the closing.
        QVERIFY(ventana->close());
        QVERIFY(dialogos.vistos().empty());
    }

    // Without a file, "Si" leads to the chooser. Cancelling there drops the save but not the
    // closing, unlike "Cancelar" in the question itself, which keeps the calculation open.
    void siSinNombreYCancelarEnElSelectorCierraSinGrabar() {
        auto ventana = VentanaConCalculo();
        DialogosGuionados dialogos;
        dialogos.Responder(Contestar(u"Si"_s));
        dialogos.Responder(Pulsar(u"cmbCancelar"_s));
        Menu(*ventana, u"mnuCerrar"_s);
        QCOMPARE(Vistos(dialogos), (QStringList{u"frmGrabarCambios"_s, u"frmArchivo"_s}));
        ComprobarSinCalculo(*ventana);
    }

    void unaGrabacionQueFallaNoCierraNada_data() {
        QTest::addColumn<QString>("orden");
        QTest::newRow("guardar") << u"mnuFileSave"_s;
        QTest::newRow("cerrar calculo") << u"mnuCerrar"_s;
        QTest::newRow("boton cerrar") << u"cmbSalir"_s;
        QTest::newRow("salir") << u"mnuFileExit"_s;
    }

    void unaGrabacionQueFallaNoCierraNada() {
        QFETCH(QString, orden);
        auto ventana = VentanaConCalculo();
        // The directory of the calculation's file has gone since it was opened.
        const QString archivo = Ruta(u"borrado/calculo.qlm"_s);
        // The subdirectory "borrado" is never created under the temporary directory, so the write
        // has to fail.
        UsarArchivo(*ventana, archivo);
        const Calculo antes = ventana->calculo();
        DialogosGuionados dialogos;
        // Saving directly asks nothing beforehand; the three closing orders put the save question
        // first and need one more answer.
        if (orden != u"mnuFileSave"_s) {
            dialogos.Responder(Contestar(u"Si"_s));
        }
        dialogos.Aceptar(); // the error message
        if (orden == u"cmbSalir"_s) {
            QTest::mouseClick(Buscar<QWidget>(ventana.get(), orden), Qt::LeftButton);
        } else {
            Menu(*ventana, orden);
        }

        QCOMPARE(Vistos(dialogos).last(), u"frmError"_s);
        QCOMPARE(dialogos.vistos().back().texto, u"El subdirectorio no existe."_s);
        // After a failed write the order stops there: even quitting leaves the window shown, with
        // the same file path and a calculation equal to the copy taken before.
        QVERIFY(ventana->isVisible());
        QVERIFY(ventana->calculoAbierto());
        QCOMPARE(ventana->archivoActual(), archivo);
        QVERIFY(ventana->calculo() == antes);
    }
};

QTEST_MAIN(PruebaGrabar)
#include "tst_grabar.moc"
