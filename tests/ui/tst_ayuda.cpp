/*
 * Opens the help window from the menu of the main window and checks which page it shows, how its
 * links behave and what happens when a page cannot be read. The tests trigger a menu action, pick
 * the window up through Ayuda() and then look at its QTextBrowser; clicks on links go through
 * Enlace(), which turns an address into a point. One test needs no clicks: it reads the HTML
 * itself and matches links against anchors. The data directory is shared by all tests, so the one
 * that redirects it relies on cleanup() to put it back.
 */
#include "Apoyo.h"
#include "DialogosGuionados.h"
#include "ui/help/VentanaAyuda.h"
#include "ui/widgets/Ubicaciones.h"
#include "ui/window/VentanaPrincipal.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

QString DirectorioAyuda() {
    // The pages are read from the build's data directory, whatever directory a test has set with
    // FijarDirectorioDatos.
    return QDir(QStringLiteral(QUILMER_DATA_BUILD_DIR)).filePath(u"ayuda"_s);
}

// Gives null while the main window has no help window as a direct child. The tests rely on that to
// tell "not opened" from "opened".
VentanaAyuda* Ayuda(const VentanaPrincipal& ventana) {
    return ventana.findChild<VentanaAyuda*>(QString(), Qt::FindDirectChildrenOnly);
}

// The middle of the first link to `destino` in the page shown, in the viewport's coordinates.
QPoint Enlace(const QTextBrowser& navegador, const QString& destino) {
    // The document is walked block by block and, inside a block, fragment by fragment, because the
    // address of a link is kept in the character format of its fragment.
    for (QTextBlock bloque = navegador.document()->begin(); bloque.isValid(); bloque = bloque.next()) {
        for (auto trozo = bloque.begin(); !trozo.atEnd(); ++trozo) {
            if (trozo.fragment().charFormat().anchorHref() == destino) {
                QTextCursor cursor(navegador.document());
                // Half the length lands inside the link rather than on its edge: a fragment of 8
                // characters at position 100 gives position 104. The rectangle of that cursor
                // follows the current scroll, so the point has to be asked for right before the
                // click.
                cursor.setPosition(trozo.fragment().position() + trozo.fragment().length() / 2);
                return navegador.cursorRect(cursor).center();
            }
        }
    }
    // qFail records the failure but does not leave the calling test, so a point must still be
    // returned.
    QTest::qFail(qPrintable(u"no link to "_s + destino), __FILE__, __LINE__);
    return {};
}

} // namespace

class PruebaAyuda : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { PrepararPruebasUi(); }
    // Runs after each test and each data row, also after a failed one, so a temporary data
    // directory does not leak into the next test.
    void cleanup() { FijarDirectorioDatos(QStringLiteral(QUILMER_DATA_BUILD_DIR)); }

    void cadaOrdenAbreSuDocumentoEnElContenido_data() {
        QTest::addColumn<QString>("orden");
        QTest::addColumn<QString>("archivo");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("Contenido") << u"mnuHelpContents"_s << u"quilmer.html"_s << u"Ayuda de Quilmer"_s;
        QTest::newRow("Acuerdos") << u"mnuAcuerdos"_s << u"acuerdos.html"_s << u"Acuerdos: los valores de referencia"_s;
    }
    void cadaOrdenAbreSuDocumentoEnElContenido() {
        QFETCH(QString, orden);
        QFETCH(QString, archivo);
        QFETCH(QString, titulo);
        // No answer is scripted here: the test ends by checking that no dialog was seen, which
        // shows the page opened without an error message.
        DialogosGuionados dialogos;
        auto ventana = VentanaVacia();
        Buscar<QAction>(ventana.get(), orden)->trigger();

        VentanaAyuda* ayuda = Ayuda(*ventana);
        QVERIFY(ayuda != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(ayuda));
        QCOMPARE(ayuda->windowTitle(), titulo);
        QCOMPARE(QFileInfo(ayuda->navegador()->source().toLocalFile()).fileName(), archivo);
        QCOMPARE(ayuda->navegador()->verticalScrollBar()->value(), 0);
        QVERIFY(ayuda->navegador()->toPlainText().contains(u"Contenido"_s));

        // Reading on and opening again goes back to the contents, in the same window.
        ayuda->navegador()->verticalScrollBar()->setValue(ayuda->navegador()->verticalScrollBar()->maximum());
        // The second trigger must find the same window, so the pointers are compared, and must
        // undo the scroll to the bottom made just before.
        Buscar<QAction>(ventana.get(), orden)->trigger();
        QCOMPARE(Ayuda(*ventana), ayuda);
        QCOMPARE(ayuda->navegador()->verticalScrollBar()->value(), 0);
        QVERIFY(dialogos.vistos().empty());
    }

    void losEnlacesLlevanDeUnaPaginaAOtra() {
        auto ventana = VentanaVacia();
        Buscar<QAction>(ventana.get(), u"mnuHelpContents"_s)->trigger();
        VentanaAyuda* ayuda = Ayuda(*ventana);
        QVERIFY(QTest::qWaitForWindowExposed(ayuda));
        QTextBrowser* navegador = ayuda->navegador();

        // The contents page is still at its top here, where the link to the section is looked up.
        // Following it changes the fragment of the address and scrolls the page.
        QTest::mouseClick(navegador->viewport(), Qt::LeftButton, {}, Enlace(*navegador, u"#imprimir"_s));
        QCOMPARE(navegador->source().fragment(), u"imprimir"_s);
        QVERIFY(navegador->verticalScrollBar()->value() > 0);

        QTest::mouseClick(navegador->viewport(), Qt::LeftButton, {}, Enlace(*navegador, u"acuerdos.html#archivos"_s));
        QCOMPARE(QFileInfo(navegador->source().toLocalFile()).fileName(), u"acuerdos.html"_s);
        QCOMPARE(ayuda->windowTitle(), u"Acuerdos: los valores de referencia"_s);
        QVERIFY(navegador->toPlainText().contains(u"Articulado Carga General.alm"_s));

        // Goes back through the browser's own history, so the two clicks above must have been
        // recorded there.
        navegador->backward();
        QCOMPARE(QFileInfo(navegador->source().toLocalFile()).fileName(), u"quilmer.html"_s);
    }

    // Every link of the pages leads to a page and an anchor that exist.
    void ningunEnlaceEstaRoto() {
        // Capture 1 is the page and capture 2 the anchor. "acuerdos.html#archivos" gives
        // "acuerdos.html" and "archivos"; "#imprimir" gives an empty page and "imprimir"; a link
        // without # leaves capture 2 empty.
        const QRegularExpression enlace(u"href=\"([^\"#]*)(?:#([^\"]*))?\""_s);
        const QRegularExpression ancla(u"name=\"([^\"]+)\""_s);
        QHash<QString, QSet<QString>> anclas;
        QHash<QString, QString> textos;
        // The page of the cost groups is written by the help window from the program's table.
        VentanaAyuda ayuda(nullptr, nullptr);
        textos[u"ediciones-grupos.html"_s] =
            ayuda.navegador()
                ->loadResource(QTextDocument::HtmlResource,
                               QUrl::fromLocalFile(QDir(DirectorioAyuda()).filePath(u"ediciones-grupos.html"_s)))
                .toString();
        QVERIFY(textos[u"ediciones-grupos.html"_s].contains(u"<code>precios</code>"_s));
        // Looking the key up inserts an empty set: the page counts as existing, but a link to an
        // anchor inside it would be reported. The pages read below get their entry with their
        // first anchor.
        anclas[u"ediciones-grupos.html"_s];
        for (const QString& archivo : {u"quilmer.html"_s, u"acuerdos.html"_s, u"analisis.html"_s, u"porte.html"_s}) {
            QFile pagina(QDir(DirectorioAyuda()).filePath(archivo));
            QVERIFY(pagina.open(QIODevice::ReadOnly));
            textos[archivo] = QString::fromUtf8(pagina.readAll());
            for (const auto& nombre : ancla.globalMatch(textos[archivo])) {
                anclas[archivo].insert(nombre.captured(1));
            }
        }
        for (auto pagina = textos.cbegin(); pagina != textos.cend(); ++pagina) {
            for (const auto& destino : enlace.globalMatch(pagina.value())) {
                // An empty page part means a link within the same page, so the page being read is
                // the target.
                const QString archivo = destino.captured(1).isEmpty() ? pagina.key() : destino.captured(1);
                const QString donde = pagina.key() + u" -> "_s + destino.captured(0);
                QVERIFY2(anclas.contains(archivo), qPrintable(donde));
                // The check above has already proved that the key exists, so this lookup adds
                // nothing to the table.
                QVERIFY2(destino.captured(2).isEmpty() || anclas[archivo].contains(destino.captured(2)),
                         qPrintable(donde));
            }
        }
    }

    void unArchivoQueFaltaOVacioSeAvisa_data() {
        QTest::addColumn<QString>("orden");
        QTest::addColumn<QString>("archivo");
        QTest::addColumn<bool>("vacio");
        QTest::addColumn<QString>("mensaje");
        const QString ayuda = u"El fichero de ayuda se ha borrado o se ha corrompido."_s;
        const QString acuerdos = u"El fichero de los acuerdos se ha borrado o se ha corrompido."_s;
        QTest::newRow("ayuda borrada") << u"mnuHelpContents"_s << u"quilmer.html"_s << false << ayuda;
        QTest::newRow("ayuda vacía") << u"mnuHelpContents"_s << u"quilmer.html"_s << true << ayuda;
        QTest::newRow("acuerdos borrados") << u"mnuAcuerdos"_s << u"acuerdos.html"_s << false << acuerdos;
        QTest::newRow("acuerdos vacíos") << u"mnuAcuerdos"_s << u"acuerdos.html"_s << true << acuerdos;
    }
    void unArchivoQueFaltaOVacioSeAvisa() {
        QFETCH(QString, orden);
        QFETCH(QString, archivo);
        QFETCH(bool, vacio);
        QFETCH(QString, mensaje);
        QTemporaryDir datos;
        QVERIFY(QDir(datos.path()).mkdir(u"ayuda"_s));
        // Opening the file for writing is enough to create it with no bytes. When `vacio` is false
        // the folder exists but the page does not.
        if (vacio) {
            QFile pagina(datos.filePath(u"ayuda/"_s + archivo));
            QVERIFY(pagina.open(QIODevice::WriteOnly));
        }
        FijarDirectorioDatos(datos.path());
        auto ventana = VentanaVacia();
        DialogosGuionados dialogos;
        dialogos.Aceptar();
        Buscar<QAction>(ventana.get(), orden)->trigger();

        // Exactly one message is expected, and the rows tell its text apart by command: a missing
        // and an empty page give the same words.
        QCOMPARE(dialogos.vistos().size(), std::size_t{1});
        QCOMPARE(dialogos.vistos().front().nombre, u"frmError"_s);
        QCOMPARE(dialogos.vistos().front().titulo, u"Error"_s);
        QCOMPARE(dialogos.vistos().front().texto, mensaje);
        // Either outcome is accepted: no help window was created, or one exists but stays hidden.
        QVERIFY(Ayuda(*ventana) == nullptr || !Ayuda(*ventana)->isVisible());
    }
};

QTEST_MAIN(PruebaAyuda)
#include "tst_ayuda.moc"
