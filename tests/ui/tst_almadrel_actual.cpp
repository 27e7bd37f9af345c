/*
 * Tests the menu command that compares an open calculation with the current reference file of its
 * vehicle and can adopt that file's values. Each test opens a calculation from the program's own
 * data, then points the data directory at a temporary one, queues the answers and triggers the
 * command through Comparar. The checks then look at the dialogs seen and at the calculation: the
 * reference set may change, the personal set may not. The data directory is shared by the whole
 * program, so DatosActuales sets it back when it ends.
 */
#include "Apoyo.h"
#include "DialogosGuionados.h"
#include "ui/sheets/CajaCampo.h"
#include "ui/sheets/HojaEntrada.h"
#include "ui/widgets/Formato.h"
#include "ui/widgets/Ubicaciones.h"
#include "ui/window/VentanaPrincipal.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

const QString kDatos = QStringLiteral(QUILMER_TEST_DATA);
// The comparison looks for the file under this name, so any file a test supplies is copied to it.
const QString kArticulado = u"Articulado Carga General.alm"_s;

// A data directory whose Almadrel holds `archivo` as the current reference file of the articulated
// vehicle; with an empty `archivo`, an Almadrel without it; with `sinAlmadrel`, no Almadrel at all.
struct DatosActuales {
    QTemporaryDir directorio;
    explicit DatosActuales(const QString& archivo, bool sinAlmadrel = false) {
        if (!sinAlmadrel) {
            QDir(directorio.path()).mkdir(u"Almadrel"_s);
        }
        if (!archivo.isEmpty()) {
            QFile::copy(archivo, directorio.filePath(u"Almadrel/"_s + kArticulado));
        }
    }
    // The calculation is opened from the program's own data; the comparison looks here.
    void Usar() const { FijarDirectorioDatos(directorio.path()); }
    // Runs also when a failed check leaves the test early, so the next test opens its calculation
    // from the build's data again.
    ~DatosActuales() { FijarDirectorioDatos(QStringLiteral(QUILMER_DATA_BUILD_DIR)); }
};

// Needs an item in every cell of the row: a cell without one would give a null pointer.
QStringList Fila(const QTableWidget& tabla, int fila) {
    QStringList celdas;
    for (int c = 0; c < tabla.columnCount(); ++c) {
        celdas << tabla.item(fila, c)->text();
    }
    return celdas;
}

// Splits at "\n" only, so a "\r" stays at the end of its line and joining with "\n" gives the same
// bytes back. A file that cannot be opened gives an empty list.
QList<QByteArray> LeerLineas(const QString& ruta) {
    QFile archivo(ruta);
    return archivo.open(QIODevice::ReadOnly) ? archivo.readAll().split('\n') : QList<QByteArray>{};
}

// The dialogs are answered within trigger(), so the answers must be queued before this call and
// the outcome can be checked right after it. A failed check here leaves only this function, not
// the test that called it.
void Comparar(VentanaPrincipal& ventana) {
    QAction* accion = Buscar<QAction>(&ventana, u"mnuAlmadrelActual"_s);
    QVERIFY(accion->isEnabled());
    QCOMPARE(accion->text(), u"Comparar con el Almadrel &actual ..."_s);
    accion->trigger();
}

} // namespace

class PruebaAlmadrelActual : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { PrepararPruebasUi(); }

    // The dialog lists the three figures that changed, with both dates; "Cancelar" changes nothing,
    // "Aceptar" takes the new edition in and recomputes.
    void aceptarYCancelar_data() {
        QTest::addColumn<bool>("aceptar");
        QTest::newRow("cancelar") << false;
        QTest::newRow("aceptar") << true;
    }

    void aceptarYCancelar() {
        QFETCH(bool, aceptar);
        auto ventana = VentanaConCalculo(0);
        const quilmer::Calculo antes = ventana->calculo();
        const DatosActuales actuales(kDatos + u"/almadrel-2002.alm"_s);
        actuales.Usar();
        // The box with the focus commits (and reports) when the menu is used: that is done first.
        ventana->menuBar()->setFocus();
        // Created after the focus has moved, so that a change reported by that commit is not
        // counted against "Cancelar".
        QSignalSpy cambios(ventana.get(), &VentanaPrincipal::CalculoCambiado);
        DialogosGuionados dialogos;
        QList<QStringList> filas;
        QStringList cabeceras;
        dialogos.Responder([&](QDialog& dialogo) {
            // The rows and headers are copied out while the dialog exists and checked after the
            // command. Without the table the lists stay empty and the count of rows fails.
            if (const auto* tabla = dialogo.findChild<QTableWidget*>(u"tblDiferencias"_s)) {
                for (int fila = 0; fila < tabla->rowCount(); ++fila) {
                    filas << Fila(*tabla, fila);
                }
                for (int c = 0; c < tabla->columnCount(); ++c) {
                    cabeceras << tabla->horizontalHeaderItem(c)->text();
                }
            }
            return static_cast<int>(aceptar ? QDialog::Accepted : QDialog::Rejected);
        });
        Comparar(*ventana);
        QCOMPARE(dialogos.vistos().size(), 1U);
        QCOMPARE(dialogos.vistos().front().nombre, u"frmAlmadrelActual"_s);
        QCOMPARE(dialogos.vistos().front().titulo, u"Comparar con el Almadrel actual"_s);
        QCOMPARE(filas.size(), 3);
        // The columns are the sheet, the field, the calculation's value and the current file's
        // value; the headers of the last two carry the dates of their editions.
        const QStringList precio{u"Costes Fijos (1)"_s,
                                 u"Precio del vehículo de tracción: Precio de Tarifa sin IVA (Pesetas)"_s,
                                 u"16.700.000"_s, u"17.200.000"_s};
        QCOMPARE(filas.at(0), precio);
        QCOMPARE(filas.at(1).at(0), u"Costes Fijos (3)"_s);
        QCOMPARE(filas.at(2).at(0), u"Costes Variables"_s);
        QVERIFY(cabeceras.at(2).contains(TextoFecha({2001, 6, 30})));
        QVERIFY(cabeceras.at(3).contains(TextoFecha({2002, 6, 30})));
        if (!aceptar) {
            QVERIFY(ventana->calculo() == antes);
            QCOMPARE(cambios.count(), 0);
            return;
        }
        const quilmer::Calculo& ahora = ventana->calculo();
        // Only the reference set (ValoresO) takes the new values, such as the 17.200.000 listed in
        // the first row; the personal set (ValoresS) must come out equal.
        QVERIFY(ahora.ValoresS == antes.ValoresS);
        QCOMPARE(ahora.ValoresO.F1(1).Num(), 17200000.0);
        QCOMPARE(ahora.ValoresO.V(2).Num(), 132.0);
        QVERIFY(ahora.FechaO() == (quilmer::Fecha{2002, 6, 30}));
        // Everything downstream follows: the euro twin, the results, the boxes.
        QVERIFY(ahora.ValoresO.F1(2).Num() > antes.ValoresO.F1(2).Num());
        QVERIFY(ahora.ValoresO.R(2).Num() > antes.ValoresO.R(2).Num());
        // The sheet's box must show the new price as well, which proves that the window was
        // refreshed and not just the calculation.
        auto* costesFijos1 = qobject_cast<HojaEntrada*>(ventana->hoja(2));
        QCOMPARE(costesFijos1->caja(1, quilmer::Juego::Referencia)->text(), u"17.200.000"_s);
        QVERIFY(cambios.count() >= 1);
    }

    // Adopting an edition while a personal box is being edited neither commits nor changes a personal
    // value: the box keeps its bare text and caret, and leaving it afterwards changes nothing (it used
    // to read the formatted "16.700.000" as 16,7 and reset the price).
    void adoptarConUnaCajaEnEdicion_data() {
        // The rows cover boxes of different formats, since formatted text read back as if it were
        // bare is what could alter a value.
        QTest::addColumn<QString>("caja");
        QTest::newRow("pesetas") << u"TextSF1(1)"_s;
        QTest::newRow("euros") << u"TextSF1(2)"_s;
        QTest::newRow("kilometros") << u"TextSE(2)"_s;
        QTest::newRow("cuatro decimales") << u"TextSF3(9)"_s;
        QTest::newRow("descripcion") << u"TextSE(1)"_s;
    }

    void adoptarConUnaCajaEnEdicion() {
        QFETCH(QString, caja);
        QTemporaryDir directorio;
        auto ventana = VentanaConCalculo(0);
        const DatosActuales actuales(kDatos + u"/almadrel-2002.alm"_s);
        actuales.Usar();
        const QString antes = directorio.filePath(u"antes.qlm"_s);
        const QString despues = directorio.filePath(u"despues.qlm"_s);
        // Saved before the box is entered, as the base for comparing the personal values as they
        // are written to disk.
        QVERIFY(!ventana->documento().GrabarComo(antes));

        CajaCampo* enEdicion = Entrar(*ventana, caja);
        const QString desnudo = enEdicion->text();
        // Writing the text anew would move the caret to the end, so a caret still at 2 shows that
        // the box was left alone.
        enEdicion->setCursorPosition(2);
        DialogosGuionados dialogos;
        dialogos.Aceptar();
        Comparar(*ventana);
        QCOMPARE(dialogos.vistos().size(), 1U);
        // Makes sure the edition was really adopted; otherwise an untouched box would prove
        // nothing.
        QCOMPARE(ventana->calculo().ValoresO.F1(1).Num(), 17200000.0);
        QCOMPARE(enEdicion->text(), desnudo);
        QCOMPARE(enEdicion->cursorPosition(), 2);
        // Leaving the box: no message (an unexpected dialog fails the test), nothing changes.
        QTest::keyClick(enEdicion, Qt::Key_Tab);
        QVERIFY(!ventana->documento().GrabarComo(despues));
        const QList<QByteArray> lineasAntes = LeerLineas(antes);
        const QList<QByteArray> lineasDespues = LeerLineas(despues);
        // Only the first 69 lines are compared next, because the reference values further down
        // differ after the adoption.
        QCOMPARE(lineasDespues.size(), lineasAntes.size());
        // The personal set: lines 1 to 69 (line 70 is the date of saving).
        QCOMPARE(lineasDespues.mid(0, 69), lineasAntes.mid(0, 69));
    }

    // The dialog says plainly when the current edition is older than, or as old as, the calculation's;
    // taking an older one in needs a "Sí" to a question of its own.
    void edicionAnteriorOIgual_data() {
        QTest::addColumn<QString>("fecha");
        QTest::addColumn<QString>("aviso");
        QTest::addColumn<int>("respuesta"); // to the question; -1: no question
        QTest::addColumn<bool>("adoptada");
        QTest::newRow("posterior") << u"#2002-06-30#"_s << QString() << -1 << true;
        // An edition of the same date brings a notice but no question, and is adopted with the
        // first "Aceptar".
        QTest::newRow("misma fecha") << u"#2001-06-30#"_s << u"misma fecha"_s << -1 << true;
        QTest::newRow("anterior, no") << u"#2000-01-01#"_s << u"anterior al del cálculo"_s
                                      << static_cast<int>(QDialog::Rejected) << false;
        QTest::newRow("anterior, si") << u"#2000-01-01#"_s << u"anterior al del cálculo"_s
                                      << static_cast<int>(QDialog::Accepted) << true;
    }

    void edicionAnteriorOIgual() {
        QFETCH(QString, fecha);
        QFETCH(QString, aviso);
        QFETCH(int, respuesta);
        QFETCH(bool, adoptada);
        // The shipped edition with its date changed.
        QTemporaryDir directorio;
        QByteArray contenido =
            LeerLineas(QStringLiteral(QUILMER_DATA_BUILD_DIR) + u"/Almadrel/"_s + kArticulado).join('\n');
        // The last occurrence of the date is the one replaced; 12 is the length of "#2001-06-30#"
        // with both signs.
        contenido.replace(contenido.lastIndexOf("#2001-06-30#"), 12, fecha.toLatin1());
        const QString archivo = directorio.filePath(kArticulado);
        {
            // The inner block closes the file, and so writes it out, before DatosActuales copies
            // it.
            QFile salida(archivo);
            QVERIFY(salida.open(QIODevice::WriteOnly));
            salida.write(contenido);
        }
        auto ventana = VentanaConCalculo(0);
        const quilmer::Calculo antes = ventana->calculo();
        const DatosActuales actuales(archivo);
        actuales.Usar();
        DialogosGuionados dialogos;
        QString textoAviso;
        dialogos.Responder([&](QDialog& dialogo) {
            const auto* etiqueta = dialogo.findChild<QLabel*>(u"lblAviso"_s);
            // The seam never shows the dialog, so isVisible() would be false for every label.
            // isHidden() tells whether the dialog itself hid the notice.
            textoAviso = etiqueta != nullptr && !etiqueta->isHidden() ? etiqueta->text() : QString();
            return static_cast<int>(QDialog::Accepted);
        });
        // The second answer is for the question about an older edition. It is queued only where
        // the question is due, because one left over fails the test.
        if (respuesta >= 0) {
            dialogos.Responder([respuesta](QDialog&) { return respuesta; });
        }
        Comparar(*ventana);
        QCOMPARE(dialogos.vistos().size(), respuesta >= 0 ? 2U : 1U);
        // Needed beside the next check: every string contains the empty one, so contains() alone
        // would accept a notice in the row that expects none.
        QCOMPARE(textoAviso.isEmpty(), aviso.isEmpty());
        QVERIFY2(textoAviso.contains(aviso), qPrintable(textoAviso));
        if (respuesta >= 0) {
            QCOMPARE(dialogos.vistos().back().nombre, u"frmAlmadrelAnterior"_s);
            QVERIFY(dialogos.vistos().back().texto.contains(TextoFecha({2000, 1, 1})));
        }
        // The date must stay the same if nothing was adopted or if the adopted edition has that
        // same date. For "posterior" the right side is false, so the date must have changed.
        QCOMPARE(ventana->calculo().FechaO() == antes.FechaO(), !adoptada || fecha == u"#2001-06-30#"_s);
        if (!adoptada) {
            QVERIFY(ventana->calculo() == antes);
        }
    }

    // A reference description that names no vehicle type: the chooser asks which one.
    void sinTipoPreguntaElVehiculo() {
        // The worked example with a reference description of its own.
        const QTemporaryDir carpeta;
        const QString copia = carpeta.filePath(u"sin-tipo.qlm"_s);
        QList<QByteArray> lineas = LeerLineas(kDatos + u"/ejemplo.qlm"_s);
        // Index 70 is the 71st line, the reference description. value() gives an empty array if
        // the file is too short, so this check also protects the write to lineas[70] below.
        QCOMPARE(lineas.value(70), QByteArray("\"Articulado Carga General\"\r"));
        lineas[70] = "\"Camion de la casa\"\r";
        QFile escrita(copia);
        QVERIFY(escrita.open(QIODevice::WriteOnly));
        escrita.write(lineas.join('\n'));
        escrita.close();
        auto ventana = VentanaVacia();
        DialogosGuionados dialogos;
        ventana->AbrirArchivo(copia);
        QVERIFY(ventana->calculoAbierto());
        const quilmer::Calculo antes = ventana->calculo();
        dialogos.Responder([](QDialog& dialogo) {
            auto* boton = dialogo.findChild<QToolButton*>(u"cmbVehiculos(0)"_s);
            if (boton == nullptr) {
                QTest::qFail("expected the vehicle chooser", __FILE__, __LINE__);
                return static_cast<int>(QDialog::Rejected);
            }
            // The click is expected to close the chooser with its own result, which is passed on
            // as the answer.
            boton->click();
            return dialogo.result();
        });
        QStringList primera;
        dialogos.Responder([&](QDialog& dialogo) {
            if (const auto* tabla = dialogo.findChild<QTableWidget*>(u"tblDiferencias"_s);
                tabla && tabla->rowCount() > 0) {
                primera = Fila(*tabla, 0);
            }
            return static_cast<int>(QDialog::Rejected);
        });
        Comparar(*ventana);
        // The chooser comes first and the comparison second, in the order in which the answers
        // were queued.
        QCOMPARE(dialogos.vistos().size(), 2U);
        QCOMPARE(dialogos.vistos().front().nombre, u"frmPreguntaTipoVeh"_s);
        // The description is itself one of the differences and comes in the first row; the last
        // column shows the one in the chosen vehicle's file, which proves that the right file was
        // read.
        QCOMPARE(primera.value(3), u"Vehículo Articulado de Carga General"_s);
        QVERIFY(ventana->calculo() == antes);

        // Closing the chooser gives up.
        dialogos.Responder([](QDialog&) { return static_cast<int>(QDialog::Rejected); });
        Comparar(*ventana);
        // vistos() keeps growing: two dialogs from the first run and the chooser of this one. A
        // comparison opened after the refusal would make it four.
        QCOMPARE(dialogos.vistos().size(), 3U);
        QVERIFY(ventana->calculo() == antes);
    }

    void archivoActualIlegible_data() {
        QTest::addColumn<QString>("archivo");
        QTest::addColumn<bool>("sinAlmadrel");
        QTest::addColumn<QString>("mensaje");
        // An empty `archivo` leaves Almadrel in place without the file, while the next row leaves
        // out the directory too. The third puts a damaged file under the expected name.
        QTest::newRow("no encontrado") << QString() << false << u"Archivo no encontrado en el\nsubdirectorio"_s;
        QTest::newRow("sin directorio") << QString() << true << u"El subdirectorio ...\\Almadrel\nno existe."_s;
        QTest::newRow("mal estado") << kDatos + u"/corto.qlm"_s << false << u"Archivo en mal estado."_s;
    }

    void archivoActualIlegible() {
        QFETCH(QString, archivo);
        QFETCH(bool, sinAlmadrel);
        QFETCH(QString, mensaje);
        auto ventana = VentanaConCalculo(0);
        const quilmer::Calculo antes = ventana->calculo();
        const DatosActuales actuales(archivo, sinAlmadrel);
        actuales.Usar();
        DialogosGuionados dialogos;
        dialogos.Aceptar();
        Comparar(*ventana);
        QCOMPARE(dialogos.vistos().size(), 1U);
        QCOMPARE(dialogos.vistos().front().nombre, u"frmError"_s);
        // Only the beginning is compared, so the message may go on after the expected text.
        QVERIFY2(dialogos.vistos().front().texto.startsWith(mensaje), qPrintable(dialogos.vistos().front().texto));
        // A comparison that fails to read its file must leave the calculation open and unchanged.
        QVERIFY(ventana->calculo() == antes);
        QVERIFY(ventana->calculoAbierto());
    }
};

QTEST_MAIN(PruebaAlmadrelActual)
#include "tst_almadrel_actual.moc"
