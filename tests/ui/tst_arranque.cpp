/*
 * Drives the main window from start-up to an open calculation and back, checking at each stop its
 * menu state, its visible panels and the dialogs it raised. Table-driven tests get their rows from
 * the slot with the same name plus _data, and many build a window in one state, act on it by
 * mouse, key or direct call, then compare menus against the name lists below. Where a dialog is
 * expected, a scripted answerer is set up before the action, because the dialog is raised and
 * dismissed inside that call. Two pieces of state are shared by the whole process: the data
 * directory, which is set again before each test, and the default locale, which the locale tests
 * put back themselves.
 */
#include "Apoyo.h"
#include "DialogosGuionados.h"
#include "ui/dialogs/DialogoComentarios.h"
#include "ui/dialogs/DialogoError.h"
#include "ui/dialogs/DialogoTipoVehiculo.h"
#include "ui/widgets/BotonColor.h"
#include "ui/widgets/Formato.h"
#include "ui/widgets/Ubicaciones.h"
#include "ui/window/VentanaPrincipal.h"

#include "analysis/Apertura.h"
#include "model/Archivo.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSet>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace Qt::StringLiterals;
using Estado = VentanaPrincipal::EstadoMenus;

// Test tables keep their cells as QVariant, so both types are declared to the meta-type system
// before addColumn and QFETCH use them.
Q_DECLARE_METATYPE(quilmer::Fecha)
Q_DECLARE_METATYPE(VentanaPrincipal::EstadoMenus)

namespace {

// Object names of the actions enabled in all four menu states. The tests add the other lists to
// this one to get the full set for a state.
const QStringList kSiempre{u"mnuFileExit"_s, u"mnuHelpContents"_s, u"mnuHelpAbout"_s, u"mnuAcuerdos"_s};
// The fleet and updating the editions are there with or without a calculation, but not while the start
// dialog or the vehicle chooser is up.
const QStringList kSinCalculo{u"mnuNuevo"_s, u"mnuFileOpen"_s, u"mnuFlota"_s, u"mnuActualizarEdiciones"_s};
// New and Open are absent here, so the tests require them to be disabled while a calculation is
// open. Fleet and updating the editions stand in both lists, because ComprobarMenus demands that
// whatever is not listed is disabled.
const QStringList kConCalculo{u"mnuCerrar"_s,           u"mnuFileSave"_s,
                              u"mnuFileSaveAs"_s,       u"mnuFileExport"_s,
                              u"mnuPrintResultados"_s,  u"mnuPrintTecnicas"_s,
                              u"mnuPrintExplotacion"_s, u"mnuPrintFijos1"_s,
                              u"mnuPrintFijos2"_s,      u"mnuPrintFijos3"_s,
                              u"mnuPrintVariables"_s,   u"mnuPrintIndirectos"_s,
                              u"mnuPrintTodo"_s,        u"mnuEditCut"_s,
                              u"mnuEditCopy"_s,         u"mnuEditPaste"_s,
                              u"mnuComparacion"_s,      u"mnuKilometraje"_s,
                              u"mnuSensibilidad"_s,     u"mnuFlota"_s,
                              u"mnuPrecioPorte"_s,      u"mnuActualizarEdiciones"_s};
// Comparing with the current reference figures, saving the figures as an edition, and the report.
const QStringList kConCalculoAlmadrel{u"mnuAlmadrelActual"_s, u"mnuGuardarEdicion"_s, u"mnuPrintInforme"_s};

// Both messages are compared character by character with the dialog text, line breaks included.
const QString kNoEncontrado = u"Archivo no encontrado en el\nsubdirectorio ...\\Almadrel\n\n"
                              u"Los datos del Almadrel deben\nestar en este subdirectorio."_s;
const QString kSinDirectorio = u"El subdirectorio ...\\Almadrel\nno existe.\n\n"
                               u"Los datos del Almadrel deben\nestar en este subdirectorio."_s;

// Every menu item is enabled exactly when the state's list names it; the menu titles always are.
void ComprobarMenus(const VentanaPrincipal& ventana, const QStringList& activos) {
    // Each title on the bar must own a menu, since its pointer is used without a check.
    for (const QAction* titulo : ventana.menuBar()->actions()) {
        const QMenu* menu = titulo->menu();
        QVERIFY2(titulo->isEnabled(), qPrintable(menu->objectName()));
        for (const QAction* accion : menu->actions()) {
            if (!accion->isSeparator()) {
                // The equality works both ways: a listed item that is disabled fails, and so does
                // an enabled item missing from the list. A new menu action therefore has to be
                // added to the lists of the states where it is enabled. A failure returns from
                // this helper only; the calling test is marked as failed but runs on.
                QVERIFY2(accion->isEnabled() == activos.contains(accion->objectName()),
                         qPrintable(menu->objectName() + u": "_s + accion->objectName() + u' ' + accion->text()));
            }
        }
    }
}

// The record as the sheets leave it after a load: every field but the results, and the date.
bool MismasEntradas(const quilmer::JuegoValores& a, const quilmer::JuegoValores& b) {
    // Slots are numbered from 1, and the walk stops just before the first slot of sheet R, which
    // holds the results. Values are compared exactly, with no tolerance.
    for (int slot = 1; slot < quilmer::PrimerSlot(quilmer::Hoja::R); ++slot) {
        if (a.Slot(slot) != b.Slot(slot)) {
            return false;
        }
    }
    return a.fecha == b.fecha;
}

// The tests read the colour of a sheet button to tell which tab is marked.
QColor ColorBoton(const VentanaPrincipal& ventana, const QString& nombre) {
    return Buscar<BotonColor>(&ventana, nombre)->color();
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and runs a slot once per row when
// it has a _data partner. The slots build their own windows, so none relies on a calculation left
// open by an earlier one.
class PruebaArranque : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { PrepararPruebasUi(); }
    // Called before every test and every data row, so a test that points the data directory at a
    // temporary folder does not affect the next one.
    void init() { FijarDirectorioDatos(QStringLiteral(QUILMER_DATA_BUILD_DIR)); }

    void separadorDecimal_data() {
        QTest::addColumn<QLocale>("local");
        QTest::addColumn<QString>("separador");
        QTest::newRow("español") << QLocale(QLocale::Spanish, QLocale::Spain) << u","_s;
        QTest::newRow("inglés") << QLocale(QLocale::English, QLocale::UnitedStates) << u"."_s;
        QTest::newRow("alemán") << QLocale(QLocale::German, QLocale::Germany) << u","_s;
        // A decimal character that is neither: the comma.
        QTest::newRow("árabe") << QLocale(QLocale::Arabic, QLocale::Egypt) << u","_s;
    }
    void separadorDecimal() {
        QFETCH(QLocale, local);
        QFETCH(QString, separador);
        // SeparadorDecimal takes no argument, so the row's locale is installed as the process
        // default before the call.
        QLocale::setDefault(local);
        QCOMPARE(SeparadorDecimal(), separador);
        // The default locale belongs to the whole process; Spanish goes back because later tests
        // expect a comma and Spanish number forms.
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    }

    void textoFecha_data() {
        QTest::addColumn<QLocale>("local");
        QTest::addColumn<quilmer::Fecha>("fecha");
        QTest::addColumn<QString>("texto");
        const QLocale espanol(QLocale::Spanish, QLocale::Spain);
        const QLocale ingles(QLocale::English, QLocale::UnitedStates);
        // With the time left out of the initialiser its fields are zero, and the text then holds
        // the date alone: 30/6/01, without 0:00:00.
        QTest::newRow("medianoche sin hora") << espanol << quilmer::Fecha{2001, 6, 30} << u"30/6/01"_s;
        QTest::newRow("con hora y segundos")
            << espanol << quilmer::Fecha{2001, 6, 30, 14, 7, 9} << u"30/6/01 14:07:09"_s;
        // The same instant as the row above, so only the locale differs: the month comes first and
        // 14:07:09 turns into 2:07:09 PM.
        QTest::newRow("forma inglesa") << ingles << quilmer::Fecha{2001, 6, 30, 14, 7, 9} << u"6/30/01 2:07:09 PM"_s;
    }
    void textoFecha() {
        QFETCH(QLocale, local);
        QFETCH(quilmer::Fecha, fecha);
        QFETCH(QString, texto);
        QLocale::setDefault(local);
        QCOMPARE(TextoFecha(fecha), texto);
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    }

    void mainAbreElDialogoDeInicio() {
        DialogosGuionados dialogos;
        const auto ventana = Arrancar(dialogos);
        // Only the splash goes through the scripted dialogs. The start dialog is looked up inside
        // the window instead, so it does not add to this count.
        QCOMPARE(dialogos.vistos().size(), 1U);
        QCOMPARE(dialogos.vistos().front().nombre, u"frmSplash"_s);
        QCOMPARE(ventana->windowTitle(), u"Quilmer"_s);
        QVERIFY(ventana->isMaximized());
        QVERIFY(ventana->archivoActual().isEmpty());
        QCOMPARE(ventana->separador(), u","_s);
        auto* nueva = Visible(*ventana, u"frmNueva"_s);
        QVERIFY(nueva != nullptr);
        QCOMPARE(nueva->windowTitle(), u"Tipo de Cálculo"_s);
        QVERIFY(Buscar<QRadioButton>(nueva, u"opbNueva"_s)->isChecked());
        // While the start dialog is up the menus are locked, and neither the tabs nor the sheet
        // area may show.
        QCOMPARE(ventana->estadoMenus(), Estado::Bloqueado);
        QVERIFY(Visible(*ventana, u"Patillas"_s) == nullptr);
        QVERIFY(Visible(*ventana, u"PicScroll"_s) == nullptr);
    }

    void estadosDeMenus_data() {
        QTest::addColumn<Estado>("estado");
        QTest::addColumn<QStringList>("activos");
        // Start-up and no calculation are different states with the same enabled items, so the
        // test compares the state value as well as the menus.
        QTest::newRow("arranque") << Estado::Arranque << kSiempre + kSinCalculo;
        QTest::newRow("bloqueado") << Estado::Bloqueado << kSiempre;
        QTest::newRow("sin cálculo") << Estado::SinCalculo << kSiempre + kSinCalculo;
        QTest::newRow("abierto") << Estado::Abierto << kSiempre + kConCalculo + kConCalculoAlmadrel;
    }
    void estadosDeMenus() {
        QFETCH(Estado, estado);
        QFETCH(QStringList, activos);
        std::unique_ptr<VentanaPrincipal> ventana;
        switch (estado) {
        case Estado::Arranque:
            // Start-up is the state of a window just constructed, so this case skips the helpers
            // used for the others.
            ventana = std::make_unique<VentanaPrincipal>(u","_s);
            break;
        case Estado::Bloqueado:
            ventana = VentanaVacia();
            // Showing the vehicle chooser is enough to lock the menus; no vehicle has to be
            // picked.
            ventana->MostrarTipoVehiculo();
            break;
        case Estado::SinCalculo:
            ventana = VentanaVacia();
            break;
        case Estado::Abierto:
            ventana = VentanaConCalculo();
            break;
        }
        QCOMPARE(ventana->estadoMenus(), estado);
        ComprobarMenus(*ventana, activos);
        // The tabs and the sheet area appear in the open state and in no other, so one flag gives
        // the expected answer for both.
        const bool abierto = estado == Estado::Abierto;
        QCOMPARE(Visible(*ventana, u"Patillas"_s) != nullptr, abierto);
        QCOMPARE(Visible(*ventana, u"PicScroll"_s) != nullptr, abierto);
    }

    // Every menu title, and every item within each menu, has an access letter of its own, so that the
    // menus work from the keyboard; Alt with a title's letter opens that menu, and the box being edited
    // keeps its text.
    void letrasDeAccesoUnicas() {
        auto ventana = VentanaConCalculo();
        // Takes the character after the first ampersand in lower case, so "&Abrir" gives a, and
        // would clash with "Gu&ardar". A text with no ampersand, or with one at its very end,
        // gives a null character, which the caller treats as a missing letter.
        const auto letra = [](const QString& texto) {
            const qsizetype i = texto.indexOf(u'&');
            return i >= 0 && i + 1 < texto.size() ? texto.at(i + 1).toLower() : QChar();
        };
        // The set of letters starts empty on each call, so two different menus may use the same
        // letter; only repeats within one list fail.
        const auto comprobar = [&](const QList<QAction*>& acciones, const QString& donde) {
            QSet<QChar> vistas;
            for (const QAction* accion : acciones) {
                if (accion->isSeparator()) {
                    continue;
                }
                const QChar propia = letra(accion->text());
                QVERIFY2(!propia.isNull(), qPrintable(donde + u": "_s + accion->text() + u" has no letter"_s));
                QVERIFY2(!vistas.contains(propia),
                         qPrintable(donde + u": "_s + accion->text() + u" repeats a letter"_s));
                vistas.insert(propia);
            }
        };
        comprobar(ventana->menuBar()->actions(), u"menu bar"_s);
        for (const QAction* titulo : ventana->menuBar()->actions()) {
            comprobar(titulo->menu()->actions(), titulo->text());
        }

        // Opening a calculation must leave the focus in an edit box. The Alt key below is sent to
        // that box, which is what shows that the shortcut works while a figure is being edited.
        QWidget* caja = QApplication::focusWidget();
        QVERIFY(qobject_cast<QLineEdit*>(caja) != nullptr);
        const QString texto = qobject_cast<QLineEdit*>(caja)->text();
        QTest::keyClick(caja, Qt::Key_A, Qt::AltModifier);
        // The popup may appear only after more events have been handled, so the check is retried
        // until it succeeds or times out.
        QTRY_COMPARE(QApplication::activePopupWidget(), Buscar<QMenu>(ventana.get(), u"mnuFile"_s));
        // One Escape goes to the popup and the next to the menu bar, so that the menus are left
        // before the text is compared.
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        QTest::keyClick(ventana->menuBar(), Qt::Key_Escape);
        QCOMPARE(qobject_cast<QLineEdit*>(caja)->text(), texto);
    }

    void dialogoDeInicioSeCierra_data() {
        QTest::addColumn<QString>("boton");
        QTest::newRow("Cancelar") << u"CancelButton"_s;
        QTest::newRow("cuadro de cierre") << u"cerrar"_s;
    }
    void dialogoDeInicioSeCierra() {
        QFETCH(QString, boton);
        DialogosGuionados dialogos;
        auto ventana = Arrancar(dialogos);
        // Looked up as QAbstractButton, the common base, because one slot serves both the Cancel
        // button and the close box, whatever their exact classes.
        QTest::mouseClick(Buscar<QAbstractButton>(Visible(*ventana, u"frmNueva"_s), boton), Qt::LeftButton);
        QVERIFY(Visible(*ventana, u"frmNueva"_s) == nullptr);
        QCOMPARE(ventana->estadoMenus(), Estado::SinCalculo);
        ComprobarMenus(*ventana, kSiempre + kSinCalculo);
        QVERIFY(!ventana->calculoAbierto());
    }

    void nuevoCalculoAbreElSelector_data() {
        QTest::addColumn<bool>("enter");
        QTest::newRow("Aceptar") << false;
        // "Aceptar" is the default button: Enter on the options presses it.
        QTest::newRow("Enter") << true;
    }
    void nuevoCalculoAbreElSelector() {
        QFETCH(bool, enter);
        DialogosGuionados dialogos;
        auto ventana = Arrancar(dialogos);
        if (enter) {
            // The key goes to the option, not to the button, so this row passes only if Enter
            // reaches the default button of the dialog.
            QTest::keyClick(Buscar<QWidget>(Visible(*ventana, u"frmNueva"_s), u"opbNueva"_s), Qt::Key_Return);
        } else {
            QTest::mouseClick(Buscar<QPushButton>(ventana.get(), u"OKButton"_s), Qt::LeftButton);
        }
        QVERIFY(Visible(*ventana, u"frmNueva"_s) == nullptr);
        auto* selector = Visible(*ventana, u"frmTipoVeh"_s);
        QVERIFY(selector != nullptr);
        QCOMPARE(selector->windowTitle(), u"Tipo de Vehículo"_s);
        // The start dialog closed after the chooser opened; the menus stay locked.
        QCOMPARE(ventana->estadoMenus(), Estado::Bloqueado);
        // Closing the chooser without picking a vehicle is what finally unlocks the menus.
        QTest::mouseClick(Buscar<QAbstractButton>(selector, u"cerrar"_s), Qt::LeftButton);
        QVERIFY(Visible(*ventana, u"frmTipoVeh"_s) == nullptr);
        QCOMPARE(ventana->estadoMenus(), Estado::SinCalculo);
    }

    void salirSinCalculoCierraSinPreguntar() {
        DialogosGuionados dialogos;
        auto ventana = Arrancar(dialogos);
        ventana->findChild<QAction*>(u"mnuFileExit"_s)->trigger();
        QVERIFY(!ventana->isVisible());
        // The one dialog is still the splash from the start, so leaving raised no question.
        QCOMPARE(dialogos.vistos().size(), 1U);
    }

    void cadaVehiculoCargaSuArchivo_data() {
        QTest::addColumn<int>("vehiculo");
        for (int i = 0; i < kNumVehiculos; ++i) {
            QTest::newRow(qPrintable(NombreVehiculo(i))) << i;
        }
    }
    void cadaVehiculoCargaSuArchivo() {
        QFETCH(int, vehiculo);
        const auto ventana = VentanaConCalculo(vehiculo);
        // The expected figures are read directly from the vehicle's data file, without the window,
        // and then compared with what the window holds. Both value sets are checked, but the
        // result slots are left out by MismasEntradas.
        quilmer::Calculo esperado;
        const QString ruta = RutaAlmadrel(ArchivoVehiculo(vehiculo));
        QCOMPARE(quilmer::AbrirCalculo(RutaNativa(ruta), esperado), quilmer::ErrorArchivo::Ninguno);
        QVERIFY(MismasEntradas(ventana->calculo().ValoresS, esperado.ValoresS));
        QVERIFY(MismasEntradas(ventana->calculo().ValoresO, esperado.ValoresO));
        // The comparisons above cover the window's data; this one checks that a figure also
        // reached its box on screen.
        QCOMPARE(Buscar<QLineEdit>(ventana.get(), u"TextOT(1)"_s)->text(), DeUtf8(esperado.ValoresO.T(1).Txt()));

        // The chooser is gone, Técnicas is shown with its tab marked, the scroll bar at 0.
        QVERIFY(Visible(*ventana, u"frmTipoVeh"_s) == nullptr);
        // The vehicle's data file supplies the starting figures but does not become the current
        // file.
        QVERIFY(ventana->archivoActual().isEmpty());
        QCOMPARE(ventana->estadoMenus(), Estado::Abierto);
        QCOMPARE(ventana->hojaActiva(), 0);
        QVERIFY(ventana->hoja(0)->isVisible());
        // All the other sheets must already exist and be hidden; sheet 0 was checked just above.
        for (int i = 1; i < VentanaPrincipal::kNumHojas; ++i) {
            QVERIFY(ventana->hoja(i) != nullptr);
            QVERIFY(!ventana->hoja(i)->isVisible());
        }
        QCOMPARE(ColorBoton(*ventana, u"cmbTecnicas"_s), QColor(192, 192, 255));
        // The exit button never marks a sheet, so its colour serves as the reference for an
        // unmarked tab.
        QCOMPARE(ColorBoton(*ventana, u"cmbExplotacion"_s), ColorBoton(*ventana, u"cmbSalir"_s));
        QCOMPARE(Buscar<QScrollBar>(ventana.get(), u"VScroll1"_s)->value(), 0);
    }

    void cargaFallidaDejaElSelectorAbierto_data() {
        QTest::addColumn<bool>("conDirectorio");
        // The contents are written for vehicle 0, the one the test clicks first.
        QTest::addColumn<QByteArray>("contenido"); // of the chosen file; empty: the file is missing
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("falta el archivo") << true << QByteArray() << kNoEncontrado;
        QTest::newRow("falta el directorio") << false << QByteArray() << kSinDirectorio;
        QTest::newRow("archivo en mal estado")
            << true << QByteArray("\"solo una linea\"\r\n") << u"Archivo en mal estado."_s;
    }
    void cargaFallidaDejaElSelectorAbierto() {
        QFETCH(bool, conDirectorio);
        QFETCH(QByteArray, contenido);
        QFETCH(QString, mensaje);
        QTemporaryDir datos;
        const QString almadrel = datos.path() + u"/Almadrel"_s;
        // The path has to be taken while the data directory still points at the real data; after
        // the redirection below it would lead into the temporary folder.
        const QString buena = RutaAlmadrel(ArchivoVehiculo(14));
        if (conDirectorio) {
            QVERIFY(QDir().mkpath(almadrel));
            // Vehicle 14 gets a good copy in the two rows that have the directory, so a second
            // choice can succeed after the first one fails.
            QVERIFY(QFile::copy(buena, almadrel + u'/' + ArchivoVehiculo(14)));
            if (!contenido.isEmpty()) {
                // The file object is local to this block, so its destructor closes the file and
                // flushes the contents before the window reads it.
                QFile mala(almadrel + u'/' + ArchivoVehiculo(0));
                QVERIFY(mala.open(QIODevice::WriteOnly));
                mala.write(contenido);
            }
        }
        auto ventana = VentanaVacia();
        // The window already exists when the directory changes, so the load has to look the
        // directory up at the moment of the click.
        FijarDirectorioDatos(datos.path());
        ventana->MostrarTipoVehiculo();
        DialogosGuionados dialogos;
        // The answer is queued before the click because the error dialog opens and closes within
        // it; the next line already counts it.
        dialogos.Aceptar();
        QTest::mouseClick(Buscar<QToolButton>(ventana.get(), u"cmbVehiculos(0)"_s), Qt::LeftButton);
        QCOMPARE(dialogos.vistos().size(), 1U);
        QCOMPARE(dialogos.vistos().front().nombre, u"frmError"_s);
        QCOMPARE(dialogos.vistos().front().titulo, u"Error"_s);
        QCOMPARE(dialogos.vistos().front().texto, mensaje);
        // After the failure the chooser stays up, the menus stay locked and no half-loaded
        // calculation remains.
        QVERIFY(Visible(*ventana, u"frmTipoVeh"_s) != nullptr);
        QCOMPARE(ventana->estadoMenus(), Estado::Bloqueado);
        QVERIFY(!ventana->calculoAbierto());
        if (conDirectorio) {
            // Another type can still be chosen.
            QTest::mouseClick(Buscar<QToolButton>(ventana.get(), u"cmbVehiculos(14)"_s), Qt::LeftButton);
            QVERIFY(ventana->calculoAbierto());
            QCOMPARE(ventana->estadoMenus(), Estado::Abierto);
        }
    }

    void cerrarPatillasDosVeces() {
        auto ventana = VentanaConCalculo();
        // Moves the mark away from Técnicas, so that its return after closing can be seen. The
        // colour read next is that of a marked tab.
        QTest::mouseClick(Buscar<QAbstractButton>(ventana.get(), u"cmbCostesF3"_s), Qt::LeftButton);
        const QColor activo = ColorBoton(*ventana, u"cmbCostesF3"_s);
        QTemporaryDir directorio;
        // Gives the calculation a current file; without one, the check that closing clears the
        // name would prove nothing.
        UsarArchivo(*ventana, directorio.filePath(u"algo.qlm"_s));
        // The first pass closes an open calculation and the second finds nothing open. Both must
        // end in the same state.
        for (int vez = 0; vez < 2; ++vez) {
            ventana->CerrarPatillas();
            QVERIFY(!ventana->calculoAbierto());
            QVERIFY(ventana->hoja(0) == nullptr);
            QVERIFY(ventana->archivoActual().isEmpty());
            QCOMPARE(ventana->estadoMenus(), Estado::SinCalculo);
            ComprobarMenus(*ventana, kSiempre + kSinCalculo);
            QVERIFY(Visible(*ventana, u"Patillas"_s) == nullptr);
            QVERIFY(Visible(*ventana, u"PicScroll"_s) == nullptr);
            // Closing puts the mark back on Técnicas at once, although the tabs are hidden by
            // then.
            QCOMPARE(ColorBoton(*ventana, u"cmbTecnicas"_s), activo);
            QCOMPARE(ColorBoton(*ventana, u"cmbCostesF3"_s), ColorBoton(*ventana, u"cmbSalir"_s));
        }
        // The next calculation opens with Técnicas marked again.
        ventana->MostrarTipoVehiculo();
        QTest::mouseClick(Buscar<QToolButton>(ventana.get(), u"cmbVehiculos(1)"_s), Qt::LeftButton);
        QCOMPARE(ventana->hojaActiva(), 0);
        QCOMPARE(ColorBoton(*ventana, u"cmbTecnicas"_s), activo);
        QCOMPARE(ColorBoton(*ventana, u"cmbCostesF3"_s), ColorBoton(*ventana, u"cmbSalir"_s));
    }

    void cerrarPatillasSinCalculoNoCambiaNada() {
        auto ventana = VentanaVacia();
        ventana->CerrarPatillas();
        QCOMPARE(ventana->estadoMenus(), Estado::SinCalculo);
        // In an empty window Técnicas already has the marked colour, and closing with nothing open
        // leaves it so.
        QCOMPARE(ColorBoton(*ventana, u"cmbTecnicas"_s), QColor(192, 192, 255));
    }

    void abrirUnCalculoQueNoSeCalculaLoCierra() {
        // An amount whose rule overflows the 32-bit arithmetic cannot be opened.
        quilmer::Calculo calculo;
        QCOMPARE(quilmer::CargarCalculo(RutaNativa(RutaAlmadrel(ArchivoVehiculo(0))), calculo),
                 quilmer::ErrorArchivo::Ninguno);
        // 1e12 is more than 400 times 2,147,483,647, the largest signed 32-bit value.
        calculo.ValoresS.F1(1) = 1e12;
        QTemporaryDir directorio;
        const QString archivo = directorio.filePath(u"otro.qlm"_s);
        // Saving must accept the amount, so that the failure below comes from opening the file.
        QCOMPARE(quilmer::GrabarCalculo(RutaNativa(archivo), calculo, quilmer::AhoraLocal()),
                 quilmer::ErrorArchivo::Ninguno);
        auto ventana = VentanaVacia();
        DialogosGuionados dialogos;
        dialogos.Aceptar();
        ventana->AbrirArchivo(archivo);
        QCOMPARE(dialogos.vistos().size(), 1U);
        // The file is readable but its figures cannot be worked out, and the user gets the same
        // message as for a damaged file.
        QCOMPARE(dialogos.vistos().front().texto, u"Archivo en mal estado."_s);
        QVERIFY(!ventana->calculoAbierto());
        // The name of the rejected file must not be kept as the current one.
        QVERIFY(ventana->archivoActual().isEmpty());
        QCOMPARE(ventana->estadoMenus(), Estado::SinCalculo);
    }

    void dialogoDeError_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<int>("tecla");
        // An empty caption falls back to the title "Error". The key is held as an int because that
        // is the column's type, and it is cast back when it is sent.
        QTest::newRow("sin caption, Enter") << QString() << u"Error"_s << int(Qt::Key_Return);
        QTest::newRow("con caption, Esc") << u"Aviso"_s << u"Aviso"_s << int(Qt::Key_Escape);
    }
    void dialogoDeError() {
        QFETCH(QString, caption);
        QFETCH(QString, titulo);
        QFETCH(int, tecla);
        const auto ventana = VentanaVacia();
        DialogosGuionados dialogos;
        QString tituloVisto;
        QString texto;
        QString boton;
        bool cerrado = false;
        // Runs while MostrarError is waiting for its dialog. Texts are copied into the outer
        // variables here, since the dialog may no longer exist once that call returns.
        dialogos.Responder([&](QDialog& dialogo) {
            // The dialog has to be visible before the key is sent; a hidden one would make the
            // closed check pass whatever the key did.
            dialogo.show();
            tituloVisto = dialogo.windowTitle();
            texto = dialogo.findChild<QLabel*>(u"lblError"_s)->text();
            boton = dialogo.findChild<QPushButton*>(u"cmbAceptar"_s)->text();
            QTest::keyClick(&dialogo, static_cast<Qt::Key>(tecla));
            cerrado = !dialogo.isVisible();
            // The result left by the key press is handed back as the scripted answer.
            return dialogo.result();
        });
        const QString mensaje = u"Valor mínimo = 2\r\n\r\nValor máximo = 6\r\n\r\nEste número debe ser par.\r\n"_s;
        MostrarError(ventana.get(), mensaje, caption);
        QCOMPARE(tituloVisto, titulo);
        // The message carries CR LF pairs, so the label is compared with the text as Lineas
        // converts it, not with the raw string.
        QCOMPARE(texto, Lineas(mensaje));
        QCOMPARE(boton, u"Aceptar"_s);
        QVERIFY(cerrado);
    }

    void dialogoDeComentarios() {
        const auto ventana = VentanaVacia();
        DialogosGuionados dialogos;
        QString titulo;
        QString texto;
        bool cerrado = false;
        dialogos.Responder([&](QDialog& dialogo) {
            dialogo.show();
            titulo = dialogo.windowTitle();
            texto = dialogo.findChild<QLabel*>(u"lblComen"_s)->text();
            // Here the button itself is clicked, while the error dialog above is closed from the
            // keyboard.
            QTest::mouseClick(dialogo.findChild<QPushButton*>(u"cmbAceptar"_s), Qt::LeftButton);
            cerrado = !dialogo.isVisible();
            return dialogo.result();
        });
        // The second argument must show up as the window title and the third as the label text.
        MostrarComentario(ventana.get(), u"Grabar"_s, u"El cálculo se ha grabado."_s);
        QCOMPARE(titulo, u"Grabar"_s);
        QCOMPARE(texto, u"El cálculo se ha grabado."_s);
        QVERIFY(cerrado);
    }
};

// Supplies main, which creates the application object and runs the class. The moc output is
// included after it because a class with Q_OBJECT declared in a source file needs its generated
// code in the same translation unit.
QTEST_MAIN(PruebaArranque)
#include "tst_arranque.moc"
