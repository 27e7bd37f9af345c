/*
 * Exercises the main window's export to a spreadsheet from menu action to written workbook. The
 * tests that export queue their dialog answers first, the save chooser's and then the closing
 * message's, because triggering the action is what brings those dialogs up. Afterwards they check
 * what the dialogs showed through `vistos()` and, where a workbook was written, unpack its XML
 * parts with the external `unzip` program.
 */
#include "Apoyo.h"
#include "DialogosGuionados.h"
#include "ui/dialogs/DialogoArchivo.h"
#include "ui/sheets/CajaCampo.h"
#include "ui/window/VentanaPrincipal.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// QUILMER_TEST_DATA has to be a string literal macro: the path is joined to it by the compiler.
const QString kEjemplo = QStringLiteral(QUILMER_TEST_DATA "/ejemplo.qlm");

// The workbook's chooser: what it proposes (directory and name), then `ruta` picked; an empty `ruta`
// cancels.
void ResponderLibro(DialogosGuionados& dialogos, const QString& ruta, QString* propuesto = nullptr) {
    // The answer runs after this function has returned, so `ruta` is captured by copy, while
    // `propuesto` must point to a string that outlives the dialog.
    dialogos.Responder([ruta, propuesto](QDialog& dialogo) {
        auto* archivo = qobject_cast<QFileDialog*>(&dialogo);
        if (archivo == nullptr || archivo->acceptMode() != QFileDialog::AcceptSave) {
            // qFail marks the test as failed without leaving the lambda; QVERIFY would not compile
            // here, since its bare return does not fit a lambda that returns int.
            QTest::qFail("the workbook is not named in a save file chooser", __FILE__, __LINE__);
            return static_cast<int>(QDialog::Rejected);
        }
        // Read before selectFile() below replaces the proposed name with the picked one.
        if (propuesto != nullptr) {
            *propuesto = archivo->selectedFiles().value(0);
        }
        if (ruta.isEmpty()) {
            return static_cast<int>(QDialog::Rejected);
        }
        archivo->selectFile(ruta);
        return static_cast<int>(QDialog::Accepted);
    });
}

void Exportar(const VentanaPrincipal& ventana) {
    QAction* accion = ventana.findChild<QAction*>(u"mnuFileExport"_s);
    // trigger() does nothing on a disabled action, so this check turns a silent no-op into a
    // failure. It returns from this helper only: the calling test goes on to its next statement.
    QVERIFY(accion != nullptr && accion->isEnabled());
    accion->trigger();
}

// A part of the workbook, as unzip gives it.
QString Parte(const QString& libro, const QString& parte) {
    QProcess unzip;
    // With -p, unzip sends the part's bare contents to standard output, without file names or
    // messages.
    unzip.start(u"unzip"_s, {u"-p"_s, libro, parte});
    // A missing workbook or part gives a non-zero exit code and so an empty text, which fails any
    // contains() check but would satisfy a negated one.
    if (!unzip.waitForFinished() || unzip.exitCode() != 0) {
        return {};
    }
    return QString::fromUtf8(unzip.readAllStandardOutput());
}

} // namespace

class PruebaExportar : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { PrepararPruebasUi(); }

    // After "Guardar como..." in the Archivo menu, and only while a calculation is open.
    void EntradaDelMenuArchivo() {
        const auto vacia = VentanaVacia();
        QAction* exportar = vacia->findChild<QAction*>(u"mnuFileExport"_s);
        QVERIFY(exportar != nullptr);
        QCOMPARE(exportar->text(), u"E&xportar a hoja de cálculo ..."_s);
        QVERIFY(!exportar->isEnabled());
        const QList<QAction*> archivo = Buscar<QMenu>(vacia.get(), u"mnuFile"_s)->actions();
        const auto guardarComo = std::find_if(archivo.begin(), archivo.end(),
                                              [](QAction* a) { return a->objectName() == u"mnuFileSaveAs"_s; });
        // Both ends are checked because the next line dereferences the entry after the one found.
        QVERIFY(guardarComo != archivo.end() && guardarComo + 1 != archivo.end());
        QCOMPARE(*(guardarComo + 1), exportar);

        vacia->AbrirArchivo(CopiaDeDatos(u"ejemplo.qlm"_s));
        QVERIFY(exportar->isEnabled());
        vacia->CerrarPatillas();
        QVERIFY(!exportar->isEnabled());
    }

    // Proposed beside the calculation under its name; written under Spanish settings with every figure a
    // number; what is typed in the box being edited goes with it.
    void EscribeElCalculoAbierto() {
        QTemporaryDir directorio;
        QTemporaryDir copia;
        // The example is copied to a folder of its own, apart from the one picked for the
        // workbook, so the proposed path and the chosen path cannot be confused.
        const QString calculo = copia.filePath(u"ejemplo.qlm"_s);
        QVERIFY(QFile::copy(kEjemplo, calculo));
        const auto ventana = VentanaVacia();
        ventana->AbrirArchivo(calculo);
        EscribirYEnter(*ventana, u"TextSE(2)"_s, u"120001"_s);
        Teclear(Entrar(*ventana, u"TextSE(9)"_s), u"1234"_s); // typed, not yet left

        const QString libro = directorio.filePath(u"flota.xlsx"_s);
        QString propuesto;
        DialogosGuionados dialogos;
        ResponderLibro(dialogos, libro, &propuesto);
        dialogos.Aceptar();
        Exportar(*ventana);
        QCOMPARE(propuesto, copia.filePath(u"ejemplo.xlsx"_s));
        // The last dialog seen is the message that follows the chooser.
        QCOMPARE(dialogos.vistos().back().titulo, u"Exportar"_s);
        QCOMPARE(dialogos.vistos().back().texto, u"La hoja de cálculo se ha grabado."_s);

        QVERIFY(Parte(libro, u"xl/workbook.xml"_s).contains(u"<sheet name=\"Cálculos\""_s));
        const QString calculos = Parte(libro, u"xl/worksheets/sheet1.xml"_s);
        QVERIFY(calculos.contains(u"<v>120001</v>"_s));
        QVERIFY(calculos.contains(u"<v>1234</v>"_s));
        // Means something only because the checks above have shown that this part was read and is
        // not empty.
        QVERIFY(!calculos.contains(u"<row r=\"5\""_s));
        const QString resultados = Parte(libro, u"xl/worksheets/sheet2.xml"_s);
        QVERIFY(resultados.contains(u"<v>0.721</v>"_s));
        // A value such as 0,721 would match; 0.721 does not.
        QVERIFY2(!resultados.contains(QRegularExpression(u"<v>[0-9]+,[0-9]+</v>"_s)), "a decimal comma in the XML");
    }

    // A calculation not saved yet takes the name of its vehicle type, in the calculations directory.
    void NombreDeUnCalculoNuevo() {
        const auto ventana = VentanaConCalculo(0);
        QString propuesto;
        DialogosGuionados dialogos;
        // The empty path cancels the chooser once its proposal has been noted.
        ResponderLibro(dialogos, {}, &propuesto);
        Exportar(*ventana);
        QCOMPARE(propuesto,
                 QDir(DialogoArchivo::DirectorioCalculos()).filePath(u"Vehículo Articulado de Carga General.xlsx"_s));
        // The chooser alone was shown: cancelling brings up neither a success message nor an
        // error.
        QCOMPARE(dialogos.vistos().size(), std::size_t{1});
    }

    // A workbook that cannot be written is said so, and nothing claims it was written.
    void UnFalloSeDice() {
        QTemporaryDir directorio;
        const auto ventana = VentanaVacia();
        ventana->AbrirArchivo(CopiaDeDatos(u"ejemplo.qlm"_s));
        DialogosGuionados dialogos;
        // The subfolder is never created, so the workbook has nowhere to be written.
        ResponderLibro(dialogos, directorio.filePath(u"no existe/flota.xlsx"_s));
        dialogos.Aceptar();
        Exportar(*ventana);
        QCOMPARE(dialogos.vistos().back().nombre, u"frmError"_s);
        QCOMPARE(dialogos.vistos().back().texto, u"El subdirectorio no existe."_s);
        // The failed export must not have created the missing folder either.
        QVERIFY(!QFile::exists(directorio.filePath(u"no existe"_s)));
    }
};

QTEST_MAIN(PruebaExportar)
#include "tst_exportar.moc"
