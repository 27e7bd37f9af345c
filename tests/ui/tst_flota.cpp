#include "Apoyo.h"
#include "DialogosGuionados.h"
#include "ui/analysis/ModeloFlota.h"
#include "ui/analysis/VentanaFlota.h"
#include "ui/widgets/Ajustes.h"
#include "ui/widgets/Formato.h"
#include "ui/window/VentanaPrincipal.h"

#include "model/Archivo.h"
#include "ui/widgets/Ubicaciones.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

const QString kDatos = QStringLiteral(QUILMER_TEST_DATA);

QByteArray Bytes(const QString& ruta) {
    QFile archivo(ruta);
    return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray();
}

// A folder of calculations: three copies of the worked example, a van, and a file that does not read.
struct Flota {
    QTemporaryDir carpeta;
    QString Ruta(const QString& nombre) const { return carpeta.filePath(nombre); }
    Flota() {
        for (const QString& nombre : {u"a.qlm"_s, u"b.qlm"_s, u"c.qlm"_s}) {
            QFile::copy(kDatos + u"/ejemplo.qlm"_s, Ruta(nombre));
        }
        QFile::copy(kDatos + u"/furgoneta.qlm"_s, Ruta(u"d-furgoneta.qlm"_s));
        QFile::copy(kDatos + u"/corto.qlm"_s, Ruta(u"e-corto.qlm"_s));
        for (const QString& nombre :
             carpeta.path().isEmpty() ? QStringList() : QDir(carpeta.path()).entryList(QDir::Files)) {
            QFile(Ruta(nombre)).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        }
        Ajustes::Guardar(u"flota/carpeta"_s, carpeta.path());
    }
};

VentanaFlota* AbrirFlota(VentanaPrincipal& ventana) {
    Buscar<QAction>(&ventana, u"mnuFlota"_s)->trigger();
    auto* flota = ventana.findChild<VentanaFlota*>(u"frmFlota"_s);
    if (flota != nullptr && flota->leyendo()) {
        QSignalSpy leida(flota, &VentanaFlota::Leida);
        leida.wait(10000);
    }
    return flota;
}

bool EsperarLectura(VentanaFlota& flota) {
    if (!flota.leyendo()) {
        return true;
    }
    QSignalSpy leida(&flota, &VentanaFlota::Leida);
    return leida.wait(20000);
}

// The texts of a column, top down.
QStringList Columna(const QTableView& tabla, int columna) {
    QStringList textos;
    for (int f = 0; f < tabla.model()->rowCount(); ++f) {
        textos.append(tabla.model()->index(f, columna).data().toString());
    }
    return textos;
}

// The labels of the window's notes under the table, top down, as a person reads them.
QList<QLabel*> Notas(const VentanaFlota& flota) {
    QList<QLabel*> notas;
    const auto* total = Buscar<QTableWidget>(&flota, u"tblTotalFlota"_s);
    for (QLabel* etiqueta : flota.findChildren<QLabel*>()) {
        if (etiqueta->isVisibleTo(&flota) && !etiqueta->text().isEmpty() &&
            etiqueta->mapTo(&flota, QPoint()).y() > total->mapTo(&flota, QPoint()).y()) {
            notas.append(etiqueta);
        }
    }
    std::ranges::sort(notas, {}, [&](const QLabel* e) { return e->mapTo(&flota, QPoint()).y(); });
    return notas;
}

// A part of a workbook, as unzip gives it.
QString ParteLibro(const QString& libro, const QString& parte) {
    QProcess unzip;
    unzip.start(u"unzip"_s, {u"-p"_s, libro, parte});
    return unzip.waitForFinished() && unzip.exitCode() == 0 ? QString::fromUtf8(unzip.readAllStandardOutput())
                                                            : QString();
}

// Rows of files `nombres` alone, as the model gets them from a reading.
std::vector<ModeloFlota::FilaOrdenable> Filas(const QStringList& nombres) {
    const QCollator colacion = ModeloFlota::Colacion();
    std::vector<ModeloFlota::FilaOrdenable> filas;
    for (const QString& nombre : nombres) {
        quilmer::FilaFlota fila;
        fila.archivo = AUtf8(u"/flota/"_s + nombre);
        filas.push_back(ModeloFlota::Ordenable(std::move(fila), colacion, FormatoLocal()));
    }
    return filas;
}

// A folder of `n` copies of the worked example, to read long enough to be caught half-way.
void Copias(const QTemporaryDir& carpeta, int n) {
    for (int i = 0; i < n; ++i) {
        QFile::copy(kDatos + u"/ejemplo.qlm"_s, carpeta.filePath(u"v%1.qlm"_s.arg(i, 5, 10, QChar(u'0'))));
    }
}

// The text of the fleet's paper printed to `pdf`, once the print, which runs on its own, has ended.
QString Imprimir(VentanaFlota& flota, const QString& pdf) {
    DialogosGuionados dialogos;
    dialogos.GuardarComo(pdf);
    QSignalSpy impresa(&flota, &VentanaFlota::Impresa);
    Buscar<QPushButton>(&flota, u"cmbImprimir"_s)->click();
    return impresa.wait(60000) ? TextoPdf(pdf) : QString();
}

// `precio` typed into the diesel dialog's price box and committed; true once the preview is worked out and
// "Aceptar" can be pressed.
bool VerVistaPrevia(QDialog& dialogo, const QString& precio) {
    auto* caja = dialogo.findChild<QLineEdit*>(u"TextPrecioGasoleo"_s);
    auto* aceptar = dialogo.findChild<QPushButton*>(u"cmbAceptar"_s);
    if (caja == nullptr || aceptar == nullptr) {
        return false;
    }
    QTest::keyClicks(caja, precio);
    QTest::keyClick(caja, Qt::Key_Return);
    return QTest::qWaitFor([&] { return aceptar->isEnabled(); }, 20000);
}

// The fleet dialog's answer: `precio` previewed, then "Aceptar", and back when the saving is done.
DialogosGuionados::Respuesta TeclearPrecio(const QString& precio) {
    return [precio](QDialog& dialogo) {
        if (!VerVistaPrevia(dialogo, precio)) {
            return int(QDialog::Rejected);
        }
        dialogo.accept();
        (void)QTest::qWaitFor([&] { return dialogo.result() == QDialog::Accepted; }, 20000);
        return dialogo.result();
    };
}

} // namespace

class PruebaFlota : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { PrepararPruebasUi(); }

    void unaFilaPorArchivo() {
        Flota flota;
        auto ventana = VentanaVacia();
        QVERIFY(Buscar<QAction>(ventana.get(), u"mnuFlota"_s)->isEnabled());
        VentanaFlota* ventanaFlota = AbrirFlota(*ventana);
        QVERIFY(ventanaFlota != nullptr);
        QCOMPARE(ventanaFlota->filas().size(), 5u);
        auto* tabla = Buscar<QTableView>(ventanaFlota, u"tblFlota"_s);
        const QAbstractItemModel& modelo = *tabla->model();
        QCOMPARE(modelo.rowCount(), 5);
        // The bad file keeps its row with its message.
        QCOMPARE(modelo.index(4, 0).data().toString(), u"e-corto.qlm"_s);
        QCOMPARE(modelo.index(4, 1).data().toString(), u"Archivo en mal estado."_s);
        // The van's cost per km is empty, and says why.
        QCOMPARE(modelo.index(3, 6).data().toString(), u"—"_s);
        QVERIFY(
            modelo.index(3, 6).data(Qt::ToolTipRole).toString().startsWith(u"No se calcula el coste por kilómetro"_s));
        // The totals: the four vehicles that read.
        auto* total = Buscar<QTableWidget>(ventanaFlota, u"tblTotalFlota"_s);
        QCOMPARE(total->item(0, 3)->text(), u"480.000"_s);
        QCOMPARE(total->item(0, 5)->text().isEmpty(), false);
    }

    // Every note of the fleet under its table, whole, on screen as on paper: the van's empty cells, the
    // totals that leave the van out of the cost per km, the edition the references rest on and its age.
    // The workbook names each file's edition.
    void cadaNotaALaVistaEnElPapelYEnElLibro() {
        Flota flota;
        auto ventana = VentanaVacia();
        VentanaFlota* ventanaFlota = AbrirFlota(*ventana);
        QVERIFY(QTest::qWaitForWindowExposed(ventanaFlota));
        QApplication::processEvents();
        const QStringList esperadas{
            u"— No se calcula el coste por kilómetro por no ser la unidad en la que se abona este tipo de "
            u"transporte."_s,
            u"Total de la flota: el coste anual y los km suman sus 4 vehículos; el € / km es el coste anual de los 3 "
            u"vehículos con coste por kilómetro (277.489,68 €) entre sus km (360.000)."_s,
            u"Referencia: Almadrel de Costes: edición del 1/1/01 (fuente no indicada)."_s,
            u"La edición más reciente del Almadrel de los tipos de vehículo de la flota es del 30/6/01: tiene más de "
            u"dos años, y sus cifras pueden estar lejos de los costes de hoy."_s};
        QStringList vistas;
        for (QLabel* nota : Notas(*ventanaFlota)) {
            vistas.append(nota->text());
            // Not cut: as tall as its wrapped lines.
            QVERIFY2(nota->height() >= nota->heightForWidth(nota->width()), qPrintable(nota->text()));
            QVERIFY(nota->visibleRegion().boundingRect().height() >= nota->heightForWidth(nota->width()));
        }
        QCOMPARE(vistas, esperadas);

        QTemporaryDir directorio;
        const QString texto = Imprimir(*ventanaFlota, directorio.filePath(u"flota.pdf"_s));
        for (const QString& nota : esperadas) {
            QVERIFY2(texto.contains(nota), qPrintable(nota));
        }

        const QString libro = directorio.filePath(u"flota.xlsx"_s);
        DialogosGuionados dialogos;
        dialogos.GuardarComo(libro);
        dialogos.Aceptar();
        Buscar<QPushButton>(ventanaFlota, u"cmbExportar"_s)->click();
        QVERIFY(QTest::qWaitFor([&] { return dialogos.pendientes() == 0; }, 20000));
        const QString resultados = ParteLibro(libro, u"xl/worksheets/sheet2.xml"_s);
        QCOMPARE(resultados.count(u"Almadrel de Costes: edición del 1/1/01 (fuente no indicada)"_s), 4);
    }

    // The pages are laid out off the window's thread; Cancelar stops them: the file named is not written,
    // and the window says so.
    void cancelarLaImpresionNoEscribeNada() {
        Flota flota;
        auto ventana = VentanaVacia();
        VentanaFlota* ventanaFlota = AbrirFlota(*ventana);
        QTemporaryDir directorio;
        DialogosGuionados dialogos;
        dialogos.GuardarComo(directorio.filePath(u"flota.pdf"_s));
        dialogos.Aceptar();
        auto* imprimir = Buscar<QPushButton>(ventanaFlota, u"cmbImprimir"_s);
        imprimir->click();
        QVERIFY(!imprimir->isEnabled());
        Buscar<QPushButton>(ventanaFlota, u"cmbCancelarLectura"_s)->click();
        QCOMPARE(dialogos.vistos().back().texto, u"La impresión se ha cancelado: no se ha impreso nada."_s);
        QVERIFY(imprimir->isEnabled());
        QTRY_VERIFY(QDir(directorio.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    }

    // Figures sort as figures and names in the user's language's order; equal cells keep the order they
    // had (by file, at first), and a cell without a figure goes last whichever the order.
    void ordenar_data() {
        QTest::addColumn<int>("columna");
        QTest::addColumn<int>("orden");
        QTest::addColumn<QStringList>("archivos");
        QTest::newRow("coste anual, de menor a mayor")
            << 5 << int(Qt::AscendingOrder)
            << QStringList{u"a.qlm"_s, u"c.qlm"_s, u"d-furgoneta.qlm"_s, u"B.qlm"_s, u"e-corto.qlm"_s};
        QTest::newRow("coste anual, de mayor a menor")
            << 5 << int(Qt::DescendingOrder)
            << QStringList{u"B.qlm"_s, u"a.qlm"_s, u"c.qlm"_s, u"d-furgoneta.qlm"_s, u"e-corto.qlm"_s};
        QTest::newRow("€ / km: la furgoneta no tiene")
            << 6 << int(Qt::AscendingOrder)
            << QStringList{u"a.qlm"_s, u"c.qlm"_s, u"B.qlm"_s, u"d-furgoneta.qlm"_s, u"e-corto.qlm"_s};
        QTest::newRow("archivo, sin distinguir mayúsculas")
            << 0 << int(Qt::DescendingOrder)
            << QStringList{u"e-corto.qlm"_s, u"d-furgoneta.qlm"_s, u"c.qlm"_s, u"B.qlm"_s, u"a.qlm"_s};
    }
    void ordenar() {
        QFETCH(int, columna);
        QFETCH(int, orden);
        QFETCH(QStringList, archivos);
        Flota flota;
        // B: another vehicle, dearer by the year (93.464,66 €) and by the km (0,779).
        QVERIFY(QFile::remove(flota.Ruta(u"b.qlm"_s)));
        QVERIFY(QFile::copy(kDatos + u"/almadrel-2002.alm"_s, flota.Ruta(u"B.qlm"_s)));
        auto ventana = VentanaVacia();
        VentanaFlota* ventanaFlota = AbrirFlota(*ventana);
        auto* tabla = Buscar<QTableView>(ventanaFlota, u"tblFlota"_s);
        tabla->sortByColumn(columna, Qt::SortOrder(orden));
        QCOMPARE(Columna(*tabla, 0), archivos);
    }

    // Cancelar stops the reading at once and keeps what was read: nothing more comes afterwards, and the
    // window says that the table is not the whole folder.
    void cancelarConservaLoLeido() {
        QTemporaryDir carpeta;
        Copias(carpeta, 3000);
        Ajustes::Guardar(u"flota/carpeta"_s, carpeta.path());
        auto ventana = VentanaVacia();
        Buscar<QAction>(ventana.get(), u"mnuFlota"_s)->trigger();
        auto* ventanaFlota = ventana->findChild<VentanaFlota*>(u"frmFlota"_s);
        auto* tabla = Buscar<QTableView>(ventanaFlota, u"tblFlota"_s);
        // Rows show before the folder is counted: once it is, the progress says of how many.
        auto* progreso = Buscar<QProgressBar>(ventanaFlota, u"prgFlota"_s);
        QVERIFY(QTest::qWaitFor(
            [&] { return tabla->model()->rowCount() > 0 && progreso->format().contains(u"de 3.000"_s); }, 20000));
        QVERIFY(ventanaFlota->leyendo());
        Buscar<QPushButton>(ventanaFlota, u"cmbCancelarLectura"_s)->click();
        QVERIFY(!ventanaFlota->leyendo());
        const int leidas = tabla->model()->rowCount();
        QVERIFY(leidas > 0 && leidas < 3000);
        QTest::qWait(300);
        QCOMPARE(tabla->model()->rowCount(), leidas);
        QCOMPARE(ventanaFlota->filas().size(), std::size_t(leidas));
        const QString aviso = Buscar<QLabel>(ventanaFlota, u"lblAvisoFlota"_s)->text();
        const QRegularExpressionMatch frase =
            QRegularExpression(u"^Lectura cancelada: se han leído ([0-9.]+) de 3.000 cálculos\\."_s).match(aviso);
        QVERIFY2(frase.hasMatch(), qPrintable(aviso));
        QCOMPARE(frase.captured(1).remove(u'.').toInt(), leidas);
    }

    // Another folder while one is being read: only the new folder's rows, none of the old one's after.
    void otraCarpetaCancelaLaLectura() {
        QTemporaryDir grande;
        Copias(grande, 3000);
        Ajustes::Guardar(u"flota/carpeta"_s, grande.path());
        Flota pequena;
        auto ventana = VentanaVacia();
        Buscar<QAction>(ventana.get(), u"mnuFlota"_s)->trigger();
        auto* ventanaFlota = ventana->findChild<VentanaFlota*>(u"frmFlota"_s);
        QVERIFY(ventanaFlota->leyendo());
        ventanaFlota->CambiarCarpeta(pequena.carpeta.path());
        QVERIFY(EsperarLectura(*ventanaFlota));
        QTest::qWait(300);
        auto* tabla = Buscar<QTableView>(ventanaFlota, u"tblFlota"_s);
        QCOMPARE(Columna(*tabla, 0),
                 (QStringList{u"a.qlm"_s, u"b.qlm"_s, u"c.qlm"_s, u"d-furgoneta.qlm"_s, u"e-corto.qlm"_s}));
    }

    // A fleet too large to sort by a text at once sorts on another thread: the rows that come meanwhile
    // take their places, and the selected row stays selected.
    void ordenarMuchasFilasPorUnTexto() {
        ModeloFlota modelo(FormatoLocal());
        QStringList nombres;
        for (int i = 1; i <= 12000; ++i) {
            nombres.append(u"v%1.qlm"_s.arg(i));
        }
        modelo.Anadir(Filas(nombres));
        const QPersistentModelIndex elegida = modelo.index(1, 0);
        QCOMPARE(elegida.data().toString(), u"v2.qlm"_s);
        modelo.sort(0, Qt::DescendingOrder);
        QVERIFY(modelo.ordenando());
        modelo.Anadir(Filas({u"a.qlm"_s, u"z.qlm"_s}));
        QSignalSpy ordenado(&modelo, &ModeloFlota::Ordenado);
        QVERIFY(ordenado.wait(20000));
        QCOMPARE(modelo.rowCount(), 12002);
        QCOMPARE(modelo.index(0, 0).data().toString(), u"z.qlm"_s);
        QCOMPARE(modelo.index(1, 0).data().toString(), u"v12000.qlm"_s);
        QCOMPARE(modelo.index(11991, 0).data().toString(), u"v10.qlm"_s);
        QCOMPARE(modelo.index(11992, 0).data().toString(), u"v9.qlm"_s);
        QCOMPARE(modelo.index(12001, 0).data().toString(), u"a.qlm"_s);
        QCOMPARE(elegida.row(), 11999);

        // Emptied meanwhile (another folder), the rows that come are in the order asked for.
        modelo.sort(0, Qt::AscendingOrder);
        QVERIFY(modelo.ordenando());
        modelo.Vaciar();
        modelo.Anadir(Filas({u"b.qlm"_s, u"a.qlm"_s}));
        QVERIFY(!ordenado.wait(500));
        QCOMPARE(modelo.index(0, 0).data().toString(), u"a.qlm"_s);
        QCOMPARE(modelo.rowCount(), 2);
    }

    void carpetaSinCalculos() {
        QTemporaryDir carpeta;
        QFile::copy(kDatos + u"/ejemplo-es.csv"_s, carpeta.filePath(u"ejemplo-es.csv"_s));
        Ajustes::Guardar(u"flota/carpeta"_s, carpeta.path());
        auto ventana = VentanaVacia();
        VentanaFlota* ventanaFlota = AbrirFlota(*ventana);
        QCOMPARE(Buscar<QLabel>(ventanaFlota, u"lblAvisoFlota"_s)->text(),
                 u"La carpeta no contiene ningún cálculo (archivos .qlm)."_s);
        QVERIFY(Buscar<QLabel>(ventanaFlota, u"lblAvisoFlota"_s)->isVisibleTo(ventanaFlota));
        // Nothing to chart, as with vans alone: no empty axis; the chart comes back with a cost per km.
        const auto* grafico = Buscar<QWidget>(ventanaFlota, u"graficoFlota"_s);
        QVERIFY(!grafico->isVisibleTo(ventanaFlota));
        QFile::copy(kDatos + u"/furgoneta.qlm"_s, carpeta.filePath(u"furgoneta.qlm"_s));
        ventanaFlota->CambiarCarpeta(carpeta.path());
        QVERIFY(EsperarLectura(*ventanaFlota));
        QCOMPARE(ventanaFlota->filas().size(), 1u);
        QVERIFY(!grafico->isVisibleTo(ventanaFlota));
        QFile::copy(kDatos + u"/ejemplo.qlm"_s, carpeta.filePath(u"ejemplo.qlm"_s));
        ventanaFlota->CambiarCarpeta(carpeta.path());
        QVERIFY(EsperarLectura(*ventanaFlota));
        QVERIFY(grafico->isVisibleTo(ventanaFlota));
    }

    // Double-click or Enter opens the calculation in the main window.
    void activarUnaFilaAbreElCalculo() {
        Flota flota;
        auto ventana = VentanaVacia();
        VentanaFlota* ventanaFlota = AbrirFlota(*ventana);
        auto* tabla = Buscar<QTableView>(ventanaFlota, u"tblFlota"_s);
        emit tabla->activated(tabla->model()->index(1, 2));
        QVERIFY(ventana->calculoAbierto());
        QCOMPARE(QFileInfo(ventana->archivoActual()).fileName(), u"b.qlm"_s);
    }

    // The new price: the open calculation with unsaved changes is skipped, a read-only file keeps its
    // bytes, the others are saved, and the summary says so; the list follows.
    void cambiarElPrecioDelGasoleo() {
        Flota flota;
        auto ventana = VentanaVacia();
        ventana->AbrirArchivo(flota.Ruta(u"a.qlm"_s));
        QVERIFY(ventana->calculoAbierto());
        EscribirYEnter(*ventana, u"TextSE(2)"_s, u"90000"_s);
        QVERIFY(ventana->CambiosSinGrabar());
        QFile(flota.Ruta(u"c.qlm"_s)).setPermissions(QFile::ReadOwner);
        const QByteArray a = Bytes(flota.Ruta(u"a.qlm"_s));
        const QByteArray c = Bytes(flota.Ruta(u"c.qlm"_s));
        const QByteArray d = Bytes(flota.Ruta(u"d-furgoneta.qlm"_s));

        VentanaFlota* ventanaFlota = AbrirFlota(*ventana);
        DialogosGuionados dialogos;
        dialogos.Responder(TeclearPrecio(u"1,5"_s));
        dialogos.Aceptar();
        Buscar<QPushButton>(ventanaFlota, u"cmbGasoleo"_s)->click();

        QCOMPARE(Bytes(flota.Ruta(u"a.qlm"_s)), a);
        QCOMPARE(Bytes(flota.Ruta(u"c.qlm"_s)), c);
        QVERIFY(Bytes(flota.Ruta(u"b.qlm"_s)) != a);
        QVERIFY(Bytes(flota.Ruta(u"d-furgoneta.qlm"_s)) != d);
        const QString resumen = dialogos.vistos().back().texto;
        QVERIFY2(resumen.startsWith(u"Se ha cambiado el precio del gasóleo en 2 cálculos; el coste medio de la flota "
                                    u"pasa de 0,771 a "_s),
                 qPrintable(resumen));
        QVERIFY(resumen.contains(u"«a.qlm» está abierto con cambios sin guardar: no se ha cambiado."_s));
        QVERIFY(resumen.contains(
            u"«c.qlm» no se ha grabado: El archivo es de solo lectura: no se puede escribir en él."_s));
        quilmer::Calculo b;
        QCOMPARE(quilmer::CargarCalculo(RutaNativa(flota.Ruta(u"b.qlm"_s)), b), quilmer::ErrorArchivo::Ninguno);
        QCOMPARE(b.ValoresS.Num(quilmer::Hoja::V, 2), 249.6); // 1,5 euros typed: 249,6 pesetas
    }

    // The preview lists the files in the order the fleet's table shows them, whatever order the folder
    // holds them in.
    void laVistaPreviaEnElOrdenDeLaTabla() {
        Flota flota;
        auto ventana = VentanaVacia();
        VentanaFlota* ventanaFlota = AbrirFlota(*ventana);
        auto* tabla = Buscar<QTableView>(ventanaFlota, u"tblFlota"_s);
        tabla->horizontalHeader()->setSortIndicator(0, Qt::DescendingOrder);
        const QStringList mostrados = Columna(*tabla, 0);
        QCOMPARE(mostrados.constFirst(), u"e-corto.qlm"_s);
        QStringList previstos;
        DialogosGuionados dialogos;
        dialogos.Responder([&](QDialog& dialogo) {
            if (VerVistaPrevia(dialogo, u"1,5"_s)) {
                previstos = Columna(*dialogo.findChild<QTableView*>(u"tblVistaPrevia"_s), 0);
            }
            return int(QDialog::Rejected);
        });
        Buscar<QPushButton>(ventanaFlota, u"cmbGasoleo"_s)->click();
        QCOMPARE(previstos, mostrados);
    }

    // A file that another running program has open keeps its bytes, whether its lock was there for the
    // preview (marked, and not among those to be saved) or came between the preview and "Aceptar"; the
    // summary says who has it. The file this program has open, without changes, is saved as ever.
    void unArchivoAbiertoEnOtroProgramaNoSeToca_data() {
        QTest::addColumn<bool>("antesDeLaVistaPrevia");
        QTest::newRow("abierto antes de la vista previa") << true;
        QTest::newRow("abierto entre la vista previa y «Aceptar»") << false;
    }
    void unArchivoAbiertoEnOtroProgramaNoSeToca() {
        QFETCH(bool, antesDeLaVistaPrevia);
        Flota flota;
        QProcess otro;
        otro.start(u"sleep"_s, {u"60"_s});
        QVERIFY(otro.waitForStarted());
        const QString quien = u", equipo %1, proceso %2)"_s.arg(QSysInfo::machineHostName()).arg(otro.processId());
        if (antesDeLaVistaPrevia) {
            DejarBloqueo(flota.Ruta(u"b.qlm"_s), otro.processId(), u"sleep"_s, QSysInfo::machineHostName(), 0);
        }
        auto ventana = VentanaVacia();
        ventana->AbrirArchivo(flota.Ruta(u"c.qlm"_s));
        QVERIFY(ventana->calculoAbierto());
        const QByteArray b = Bytes(flota.Ruta(u"b.qlm"_s));
        const QByteArray d = Bytes(flota.Ruta(u"d-furgoneta.qlm"_s));

        VentanaFlota* ventanaFlota = AbrirFlota(*ventana);
        DialogosGuionados dialogos;
        QString aviso;
        QString estado;
        dialogos.Responder([&](QDialog& dialogo) {
            if (!VerVistaPrevia(dialogo, u"1,5"_s)) {
                return int(QDialog::Rejected);
            }
            aviso = dialogo.findChild<QLabel*>(u"lblAvisoGasoleo"_s)->text();
            // b.qlm's "Se graba", wherever its row is.
            const auto* tabla = dialogo.findChild<QTableView*>(u"tblVistaPrevia"_s);
            estado = Columna(*tabla, 1).value(static_cast<int>(Columna(*tabla, 0).indexOf(u"b.qlm"_s)));
            if (!antesDeLaVistaPrevia) {
                DejarBloqueo(flota.Ruta(u"b.qlm"_s), otro.processId(), u"sleep"_s, QSysInfo::machineHostName(), 0);
            }
            dialogo.accept();
            (void)QTest::qWaitFor([&] { return dialogo.result() == QDialog::Accepted; }, 20000);
            return dialogo.result();
        });
        dialogos.Aceptar();
        Buscar<QPushButton>(ventanaFlota, u"cmbGasoleo"_s)->click();
        otro.kill();
        otro.waitForFinished();

        if (antesDeLaVistaPrevia) {
            QCOMPARE(aviso, u"Se grabarán 3 cálculos al pulsar «Aceptar»."_s);
            QVERIFY2(estado.startsWith(u"No: abierto en otro programa (usuario "_s) && estado.endsWith(quien),
                     qPrintable(estado));
        } else {
            QCOMPARE(aviso, u"Se grabarán 4 cálculos al pulsar «Aceptar»."_s);
            QCOMPARE(estado, u"Sí"_s);
        }
        QCOMPARE(Bytes(flota.Ruta(u"b.qlm"_s)), b);
        QVERIFY(Bytes(flota.Ruta(u"a.qlm"_s)) != b);
        QVERIFY(Bytes(flota.Ruta(u"c.qlm"_s)) != b);
        QVERIFY(Bytes(flota.Ruta(u"d-furgoneta.qlm"_s)) != d);
        QCOMPARE(ventana->documento().calculo().ValoresS.Num(quilmer::Hoja::V, 3), 1.5);
        const QString resumen = dialogos.vistos().back().texto;
        QVERIFY2(resumen.startsWith(u"Se ha cambiado el precio del gasóleo en 3 cálculos;"_s), qPrintable(resumen));
        QVERIFY2(resumen.contains(u"No se han cambiado:\n«b.qlm» está abierto en otro programa (usuario "_s) &&
                     resumen.contains(quien + u": no se ha cambiado."_s),
                 qPrintable(resumen));
    }

    // Without unsaved changes the open calculation is saved and read again, so the sheets show the price.
    void elCalculoAbiertoSinCambiosSeRecarga() {
        Flota flota;
        auto ventana = VentanaVacia();
        ventana->AbrirArchivo(flota.Ruta(u"b.qlm"_s));
        QVERIFY(!ventana->CambiosSinGrabar());
        // The job window follows the reloaded calculation, as it follows edits.
        Buscar<QAction>(ventana.get(), u"mnuPrecioPorte"_s)->trigger();
        auto* porte = ventana->findChild<QWidget*>(u"frmPorte"_s);
        QVERIFY(porte->isVisible());
        VentanaFlota* ventanaFlota = AbrirFlota(*ventana);
        DialogosGuionados dialogos;
        dialogos.Responder(TeclearPrecio(u"1,5"_s));
        dialogos.Aceptar();
        Buscar<QPushButton>(ventanaFlota, u"cmbGasoleo"_s)->click();
        QVERIFY(ventana->calculoAbierto());
        QCOMPARE(ventana->documento().calculo().ValoresS.Num(quilmer::Hoja::V, 3), 1.5);
        QVERIFY(!ventana->CambiosSinGrabar());
        QVERIFY(porte->isVisible());
    }

    // The new price is read as typed, "." as the decimal point where it cannot group thousands; after a
    // preview, a price that cannot be read clears it and says why, and nothing is offered for saving.
    void elPrecioSeLeeComoSeEscribe_data() {
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("aviso");
        QTest::addColumn<QString>("precioDespues");
        QTest::newRow("punto decimal") << u"1.5"_s << u"Se grabarán 4 cálculos al pulsar «Aceptar»."_s << u"1,500"_s;
        QTest::newRow("letras") << u"1,5x"_s << u"«Precio con IVA del carburante»: «1,5x» no es un número."_s
                                << QString();
        QTest::newRow("fuera de sus límites")
            << u"2"_s << u"«Precio con IVA del carburante» debe estar entre 0,301 y 1,803 €/l."_s << QString();
    }
    void elPrecioSeLeeComoSeEscribe() {
        QFETCH(QString, tecleado);
        QFETCH(QString, aviso);
        QFETCH(QString, precioDespues);
        Flota flota;
        auto ventana = VentanaVacia();
        VentanaFlota* ventanaFlota = AbrirFlota(*ventana);
        DialogosGuionados dialogos;
        QString avisoVisto;
        QString precioVisto;
        bool aceptable = false;
        dialogos.Responder([&](QDialog& dialogo) {
            auto* caja = dialogo.findChild<QLineEdit*>(u"TextPrecioGasoleo"_s);
            auto* aceptar = dialogo.findChild<QPushButton*>(u"cmbAceptar"_s);
            auto* tabla = dialogo.findChild<QTableView*>(u"tblVistaPrevia"_s);
            if (!VerVistaPrevia(dialogo, u"1,4"_s)) {
                return int(QDialog::Rejected);
            }
            caja->clear();
            QTest::keyClicks(caja, tecleado);
            QTest::keyClick(caja, Qt::Key_Return);
            (void)QTest::qWaitFor([&] { return aceptar->isEnabled(); }, precioDespues.isEmpty() ? 300 : 20000);
            aceptable = aceptar->isEnabled();
            avisoVisto = dialogo.findChild<QLabel*>(u"lblAvisoGasoleo"_s)->text();
            precioVisto = tabla->model()->rowCount() > 0 ? tabla->model()->index(0, 4).data().toString() : QString();
            return int(QDialog::Rejected);
        });
        Buscar<QPushButton>(ventanaFlota, u"cmbGasoleo"_s)->click();
        QCOMPARE(avisoVisto.left(aviso.size()), aviso);
        QCOMPARE(precioVisto, precioDespues);
        QCOMPARE(aceptable, !precioDespues.isEmpty());
    }

    // "Cancelar" writes nothing.
    void cancelarNoEscribeNada() {
        Flota flota;
        auto ventana = VentanaVacia();
        VentanaFlota* ventanaFlota = AbrirFlota(*ventana);
        const QByteArray b = Bytes(flota.Ruta(u"b.qlm"_s));
        DialogosGuionados dialogos;
        dialogos.Responder([](QDialog& dialogo) {
            auto* caja = dialogo.findChild<QLineEdit*>(u"TextPrecioGasoleo"_s);
            QTest::keyClicks(caja, u"1,5"_s);
            QTest::keyClick(caja, Qt::Key_Return);
            return int(QDialog::Rejected);
        });
        Buscar<QPushButton>(ventanaFlota, u"cmbGasoleo"_s)->click();
        QCOMPARE(Bytes(flota.Ruta(u"b.qlm"_s)), b);
    }
};

QTEST_MAIN(PruebaFlota)
#include "tst_flota.moc"
