/*
 * Checks the choosers that open and save calculations, and the one that names an output file,
 * against real files in a temporary folder. A chooser is either built directly with an action that
 * calls the window's document, or opened from the menu and operated by a scripted function while
 * the menu action is still running. The tests then compare three things: the dialogs seen, the
 * files on disk and the state of the main window, which a failed operation must leave as it was.
 * Scripted answers are used in order, so they are queued before the step that opens the dialog.
 */
#include "Apoyo.h"
#include "DialogosGuionados.h"
#include "ui/dialogs/DialogoArchivo.h"
#include "ui/dialogs/DialogoGuardar.h"
#include "ui/widgets/Formato.h"
#include "ui/widgets/Marco.h"
#include "ui/window/VentanaPrincipal.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using Modo = DialogoArchivo::Modo;

// Lets the enum be the type of a test data column and be read back with QFETCH. The macro has to
// stand outside any namespace and before its first use in modos_data.
Q_DECLARE_METATYPE(DialogoArchivo::Modo)

namespace {

const QString kEjemplo = QStringLiteral(QUILMER_TEST_DATA) + u"/ejemplo.qlm"_s;

// Gives empty bytes when the file cannot be opened, so a missing file and an empty one look the
// same to the caller.
QByteArray Contenido(const QString& ruta) {
    QFile archivo(ruta);
    return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray();
}

// Keeps the order of the list on screen, so comparing the result checks the sorting as well as the
// filter.
QStringList Archivos(const DialogoArchivo& dialogo) {
    QStringList nombres;
    const auto* lista = Buscar<QListWidget>(&dialogo, u"File1"_s);
    for (int i = 0; i < lista->count(); ++i) {
        nombres << lista->item(i)->text();
    }
    return nombres;
}

// Picks a listed file with the mouse, as the only way to name a file to open.
void Elegir(DialogoArchivo& dialogo, const QString& nombre) {
    auto* lista = Buscar<QListWidget>(&dialogo, u"File1"_s);
    const QList<QListWidgetItem*> items = lista->findItems(nombre, Qt::MatchExactly);
    // A failed QCOMPARE returns from this helper, not from the test that called it. The failure is
    // still recorded, and the click on a missing item is skipped.
    QCOMPARE(items.size(), 1);
    // Item views take mouse events on their viewport, and visualItemRect uses the viewport's
    // coordinates. The list needs its layout by then, so callers show the dialog first.
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(items.front()).center());
}

// What the window's Abrir and Guardar como give the chooser to do with the path: open or save through
// the window's document.
DialogoArchivo::Accion AccionDe(VentanaPrincipal& ventana, Modo modo) {
    // The window is captured by reference, so it must outlive the chooser that holds this
    // function; the tests create the window first. The document is fetched at each call, and its
    // message is what the chooser gets back.
    return [&ventana, modo](const QString& ruta) {
        Documento& documento = ventana.documento();
        return (modo == Modo::Abrir ? documento.Abrir(ruta) : documento.GrabarComo(ruta)).mensaje;
    };
}

// Shows the chooser as a window of its own, active, as the user meets it.
bool Mostrar(QDialog& dialogo) {
    // Focus and keyboard input depend on the window being active, so this waits for it and returns
    // false if that does not happen in time.
    dialogo.show();
    QApplication::setActiveWindow(&dialogo);
    return QTest::qWaitForWindowActive(&dialogo);
}

void Pulsar(QDialog& dialogo, const QString& boton) {
    QTest::mouseClick(Buscar<QPushButton>(&dialogo, boton), Qt::LeftButton);
}

} // namespace

// Two folders are shared by the tests: m_casa stands in for the home folder during the whole run,
// while m_dir is replaced before each test, so files from one test are not seen by the next.
class PruebaArchivo : public QObject {
    Q_OBJECT

    QTemporaryDir m_casa;
    // Held by pointer so that init() can replace it; replacing it destroys the old QTemporaryDir,
    // which deletes that folder with its contents.
    std::unique_ptr<QTemporaryDir> m_dir;

    QString Ruta(const QString& nombre) const { return QDir(m_dir->path()).filePath(nombre); }
    // QFile::copy neither overwrites a file nor creates folders: a name can be used once per test,
    // and a subfolder in it must already exist.
    void Copiar(const QString& origen, const QString& nombre) const { QVERIFY(QFile::copy(origen, Ruta(nombre))); }

private slots:
    void initTestCase() {
        PrepararPruebasUi();
        // The default directory may be made in the documents folder: keep it out of the real one.
        qputenv("HOME", QFile::encodeName(m_casa.path()));
    }
    // Qt Test calls this before each row of a data-driven test too, so every row starts with an
    // empty folder.
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }

    // The rows give the order of preference: the folder beside the program wins even when the
    // documents folder is available, then comes the documents folder, and last the program's own
    // directory.
    void directorioPorDefecto_data() {
        QTest::addColumn<bool>("junto");
        QTest::addColumn<bool>("documentos");
        QTest::addColumn<QString>("esperado");
        const QString programa = QCoreApplication::applicationDirPath();
        QTest::newRow("junto al programa") << true << true << programa + u"/Cálculos"_s;
        // The "@" stands for the test's folder. Data functions run before init() has made the
        // folder for the row, so the real path can be filled in only inside the test.
        QTest::newRow("en los documentos") << false << true << u"@/Documents/Cálculos"_s;
        QTest::newRow("ninguno") << false << false << programa;
    }

    void directorioPorDefecto() {
        QFETCH(bool, junto);
        QFETCH(bool, documentos);
        QFETCH(QString, esperado);
        // Nothing can be created under /proc, not even by the superuser, so this home makes the
        // documents folder impossible to use.
        const QString casa = documentos ? m_dir->path() : u"/proc/quilmer-no-existe"_s;
        qputenv("HOME", QFile::encodeName(casa));
        const QString beside = QCoreApplication::applicationDirPath() + u"/Cálculos"_s;
        // True only if this test made the folder, so one that was already beside the program is
        // not deleted below.
        const bool creado = junto && !QFileInfo::exists(beside) && QDir().mkdir(beside);
        const QString obtenido = DialogoArchivo::DirectorioCalculos();
        // Looked up now because the next step may delete the folder. The result is checked at the
        // end, since a failing check leaves the function at once and would skip both the removal
        // and the restoring of HOME.
        const bool existe = QFileInfo(obtenido).isDir();
        if (creado) {
            QDir(beside).removeRecursively();
        }
        qputenv("HOME", QFile::encodeName(m_casa.path()));

        QCOMPARE(obtenido, esperado.replace(u"@"_s, m_dir->path()));
        QVERIFY(existe);
    }

    // The two modes mirror each other: opening takes the name from the list and locks the box,
    // saving takes it from the box, locks the list and shows the extension that will be added.
    void modos_data() {
        QTest::addColumn<Modo>("modo");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<bool>("nombreEditable");
        QTest::addColumn<bool>("listaActiva");
        QTest::addColumn<QString>("extension");
        QTest::newRow("abrir") << Modo::Abrir << u"Abrir archivo"_s << false << true << QString();
        QTest::newRow("grabar") << Modo::Grabar << u"Guardar archivo"_s << true << false << u".qlm"_s;
    }

    void modos() {
        QFETCH(Modo, modo);
        QFETCH(QString, titulo);
        QFETCH(bool, nombreEditable);
        QFETCH(bool, listaActiva);
        QFETCH(QString, extension);
        auto ventana = VentanaVacia();
        DialogoArchivo dialogo(modo, *ventana, AccionDe(*ventana, modo), m_dir->path());
        QCOMPARE(dialogo.windowTitle(), titulo);
        QCOMPARE(Buscar<QLineEdit>(&dialogo, u"TextArchivo"_s)->isEnabled(), nombreEditable);
        QCOMPARE(Buscar<QListWidget>(&dialogo, u"File1"_s)->isEnabled(), listaActiva);
        QCOMPARE(Buscar<QLabel>(&dialogo, u"lblArchivo"_s)->text(), extension);
    }

    void listasEncadenadas() {
        QVERIFY(QDir(m_dir->path()).mkpath(u"sub/interior"_s));
        Copiar(kEjemplo, u"b.qlm"_s);
        // The extension counts in any letter case, so this one is listed, while nota.txt is not.
        Copiar(kEjemplo, u"A.QLM"_s);
        Copiar(kEjemplo, u"nota.txt"_s);
        Copiar(kEjemplo, u"sub/otro.qlm"_s);
        auto ventana = VentanaVacia();
        DialogoArchivo dialogo(Modo::Abrir, *ventana, AccionDe(*ventana, Modo::Abrir), m_dir->path());
        dialogo.show();

        // The chooser reports the canonical path, with symbolic links resolved. Comparing with the
        // raw temporary path would fail wherever that path goes through a link.
        QCOMPARE(dialogo.directorio(), QFileInfo(m_dir->path()).canonicalFilePath());
        QCOMPARE(Archivos(dialogo), (QStringList{u"A.QLM"_s, u"b.qlm"_s}));
        Elegir(dialogo, u"b.qlm"_s);
        QCOMPARE(Buscar<QLineEdit>(&dialogo, u"TextArchivo"_s)->text(), u"b.qlm"_s);

        QVERIFY(dialogo.CambiarDirectorio(Ruta(u"sub"_s)));
        QCOMPARE(Archivos(dialogo), QStringList{u"otro.qlm"_s});
        // The name picked before stays; Aceptar looks for it in the new directory.
        QCOMPARE(Buscar<QLineEdit>(&dialogo, u"TextArchivo"_s)->text(), u"b.qlm"_s);
        // A folder that does not exist gives false and leaves the chooser where it was, in sub.
        QVERIFY(!dialogo.CambiarDirectorio(Ruta(u"no-existe"_s)));
        QCOMPARE(dialogo.directorio(), QFileInfo(Ruta(u"sub"_s)).canonicalFilePath());
    }

    // Choosing a named pipe froze the program; only what can be read as a calculation is offered.
    void soloListaArchivosRegulares() {
        Copiar(kEjemplo, u"a.qlm"_s);
        QVERIFY(QFile::link(Ruta(u"a.qlm"_s), Ruta(u"enlace.qlm"_s)));
        // Opening a pipe for reading blocks until something opens it for writing, which is why a
        // pipe must not be offered. The link to it below checks that the link's target is what
        // counts.
        QCOMPARE(::mkfifo(QFile::encodeName(Ruta(u"tuberia.qlm"_s)).constData(), 0666), 0);
        QVERIFY(QFile::link(Ruta(u"tuberia.qlm"_s), Ruta(u"enlace-tuberia.qlm"_s)));
        QVERIFY(QFile::link(u"/dev/null"_s, Ruta(u"dispositivo.qlm"_s)));
        // The target is never created, so this link is broken.
        QVERIFY(QFile::link(Ruta(u"no-existe.qlm"_s), Ruta(u"roto.qlm"_s)));
        QVERIFY(QDir(m_dir->path()).mkdir(u"carpeta.qlm"_s));
        QVERIFY(QFile::link(Ruta(u"carpeta.qlm"_s), Ruta(u"enlace-carpeta.qlm"_s)));
        auto ventana = VentanaVacia();
        for (const Modo modo : {Modo::Abrir, Modo::Grabar}) {
            DialogoArchivo dialogo(modo, *ventana, AccionDe(*ventana, modo), m_dir->path());
            // Of the eight entries two remain, the regular file and the link to it; the pipe, the
            // device, the broken link, the folder and the links to pipe and folder are left out.
            QCOMPARE(Archivos(dialogo), (QStringList{u"a.qlm"_s, u"enlace.qlm"_s}));
        }
    }

    void unidadNoPreparada() {
        auto ventana = VentanaVacia();
        DialogosGuionados dialogos;
        // The list of drives is passed in, so the test does not depend on the machine's own. The
        // last field says whether the drive is ready, and the middle one is the word the message
        // uses for what is missing.
        const QList<DialogoArchivo::Unidad> unidades{{QDir::rootPath(), QString(), true},
                                                     {m_dir->path(), u"disquete"_s, false}};
        DialogoArchivo dialogo(Modo::Abrir, *ventana, AccionDe(*ventana, Modo::Abrir), m_dir->path(), unidades);
        auto* unidad = Buscar<QComboBox>(&dialogo, u"Drive1"_s);
        QCOMPARE(unidad->count(), 2);
        // The folder also lies under the root, which is entry 0, so the more specific drive has to
        // win.
        QCOMPARE(unidad->currentIndex(), 1); // the directory lies on it

        // Moves out of the second drive, so that choosing it again below is a real change of
        // index.
        QVERIFY(dialogo.CambiarDirectorio(QDir::tempPath() + u"/.."_s));
        QCOMPARE(unidad->currentIndex(), 0);
        const QString raiz = dialogo.directorio();
        dialogos.Aceptar();
        unidad->setCurrentIndex(1);
        QCOMPARE(dialogos.vistos().size(), 1u);
        QCOMPARE(dialogos.vistos().front().texto, u"No hay disquete en la unidad."_s);
        // The refused choice is undone: the box returns to the previous drive and the directory
        // does not move.
        QCOMPARE(unidad->currentIndex(), 0);
        QCOMPARE(dialogo.directorio(), raiz);
    }

    void abrirUnArchivoElegido() {
        Copiar(kEjemplo, u"mio.qlm"_s);
        auto ventana = VentanaVacia();
        DialogosGuionados dialogos;
        // The function stands in for the user while the menu action waits for the chooser, and the
        // value it returns is taken as the dialog's result. It shows the dialog itself because the
        // click on the list needs a layout.
        dialogos.Responder([this](QDialog& d) {
            auto& dialogo = dynamic_cast<DialogoArchivo&>(d);
            dialogo.show();
            dialogo.CambiarDirectorio(m_dir->path());
            Elegir(dialogo, u"mio.qlm"_s);
            Pulsar(dialogo, u"cmbAceptar"_s);
            return dialogo.result();
        });
        ventana->findChild<QAction*>(u"mnuFileOpen"_s)->trigger();

        QCOMPARE(dialogos.vistos().size(), 1u);
        QCOMPARE(dialogos.vistos().front().titulo, u"Abrir archivo"_s);
        QVERIFY(ventana->calculoAbierto());
        // The window keeps the canonical path, so the expected one is built from the resolved
        // folder.
        QCOMPARE(ventana->archivoActual(), QDir(QFileInfo(m_dir->path()).canonicalFilePath()).filePath(u"mio.qlm"_s));
        QCOMPARE(ventana->calculo().ValoresS.I(1).Num(), 1000000.0);
        QVERIFY(Buscar<Marco>(ventana->hoja(7), u"Frame1"_s)->titulo().contains(u"Articulado Carga General"_s));
    }

    // A keyboard user picks the file with the arrows, Home, End or its first letter, and opens it
    // with Enter: whatever file is current names the file.
    void elegirYAbrirConElTeclado() {
        Copiar(kEjemplo, u"a.qlm"_s);
        Copiar(kEjemplo, u"b.qlm"_s);
        Copiar(kEjemplo, u"c.qlm"_s);
        auto ventana = VentanaVacia();
        DialogosGuionados dialogos;
        dialogos.Responder([this](QDialog& d) {
            auto& dialogo = dynamic_cast<DialogoArchivo&>(d);
            dialogo.show();
            dialogo.CambiarDirectorio(m_dir->path());
            auto* lista = Buscar<QListWidget>(&dialogo, u"File1"_s);
            const auto* nombre = Buscar<QLineEdit>(&dialogo, u"TextArchivo"_s);
            QApplication::setActiveWindow(&dialogo);
            // QVERIFY and QCOMPARE contain a bare return, which does not compile in a function
            // that returns an int, so each one sits in a small lambda of its own. A failure there
            // is recorded, but the script goes on.
            [&] { QVERIFY(QTest::qWaitForWindowActive(&dialogo)); }();
            lista->setFocus(Qt::TabFocusReason); // Tab into the list makes its first file current
            [&] { QCOMPARE(nombre->text(), u"a.qlm"_s); }();
            QTest::keyClick(lista, Qt::Key_End);
            [&] { QCOMPARE(nombre->text(), u"c.qlm"_s); }();
            QTest::keyClick(lista, Qt::Key_Home);
            [&] { QCOMPARE(nombre->text(), u"a.qlm"_s); }();
            // From a.qlm, two steps down pass b.qlm and end on c.qlm.
            QTest::keyClick(lista, Qt::Key_Down);
            QTest::keyClick(lista, Qt::Key_Down);
            [&] { QCOMPARE(nombre->text(), u"c.qlm"_s); }();
            // Typing a letter uses the list's own search by first characters, which here has to go
            // back from c.qlm to b.qlm.
            QTest::keyClicks(lista, u"b"_s);
            [&] { QCOMPARE(nombre->text(), u"b.qlm"_s); }();
            QTest::keyClick(lista, Qt::Key_Return);
            return dialogo.result();
        });
        ventana->findChild<QAction*>(u"mnuFileOpen"_s)->trigger();

        QCOMPARE(dialogos.vistos().size(), 1u);
        QVERIFY(ventana->calculoAbierto());
        QCOMPARE(ventana->archivoActual(), QDir(QFileInfo(m_dir->path()).canonicalFilePath()).filePath(u"b.qlm"_s));
    }

    void unCalculoQueElMotorNoPuedeCalcularNoSeAbre() {
        // A useful life of a thousandth of a year: an amortisation beyond any 32-bit whole number.
        Copiar(QStringLiteral(QUILMER_TEST_DATA) + u"/amortizacion-desbordada.qlm"_s, u"mal.qlm"_s);
        auto ventana = VentanaVacia();
        DialogosGuionados dialogos;
        dialogos.Responder([this](QDialog& d) {
            auto& dialogo = dynamic_cast<DialogoArchivo&>(d);
            dialogo.CambiarDirectorio(m_dir->path());
            // The name box is disabled when opening, but setText still works, which saves showing
            // the dialog and clicking in the list.
            Buscar<QLineEdit>(&dialogo, u"TextArchivo"_s)->setText(u"mal.qlm"_s);
            Pulsar(dialogo, u"cmbAceptar"_s);
            return dialogo.result();
        });
        // Answers the error box that follows the chooser; these are the two dialogs counted below.
        dialogos.Aceptar();
        ventana->Abrir();

        QCOMPARE(dialogos.vistos().size(), 2u);
        QCOMPARE(dialogos.vistos().back().nombre, u"frmError"_s);
        QCOMPARE(dialogos.vistos().back().texto, u"Archivo en mal estado."_s);
        QVERIFY(!ventana->calculoAbierto());
        QVERIFY(ventana->archivoActual().isEmpty());
    }

    void mensajesAlAbrir_data() {
        QTest::addColumn<QString>("origen");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<bool>("borrarDirectorio");
        QTest::addColumn<QString>("mensaje");
        const QString datos = QStringLiteral(QUILMER_TEST_DATA);
        QTest::newRow("sin nombre") << QString() << QString() << false << u"No se ha seleccionado un fichero."_s;
        // No file is copied for this row, so the name points at nothing when Aceptar is pressed.
        QTest::newRow("borrado entretanto") << QString() << u"perdido.qlm"_s << false << u"Archivo no encontrado."_s;
        QTest::newRow("139 elementos") << datos + u"/corto.qlm"_s << u"corto.qlm"_s << false
                                       << u"Archivo en mal estado."_s;
        // With the folder gone the file is gone too; the message has to name the folder, the wider
        // cause.
        QTest::newRow("directorio borrado") << kEjemplo << u"mio.qlm"_s << true << u"El subdirectorio no existe."_s;
    }

    void mensajesAlAbrir() {
        QFETCH(QString, origen);
        QFETCH(QString, nombre);
        QFETCH(bool, borrarDirectorio);
        QFETCH(QString, mensaje);
        QVERIFY(QDir(m_dir->path()).mkdir(u"calc"_s));
        // The chooser gets a folder inside the test's own, so that one row can delete it and leave
        // the rest in place.
        const QString directorio = Ruta(u"calc"_s);
        if (!origen.isEmpty()) {
            QVERIFY(QFile::copy(origen, directorio + u'/' + nombre));
        }
        auto ventana = VentanaVacia();
        const QString enUso = Ruta(u"antes.qlm"_s);
        // Gives the window a file in use beforehand, so the checks at the end can tell "left
        // alone" from "cleared".
        UsarArchivo(*ventana, enUso);
        const quilmer::Calculo antes = ventana->calculo();
        DialogosGuionados dialogos;
        DialogoArchivo dialogo(Modo::Abrir, *ventana, AccionDe(*ventana, Modo::Abrir), directorio);
        Buscar<QLineEdit>(&dialogo, u"TextArchivo"_s)->setText(nombre);
        // Deleted after the chooser was built on it, as if another program had removed it while
        // the dialog was open.
        if (borrarDirectorio) {
            QVERIFY(QDir(directorio).removeRecursively());
        }
        dialogos.Aceptar();
        Pulsar(dialogo, u"cmbAceptar"_s);

        QCOMPARE(dialogos.vistos().size(), 1u);
        QCOMPARE(dialogos.vistos().front().nombre, u"frmError"_s);
        QCOMPARE(dialogos.vistos().front().titulo, u"Error"_s);
        QCOMPARE(dialogos.vistos().front().texto, mensaje);
        // Rejected is also the result a QDialog starts with, so this says that the failed attempt
        // did not accept the dialog.
        QCOMPARE(dialogo.result(), int(QDialog::Rejected));
        QVERIFY(!ventana->calculoAbierto());
        QCOMPARE(ventana->archivoActual(), enUso);
        QVERIFY(ventana->calculo() == antes);
    }

    void mensajesAlGrabar_data() {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("sin nombre") << QString() << u"No se ha seleccionado un fichero."_s;
        // Calculo.qlm is on disk, so the clash must be found ignoring case, even where the file
        // system would allow both names.
        QTest::newRow("existe en otras mayusculas") << u"CALCULO"_s << u"Este fichero ya existe."_s;
        // The extension makes this .oculto.qlm, a file that ordinary listings hide but that saving
        // would still overwrite.
        QTest::newRow("existe oculto") << u".oculto"_s << u"Este fichero ya existe."_s;
        QTest::newRow("directorio que falta") << u"falta/calculo"_s << u"El subdirectorio no existe."_s;
        // Common file systems allow 255 bytes for a name, so 300 letters are too many even before
        // the extension.
        QTest::newRow("nombre demasiado largo")
            << QString(300, u'x')
            << u"El nombre del archivo es demasiado largo para el sistema de archivos: escriba uno más corto."_s;
    }

    void mensajesAlGrabar() {
        QFETCH(QString, nombre);
        QFETCH(QString, mensaje);
        Copiar(kEjemplo, u"Calculo.qlm"_s);
        Copiar(kEjemplo, u".oculto.qlm"_s);
        // Hidden files are included, so the comparison at the end would also notice a hidden
        // leftover of the failed save.
        const QStringList antes = QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden);
        auto ventana = VentanaConCalculo();
        const quilmer::Calculo calculo = ventana->calculo();
        DialogosGuionados dialogos;
        DialogoArchivo dialogo(Modo::Grabar, *ventana, AccionDe(*ventana, Modo::Grabar), m_dir->path());
        Buscar<QLineEdit>(&dialogo, u"TextArchivo"_s)->setText(nombre);
        // Said under the name as it is typed, before Aceptar says it again (an empty box says nothing yet).
        QCOMPARE(Buscar<QLabel>(&dialogo, u"lblMotivo"_s)->text(), nombre.isEmpty() ? QString() : mensaje);
        dialogos.Aceptar();
        Pulsar(dialogo, u"cmbAceptar"_s);

        QCOMPARE(dialogos.vistos().size(), 1u);
        QCOMPARE(dialogos.vistos().front().texto, mensaje);
        QCOMPARE(dialogo.result(), int(QDialog::Rejected));
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), antes);
        QCOMPARE(Contenido(Ruta(u"Calculo.qlm"_s)), Contenido(kEjemplo));
        QVERIFY(ventana->archivoActual().isEmpty());
        QVERIFY(ventana->calculo() == calculo);
    }

    // The chooser of an output's file (a PDF, a workbook) says under the name box, as the user types, why
    // "Guardar" is off; Enter saves nothing then.
    void elSelectorDeSalidaDiceQuePasa_data() {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("motivo");
        QTest::addColumn<bool>("guarda");
        const QString largo =
            u"El nombre del archivo es demasiado largo para el sistema de archivos: escriba uno más corto."_s;
        QTest::newRow("corriente") << u"Informe del camión 1"_s << QString() << true;
        // Unlike the chooser for calculations, which says nothing about an empty box, this one
        // asks for a name at once.
        QTest::newRow("vacio") << QString() << u"Escriba el nombre del archivo."_s << false;
        QTest::newRow("carpeta que falta") << u"falta/informe"_s << u"El subdirectorio no existe."_s << false;
        QTest::newRow("demasiado largo") << QString(300, u'x') << largo << false;
        // 134 characters with the extension, 264 bytes: the toolkit alone would let it through.
        QTest::newRow("largo en bytes") << QString(130, u'ñ') << largo << false;
        // The name already carries its extension, so it matches the existing read-only file
        // exactly and none is added.
        QTest::newRow("solo lectura") << u"protegido.pdf"_s
                                      << u"El archivo es de solo lectura: no se puede escribir en él."_s << false;
        if (::geteuid() != 0) { // the superuser writes in any folder
            QTest::newRow("carpeta cerrada")
                << u"cerrada/informe"_s << u"No se puede escribir en la carpeta."_s << false;
        }
    }

    void elSelectorDeSalidaDiceQuePasa() {
        QFETCH(QString, nombre);
        QFETCH(QString, motivo);
        QFETCH(bool, guarda);
        QDir carpeta(m_dir->path());
        QVERIFY(carpeta.mkdir(u"cerrada"_s));
        // Read and execute without write: the folder can be entered and listed, but no file can be
        // created in it.
        QVERIFY(QFile::setPermissions(Ruta(u"cerrada"_s), QFile::ReadOwner | QFile::ExeOwner));
        Copiar(kEjemplo, u"protegido.pdf"_s);
        QVERIFY(QFile::setPermissions(Ruta(u"protegido.pdf"_s), QFile::ReadOwner));
        DialogoGuardar dialogo(nullptr, u"Imprimir en un archivo PDF"_s);
        dialogo.setNameFilter(u"Documentos PDF (*.pdf)"_s);
        dialogo.setDefaultSuffix(u"pdf"_s);
        dialogo.setDirectory(m_dir->path());
        dialogo.selectFile(u"propuesto.pdf"_s);
        QVERIFY(Mostrar(dialogo));
        // This is the object name Qt gives the name box of its own file dialog; a native dialog of
        // the platform would have no such widget.
        auto* caja = Buscar<QLineEdit>(&dialogo, u"fileNameEdit"_s);
        // Inserting an empty name changes nothing, so in the row "vacio" it is this clearing of
        // the proposed name that must bring up the message.
        caja->clear();
        caja->insert(nombre); // as typed or pasted
        QCOMPARE(Buscar<QLabel>(&dialogo, u"lblMotivo"_s)->text(), motivo);
        // The button and the message must agree: Guardar is enabled exactly when no reason is
        // shown.
        QCOMPARE(dialogo.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save)->isEnabled(), motivo.isEmpty());
        QTest::keyClick(caja, Qt::Key_Return);
        QCOMPARE(dialogo.result() == QDialog::Accepted, guarda);
    }

    // The chooser for saving opens with the focus in the name box: what the user types at once is the
    // name, and Enter saves it. From "Guardar como ..." and from the first save of a new calculation.
    void alGrabarElNombreSeEscribeEnseguida_data() {
        QTest::addColumn<QString>("orden");
        QTest::newRow("guardar como") << u"mnuFileSaveAs"_s;
        QTest::newRow("primer guardar") << u"mnuFileSave"_s;
    }

    void alGrabarElNombreSeEscribeEnseguida() {
        QFETCH(QString, orden);
        // This calculation has no file yet, so plain Guardar also has to ask for a name, and both
        // rows reach the same chooser.
        auto ventana = VentanaConCalculo();
        DialogosGuionados dialogos;
        QString enfocado;
        dialogos.Responder([&](QDialog& d) {
            auto& dialogo = dynamic_cast<DialogoArchivo&>(d);
            dialogo.CambiarDirectorio(m_dir->path());
            if (!Mostrar(dialogo)) {
                // The cast keeps both return statements of the lambda at int; without it the
                // compiler could not deduce one return type.
                return static_cast<int>(QDialog::Rejected);
            }
            enfocado = QApplication::focusWidget()->objectName();
            // The keys go to whatever widget has the focus, not to a box looked up by name, so a
            // wrong initial focus would leave the file unsaved.
            QTest::keyClicks(QApplication::focusWidget(), u"enseguida"_s);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            return dialogo.result();
        });
        dialogos.Aceptar(); // "El archivo se ha grabado."
        Buscar<QAction>(ventana.get(), orden)->trigger();
        QCOMPARE(enfocado, u"TextArchivo"_s);
        QVERIFY(QFile::exists(Ruta(u"enseguida.qlm"_s)));
        // The chooser and the confirmation, and no third dialog.
        QCOMPARE(dialogos.vistos().size(), 2u);
    }

    // Enter in the directory list opens the highlighted directory and saves nothing; Enter in the name
    // box then saves there.
    void enterEnLaListaDeDirectoriosLaAbre() {
        QVERIFY(QDir(m_dir->path()).mkpath(u"destino"_s));
        auto ventana = VentanaConCalculo();
        DialogosGuionados dialogos;
        DialogoArchivo dialogo(Modo::Grabar, *ventana, AccionDe(*ventana, Modo::Grabar), m_dir->path());
        QVERIFY(Mostrar(dialogo));
        auto* nombre = Buscar<QLineEdit>(&dialogo, u"TextArchivo"_s);
        // Typed first, so that Enter in the directory list would have a valid name to save if it
        // reached the Aceptar button.
        QTest::keyClicks(nombre, u"aqui"_s);
        auto* arbol = Buscar<QTreeWidget>(&dialogo, u"Dir1"_s);
        arbol->setFocus(Qt::TabFocusReason);
        // The tree starts on the test's folder, and one step down reaches destino, its only
        // subfolder.
        QTest::keyClick(arbol, Qt::Key_Down);
        QCOMPARE(arbol->currentItem()->text(0), u"destino"_s);
        QTest::keyClick(arbol, Qt::Key_Return);
        // Lets pending events run, so that a dialog closed or a save made with a delay would show
        // in the checks below.
        QTest::qWait(0);
        QVERIFY(dialogo.isVisible());
        QVERIFY(dialogos.vistos().empty());
        QVERIFY(!QFile::exists(Ruta(u"aqui.qlm"_s)));
        QVERIFY(!QFile::exists(Ruta(u"destino/aqui.qlm"_s)));
        // Opened: the tree is shown again from it.
        QCOMPARE(arbol->currentItem()->text(0), u"destino"_s);
        // The folder was created empty, so its entry has nothing below it.
        QCOMPARE(arbol->currentItem()->childCount(), 0);

        nombre->setFocus(Qt::TabFocusReason);
        QTest::keyClick(nombre, Qt::Key_Return);
        QCOMPARE(dialogo.result(), int(QDialog::Accepted));
        QVERIFY(QFile::exists(Ruta(u"destino/aqui.qlm"_s)));
    }

    // In a deep directory every name reads whole (the list scrolls sideways), and the current one is
    // in view.
    void directorioProfundoLegible() {
        const QString hondo = u"Transportes del Norte/Clientes de la costa/2026/Febrero/Rutas nacionales/"
                              u"Semirremolques frigoríficos/Cálculos revisados"_s;
        // Creates the whole chain of folders; each level adds indentation in the tree, which
        // pushes the last name to the right.
        QVERIFY(QDir(m_dir->path()).mkpath(hondo));
        auto ventana = VentanaVacia();
        DialogoArchivo dialogo(Modo::Grabar, *ventana, AccionDe(*ventana, Modo::Grabar), Ruta(hondo));
        QVERIFY(Mostrar(dialogo));
        const auto* arbol = Buscar<QTreeWidget>(&dialogo, u"Dir1"_s);
        const QTreeWidgetItem* actual = arbol->currentItem();
        QCOMPARE(actual->text(0), u"Cálculos revisados"_s);
        const QRect zona = arbol->visualItemRect(actual);
        const int ancho = arbol->fontMetrics().horizontalAdvance(actual->text(0));
        // The rectangle is in viewport coordinates: a negative left edge means the start of the
        // name is scrolled out of view, and a right end beyond the viewport's width means its tail
        // is cut.
        QVERIFY2(zona.left() >= 0 && zona.left() + ancho <= arbol->viewport()->width(),
                 qPrintable(u"%1 + %2 in %3"_s.arg(zona.left()).arg(ancho).arg(arbol->viewport()->width())));
        // Climbs from the current folder to the root. These names may be scrolled out of sight, so
        // only the width of their cells is checked, not their position.
        for (const QTreeWidgetItem* item = actual; item != nullptr; item = item->parent()) {
            QVERIFY2(arbol->visualItemRect(item).width() >= arbol->fontMetrics().horizontalAdvance(item->text(0)),
                     qPrintable(item->text(0)));
        }
    }

    void grabarAnadeSiempreLaExtension_data() {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("archivo");
        QTest::newRow("sin extension") << u"calculo"_s << u"calculo.qlm"_s;
        // The extension is added without looking at what was typed, in line with the fixed ".qlm"
        // shown beside the box, so a typed one ends up doubled.
        QTest::newRow("con extension") << u"calculo.qlm"_s << u"calculo.qlm.qlm"_s;
    }

    void grabarAnadeSiempreLaExtension() {
        QFETCH(QString, nombre);
        QFETCH(QString, archivo);
        auto ventana = VentanaConCalculo();
        DialogosGuionados dialogos;
        // Neither Accepted nor Rejected, so a script that never ran cannot pass for a result.
        int resultado = -1;
        dialogos.Responder([&](QDialog& d) {
            auto& dialogo = dynamic_cast<DialogoArchivo&>(d);
            dialogo.CambiarDirectorio(m_dir->path());
            QTest::keyClicks(Buscar<QLineEdit>(&dialogo, u"TextArchivo"_s), nombre);
            Pulsar(dialogo, u"cmbAceptar"_s);
            resultado = dialogo.result();
            return resultado;
        });
        // Second in the queue, for the confirmation that appears after the chooser has saved.
        dialogos.Aceptar();
        ventana->findChild<QAction*>(u"mnuFileSaveAs"_s)->trigger();

        QCOMPARE(resultado, int(QDialog::Accepted));
        QCOMPARE(dialogos.vistos().size(), 2u);
        // The object name tells this plain notice apart from frmError, which carries the failures.
        QCOMPARE(dialogos.vistos().back().nombre, u"frmComentarios"_s);
        QCOMPARE(dialogos.vistos().back().titulo, u"Grabar"_s);
        QCOMPARE(dialogos.vistos().back().texto, u"El archivo se ha grabado."_s);
        const QString ruta = QDir(QFileInfo(m_dir->path()).canonicalFilePath()).filePath(archivo);
        QVERIFY(QFileInfo(ruta).isFile());
        QCOMPARE(ventana->archivoActual(), ruta);
    }
};

// Defines main(), so this file builds into a test program of its own and cannot be linked together
// with another that does the same.
QTEST_MAIN(PruebaArchivo)
#include "tst_archivo.moc"
