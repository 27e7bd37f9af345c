/*
 * Checks, through real windows, that unsaved work outlives a program that ends abruptly and that
 * two programs do not overwrite each other's file. Most tests type a figure into one box of a
 * window, then compare what the window, its recovery copy and the file on disk hold, while
 * scripted answers take the place of the user in dialogs. The copies lie in one folder shared by
 * the windows of a process, so it is emptied before each test. The last test needs a real process
 * to kill: it starts this same executable with --hijo, reads the edits and saves that process
 * announces on its standard output, and compares them with what the next start brings back.
 */
#include "Apoyo.h"
#include "DialogosGuionados.h"
#include "ui/dialogs/DialogoArchivo.h"
#include "ui/sheets/CajaCampo.h"
#include "ui/widgets/Formato.h"
#include "ui/widgets/Ubicaciones.h"
#include "ui/window/Recuperacion.h"
#include "ui/window/VentanaPrincipal.h"

#include "model/Archivo.h"
#include "model/CopiaRecuperacion.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLockFile>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <ctime>
#include <functional>
#include <map>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

using Respuesta = DialogosGuionados::Respuesta;

// The personal annual kilometres: every edit of the scripted series types its own figure there, so
// that the figure a calculation holds tells which edit it holds last.
const QString kCaja = u"TextSE(2)"_s;

// Edit n is typed as 10000 + n, so edit 5 becomes 10005 km; EdicionDeKm undoes it. Both must keep
// the same offset, because the kill test turns figures found on disk back into edit numbers.
double KmDeEdicion(int n) {
    return 10000 + n;
}

// The worked example holds 120000 km, which counts as edit 110000, so a scripted series started on
// it goes on with edit 110001, typed as 120001.
int EdicionDeKm(double km) {
    return static_cast<int>(km) - 10000;
}

// Milliseconds on the system-wide monotonic clock: 12 s and 345678901 ns give 12345. The killed
// program and the test are separate processes that compare these times, so a clock private to a
// process, or one that can be set back, would not do.
std::int64_t AhoraMs() {
    timespec ahora{};
    ::clock_gettime(CLOCK_MONOTONIC, &ahora);
    // The seconds are widened to 64 bits before the multiplication, so that the product cannot
    // overflow a narrower type.
    return static_cast<std::int64_t>(ahora.tv_sec) * 1000 + ahora.tv_nsec / 1000000;
}

// Index 2 of ValoresS is the value behind the box kCaja, so this reads from the model what
// EscribirYEnter typed in the window.
double Km(const quilmer::Calculo& calculo) {
    return calculo.ValoresS.E(2).Num();
}

// Reads the file afresh through the model, apart from any window. A file that is absent or cannot
// be loaded gives -1, which the tests also use as the expected value for a file that must not
// exist.
double KmEnDisco(const QString& ruta) {
    quilmer::Calculo calculo;
    return quilmer::CargarCalculo(RutaNativa(ruta), calculo) == quilmer::ErrorArchivo::Ninguno ? Km(calculo) : -1;
}

// Gives nothing when the file cannot be opened; otherwise the result is whatever the model's
// reader makes of the bytes.
std::optional<quilmer::CopiaRecuperacion> LeerCopia(const QString& ruta) {
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    // The view passed to the reader points into this array, which therefore has to live until the
    // call returns.
    const QByteArray bytes = archivo.readAll();
    return quilmer::LeerCopiaRecuperacion(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

// Bare file names, not paths. A folder that does not exist gives an empty list, which is the state
// init leaves.
QStringList Copias() {
    return QDir(Recuperacion::Carpeta()).entryList({u"*.recuperacion"_s}, QDir::Files);
}

// ---- The program that the fault test kills ----

// Answers every dialog of the scripted series; any other dialog ends the program with status 3, which
// the test reports.
class DialogosDelHijo final : public Dialogos {
public:
    // Chooses by object name, and by title too for frmPregunta, since that form also serves other
    // questions that must not be answered by accident.
    int Ejecutar(QDialog& dialogo) override {
        if (dialogo.objectName() == u"frmPregunta"_s && dialogo.windowTitle() == u"Recuperar cálculo"_s) {
            return 1; // "Recuperar"
        }
        if (dialogo.objectName() == u"frmSplash"_s || dialogo.objectName() == u"frmComentarios"_s) {
            return QDialog::Accepted;
        }
        // Standard error is not buffered, so the message is out before the process ends; the test
        // forwards that channel to its own.
        std::fprintf(stderr, "unexpected dialog %s \"%s\": %s\n", qPrintable(dialogo.objectName()),
                     qPrintable(dialogo.windowTitle()), qPrintable(TextoDialogo(dialogo)));
        // Ends at once, with no destructors run, so the window gets no chance to tidy its files on
        // the way out.
        std::_Exit(3);
    }
};

// Writes the line straight to the descriptor. Text held in a stdio buffer would be lost with
// SIGKILL, whereas bytes already in the pipe can still be read by the parent, so an announcement
// really means that the step before it was done.
void Decir(const QByteArray& linea) {
    const QByteArray conFin = linea + '\n';
    (void)::write(STDOUT_FILENO, conFin.constData(), static_cast<std::size_t>(conFin.size()));
}

// quilmer-prueba --hijo FILE: the desktop program started on FILE (recovering what a killed run left),
// then the edits after the one it holds, each committed as a user commits it and announced with the
// time it was done; every seventh one saved. It runs until killed.
int Hijo(int argc, char* argv[]) {
    QApplication aplicacion(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    FijarDirectorioDatos(QStringLiteral(QUILMER_DATA_BUILD_DIR));
    DialogosDelHijo dialogos;
    // Installed before Main, which already shows dialogs while it starts: the splash and, after a
    // kill, the offer to recover.
    Dialogos::Instalar(&dialogos);
    const auto ventana = VentanaPrincipal::Main(QString::fromLocal8Bit(argv[2]));
    QApplication::setActiveWindow(ventana.get());
    // Status 4 tells the test that the window never became active or that no calculation was
    // opened; typing into an inactive window would prove nothing.
    if (!QTest::qWaitForWindowActive(ventana.get(), 5000) || !ventana->calculoAbierto()) {
        return 4;
    }
    // The series goes on from the edit the opened calculation holds, whether it came from the file
    // or from a recovered copy, so numbers rise from one run to the next except where edits were
    // lost.
    int n = EdicionDeKm(Km(ventana->calculo()));
    Decir("abierto " + QByteArray::number(n));
    // Seeded with the process id, so that each run pauses differently between edits and kills fall
    // at varied points.
    QRandomGenerator azar(static_cast<quint32>(::getpid()));
    for (;;) {
        ++n;
        EscribirYEnter(*ventana, kCaja, QString::number(KmDeEdicion(n)));
        // Status 5 means the figure typed did not reach the model; announcing it would make the
        // test demand an edit that never happened.
        if (EdicionDeKm(Km(ventana->calculo())) != n) {
            return 5;
        }
        // The time is taken after the commit, so an edit is never stamped earlier than it was done
        // and the test cannot demand it too soon.
        Decir("editado " + QByteArray::number(n) + ' ' + QByteArray::number(AhoraMs()));
        if (n % 7 == 0) {
            // The two announcements bracket the save. A kill between them leaves the parent
            // knowing that the file may hold either the previous save or this one.
            Decir("grabando " + QByteArray::number(n));
            ventana->findChild<QAction*>(u"mnuFileSave"_s)->trigger();
            Decir("grabado " + QByteArray::number(n));
        }
        // Waits from 20 to 119 ms with the event loop running, which lets timers and file
        // notifications do their work between edits as they would with a user.
        QTest::qWait(static_cast<int>(azar.bounded(20, 120)));
    }
}

} // namespace

// Each private slot is a test that QTest runs by itself, and a slot ending in _data supplies the
// rows for the one of the same name. The static helpers build windows inside this process; two
// windows stand for two programs, and destroying one without closing it stands for a program that
// ended abruptly.
class PruebaRecuperacion : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;

    // A copy of the worked example in this test's folder.
    QString Ejemplo(const QString& nombre = u"camion.qlm"_s) const {
        const QString ruta = m_dir->filePath(nombre);
        // QFile::copy refuses to overwrite, so an earlier copy of the same name has to go first.
        QFile::remove(ruta);
        if (!QFile::copy(QStringLiteral(QUILMER_TEST_DATA "/ejemplo.qlm"), ruta)) {
            // qFail records the failure but does not leave this function, so the path is still
            // returned.
            QTest::qFail("the worked example could not be copied", __FILE__, __LINE__);
        }
        // The copy takes on the permissions of the source, which may be read-only; the tests need
        // to write to it.
        QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner);
        return ruta;
    }

    // Opens the file in a window that starts empty. A dialog raised by the opening must have its
    // answer queued beforehand by the caller.
    static std::unique_ptr<VentanaPrincipal> VentanaCon(const QString& ruta) {
        auto ventana = VentanaVacia();
        ventana->AbrirArchivo(ruta);
        if (!ventana->calculoAbierto()) {
            QTest::qFail("the calculation did not open", __FILE__, __LINE__);
        }
        return ventana;
    }

    // A program with the edit 77777 unsaved, its copy written, that ends without closing (its lock goes
    // with it), after `antes` has run on it; the copy's path, or nothing when `antes` failed.
    static QString CopiaDeUnProgramaAcabado(const QString& ruta,
                                            const std::function<bool(VentanaPrincipal&)>& antes = {}) {
        auto muerto = VentanaCon(ruta);
        EscribirYEnter(*muerto, kCaja, u"77777"_s);
        // Writes the copy now instead of waiting for its delay, so it surely exists when the
        // window is destroyed.
        muerto->recuperacion().Actualizar();
        if (antes && !antes(*muerto)) {
            return {};
        }
        // The path is taken before `muerto` is destroyed at the end of this function, so on return
        // the copy has no living owner.
        return muerto->recuperacion().ruta();
    }

private slots:
    void initTestCase() { PrepararPruebasUi(); }
    void init() {
        // Replacing the previous folder deletes it with its files, so each test and each data row
        // starts on an empty one.
        m_dir = std::make_unique<QTemporaryDir>();
        // A copy left by an earlier row would otherwise be offered by the next window that starts,
        // and would upset the counts of Copias.
        QDir(Recuperacion::Carpeta()).removeRecursively();
    }

    // ---- The recovery copy ----

    void cadaEdicionLlegaALaCopiaEnMenosDeUnSegundo() {
        auto ventana = VentanaConCalculo();
        QVERIFY2(Copias().isEmpty(), "a calculation just started has nothing to recover");
        QElapsedTimer reloj;
        // Started before the typing, so the second allowed covers the edit itself as well as the
        // wait for the copy.
        reloj.start();
        EscribirYEnter(*ventana, kCaja, u"123456"_s);
        // Runs the event loop until the file appears. Actualizar is not called here: the point is
        // that the copy gets written on its own.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(ventana->recuperacion().ruta()), 1000);
        QVERIFY(reloj.elapsed() < 1000);
        const std::optional<quilmer::CopiaRecuperacion> copia = LeerCopia(ventana->recuperacion().ruta());
        QVERIFY(copia);
        QCOMPARE(Km(copia->calculo), 123456.0);
        QVERIFY2(copia->archivo.empty(), "a new calculation belongs to no file");
        QCOMPARE(QFileInfo(ventana->recuperacion().ruta()).absolutePath(), Recuperacion::Carpeta());
        // Neither the group nor others may read the folder, since the copies hold the user's
        // figures.
        QCOMPARE(QFileInfo(Recuperacion::Carpeta()).permissions() & (QFile::ReadOther | QFile::ReadGroup),
                 QFile::Permissions());
    }

    void laCopiaSeVaCuandoNadaQuedaSinGrabar_data() {
        // The first entry is the action to take; the rest are the answers to the dialogs it
        // raises, in order. `queda` says whether the copy must still be there afterwards.
        QTest::addColumn<QStringList>("orden");
        QTest::addColumn<bool>("queda");
        QTest::newRow("Grabar") << QStringList{u"mnuFileSave"_s, u"Aceptar"_s} << false;
        QTest::newRow("Cerrar, Si") << QStringList{u"mnuCerrar"_s, u"cmbSi"_s, u"Aceptar"_s} << false;
        QTest::newRow("Cerrar, No") << QStringList{u"mnuCerrar"_s, u"cmbNo"_s} << false;
        QTest::newRow("Cerrar, Cancelar") << QStringList{u"mnuCerrar"_s, u"cmbCancelar"_s} << true;
        QTest::newRow("Salir, No") << QStringList{u"cerrar ventana"_s, u"cmbNo"_s} << false;
        // Typing the figure the file already holds leaves nothing unsaved, so the copy goes
        // although nothing was saved or closed.
        QTest::newRow("volver a la cifra del archivo") << QStringList{u"120000"_s} << false;
    }
    void laCopiaSeVaCuandoNadaQuedaSinGrabar() {
        QFETCH(QStringList, orden);
        QFETCH(bool, queda);
        const QString ruta = Ejemplo();
        QFile original(ruta);
        QVERIFY(original.open(QIODevice::ReadOnly));
        const QByteArray antes = original.readAll();
        auto ventana = VentanaCon(ruta);
        EscribirYEnter(*ventana, kCaja, u"99999"_s);
        ventana->recuperacion().Actualizar();
        QVERIFY(QFile::exists(ventana->recuperacion().ruta()));
        QCOMPARE(KmEnDisco(ruta), 120000.0); // the copy never goes into the file

        DialogosGuionados dialogos;
        // The answers are queued before the action, because its dialogs run inside the call that
        // triggers it and nothing here could answer them once it has begun.
        for (const QString& paso : orden.mid(1)) {
            dialogos.Responder(paso == u"Aceptar"_s ? Respuesta([](QDialog&) { return int(QDialog::Accepted); })
                                                    : Pulsar(paso));
        }
        const QString& primero = orden.front();
        if (primero == u"cerrar ventana"_s) {
            ventana->close();
        } else if (primero.startsWith(u"mnu"_s)) {
            Menu(*ventana, primero);
        } else {
            EscribirYEnter(*ventana, kCaja, primero);
        }
        // Waits longer than the delay of the copy, so that a write still pending when the action
        // ended would show up as a file that came back.
        QTest::qWait(Recuperacion::kRetardoMs + 100);
        QCOMPARE(QFile::exists(ventana->recuperacion().ruta()), queda);
        // In the rows that discard or undo the edit, the file must match its earlier bytes
        // exactly. value(1) gives an empty string for the row with a single entry, where indexing
        // would be out of range.
        if (!queda && primero != u"mnuFileSave"_s && orden.value(1) != u"cmbSi"_s) {
            QFile despues(ruta);
            QVERIFY(despues.open(QIODevice::ReadOnly));
            QCOMPARE(despues.readAll(), antes);
        }
    }

    void alArrancarOfreceLoQueQuedoSinGrabar_data() {
        QTest::addColumn<QString>("respuesta");
        QTest::newRow("Recuperar") << u"cmbRecuperar"_s;
        QTest::newRow("Descartar") << u"cmbDescartar"_s;
        // No button name stands for closing the question without choosing, which must decide
        // nothing.
        QTest::newRow("caja de cierre") << QString();
    }
    void alArrancarOfreceLoQueQuedoSinGrabar() {
        QFETCH(QString, respuesta);
        const QString ruta = Ejemplo();
        // The program that made the copy has ended by the time this returns, so the copy has no
        // owner when Main starts below.
        const QString copia = CopiaDeUnProgramaAcabado(ruta);
        QVERIFY(QFile::exists(copia));

        DialogosGuionados dialogos;
        dialogos.Aceptar(); // the splash
        QString visto;
        // Queued after the splash, which comes first; the text is kept so that the checks can run
        // once Main has returned.
        dialogos.Responder([&](QDialog& dialogo) {
            visto = TextoDialogo(dialogo);
            if (respuesta.isEmpty()) {
                return int(QDialog::Rejected);
            }
            QTest::mouseClick(Buscar<QPushButton>(&dialogo, respuesta), Qt::LeftButton);
            return dialogo.result();
        });
        auto ventana = VentanaPrincipal::Main();
        QVERIFY2(visto.contains(u"«camion.qlm», en "_s + m_dir->path()), qPrintable(visto));
        QVERIFY2(visto.contains(u"Último cambio: "_s + TextoFecha(quilmer::AhoraLocal()).left(10)), qPrintable(visto));
        // Recovering brings the edit back into the window only; the file keeps its own figure
        // until the user saves.
        QCOMPARE(KmEnDisco(ruta), 120000.0);
        if (respuesta == u"cmbRecuperar"_s) {
            QVERIFY(ventana->calculoAbierto());
            QCOMPARE(ventana->archivoActual(), ruta);
            QCOMPARE(Km(ventana->calculo()), 77777.0);
            QVERIFY(ventana->CambiosSinGrabar());
            QCOMPARE(Buscar<CajaCampo>(ventana.get(), kCaja)->text(), u"77.777"_s);
            // Its copy is this program's now.
            QVERIFY(!QFile::exists(copia));
            // Exactly one copy is left, under the name this window uses, so the recovered edit
            // stays protected and is not offered a second time.
            QCOMPARE(Copias(), QStringList{QFileInfo(ventana->recuperacion().ruta()).fileName()});
            QVERIFY(ventana->recuperacion().Sobrantes().empty());
        } else {
            QVERIFY(!ventana->calculoAbierto());
            QVERIFY(Visible(*ventana, u"frmNueva"_s) != nullptr);
            // Descartar deletes the copy, while closing the question keeps it for a later start.
            QCOMPARE(QFile::exists(copia), respuesta.isEmpty());
        }
    }

    // A save that went through just before its program ended, before its copy could go: the file holds
    // every figure of the copy, so nothing is offered, and the file opens as saved.
    void unaCopiaQueElArchivoYaTieneNoSeOfrece() {
        const QString ruta = Ejemplo();
        // Saves the window's figures through the model, behind the window's back, so the file
        // catches up while the copy stays. The fixed date of 2030 is only the one given to the
        // save.
        const QString copia = CopiaDeUnProgramaAcabado(ruta, [&](VentanaPrincipal& muerto) {
            quilmer::Calculo grabado = muerto.calculo();
            return quilmer::GrabarCalculo(RutaNativa(ruta), grabado, {2030, 1, 2, 3, 4, 5}) ==
                   quilmer::ErrorArchivo::Ninguno;
        });
        QVERIFY(QFile::exists(copia));

        DialogosGuionados dialogos;
        dialogos.Aceptar(); // the splash
        auto ventana = VentanaPrincipal::Main(ruta);
        // The splash is the only dialog seen, so no question about recovery was asked.
        QCOMPARE(dialogos.vistos().size(), std::size_t(1));
        QVERIFY(!QFile::exists(copia));
        QCOMPARE(Km(ventana->calculo()), 77777.0);
        QVERIFY(!ventana->CambiosSinGrabar());
    }

    void laCopiaDeUnProgramaQueSigueAbiertoNoSeOfrece() {
        auto uno = VentanaCon(Ejemplo(u"uno.qlm"_s));
        auto otro = VentanaCon(Ejemplo(u"otro.qlm"_s));
        EscribirYEnter(*uno, kCaja, u"50000"_s);
        EscribirYEnter(*otro, kCaja, u"60000"_s);
        uno->recuperacion().Actualizar();
        otro->recuperacion().Actualizar();
        // Two files for two windows: each window writes a copy of its own, even within one
        // process.
        QCOMPARE(Copias().size(), 2);
        QVERIFY(uno->recuperacion().Sobrantes().empty());
        QVERIFY(otro->recuperacion().Sobrantes().empty());
        // Destroyed without closing, so its copy stays but its hold on it ends; only then does the
        // other window list it as left over.
        uno.reset();
        const std::vector<Recuperacion::Sobrante> sobrantes = otro->recuperacion().Sobrantes();
        QCOMPARE(sobrantes.size(), std::size_t(1));
        QCOMPARE(Km(sobrantes.front().copia.calculo), 50000.0);
    }

    // ---- One writer per file ----

    void unArchivoAbiertoEnOtroProgramaSeAbreSoloParaLeer_data() {
        QTest::addColumn<QString>("respuesta");
        QTest::newRow("Solo lectura") << u"cmbSoloLectura"_s;
        QTest::newRow("Cancelar") << u"cmbCancelar"_s;
    }
    void unArchivoAbiertoEnOtroProgramaSeAbreSoloParaLeer() {
        QFETCH(QString, respuesta);
        const QString ruta = Ejemplo();
        auto primero = VentanaCon(ruta);
        auto segundo = VentanaVacia();
        DialogosGuionados dialogos;
        dialogos.Responder(Pulsar(respuesta));
        segundo->AbrirArchivo(ruta);
        // The dialog ran inside AbrirArchivo, so what it showed is read afterwards from the record
        // of dialogs seen.
        QCOMPARE(dialogos.vistos().front().titulo, u"Archivo en uso"_s);
        const QString texto = dialogos.vistos().front().texto;
        // Both windows belong to this process, so the holder named in the message is this machine
        // and this very process id.
        QVERIFY2(texto.contains(u"«camion.qlm» ya está abierto en otro programa (usuario "_s) &&
                     texto.contains(u", equipo "_s + QSysInfo::machineHostName() + u", proceso "_s +
                                    QString::number(QCoreApplication::applicationPid()) + u")."_s),
                 qPrintable(texto));
        if (respuesta == u"cmbCancelar"_s) {
            QVERIFY(!segundo->calculoAbierto());
            return;
        }
        QVERIFY(segundo->calculoAbierto());
        QCOMPARE(segundo->windowTitle(), u"Quilmer - camion.qlm (solo lectura)"_s);
        QVERIFY(!segundo->findChild<QAction*>(u"mnuFileSave"_s)->isEnabled());
        QVERIFY(!Buscar<QWidget>(segundo.get(), u"cmbGrabar"_s)->isEnabled());
        QCOMPARE(primero->windowTitle(), u"Quilmer"_s);
        // Its edits go to another file: saving asks for a name, and the first program's file is untouched.
        EscribirYEnter(*segundo, kCaja, u"88888"_s);
        // Two answers for one command: the file dialog gets the name, then the dialog that follows
        // is accepted.
        dialogos.Responder(GuardarEn(m_dir->path(), u"copia"_s));
        dialogos.Aceptar();
        Menu(*segundo, u"mnuFileSaveAs"_s);
        // From here the window works on the new file, which nobody else holds, so the read-only
        // mark goes and Grabar is available again.
        QCOMPARE(segundo->archivoActual(), m_dir->filePath(u"copia.qlm"_s));
        QCOMPARE(segundo->windowTitle(), u"Quilmer"_s);
        QVERIFY(segundo->findChild<QAction*>(u"mnuFileSave"_s)->isEnabled());
        QCOMPARE(KmEnDisco(ruta), 120000.0);
        QCOMPARE(KmEnDisco(m_dir->filePath(u"copia.qlm"_s)), 88888.0);
    }

    void unBloqueoSeRespetaMientrasSuProgramaViva_data() {
        QTest::addColumn<QString>("equipo");
        QTest::addColumn<bool>("vivo");
        QTest::addColumn<int>("minutos");
        QTest::addColumn<bool>("enUso");
        // On this machine the process can be looked up, so a fresh lock counts only while it
        // lives; on another machine only the age can tell, and 1 minute is honoured but 60 are
        // not. An hour-old lock is passed over even when its process lives.
        const QString este = QSysInfo::machineHostName();
        QTest::newRow("este equipo, proceso vivo") << este << true << 0 << true;
        QTest::newRow("este equipo, proceso vivo, bloqueo de hace una hora") << este << true << 60 << false;
        QTest::newRow("este equipo, proceso terminado") << este << false << 0 << false;
        QTest::newRow("otro equipo, reciente") << u"otro-equipo"_s << false << 1 << true;
        QTest::newRow("otro equipo, abandonado hace una hora") << u"otro-equipo"_s << false << 60 << false;
    }
    void unBloqueoSeRespetaMientrasSuProgramaViva() {
        QFETCH(QString, equipo);
        QFETCH(bool, vivo);
        QFETCH(int, minutos);
        QFETCH(bool, enUso);
        // A real process supplies a process id that certainly exists, or certainly did until it
        // was killed.
        QProcess otro;
        otro.start(u"sleep"_s, {u"30"_s});
        QVERIFY(otro.waitForStarted());
        const qint64 pid = otro.processId();
        if (!vivo) {
            otro.kill();
            // Waiting also reaps the process; until then its id would still exist and it could
            // pass for alive.
            otro.waitForFinished();
        }
        const QString ruta = Ejemplo();
        DejarBloqueo(ruta, pid, u"sleep"_s, equipo, minutos);
        auto ventana = VentanaVacia();
        DialogosGuionados dialogos;
        // An answer is queued only where a question is expected; the count of dialogs seen checks
        // the other rows.
        if (enUso) {
            dialogos.Responder(Pulsar(u"cmbCancelar"_s));
        }
        ventana->AbrirArchivo(ruta);
        QCOMPARE(ventana->calculoAbierto(), !enUso);
        QCOMPARE(dialogos.vistos().size(), std::size_t(enUso ? 1 : 0));
        // QProcess warns when it is destroyed with its process still running, so the sleep is
        // ended here.
        if (vivo) {
            otro.kill();
            otro.waitForFinished();
        }
    }

    void sinPoderBloquearSeAbreIgual_data() {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<bool>("carpetaSoloLectura");
        QTest::newRow("carpeta de solo lectura") << u"camion.qlm"_s << true;
        // 248 letters plus .qlm make 252 characters, within the usual limit of 255 bytes for a
        // file name but with too little room for a longer name beside it.
        QTest::newRow("nombre sin sitio para el del bloqueo") << QString(248, u'n') + u".qlm"_s << false;
    }
    void sinPoderBloquearSeAbreIgual() {
        QFETCH(QString, nombre);
        QFETCH(bool, carpetaSoloLectura);
        if (carpetaSoloLectura && ::geteuid() == 0) {
            QSKIP("the superuser writes in a read-only folder all the same");
        }
        const QString ruta = Ejemplo(nombre);
        if (carpetaSoloLectura) {
            // Without write permission on the folder no file can be created in it, though the
            // calculation itself stays readable and writable.
            QVERIFY(QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::ExeOwner));
        }
        auto ventana = VentanaCon(ruta);
        // Given back before the checks, which may leave the function early, so that the temporary
        // folder can be emptied and removed.
        QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(ventana->archivoActual(), ruta);
        QVERIFY(!ventana->documento().soloLectura());
        // Hidden entries are counted too: the calculation must be the only file, with no lock or
        // temporary file left beside it.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 1);
    }

    // ---- A file changed on disk ----

    void grabarEncimaDeOtroCambioPregunta_data() {
        QTest::addColumn<QString>("respuesta");
        QTest::addColumn<double>("enArchivo");
        // The figure expected in mio.qlm; -1 means that file must not exist, as KmEnDisco reports.
        QTest::addColumn<double>("enCopia");
        QTest::newRow("Sobrescribir") << u"cmbSobrescribir"_s << 99999.0 << -1.0;
        QTest::newRow("Guardar como...") << u"cmbGuardarComo"_s << 55555.0 << 99999.0;
        QTest::newRow("Cancelar") << u"cmbCancelar"_s << 55555.0 << -1.0;
    }
    void grabarEncimaDeOtroCambioPregunta() {
        QFETCH(QString, respuesta);
        QFETCH(double, enArchivo);
        QFETCH(double, enCopia);
        const QString ruta = Ejemplo();
        auto ventana = VentanaCon(ruta);
        // Edited before the other save, so that the window has unsaved work and must ask instead
        // of simply reloading.
        EscribirYEnter(*ventana, kCaja, u"99999"_s);
        // Another program (its own lock notwithstanding, or one that takes none) saves the file.
        quilmer::Calculo suyo;
        QCOMPARE(quilmer::CargarCalculo(RutaNativa(ruta), suyo), quilmer::ErrorArchivo::Ninguno);
        suyo.ValoresS.E(2) = 55555.0;
        QCOMPARE(quilmer::GrabarCalculo(RutaNativa(ruta), suyo, quilmer::AhoraLocal()), quilmer::ErrorArchivo::Ninguno);

        DialogosGuionados dialogos;
        dialogos.Responder(Pulsar(respuesta));
        if (respuesta == u"cmbGuardarComo"_s) {
            dialogos.Responder(GuardarEn(m_dir->path(), u"mio"_s));
        }
        // A save that goes ahead ends in one more dialog to accept; after Cancelar there is none,
        // so no answer is queued.
        if (respuesta != u"cmbCancelar"_s) {
            dialogos.Aceptar();
        }
        Menu(*ventana, u"mnuFileSave"_s);
        QCOMPARE(dialogos.vistos().front().nombre, u"frmPregunta"_s);
        QVERIFY(dialogos.vistos().front().texto.contains(u"«camion.qlm» ha cambiado en el disco"_s));
        QCOMPARE(KmEnDisco(ruta), enArchivo);
        QCOMPARE(KmEnDisco(m_dir->filePath(u"mio.qlm"_s)), enCopia);
        QCOMPARE(ventana->CambiosSinGrabar(), respuesta == u"cmbCancelar"_s);
    }

    void siNadaQuedaSinGrabarSeRecargaLoDeOtro() {
        const QString ruta = Ejemplo();
        auto ventana = VentanaCon(ruta);
        quilmer::Calculo suyo;
        QCOMPARE(quilmer::CargarCalculo(RutaNativa(ruta), suyo), quilmer::ErrorArchivo::Ninguno);
        // Twice: a save replaces the file with a new one, which is watched again.
        for (const double km : {55555.0, 66666.0}) {
            suyo.ValoresS.E(2) = km;
            QCOMPARE(quilmer::GrabarCalculo(RutaNativa(ruta), suyo, quilmer::AhoraLocal()),
                     quilmer::ErrorArchivo::Ninguno);
            // The notice of the change arrives through the event loop, which this wait keeps
            // running for up to five seconds.
            QTRY_COMPARE_WITH_TIMEOUT(Km(ventana->calculo()), km, 5000);
            QCOMPARE(Buscar<CajaCampo>(ventana.get(), kCaja)->text(), km == 55555.0 ? u"55.555"_s : u"66.666"_s);
            QVERIFY(!ventana->CambiosSinGrabar());
        }
        // Unsaved edits are never replaced.
        EscribirYEnter(*ventana, kCaja, u"99999"_s);
        suyo.ValoresS.E(2) = 44444.0;
        QCOMPARE(quilmer::GrabarCalculo(RutaNativa(ruta), suyo, quilmer::AhoraLocal()), quilmer::ErrorArchivo::Ninguno);
        // Gives a notice of the change time to arrive, so that the check below would catch a
        // reload that replaced the edit.
        QTest::qWait(1000);
        QCOMPARE(Km(ventana->calculo()), 99999.0);
    }

    // ---- Proved by killing it ----

    // The desktop program, driven through a scripted series of edits and saves, is killed at a random
    // moment, started again and recovers, QUILMER_MUERTES times (20 here; scripts/matar.sh runs 100).
    // Every edit committed more than a second before the kill comes back, and the file on disk is
    // always one of the versions saved whole.
    void matarloNoPierdeNada() {
        const int muertes =
            qEnvironmentVariableIsSet("QUILMER_MUERTES") ? qEnvironmentVariableIntValue("QUILMER_MUERTES") : 20;
        const QString ruta = Ejemplo();
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        // The runs share this state folder, so each finds the copy the killed one left, while
        // staying apart from the folder this process uses.
        entorno.insert(u"XDG_STATE_HOME"_s, m_dir->filePath(u"estado"_s));
        // A fixed seed repeats the same series of delays before each kill on every run of the
        // test.
        QRandomGenerator azar(20261218);

        int base = EdicionDeKm(KmEnDisco(ruta)); // the edit the program held when the last run opened
        int hecha = base;                        // the last edit committed
        int requerida = base;                    // every edit up to this one must come back
        std::vector<int> grabadas{base};         // the edit each whole save held
        std::map<int, std::int64_t> cuando;      // when each edit was committed
        int hechas = 0;
        int recuperadas = 0;
        int perdidas = 0;
        int ultimoSegundo = 0;
        // A start: the program says which edit it holds.
        const auto abierta = [&](int n) {
            QVERIFY2(n <= hecha, qPrintable(u"edit %1 came back, never done"_s.arg(n)));
            recuperadas += n - base;
            perdidas += std::max(0, requerida - n);
            ultimoSegundo += hecha - std::max(n, requerida);
            base = hecha = requerida = n;
        };
        for (int muerte = 0; muerte < muertes; ++muerte) {
            QProcess hijo;
            hijo.setProcessEnvironment(entorno);
            hijo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            hijo.start(QCoreApplication::applicationFilePath(), {u"--hijo"_s, ruta});
            QVERIFY(hijo.waitForStarted());
            // Between 150 and 2499 ms after the process starts, so some kills may fall while the
            // program is still opening and others in the midst of edits and saves.
            const std::int64_t matarEn = AhoraMs() + azar.bounded(150, 2500);
            int grabando = -1;
            QByteArray pendiente;
            while (AhoraMs() < matarEn && hijo.state() == QProcess::Running) {
                // Waits no longer than the time left before the kill. The floor of 1 matters
                // because a negative timeout would make waitForReadyRead wait without limit.
                hijo.waitForReadyRead(static_cast<int>(std::max<std::int64_t>(1, matarEn - AhoraMs())));
                pendiente += hijo.readAllStandardOutput();
                // Output arrives in arbitrary pieces, so only whole lines are taken: from "editado
                // 110001 5000\nedi" one line is read and "edi" waits for the rest.
                for (qsizetype fin = pendiente.indexOf('\n'); fin >= 0; fin = pendiente.indexOf('\n')) {
                    const QList<QByteArray> partes = pendiente.left(fin).split(' ');
                    pendiente.remove(0, fin + 1);
                    const int n = partes.value(1).toInt();
                    if (partes.front() == "abierto") {
                        abierta(n);
                    } else if (partes.front() == "editado") {
                        hecha = n;
                        ++hechas;
                        cuando[n] = partes.value(2).toLongLong();
                    } else if (partes.front() == "grabando") {
                        grabando = n;
                    } else if (partes.front() == "grabado") {
                        grabadas.push_back(n);
                        grabando = -1;
                    }
                }
            }
            // The process must still be running here; if it stopped earlier, its own status, such
            // as 3, 4 or 5, tells which check failed.
            QVERIFY2(hijo.state() == QProcess::Running,
                     qPrintable(u"the program ended by itself with status %1"_s.arg(hijo.exitCode())));
            ::kill(static_cast<pid_t>(hijo.processId()), SIGKILL);
            const std::int64_t muerto = AhoraMs();
            hijo.waitForFinished();
            // Stamps rise with n, so the last edit that passes is the highest one required. With
            // the kill at 9000, an edit stamped 7990 must come back, while one stamped 8050 may be
            // lost.
            for (int n = base + 1; n <= hecha; ++n) {
                if (cuando[n] < muerto - 1000) {
                    requerida = n;
                }
            }
            // The file is whole: the last save, or the one under way when the program was killed.
            const double km = KmEnDisco(ruta);
            QVERIFY2(km >= 0, "the file on disk cannot be read");
            const int enArchivo = EdicionDeKm(km);
            // `grabando` is -1 when no save was under way, and no readable figure here matches
            // that, so only the last whole save is then accepted.
            QVERIFY2(enArchivo == grabadas.back() || enArchivo == grabando,
                     qPrintable(u"after kill %1 the file holds edit %2"_s.arg(muerte).arg(enArchivo)));
            // The save under way had already replaced the file, so it becomes the version the next
            // kill is measured against.
            if (enArchivo != grabadas.back()) {
                grabadas.push_back(enArchivo);
            }
        }
        // One more start shows what the last kill left.
        QProcess hijo;
        hijo.setProcessEnvironment(entorno);
        hijo.start(QCoreApplication::applicationFilePath(), {u"--hijo"_s, ruta});
        // Only the first line is needed, the one that says which edit was opened; the generous
        // limit allows for a slow start.
        QVERIFY(hijo.waitForReadyRead(30000));
        const QList<QByteArray> partes = hijo.readLine().trimmed().split(' ');
        ::kill(static_cast<pid_t>(hijo.processId()), SIGKILL);
        hijo.waitForFinished();
        QCOMPARE(partes.front(), QByteArray("abierto"));
        abierta(partes.value(1).toInt());
        qInfo("%d kills; %d edits committed, %d came back, %d committed more than a second before a kill lost, "
              "%d lost within their last second",
              muertes, hechas, recuperadas, perdidas, ultimoSegundo);
        // Edits lost within their last second are reported above but do not fail the test; older
        // ones must all have come back.
        QCOMPARE(perdidas, 0);
        // Looks in this process's own folder, which the killed programs, started with another
        // state folder, must not have touched.
        QVERIFY(Copias().isEmpty());
    }
};

int main(int argc, char* argv[]) {
    // This branch comes first because the killed program needs its own QApplication and must not
    // run the tests; other arguments go on to QTest.
    if (argc == 3 && std::string_view(argv[1]) == "--hijo") {
        return Hijo(argc, argv);
    }
    QApplication aplicacion(argc, argv);
    PruebaRecuperacion prueba;
    return QTest::qExec(&prueba, argc, argv);
}

#include "tst_recuperacion.moc"
