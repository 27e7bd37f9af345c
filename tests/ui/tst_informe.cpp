#include "Apoyo.h"
#include "DialogosGuionados.h"
#include "PalabrasPdf.h"
#include "ui/printing/Informe.h"
#include "ui/widgets/Formato.h"
#include "ui/widgets/Ubicaciones.h"
#include "ui/window/Documento.h"
#include "ui/window/VentanaPrincipal.h"

#include "analysis/Apertura.h"
#include "model/Archivo.h"
#include "model/Catalogo.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPageSize>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

const QString kEjemplo = QStringLiteral(QUILMER_TEST_DATA) + u"/ejemplo.qlm"_s;

// A figure of the worked example as the user reads it: euros in the Spanish form.
QString Cifra(int resultado, quilmer::Juego juego) {
    quilmer::Calculo calculo;
    if (quilmer::AbrirCalculo(RutaNativa(kEjemplo), calculo) != quilmer::ErrorArchivo::Ninguno) {
        return {};
    }
    return DeUtf8(quilmer::TextoResultado(calculo.Valores(juego).R(resultado),
                                          quilmer::Descripcion(quilmer::Hoja::R, resultado).decimales,
                                          quilmer::FormatoEspanol()));
}

// Every page is numbered "Página i de n", n the pages the file has; the report's parts are all there,
// its figures in the Spanish form, and the file is small.
void ComprobarInforme(const QString& pdf) {
    QVERIFY(QFileInfo::exists(pdf));
    QVERIFY2(QFileInfo(pdf).size() < 1024 * 1024, qPrintable(QString::number(QFileInfo(pdf).size())));
    const int paginas = PaginasPdf(pdf);
    QVERIFY2(paginas >= 6, qPrintable(QString::number(paginas)));
    const QString texto = TextoPdf(pdf);
    for (int i = 1; i <= paginas; ++i) {
        QVERIFY2(texto.contains(u"Página %1 de %2"_s.arg(i).arg(paginas)), qPrintable(QString::number(i)));
    }
    for (const QString& parte :
         {u"Informe de costes de explotación"_s, u"Fecha del Almadrel de Costes"_s, u"Comparado con"_s,
          u"edición del %1 (fuente no indicada)"_s.arg(TextoFecha({2001, 1, 1})), u"Datos del cálculo"_s,
          u"Costes Fijos (1)"_s, u"Precio del vehículo de tracción"_s, u"Resultados"_s, u"Reparto de los costes"_s,
          u"Comparación con el Almadrel"_s, u"Coste por kilómetro según los kilómetros anuales"_s,
          u"Sensibilidad del coste por kilómetro"_s, u"Kilómetros anuales"_s,
          u"Los tres términos del coste del vehículo"_s, u"0,3339 €/km"_s, u"Personal de conducción, entre las horas"_s,
          // Its own date, with the year whole ("18/12/2026"), as every document states it.
          QDate::currentDate().toString(u"d/M/yyyy"_s)}) {
        QVERIFY2(texto.contains(parte), qPrintable(parte));
    }
    const QString total = Cifra(44, quilmer::Juego::Personal);
    QVERIFY2(total.contains(u'.') && total.contains(u','), qPrintable(total));
    QVERIFY2(texto.contains(total), qPrintable(total));
    QVERIFY(texto.contains(Cifra(49, quilmer::Juego::Referencia)));
    QVERIFY(texto.contains(u"15.000.000"_s)); // the personal list price of the tractive unit, F1(1)
    // Nothing clipped or off the page: every word lies within the margins (12 mm at the foot, 15 mm
    // elsewhere; a point for rounding).
    const QStringList fuera = FueraDeLaCaja(pdf, 12 * 72 / 25.4 - 1);
    QVERIFY2(fuera.isEmpty(), qPrintable(fuera.join(u'\n')));
}

} // namespace

class PruebaInforme : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { PrepararPruebasUi(); }

    void desdeElArchivo() {
        QTemporaryDir directorio;
        const QString pdf = directorio.filePath(u"informe.pdf"_s);
        // Opened as the command line opens it.
        Documento documento;
        QVERIFY(!documento.Abrir(kEjemplo, Documento::Acceso::Lectura));
        QCOMPARE(Informe::EscribirArchivo(documento, pdf, FormatoLocal()), QString());
        ComprobarInforme(pdf);
        QCOMPARE(Documento().Abrir(directorio.filePath(u"no-existe.qlm"_s)).mensaje, u"Archivo no encontrado."_s);
        // A report that cannot be written says where and why, and nothing else reaches standard error.
        QTest::failOnWarning(QRegularExpression(u"QPainter"_s));
        const QString fallo =
            Informe::EscribirArchivo(documento, directorio.filePath(u"no-hay/informe.pdf"_s), FormatoLocal());
        QVERIFY2(fallo.contains(u"no-hay"_s) && fallo.contains(u"no existe"_s), qPrintable(fallo));
    }

    // A set that cannot be costed at other figures: the report keeps its results and says why the
    // analysis is missing.
    void sinAnalisis() {
        quilmer::Calculo calculo;
        QCOMPARE(quilmer::AbrirCalculo(RutaNativa(kEjemplo), calculo), quilmer::ErrorArchivo::Ninguno);
        calculo.ValoresO.F1(4) = 1e12; // an amortisation beyond the 32-bit range
        QTemporaryDir directorio;
        const QString pdf = directorio.filePath(u"informe.pdf"_s);
        {
            Documento documento(calculo);
            documento.PonerTarifa(1.1);
            QPdfWriter escritor(pdf);
            escritor.setPageSize(QPageSize(QPageSize::A4));
            QVERIFY(Informe::Escribir(documento, quilmer::FormatoEspanol(), escritor));
        }
        const QString texto = TextoPdf(pdf);
        QVERIFY(texto.contains(u"El análisis de este cálculo no se puede calcular"_s));
        QVERIFY(texto.contains(u"Resultados"_s));
        QVERIFY(!texto.contains(u"Sensibilidad del coste por kilómetro"_s));
    }

    // From the menu, with the freight rate typed in the analysis window: the break-even is in the report.
    void desdeElMenuConLaTarifa() {
        QTemporaryDir directorio;
        const QString pdf = directorio.filePath(u"informe.pdf"_s);
        auto ventana = VentanaVacia();
        DialogosGuionados dialogos;
        ventana->AbrirArchivo(CopiaDeDatos(u"ejemplo.qlm"_s));
        Buscar<QAction>(ventana.get(), u"mnuKilometraje"_s)->trigger();
        Buscar<QLineEdit>(ventana.get(), u"TextTarifa"_s)->setText(u"1,10"_s);
        // And the working year typed in the job window: the terms are priced on it.
        Buscar<QAction>(ventana.get(), u"mnuPrecioPorte"_s)->trigger();
        auto* horas = Buscar<QLineEdit>(ventana.get(), u"TextHorasAnuales"_s);
        horas->setText(u"2.000"_s);
        // The chooser proposes the calculation's own name beside it, the first time; then the folder used last.
        dialogos.Responder([&](QDialog& dialogo) {
            auto& archivos = static_cast<QFileDialog&>(dialogo);
            const QString propuesto = archivos.selectedFiles().value(0);
            if (QFileInfo(propuesto).fileName() != u"ejemplo.pdf"_s) {
                QTest::qFail(qPrintable(u"proposed: "_s + propuesto), __FILE__, __LINE__);
                return int(QDialog::Rejected);
            }
            archivos.selectFile(pdf);
            return int(QDialog::Accepted);
        });
        QAction* informe = Buscar<QAction>(ventana.get(), u"mnuPrintInforme"_s);
        QCOMPARE(informe->text(), u"I&nforme ..."_s);
        informe->trigger();
        ComprobarInforme(pdf);
        const QString texto = TextoPdf(pdf);
        QVERIFY(texto.contains(u"Con 1,10 €/km en carga cubre costes a partir de 96.007 km al año"_s));
        // The driver's 21.035,42 € a year over 2.000 hours.
        QVERIFY(texto.contains(u"2.000 h al año"_s));
        QVERIFY(texto.contains(u"10,52 €/h"_s));
        dialogos.Responder([&](QDialog& dialogo) {
            if (static_cast<QFileDialog&>(dialogo).directory() != QDir(directorio.path())) {
                QTest::qFail("the chooser does not start in the folder used last", __FILE__, __LINE__);
            }
            return int(QDialog::Rejected);
        });
        informe->trigger();
        QCOMPARE(dialogos.pendientes(), 0U);
        horas->clear();
    }

    // quilmer --informe, with no display at all.
    void ordenSinVentana() {
        QTemporaryDir directorio;
        const QString pdf = directorio.filePath(u"salida.pdf"_s);
        QProcess proceso;
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.remove(u"DISPLAY"_s);
        entorno.remove(u"WAYLAND_DISPLAY"_s);
        entorno.remove(u"QT_QPA_PLATFORM"_s);
        proceso.setProcessEnvironment(entorno);
        const QString programa = QStringLiteral(QUILMER_DATA_BUILD_DIR) + u"/quilmer"_s;
        // Whoever runs it, whatever the job window last kept: the working year is the default or the options'.
        QDir(directorio.path()).mkpath(u"ajustes/Quilmer"_s);
        QFile ajustes(directorio.filePath(u"ajustes/Quilmer/quilmer.ini"_s));
        QVERIFY(ajustes.open(QIODevice::WriteOnly));
        ajustes.write("[porte]\nhorasAnuales=2000\ndiasAnuales=250\n");
        ajustes.close();
        entorno.insert(u"XDG_CONFIG_HOME"_s, directorio.filePath(u"ajustes"_s));
        proceso.setProcessEnvironment(entorno);
        proceso.start(programa, {u"--informe"_s, pdf, kEjemplo});
        QVERIFY(proceso.waitForFinished(60000));
        QCOMPARE(proceso.exitCode(), 0);
        ComprobarInforme(pdf);
        QVERIFY(TextoPdf(pdf).contains(u"1.800 h al año"_s));
        QVERIFY(TextoPdf(pdf).contains(u"225 días al año"_s));

        proceso.start(programa,
                      {u"--informe"_s, pdf, u"--horas-anuales"_s, u"2000"_s, u"--dias-anuales"_s, u"250"_s, kEjemplo});
        QVERIFY(proceso.waitForFinished(60000));
        QCOMPARE(proceso.exitCode(), 0);
        QVERIFY(TextoPdf(pdf).contains(u"2.000 h al año"_s));
        QVERIFY(TextoPdf(pdf).contains(u"250 días al año"_s));

        proceso.start(programa, {u"--informe"_s, pdf, u"--horas-anuales"_s, u"1.800,5"_s, kEjemplo});
        QVERIFY(proceso.waitForFinished(60000));
        QCOMPARE(proceso.exitCode(), 2);
        QVERIFY(QString::fromUtf8(proceso.readAllStandardError()).contains(u"--horas-anuales: "_s));

        proceso.start(programa, {u"--informe"_s, pdf, directorio.filePath(u"no-existe.qlm"_s)});
        QVERIFY(proceso.waitForFinished(60000));
        QCOMPARE(proceso.exitCode(), 1);
        QVERIFY(QString::fromUtf8(proceso.readAllStandardError()).contains(u"Archivo no encontrado."_s));
    }
};

QTEST_MAIN(PruebaInforme)
#include "tst_informe.moc"
