#include "Apoyo.h"
#include "DialogosGuionados.h"
#include "ui/printing/Impresion.h"
#include "ui/sheets/CajaCampo.h"
#include "ui/sheets/HojaResultados.h"
#include "ui/widgets/Porciones.h"
#include "ui/window/VentanaPrincipal.h"

#include <QAction>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The title each sheet carries at the top of its page, in printing order.
const QStringList kTitulos{u"Características Técnicas"_s,  u"Características de Explotación"_s,
                           u"Costes Fijos (1)"_s,          u"Costes Fijos (2)"_s,
                           u"Costes Fijos (3)"_s,          u"Costes Variables"_s,
                           u"Costes Indirectos y otros"_s, u"Resultados"_s};

// The standard output of a poppler tool; fails the test when it cannot run.
QByteArray Poppler(const QString& programa, const QStringList& argumentos) {
    QProcess proceso;
    proceso.start(programa, argumentos);
    if (!proceso.waitForFinished(60000) || proceso.exitStatus() != QProcess::NormalExit || proceso.exitCode() != 0) {
        QTest::qFail(qPrintable(programa + u" failed: "_s + QString::fromLocal8Bit(proceso.readAllStandardError())),
                     __FILE__, __LINE__);
        return {};
    }
    return proceso.readAllStandardOutput();
}

// The text of one page, its white space collapsed to single blanks.
QString TextoPagina(const QString& pdf, int pagina) {
    const QString numero = QString::number(pagina);
    return QString::fromUtf8(Poppler(u"pdftotext"_s, {u"-f"_s, numero, u"-l"_s, numero, pdf, u"-"_s})).simplified();
}

QImage ImagenPagina(const QString& pdf, int pagina, const QString& directorio) {
    const QString numero = QString::number(pagina);
    const QString base = directorio + u"/pagina"_s + numero;
    Poppler(u"pdftoppm"_s,
            {u"-f"_s, numero, u"-l"_s, numero, u"-r"_s, u"72"_s, u"-png"_s, u"-singlefile"_s, pdf, base});
    return QImage(base + u".png"_s);
}

// Where the printed sheet lies on the page: everything that is not paper white.
QRect ZonaImpresa(const QImage& pagina) {
    QRect zona;
    for (int y = 0; y < pagina.height(); ++y) {
        for (int x = 0; x < pagina.width(); ++x) {
            const QColor color = pagina.pixelColor(x, y);
            if (color.red() < 250 || color.green() < 250 || color.blue() < 250) {
                zona |= QRect(x, y, 1, 1);
            }
        }
    }
    return zona;
}

// The slice colours of the legend that appear nowhere else on the sheet (its text is black, its frames
// grey, and light yellow stands behind boxes).
QList<QColor> ColoresSoloDePorciones() {
    const QList<QColor> otros{Qt::black, QColor(192, 192, 192), QColor(255, 255, 192)};
    QList<QColor> colores;
    for (const quilmer::FilaLeyenda& fila : quilmer::kLeyenda) {
        if (const QColor color = ColorLeyenda(fila); !otros.contains(color)) {
            colores << color;
        }
    }
    return colores;
}

// How many of the slice colours that appear nowhere else on the sheet but in the legend show in `zona`.
int ColoresDePorciones(const QImage& pagina, const QRect& zona) {
    static const QList<QColor> kColores = ColoresSoloDePorciones();
    QList<bool> vistos(kColores.size(), false);
    for (int y = zona.top(); y <= zona.bottom(); ++y) {
        for (int x = zona.left(); x <= zona.right(); ++x) {
            const QColor color = pagina.pixelColor(x, y);
            for (qsizetype k = 0; k < kColores.size(); ++k) {
                const QColor& buscado = kColores.at(k);
                vistos[k] = vistos.at(k) || (std::abs(color.red() - buscado.red()) <= 6 &&
                                             std::abs(color.green() - buscado.green()) <= 6 &&
                                             std::abs(color.blue() - buscado.blue()) <= 6);
            }
        }
    }
    return static_cast<int>(vistos.count(true));
}

// The part of the page image where a widget of the sheet was printed.
QRect ZonaEnPagina(const QWidget& hoja, const QWidget& widget, const QRect& hojaEnPagina) {
    const double escala = static_cast<double>(hojaEnPagina.width()) / hoja.width();
    const QRect enHoja(widget.mapTo(&hoja, QPoint(0, 0)), widget.size());
    return QRect(hojaEnPagina.left() + qRound(enHoja.left() * escala),
                 hojaEnPagina.top() + qRound(enHoja.top() * escala), qRound(enHoja.width() * escala),
                 qRound(enHoja.height() * escala));
}

} // namespace

class PruebaImpresion : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { PrepararPruebasUi(); }

    void todoImprimeLasOchoHojasEnOrdenConLosGraficos() {
        QTemporaryDir directorio;
        const QString pdf = directorio.filePath(u"todo.pdf"_s);
        auto ventana = VentanaConCalculo();
        // Whatever sheet is on display, the order is the tabs' order.
        QTest::mouseClick(Buscar<QWidget>(ventana.get(), u"cmbCostesV"_s), Qt::LeftButton);
        DialogosGuionados dialogos;
        dialogos.GuardarComo(pdf);
        Buscar<QAction>(ventana.get(), u"mnuPrintTodo"_s)->trigger();
        QCOMPARE(dialogos.vistos().size(), std::size_t{1});

        QCOMPARE(PaginasPdf(pdf), 8);
        for (int pagina = 1; pagina <= 8; ++pagina) {
            const QString texto = TextoPagina(pdf, pagina);
            QVERIFY2(texto.contains(kTitulos.at(pagina - 1)), qPrintable(u"page %1: "_s.arg(pagina) + texto.left(200)));
        }

        // The results page carries both pie charts: their boxes hold the slice colours, not blank paper.
        const QImage resultados = ImagenPagina(pdf, 8, directorio.path());
        QVERIFY(!resultados.isNull());
        const QRect hojaEnPagina = ZonaImpresa(resultados);
        const QWidget* hoja = ventana->hoja(VentanaPrincipal::kHojaResultados);
        for (const QString& grafico : {u"PictureSR"_s, u"PictureOR"_s}) {
            const QRect zona = ZonaEnPagina(*hoja, *Buscar<QWidget>(hoja, grafico), hojaEnPagina);
            QVERIFY2(ColoresDePorciones(resultados, zona) >= 5, qPrintable(grafico));
        }
    }

    // Sheets never shown since the calculation opened print in their screen colours too: the outer
    // frame of every page in the colour of the marked tab.
    void cadaPaginaConLosColoresDeSuHoja() {
        QTemporaryDir directorio;
        const QString pdf = directorio.filePath(u"colores.pdf"_s);
        auto ventana = VentanaConCalculo();
        DialogosGuionados dialogos;
        dialogos.GuardarComo(pdf);
        Buscar<QAction>(ventana.get(), u"mnuPrintTodo"_s)->trigger();
        QCOMPARE(PaginasPdf(pdf), 8);
        for (int pagina = 1; pagina <= 8; ++pagina) {
            const QImage imagen = ImagenPagina(pdf, pagina, directorio.path());
            const QRect hoja = ZonaImpresa(imagen);
            // Inside the outer frame's left band, halfway down the sheet.
            const QColor color = imagen.pixelColor(hoja.left() + 4, hoja.center().y());
            QVERIFY2(std::abs(color.red() - 192) <= 8 && std::abs(color.green() - 192) <= 8 &&
                         std::abs(color.blue() - 255) <= 8,
                     qPrintable(u"page %1: %2"_s.arg(pagina).arg(color.name())));
        }
    }

    // The box being edited prints as it shows without the focus: a print made with a box focused reads
    // as one made with none. The chooser of the PDF is shown as a window of its own, so that the main
    // window has lost and not yet got back its activation when the sheets print, as on a desktop. The
    // box is in its edit afterwards, text and caret as they were.
    void laCajaConElFocoSeImprimeComoSinEl_data() {
        QTest::addColumn<QString>("orden");
        QTest::addColumn<QString>("nombre");
        QTest::newRow("una hoja") << u"mnuPrintFijos1"_s << u"TextSF1(1)"_s;
        QTest::newRow("todo") << u"mnuPrintTodo"_s << u"TextSE(3)"_s;
        QTest::newRow("cuatro decimales") << u"mnuPrintTodo"_s << u"TextSF3(9)"_s;
    }

    void laCajaConElFocoSeImprimeComoSinEl() {
        QFETCH(QString, orden);
        QFETCH(QString, nombre);
        QTemporaryDir directorio;
        auto ventana = VentanaConCalculo();
        CajaCampo* caja = Entrar(*ventana, nombre);
        caja->clearFocus();
        QVERIFY(ventana->focusWidget() == nullptr || qobject_cast<CajaCampo*>(ventana->focusWidget()) == nullptr ||
                !qobject_cast<CajaCampo*>(ventana->focusWidget())->editando());
        const QString sinFoco = directorio.filePath(u"sin.pdf"_s);
        const QString conFoco = directorio.filePath(u"con.pdf"_s);
        DialogosGuionados dialogos;
        dialogos.GuardarComo(sinFoco);
        Buscar<QAction>(ventana.get(), orden)->trigger();

        Entrar(*ventana, nombre);
        const QString desnudo = caja->text();
        caja->setCursorPosition(1);
        dialogos.Responder([&](QDialog& dialogo) {
            qobject_cast<QFileDialog*>(&dialogo)->selectFile(conFoco);
            dialogo.show();
            QApplication::setActiveWindow(&dialogo);
            static_cast<void>(QTest::qWaitForWindowActive(&dialogo));
            dialogo.hide();
            return static_cast<int>(QDialog::Accepted);
        });
        Buscar<QAction>(ventana.get(), orden)->trigger();
        QCOMPARE(dialogos.vistos().size(), std::size_t{2});

        const QString texto = TextoPdf(conFoco);
        QVERIFY(!texto.isEmpty());
        QCOMPARE(texto, TextoPdf(sinFoco));
        QCOMPARE(caja->text(), desnudo);
        QCOMPARE(caja->cursorPosition(), 1);
        QVERIFY(caja->editando());
    }

    void imprimirUnaHojaDaUnaPaginaConSusDatosAlDia() {
        QTemporaryDir directorio;
        const QString pdf = directorio.filePath(u"resultados.pdf"_s);
        auto ventana = VentanaConCalculo();
        // Changed on another sheet while the results are hidden: the print still shows the new figure.
        EscribirYEnter(*ventana, u"TextSE(2)"_s, u"123456"_s);
        DialogosGuionados dialogos;
        dialogos.GuardarComo(pdf);
        Buscar<QAction>(ventana.get(), u"mnuPrintResultados"_s)->trigger();

        QCOMPARE(PaginasPdf(pdf), 1);
        const QString texto = TextoPagina(pdf, 1);
        QVERIFY(texto.contains(u"Resultados"_s));
        QVERIFY2(texto.contains(u"123.456"_s), qPrintable(texto.left(400)));
    }

    void unaHojaOcultaSeImprimeEntera() {
        QTemporaryDir directorio;
        const QString pdf = directorio.filePath(u"oculta.pdf"_s);
        auto ventana = VentanaConCalculo();
        QWidget* hoja = ventana->hoja(2);
        QVERIFY(!hoja->isVisible());
        const QString precio = Buscar<QLineEdit>(hoja, u"TextSF1(1)"_s)->text();
        QVERIFY(!precio.isEmpty());
        {
            QPdfWriter escritor(pdf);
            QVERIFY(Impresion::Imprimir({hoja}, escritor));
        }
        QCOMPARE(PaginasPdf(pdf), 1);
        const QString texto = TextoPagina(pdf, 1);
        QVERIFY(texto.contains(u"Costes Fijos (1)"_s));
        QVERIFY2(texto.contains(precio), qPrintable(texto.left(400)));
        QVERIFY(!hoja->isVisible());
    }

    void unaHojaQueNuncaSeMostroSeDisponeAntesDeImprimirse() {
        QTemporaryDir directorio;
        const QString pdf = directorio.filePath(u"suelta.pdf"_s);
        QWidget hoja;
        auto* disposicion = new QVBoxLayout(&hoja);
        disposicion->addWidget(new QLabel(u"Primera línea de la hoja"_s));
        disposicion->addWidget(new QLabel(u"Segunda línea de la hoja"_s));
        {
            QPdfWriter escritor(pdf);
            QVERIFY(Impresion::Imprimir({&hoja}, escritor));
        }
        const QString texto = TextoPagina(pdf, 1);
        QVERIFY2(texto.contains(u"Primera línea de la hoja"_s) && texto.contains(u"Segunda línea de la hoja"_s),
                 qPrintable(texto));
    }

    void laHojaLlenaLaPaginaSinDeformarse_data() {
        QTest::addColumn<QSizeF>("hoja");
        QTest::addColumn<QRectF>("esperado");
        const QRectF pagina(10, 20, 800, 1000);
        QTest::newRow("más alta que la página") << QSizeF(200, 500) << QRectF(210, 20, 400, 1000);
        QTest::newRow("más ancha que la página") << QSizeF(400, 100) << QRectF(10, 20, 800, 200);
        QTest::newRow("sin tamaño") << QSizeF(0, 0) << QRectF(10, 20, 0, 0);
    }
    void laHojaLlenaLaPaginaSinDeformarse() {
        QFETCH(QSizeF, hoja);
        QFETCH(QRectF, esperado);
        QCOMPARE(Impresion::Encaje(hoja, QRectF(10, 20, 800, 1000)), esperado);
    }

    void sinNombreDeArchivoNoSeImprimeNada() {
        auto ventana = VentanaConCalculo();
        DialogosGuionados dialogos;
        dialogos.Responder([](QDialog&) { return static_cast<int>(QDialog::Rejected); });
        Buscar<QAction>(ventana.get(), u"mnuPrintTecnicas"_s)->trigger();
        // Giving up the name is the user's choice: no message follows.
        QCOMPARE(dialogos.vistos().size(), std::size_t{1});
    }

    // Where and why: the file, and what stops it in the words every save uses.
    void unPdfQueNoSePuedeEscribirSeAvisa_data() {
        QTest::addColumn<QString>("orden");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("carpeta que no existe")
            << u"mnuPrintTecnicas"_s << u"no existe/hoja.pdf"_s << u"El subdirectorio no existe."_s;
        QTest::newRow("informe de nombre demasiado largo")
            << u"mnuPrintInforme"_s << QString(300, u'x') + u".pdf"_s
            << u"El nombre del archivo es demasiado largo para el sistema de archivos: escriba uno más corto."_s;
        QTest::newRow("informe en un archivo de solo lectura")
            << u"mnuPrintInforme"_s << u"protegido.pdf"_s
            << u"El archivo es de solo lectura: no se puede escribir en él."_s;
    }

    void unPdfQueNoSePuedeEscribirSeAvisa() {
        QFETCH(QString, orden);
        QFETCH(QString, nombre);
        QFETCH(QString, motivo);
        QTemporaryDir directorio;
        QFile protegido(directorio.filePath(u"protegido.pdf"_s));
        QVERIFY(protegido.open(QIODevice::WriteOnly) && protegido.write("x") == 1);
        protegido.close();
        QVERIFY(protegido.setPermissions(QFile::ReadOwner));
        auto ventana = VentanaConCalculo();
        DialogosGuionados dialogos;
        dialogos.GuardarComo(directorio.filePath(nombre));
        dialogos.Aceptar();
        Buscar<QAction>(ventana.get(), orden)->trigger();
        QCOMPARE(dialogos.vistos().size(), std::size_t{2});
        QCOMPARE(dialogos.vistos().at(1).nombre, u"frmError"_s);
        const QString mensaje = dialogos.vistos().at(1).texto;
        QVERIFY2(mensaje.startsWith(u"No se ha podido escribir «"_s) &&
                     mensaje.endsWith(u"/"_s + nombre + u"». "_s + motivo),
                 qPrintable(mensaje));
        QCOMPARE(QDir(directorio.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"protegido.pdf"_s});
        QVERIFY(protegido.open(QIODevice::ReadOnly));
        QCOMPARE(protegido.readAll(), QByteArray("x"));
    }

    // A name at the file system's limit is printed to: the new file beside it keeps within the limit too.
    void unPdfDeNombreEnElLimiteSeEscribe() {
        QTemporaryDir directorio;
        const QString pdf = directorio.filePath(QString(251, u'x') + u".pdf"_s);
        auto ventana = VentanaConCalculo();
        DialogosGuionados dialogos;
        dialogos.GuardarComo(pdf);
        Buscar<QAction>(ventana.get(), u"mnuPrintInforme"_s)->trigger();
        QCOMPARE(dialogos.vistos().size(), std::size_t{1});
        QVERIFY(TextoPagina(pdf, 1).contains(u"Informe de costes de explotación"_s));
        QCOMPARE(QDir(directorio.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }
};

QTEST_MAIN(PruebaImpresion)
#include "tst_impresion.moc"
