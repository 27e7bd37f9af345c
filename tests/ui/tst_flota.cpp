#include "Apoyo.h"
#include "DialogosGuionados.h"
#include "ui/analysis/VentanaFlota.h"
#include "ui/sheets/CajaCampo.h"
#include "ui/widgets/Ajustes.h"
#include "ui/window/VentanaPrincipal.h"

#include "model/Archivo.h"
#include "ui/widgets/Ubicaciones.h"

#include <QAction>
#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalSpy>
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

// The fleet dialog's answer: `precio` typed into the price box and committed, then "Aceptar".
DialogosGuionados::Respuesta TeclearPrecio(const QString& precio) {
    return [precio](QDialog& dialogo) {
        auto* caja = dialogo.findChild<CajaCampo*>(u"TextPrecioGasoleo"_s);
        if (caja == nullptr) {
            return int(QDialog::Rejected);
        }
        caja->setText(precio);
        emit caja->Confirmar(true);
        dialogo.accept();
        return dialogo.result();
    };
}

} // namespace

class PruebaFlota : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { PrepararPruebasUi(); }

    void unaFilaPorArchivoOrdenNumerico() {
        Flota flota;
        auto ventana = VentanaVacia();
        QVERIFY(Buscar<QAction>(ventana.get(), u"mnuFlota"_s)->isEnabled());
        VentanaFlota* ventanaFlota = AbrirFlota(*ventana);
        QVERIFY(ventanaFlota != nullptr);
        QCOMPARE(ventanaFlota->filas().size(), 5u);
        auto* tabla = Buscar<QTableWidget>(ventanaFlota, u"tblFlota"_s);
        QCOMPARE(tabla->rowCount(), 5);
        // The bad file keeps its row with its message.
        QCOMPARE(tabla->item(4, 0)->text(), u"e-corto.qlm"_s);
        QCOMPARE(tabla->item(4, 1)->text(), u"Archivo en mal estado."_s);
        // The van's cost per km is empty, and says why.
        QCOMPARE(tabla->item(3, 6)->text(), u"—"_s);
        QVERIFY(tabla->item(3, 6)->toolTip().startsWith(u"No se calcula el coste por kilómetro"_s));
        // Sorting by the annual cost orders the figures, not their texts; the empty cell last.
        tabla->sortByColumn(5, Qt::AscendingOrder);
        double anterior = -1;
        for (int f = 0; f < 4; ++f) {
            const double coste = tabla->item(f, 5)->data(Qt::UserRole).toDouble();
            QVERIFY(coste >= anterior);
            anterior = coste;
        }
        QVERIFY(!tabla->item(4, 5)->data(Qt::UserRole).isValid());
        // The totals: the four vehicles that read.
        auto* total = Buscar<QTableWidget>(ventanaFlota, u"tblTotalFlota"_s);
        QCOMPARE(total->item(0, 3)->text(), u"480.000"_s);
    }

    // Double-click or Enter opens the calculation in the main window.
    void activarUnaFilaAbreElCalculo() {
        Flota flota;
        auto ventana = VentanaVacia();
        VentanaFlota* ventanaFlota = AbrirFlota(*ventana);
        auto* tabla = Buscar<QTableWidget>(ventanaFlota, u"tblFlota"_s);
        emit tabla->itemActivated(tabla->item(1, 2));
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

    // "Cancelar" writes nothing.
    void cancelarNoEscribeNada() {
        Flota flota;
        auto ventana = VentanaVacia();
        VentanaFlota* ventanaFlota = AbrirFlota(*ventana);
        const QByteArray b = Bytes(flota.Ruta(u"b.qlm"_s));
        DialogosGuionados dialogos;
        dialogos.Responder([](QDialog& dialogo) {
            auto* caja = dialogo.findChild<CajaCampo*>(u"TextPrecioGasoleo"_s);
            caja->setText(u"1,5"_s);
            emit caja->Confirmar(true);
            return int(QDialog::Rejected);
        });
        Buscar<QPushButton>(ventanaFlota, u"cmbGasoleo"_s)->click();
        QCOMPARE(Bytes(flota.Ruta(u"b.qlm"_s)), b);
    }
};

QTEST_MAIN(PruebaFlota)
#include "tst_flota.moc"
