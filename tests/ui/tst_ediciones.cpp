/*
 * Saves new editions of the reference costs from the menu and follows them into the calculations
 * and comparisons that use them. Each test opens a window with a calculation, scripts the answers
 * to the dialogs beforehand and triggers the command, which runs those answers before it returns.
 * What was written is then checked on disk, in the calculation and on the labels of the analysis
 * window. Editions go to a temporary user folder set up by init(), so a test sees the shipped
 * editions and its own, not those of another test.
 */
#include "Apoyo.h"
#include "DialogosGuionados.h"
#include "PalabrasPdf.h"
#include "ui/analysis/VentanaAnalisis.h"
#include "ui/sheets/CajaCampo.h"
#include "ui/sheets/HojaEntrada.h"
#include "ui/widgets/Formato.h"
#include "ui/widgets/Ubicaciones.h"
#include "ui/window/VentanaPrincipal.h"

#include <QAction>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

const QString kArticulado = u"Articulado Carga General"_s;

// Checks the command as the user reads it, without the & that marks its mnemonic, before running
// it. A failed check leaves this helper without triggering the action, and the test goes on.
void Menu(VentanaPrincipal& ventana, const QString& nombre, const QString& texto) {
    QAction* accion = Buscar<QAction>(&ventana, nombre);
    QVERIFY(accion->isEnabled());
    QCOMPARE(accion->text().remove(u'&'), texto);
    accion->trigger();
}

// A cell that was never filled has no item and reads as empty text.
QString Celda(const QTableWidget& tabla, int fila, int columna) {
    const QTableWidgetItem* celda = tabla.item(fila, columna);
    return celda != nullptr ? celda->text() : QString();
}

// A file that cannot be opened reads as no bytes, so a check that looks for some content fails
// instead of crashing.
QByteArray Leer(const QString& ruta) {
    QFile archivo(ruta);
    return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray();
}

} // namespace

class PruebaEdiciones : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { PrepararPruebasUi(); }

    // Every test keeps its editions in a folder of its own.
    void init() {
        // Replacing the previous directory object deletes its folder from the disk, so nothing
        // saved by the last test remains.
        m_datos.reset(new QTemporaryDir);
        FijarDatosUsuario(m_datos->path());
        // Where the program is expected to put the editions. The test does not create it: the
        // commands under test must.
        m_carpeta = m_datos->filePath(u"Quilmer/Almadrel"_s);
    }
    void cleanup() { FijarDatosUsuario({}); }

    // A 2026 edition typed in the sheets, saved as an edition, and a new calculation that starts from it.
    void guardarEdicionYEmpezarDesdeElla() {
        auto ventana = VentanaConCalculo(0);
        // The three values belong to different sheets, so the edition has to gather all of them;
        // each is looked for again at the end of the test.
        EscribirYSalir(*ventana, u"TextSF1(2)"_s, u"120000"_s);
        EscribirYSalir(*ventana, u"TextSV(3)"_s, u"1,459"_s);
        EscribirYSalir(*ventana, u"TextSF3(2)"_s, u"32500,5"_s);
        DialogosGuionados dialogos;
        dialogos.Responder([](QDialog& dialogo) {
            Buscar<QDateEdit>(&dialogo, u"txtFecha"_s)->setDate(QDate(2026, 10, 1));
            // The button is read after the date is set but before the source is typed, the one
            // moment when it must be disabled.
            auto* aceptar = Buscar<QPushButton>(&dialogo, u"cmbAceptar"_s);
            // No edition without its source.
            if (aceptar->isEnabled()) {
                // QVERIFY cannot be used here: on failure it returns without a value, and this
                // function has to return the dialog's result.
                QTest::qFail("accepted without a source", __FILE__, __LINE__);
            }
            Buscar<QLineEdit>(&dialogo, u"txtFuente"_s)->setText(u"Publicación de la asociación, 3.er trimestre"_s);
            aceptar->click();
            return dialogo.result();
        });
        // The second answer is for the message that names the saved file. Both must be queued
        // before the command runs.
        dialogos.Aceptar();
        Menu(*ventana, u"mnuGuardarEdicion"_s, u"Guardar como edición del Almadrel ..."_s);
        QCOMPARE(dialogos.vistos().size(), 2U);
        QCOMPARE(dialogos.vistos().front().nombre, u"frmGuardarEdicion"_s);
        QVERIFY(dialogos.vistos().back().texto.contains(kArticulado + u" 2026-10-01.alm"_s));

        const QString edicion = m_carpeta + u'/' + kArticulado + u" 2026-10-01.alm"_s;
        const QByteArray bytes = Leer(edicion);
        // The file keeps pesetas: at 166.386 to the euro, 120,000 × 166.386 = 19,966,320.
        QVERIFY(bytes.contains("\r\n19966320\r\n")); // 120.000,00 € in pesetas, in both sets
        QCOMPARE(bytes.count("#2026-10-01#"), 2);
        // The whole file is compared, so it must hold this one line: the name of the edition, a
        // tab, the source and a line feed, in UTF-8.
        QCOMPARE(Leer(m_carpeta + u"/Fuentes.txt"_s),
                 (kArticulado + u" 2026-10-01.alm\tPublicación de la asociación, 3.er trimestre\n"_s).toUtf8());
        // The program's own edition is as it came.
        QVERIFY(!Leer(RutaAlmadrel(kArticulado + u".alm"_s)).contains("19966320"));

        // "Nuevo Cálculo" of the same type: both columns are the new edition.
        ventana->CerrarPatillas();
        ventana->MostrarTipoVehiculo();
        // Type 0 is the same one the first calculation was opened with; another type would start
        // from its own edition.
        QTest::mouseClick(Buscar<QToolButton>(ventana.get(), u"cmbVehiculos(0)"_s), Qt::LeftButton);
        QVERIFY(ventana->calculoAbierto());
        const quilmer::Calculo& nuevo = ventana->calculo();
        QVERIFY(nuevo.FechaO() == (quilmer::Fecha{2026, 10, 1}));
        // Values are read from both sets, O and S, to show that the reference and the personal
        // column start from the saved edition.
        QCOMPARE(nuevo.ValoresO.F1(2).Num(), 120000.0);
        QCOMPARE(nuevo.ValoresO.V(3).Num(), 1.459);
        QCOMPARE(nuevo.ValoresS.F3(2).Num(), 32500.5);
        auto* costesFijos1 = qobject_cast<HojaEntrada*>(ventana->hoja(2));
        // Field 2 of this sheet is the one typed above as TextSF1(2), now formatted with
        // separators and two decimals.
        QCOMPARE(costesFijos1->caja(2, quilmer::Juego::Referencia)->text(), u"120.000,00"_s);
        QCOMPARE(costesFijos1->caja(2, quilmer::Juego::Personal)->text(), u"120.000,00"_s);
    }

    // The variations window: a preview per type, a limit crossed named and nothing written, then fifteen
    // editions that the next comparison uses.
    void actualizarLasQuinceEdiciones() {
        auto ventana = VentanaConCalculo(0);
        DialogosGuionados dialogos;
        QStringList articulado;
        QString mensajeLimite;
        bool aceptableConLimite = true;
        // The answer keeps what it sees in the variables above, and the checks come after the
        // command: inside it a QVERIFY could not leave the test.
        dialogos.Responder([&](QDialog& dialogo) {
            auto* precios = Buscar<QLineEdit>(&dialogo, u"txtVariacion_precios"_s);
            auto* mensaje = Buscar<QLabel>(&dialogo, u"lblMensaje"_s);
            auto* aceptar = Buscar<QPushButton>(&dialogo, u"cmbAceptar"_s);
            Buscar<QLineEdit>(&dialogo, u"txtFuente"_s)->setText(u"Índice publicado"_s);
            Buscar<QDateEdit>(&dialogo, u"txtFecha"_s)->setDate(QDate(2026, 10, 1));
            // Crosses a limit on purpose, to 401.476,08 against a maximum of 300.506,05. Message
            // and button are read at once, because the next text replaces them.
            precios->setText(u"300"_s);
            mensajeLimite = mensaje->text();
            aceptableConLimite = aceptar->isEnabled();
            precios->setText(u"3"_s);
            Buscar<QLineEdit>(&dialogo, u"txtGasoleo"_s)->setText(u"1,459"_s);
            const auto* vista = Buscar<QTableWidget>(&dialogo, u"tblVistaPrevia"_s);
            // Row 0 is copied before the dialog closes, as the table goes with it. Column 0 is the
            // type, 1 and 2 are the first figure before and after, and 3 is the cost per km
            // before.
            for (int c = 0; c < vista->columnCount(); ++c) {
                articulado << Celda(*vista, 0, c);
            }
            aceptar->click();
            return dialogo.result();
        });
        dialogos.Aceptar();
        Menu(*ventana, u"mnuActualizarEdiciones"_s, u"Actualizar las ediciones ..."_s);
        QVERIFY(
            mensajeLimite.contains(u"Vehículo Articulado de Carga General: Vehículo de tracción: precio de tarifa "
                                   u"sin IVA (euros): el nuevo valor, 401.476,08, supera el máximo, 300.506,05."_s));
        QVERIFY(!aceptableConLimite);
        // Before: the shipped edition's 93.464,66 € and 0,779 €/km; after, dearer.
        QCOMPARE(articulado.value(0), u"Vehículo Articulado de Carga General"_s);
        QCOMPARE(articulado.value(1), u"93.464,66"_s);
        QCOMPARE(articulado.value(3), u"0,779"_s);
        QVERIFY(articulado.value(2) != articulado.value(1) && !articulado.value(2).isEmpty());
        // The filter leaves out files that are not editions, such as Fuentes.txt. The refused 300
        // wrote nothing, so these come from the accepted values.
        QCOMPARE(QDir(m_carpeta).entryList({u"*.alm"_s}, QDir::Files).size(), 15);

        // The open calculation, made from the shipped edition, is older: the analysis says so and offers
        // the comparison, which now finds the new edition.
        Menu(*ventana, u"mnuComparacion"_s, u"Comparación con el Almadrel"_s);
        auto* analisis = ventana->findChild<VentanaAnalisis*>();
        QVERIFY(analisis != nullptr);
        // The reference is still the edition the calculation was made from; the newer one is
        // announced in the next label and does not replace it.
        QVERIFY(Buscar<QLabel>(analisis, u"lblEdicionAlmadrel"_s)
                    ->text()
                    .contains(u"edición del %1 (incluida en el programa)"_s.arg(TextoFecha({2001, 6, 30}))));
        QVERIFY(Buscar<QLabel>(analisis, u"lblEdicionMasReciente"_s)
                    ->text()
                    .contains(TextoFecha({2026, 10, 1}) + u" (Índice publicado)"_s));
        // isVisibleTo asks whether the label would show if the analysis window did, so the answer
        // does not depend on the window being on screen.
        QVERIFY(!Buscar<QLabel>(analisis, u"lblEdicionAntigua"_s)->isVisibleTo(analisis));
        QString edicionActual;
        // The label is copied while the dialog is open, and the dialog is then rejected, since the
        // test needs nothing more from it.
        dialogos.Responder([&](QDialog& dialogo) {
            edicionActual = Buscar<QLabel>(&dialogo, u"lblEdicion"_s)->text();
            return static_cast<int>(QDialog::Rejected);
        });
        Buscar<QPushButton>(analisis, u"cmbCompararEdicion"_s)->click();
        QCOMPARE(edicionActual, u"Almadrel actual: Almadrel de Costes: edición del %1 (Índice publicado)"_s.arg(
                                    TextoFecha({2026, 10, 1})));
        analisis->close();
    }

    // With only the shipped editions, the newest is far more than two years old: the comparison says so,
    // and its paper says what the tab says, on the comparison's page above its table.
    void edicionDeMasDeDosAnos() {
        auto ventana = VentanaConCalculo(14);
        Menu(*ventana, u"mnuComparacion"_s, u"Comparación con el Almadrel"_s);
        auto* analisis = ventana->findChild<VentanaAnalisis*>();
        QVERIFY(analisis != nullptr);
        auto* edicion = Buscar<QLabel>(analisis, u"lblEdicionAlmadrel"_s);
        QCOMPARE(edicion->text(), u"Referencia: Almadrel de Costes: edición del 30/6/01 (incluida en el programa)."_s);
        auto* antigua = Buscar<QLabel>(analisis, u"lblEdicionAntigua"_s);
        QVERIFY(antigua->isVisibleTo(analisis));
        QCOMPARE(antigua->text(),
                 u"La edición más reciente del Almadrel de este tipo de vehículo es del 30/6/01: tiene "
                 u"más de dos años, y sus cifras pueden estar lejos de los costes de hoy."_s);
        QVERIFY(!Buscar<QLabel>(analisis, u"lblEdicionMasReciente"_s)->isVisibleTo(analisis));

        QTemporaryDir directorio;
        const QString pdf = directorio.filePath(u"analisis.pdf"_s);
        // Prints to the file and returns its text; the same PDF is read again below for the
        // position of the words.
        const QString texto = TextoImpreso(*analisis, pdf);
        QVERIFY2(texto.contains(edicion->text()), qPrintable(texto.left(600)));
        QVERIFY(texto.contains(antigua->text()));
        // Above the comparison's table, on its page.
        double referencia = -1;
        // -1 stands for "not found yet". The loop keeps the first match of each word, so a later
        // "Concepto" on the page cannot change the result.
        double tabla = -1;
        for (const PalabraPdf& palabra : PalabrasPdf(pdf)) {
            if (palabra.pagina == 1 && palabra.texto == u"Referencia:"_s && referencia < 0) {
                referencia = palabra.caja.top();
            }
            if (palabra.pagina == 1 && palabra.texto == u"Concepto"_s && tabla < 0) {
                tabla = palabra.caja.top();
            }
        }
        // Both words must have been found first: a missing "Referencia:" would leave -1, which is
        // less than any position and would pass the order check.
        QVERIFY(referencia >= 0 && tabla >= 0);
        // A smaller top is higher on the page.
        QVERIFY(referencia < tabla);
        analisis->close();
    }

private:
    // Owns the folder of the current test. It lives until the next init() or the end of the run,
    // so the files are still there while a test checks them.
    std::unique_ptr<QTemporaryDir> m_datos;
    QString m_carpeta;
};

QTEST_MAIN(PruebaEdiciones)
#include "tst_ediciones.moc"
