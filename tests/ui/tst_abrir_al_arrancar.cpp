#include "Apoyo.h"
#include "DialogosGuionados.h"
#include "ui/widgets/Formato.h"
#include "ui/widgets/Ubicaciones.h"
#include "ui/window/VentanaPrincipal.h"

#include "model/Archivo.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace Qt::StringLiterals;
using Estado = VentanaPrincipal::EstadoMenus;

// A calculation file given to the program at start-up, as the file manager passes it on a double click.

namespace {

const QString kDatos = QStringLiteral(QUILMER_TEST_DATA);

// The program's start-up with `archivo`, the splash closed as a click closes it; `mensajes` more
// dialogs are answered with "Aceptar".
std::unique_ptr<VentanaPrincipal> Arrancar(DialogosGuionados& dialogos, const QString& archivo, int mensajes = 0) {
    for (int i = 0; i <= mensajes; ++i) {
        dialogos.Aceptar();
    }
    NadaQueRecuperar();
    return VentanaPrincipal::Main(archivo);
}

quilmer::Calculo Leer(const QString& ruta) {
    quilmer::Calculo calculo;
    if (quilmer::CargarCalculo(RutaNativa(ruta), calculo) != quilmer::ErrorArchivo::Ninguno) {
        QTest::qFail("the file does not load", __FILE__, __LINE__);
    }
    return calculo;
}

} // namespace

class PruebaAbrirAlArrancar : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { PrepararPruebasUi(); }
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_cwd = QDir::currentPath();
    }
    void cleanup() { QDir::setCurrent(m_cwd); }

    void abreElCalculoEnLugarDelDialogoDeInicio_data() {
        QTest::addColumn<bool>("relativa");
        QTest::newRow("ruta completa") << false;
        QTest::newRow("ruta relativa al directorio actual") << true;
    }
    void abreElCalculoEnLugarDelDialogoDeInicio() {
        QFETCH(bool, relativa);
        const QString ruta = m_dir->filePath(u"Mi cálculo.qlm"_s);
        QVERIFY(QFile::copy(kDatos + u"/ejemplo.qlm"_s, ruta));
        QVERIFY(QDir::setCurrent(m_dir->path()));
        DialogosGuionados dialogos;
        const auto ventana = Arrancar(dialogos, relativa ? u"Mi cálculo.qlm"_s : ruta);

        QCOMPARE(dialogos.vistos().size(), 1U);
        QCOMPARE(dialogos.vistos().front().nombre, u"frmSplash"_s);
        QVERIFY(Visible(*ventana, u"frmNueva"_s) == nullptr);
        QCOMPARE(ventana->estadoMenus(), Estado::Abierto);
        const QFileInfo actual(ventana->archivoActual());
        QVERIFY(actual.isAbsolute());
        QCOMPARE(actual.canonicalFilePath(), QFileInfo(ruta).canonicalFilePath());
        // The record holds the file's stored fields and dates (the results are worked out on top).
        const quilmer::Calculo esperado = Leer(ruta);
        QCOMPARE(quilmer::EscribirCalculo(ventana->calculo()), quilmer::EscribirCalculo(esperado));
        QCOMPARE(ventana->hojaActiva(), 0);
        QVERIFY(ventana->hoja(0)->isVisible());
        QCOMPARE(Buscar<QLineEdit>(ventana.get(), u"TextST(1)"_s)->text(), DeUtf8(esperado.ValoresS.T(1).Txt()));
        QVERIFY(Visible(*ventana, u"Patillas"_s) != nullptr);

        // "&Guardar ..." writes back to the file given, without asking for a name.
        const quilmer::Fecha antes = esperado.FechaS();
        dialogos.Aceptar();
        ventana->findChild<QAction*>(u"mnuFileSave"_s)->trigger();
        QCOMPARE(dialogos.vistos().back().titulo, u"Grabar"_s);
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{u"Mi cálculo.qlm"_s});
        const quilmer::Calculo grabado = Leer(ruta);
        QVERIFY(!(grabado.FechaS() == antes));
        QVERIFY(grabado.FechaS() == ventana->calculo().FechaS());
    }

    // A reference file opens as a new calculation from it, as choosing its vehicle type does: no file
    // in use, so Guardar asks for a name and the reference file is never written.
    void unArchivoDeReferenciaAbreUnCalculoNuevo() {
        const QString ruta = m_dir->filePath(u"Furgoneta.alm"_s);
        QVERIFY(QFile::copy(QStringLiteral(QUILMER_DATA_BUILD_DIR) + u"/Almadrel/Furgoneta.alm"_s, ruta));
        const QByteArray antes = [&] {
            QFile archivo(ruta);
            return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray();
        }();
        DialogosGuionados dialogos;
        const auto ventana = Arrancar(dialogos, ruta);
        QCOMPARE(ventana->estadoMenus(), Estado::Abierto);
        QVERIFY(ventana->archivoActual().isEmpty());
        QCOMPARE(DeUtf8(ventana->calculo().ValoresO.T(1).Txt()), u"Furgoneta"_s);

        dialogos.Responder([](QDialog&) { return static_cast<int>(QDialog::Rejected); }); // Cancelar
        ventana->findChild<QAction*>(u"mnuFileSave"_s)->trigger();
        QCOMPARE(dialogos.vistos().back().nombre, u"frmArchivo"_s);
        QCOMPARE(dialogos.vistos().back().titulo, u"Guardar archivo"_s);
        QFile archivo(ruta);
        QVERIFY(archivo.open(QIODevice::ReadOnly));
        QCOMPARE(archivo.readAll(), antes);
    }

    void archivoQueNoSeAbreDejaLaVentanaVacia_data() {
        QTest::addColumn<QString>("ruta");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("no existe") << u"perdido.qlm"_s << u"Archivo no encontrado."_s;
        QTest::newRow("directorio que no existe") << u"no-hay/perdido.qlm"_s << u"El subdirectorio no existe."_s;
        QTest::newRow("139 elementos") << kDatos + u"/corto.qlm"_s << u"Archivo en mal estado."_s;
        // It reads, but its sheets cannot open: the failure comes from opening the sheets.
        QTest::newRow("regla imposible") << kDatos + u"/iva-imposible.qlm"_s << u"Archivo en mal estado."_s;
        QTest::newRow("directorio") << u"."_s << u"Nombre de archivo no válido."_s;
        // Made by the test: a named pipe that nothing writes to, which must not make the start wait.
        QTest::newRow("tuberia sin escritor") << u"tuberia.qlm"_s << u"Nombre de archivo no válido."_s;
    }
    void archivoQueNoSeAbreDejaLaVentanaVacia() {
        QFETCH(QString, ruta);
        QFETCH(QString, mensaje);
        QVERIFY(QDir::setCurrent(m_dir->path()));
        QCOMPARE(::mkfifo("tuberia.qlm", 0666), 0);
        DialogosGuionados dialogos;
        const auto ventana = Arrancar(dialogos, ruta, 1);

        QCOMPARE(dialogos.vistos().size(), 2U);
        QCOMPARE(dialogos.vistos().back().nombre, u"frmError"_s);
        QCOMPARE(dialogos.vistos().back().titulo, u"Error"_s);
        QCOMPARE(dialogos.vistos().back().texto, mensaje);
        QCOMPARE(ventana->estadoMenus(), Estado::SinCalculo);
        QVERIFY(!ventana->calculoAbierto());
        QVERIFY(ventana->archivoActual().isEmpty());
        QVERIFY(Visible(*ventana, u"frmNueva"_s) == nullptr);
        QVERIFY(Visible(*ventana, u"Patillas"_s) == nullptr);
        QVERIFY(ventana->findChild<QAction*>(u"mnuFileOpen"_s)->isEnabled());
    }

    // The installed program finds its data in share/quilmer beside its bin directory, wherever the
    // prefix is; the build tree keeps its data beside the programs.
    void directorioDeDatos_data() {
        QTest::addColumn<QStringList>("directorios");
        QTest::addColumn<QString>("esperado");
        const QString instalado = u"share/quilmer"_s;
        QTest::newRow("junto al programa") << QStringList{u"bin/Almadrel"_s} << u"bin"_s;
        QTest::newRow("instalado en un prefijo") << QStringList{instalado + u"/Almadrel"_s} << instalado;
        QTest::newRow("junto al programa antes que instalado")
            << QStringList{u"bin/Almadrel"_s, instalado + u"/Almadrel"_s} << u"bin"_s;
        QTest::newRow("en ninguno") << QStringList{} << QStringLiteral(QUILMER_DATA_INSTALL_DIR);
    }
    void directorioDeDatos() {
        QFETCH(QStringList, directorios);
        QFETCH(QString, esperado);
        const QDir raiz(m_dir->path());
        QVERIFY(raiz.mkpath(u"bin"_s));
        for (const QString& directorio : directorios) {
            QVERIFY(raiz.mkpath(directorio));
        }
        const QString encontrado = BuscarDirectorioDatos(raiz.filePath(u"bin"_s));
        QCOMPARE(encontrado, QDir::isAbsolutePath(esperado) ? esperado : raiz.filePath(esperado));
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_cwd;
};

QTEST_MAIN(PruebaAbrirAlArrancar)
#include "tst_abrir_al_arrancar.moc"
