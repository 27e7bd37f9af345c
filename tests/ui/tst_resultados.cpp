/*
 * Checks that the results sheet shows what a costed document holds: figures, pie charts, frame
 * titles and the per-kilometre remark. Most tests load the worked example, alter a field in the
 * raw record if need be, build a Documento over it and then a HojaResultados over that, and read
 * the labels back by object name. The sheet reads from the document it was built over, so the
 * document is declared first and outlives it. Later changes reach a sheet built this way through
 * Mostrar or PonerTitulos, while the test that edits through the main window expects them without
 * such a call.
 */
#include "Apoyo.h"
#include "DialogosGuionados.h"
#include "ui/sheets/HojaResultados.h"
#include "ui/widgets/Formato.h"
#include "ui/widgets/Marco.h"
#include "ui/widgets/Ubicaciones.h"
#include "ui/window/Documento.h"
#include "ui/window/VentanaPrincipal.h"

#include "analysis/Apertura.h"
#include "results/Tarta.h"

#include <QLabel>
#include <QLocale>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace quilmer;

namespace {

// The worked example of the cost engine in both sets, opened as the program opens a file.
Calculo Ejemplo() {
    Calculo calculo;
    const QString ruta = QStringLiteral(QUILMER_TEST_DATA) + u"/ejemplo.qlm"_s;
    // A file that cannot be opened ends the whole program through qFatal. QVERIFY would not
    // compile here, because it returns without a value and this function has to return a Calculo.
    if (AbrirCalculo(RutaNativa(ruta), calculo) != ErrorArchivo::Ninguno) {
        qFatal("cannot open the worked example");
    }
    return calculo;
}

QString Texto(const QWidget& hoja, const QString& nombre) {
    return Buscar<QLabel>(&hoja, nombre)->text();
}

// The sheet shows, in the column of `juego`, the results the document holds, written in `formato`.
void ComprobarColumna(const QWidget& hoja, const Documento& documento, Juego juego, const FormatoNumero& formato) {
    // The expected texts are derived from the document's own results, so this also serves for
    // altered records, where the fixed figures of CifrasEjemplo no longer apply. A failed
    // comparison returns from this helper only; the calling test carries on, already marked as
    // failed.
    for (const auto& [nombre, texto] : CifrasResultados(documento.calculo(), juego, formato)) {
        // The label's name is compared along with its text so that a failure message tells which
        // label differs.
        QCOMPARE(std::pair(nombre, Texto(hoja, nombre)), std::pair(nombre, texto));
    }
}

// Counts the repaints of the widgets it filters.
class ContadorPintado : public QObject {
public:
    int cuenta = 0;
    bool eventFilter(QObject*, QEvent* evento) override {
        if (evento->type() == QEvent::Paint) {
            ++cuenta;
        }
        // Returning false passes the event on, so the widgets still paint while being counted.
        return false;
    }
};

} // namespace

class PruebaResultados : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { PrepararPruebasUi(); }
    // Runs before every test function and every data row. It restores the Spanish default that the
    // English row of ejemploEnAmbasColumnas replaces, so the order of the tests does not matter.
    void init() { QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain)); }

    void ejemploEnAmbasColumnas_data() {
        QTest::addColumn<QLocale>("local");
        QTest::newRow("espanol") << QLocale(QLocale::Spanish, QLocale::Spain);
        QTest::newRow("ingles") << QLocale(QLocale::English, QLocale::UnitedStates);
    }

    void ejemploEnAmbasColumnas() {
        QFETCH(QLocale, local);
        // The default has to be set before the sheet is built, since FormatoLocal() is evaluated
        // in the constructor call below.
        QLocale::setDefault(local);
        // The characters of the user's settings, never those of the files.
        const FormatoNumero formato = local.language() == QLocale::English ? FormatoIngles() : FormatoEspanol();
        const Documento documento(Ejemplo());
        HojaResultados hoja(documento, FormatoLocal());

        for (const Juego juego : kJuegos) {
            QVERIFY(documento.costeado(juego));
            for (const auto& [nombre, texto] : CifrasEjemplo(juego, formato)) {
                QCOMPARE(std::pair(nombre, Texto(hoja, nombre)), std::pair(nombre, texto));
            }
        }
        // The reference set has no indirect costs and no total: its labels stay empty, not 0.
        for (int j = 40; j <= 45; ++j) {
            QVERIFY2(Texto(hoja, u"lblOR(%1)"_s.arg(j)).isEmpty(), qPrintable(QString::number(j)));
        }
        // The personal column does have a label for this slice, lblPicS(10); in the reference
        // column the widget itself must not exist.
        QVERIFY(hoja.findChild<QLabel*>(u"lblPicO(10)"_s) == nullptr);
    }

    // The match is on the exact description: a different case, or another kind of articulated
    // tipper, must leave the remark hidden and the per-kilometre rows filled.
    void comentarioPorTipoDeTransporte_data() {
        QTest::addColumn<QString>("descripcion");
        QTest::addColumn<bool>("comentario");
        QTest::newRow("furgoneta") << u"Furgoneta"_s << true;
        QTest::newRow("volquete de obra") << u"Volquete Articulado de Obra"_s << true;
        QTest::newRow("otras mayusculas") << u"furgoneta"_s << false;
        QTest::newRow("otro tipo") << u"Volquete Articulado de Graneles"_s << false;
    }

    void comentarioPorTipoDeTransporte() {
        QFETCH(QString, descripcion);
        QFETCH(bool, comentario);
        Calculo calculo = Ejemplo();
        // Only the reference set's description is changed, yet the rows of both columns are
        // expected to go blank below.
        calculo.ValoresO.T(1) = Valor::Texto(AUtf8(descripcion));
        const Documento documento(calculo);
        HojaResultados hoja(documento, FormatoLocal());

        // The sheet is never shown here, so isVisible() would be false for any label. isHidden()
        // tells whether the label itself was hidden.
        QCOMPARE(hoja.findChild<QLabel*>(u"Label46"_s)->isHidden(), !comentario);
        QCOMPARE(Texto(hoja, u"lblComen"_s).isEmpty(), !comentario);
        if (comentario) {
            QCOMPARE(Texto(hoja, u"lblComen"_s),
                     u"No se calcula el coste por kilómetro por no ser la unidad en la que se abona este tipo de "
                     u"transporte."_s);
        }
        // Collects the eight names of rows 48 to 51 in both columns, which the last loop leaves
        // out of its comparison with the example's figures.
        QStringList porKm;
        for (const QString& columna : {u"lblSR"_s, u"lblOR"_s}) {
            for (int j = 48; j <= 51; ++j) {
                const QString nombre = u"%1(%2)"_s.arg(columna).arg(j);
                QVERIFY2(Texto(hoja, nombre).isEmpty() == comentario, qPrintable(nombre));
                porKm << nombre;
            }
        }
        // Every other figure and the charts do not depend on the kind of transport.
        for (const Juego juego : kJuegos) {
            for (const auto& [nombre, texto] : CifrasEjemplo(juego, FormatoEspanol())) {
                if (!porKm.contains(nombre)) {
                    QCOMPARE(std::pair(nombre, Texto(hoja, nombre)), std::pair(nombre, texto));
                }
            }
        }
    }

    void lasPorcionesTienenElColorDeSuLeyenda() {
        const Documento documento(Ejemplo());
        const Calculo& calculo = documento.calculo();
        HojaResultados hoja(documento, FormatoLocal());
        for (const Juego juego : kJuegos) {
            auto* grafico = hoja.findChild<QWidget*>(juego == Juego::Personal ? u"PictureSR"_s : u"PictureOR"_s);
            const QImage imagen = grafico->grab().toImage();
            // The geometry is worked out on a square of side 3315 and scaled to the grabbed image,
            // whatever its size in pixels: an image 221 pixels wide gives a scale of 1/15.
            const double escala = static_cast<double>(imagen.width()) / 3315;
            const GeometriaTarta g = CalcularGeometria(3315, 3315);
            for (const Porcion& p : CalcularPorciones(calculo.Valores(juego), juego)) {
                if (p.fin - p.inicio < 0.02 * kCirculo) {
                    continue; // too thin to read one pixel in the middle of it
                }
                const double m = (p.inicio + p.fin) / 2;
                // The sample lies on the slice's middle angle, at 0.7 of the radius, away from
                // both the centre and the rim. The sine is subtracted because y grows downwards in
                // the image: a quarter turn lands above the centre.
                const QPoint punto(static_cast<int>((g.centroX + 0.7 * g.radio * std::cos(m)) * escala),
                                   static_cast<int>((g.centroY - 0.7 * g.radio * std::sin(m)) * escala));
                // The slice's colour is an index used twice, into the legend table and in the name
                // of the legend's label. The label is checked against the table first, then the
                // pixel against the label.
                const FilaLeyenda& fila = kLeyenda[static_cast<std::size_t>(p.color)];
                const QColor leyenda =
                    hoja.findChild<QLabel*>(u"Colores(%1)"_s.arg(p.color))->palette().window().color();
                QCOMPARE(leyenda, QColor(fila.rojo, fila.verde, fila.azul));
                QCOMPARE(imagen.pixelColor(punto), leyenda);
            }
        }
    }

    void cuotaCeroVaciaSuEtiqueta() {
        Calculo calculo = Ejemplo();
        // Fields 1 and 2 are the same cost in pesetas and in euros, so both are cleared to keep
        // the record consistent.
        calculo.ValoresS.I(1) = 0.0;
        calculo.ValoresS.I(2) = 0.0;
        const Documento documento(calculo);
        HojaResultados hoja(documento, FormatoLocal());
        // The table writes the zero share; its slice has no label.
        QCOMPARE(Texto(hoja, u"lblSR(42)"_s), u"0,0"_s);
        QCOMPARE(Texto(hoja, u"lblPicS(10)"_s), QString());
        // The other slices carry the shares of the direct costs alone.
        ComprobarColumna(hoja, documento, Juego::Personal, FormatoEspanol());
    }

    void titulosConLasFechas() {
        Documento documento(Ejemplo());
        // A reference into the document, not a copy, so after the save FechaS() gives the new
        // date.
        const Calculo& calculo = documento.calculo();
        HojaResultados hoja(documento, FormatoLocal());
        auto titulo = [&](const QString& nombre) { return hoja.findChild<Marco*>(nombre)->titulo(); };
        QCOMPARE(titulo(u"Frame1"_s), u"Resultados     (Articulado Carga General)"_s);
        QCOMPARE(titulo(u"FrameO"_s), u"Almadrel de Costes (%1)"_s.arg(TextoFecha(calculo.FechaO())));
        QCOMPARE(titulo(u"FrameS"_s), u"Cálculo Personalizado (%1)"_s.arg(TextoFecha(calculo.FechaS())));

        // A save stamps the personal date.
        const QString antes = titulo(u"FrameS"_s);
        QTemporaryDir directorio;
        // The result converts to false when the save succeeds.
        QVERIFY(!documento.GrabarComo(directorio.filePath(u"fecha.qlm"_s)));
        hoja.PonerTitulos();
        QCOMPARE(titulo(u"FrameS"_s), u"Cálculo Personalizado (%1)"_s.arg(TextoFecha(calculo.FechaS())));
        // This relies on the date stored in the example differing from the day the test runs.
        QVERIFY(titulo(u"FrameS"_s) != antes);
    }

    // The sheet computes nothing: a repaint shows the figures last shown, and only Mostrar brings the
    // ones the document has costed since.
    void unRepintadoNoRecalculaYNoPideOtro() {
        Documento documento(Ejemplo());
        HojaResultados hoja(documento, FormatoLocal());
        hoja.show();
        // repaint() does nothing on a widget that is not visible, so the window must be on screen
        // before the checks below mean anything.
        QVERIFY(QTest::qWaitForWindowExposed(&hoja));

        const QString antes = Texto(hoja, u"lblSR(40)"_s);
        documento.ConfirmarCampo({Hoja::I, 1}, Valor(2000000.0), FormatoLocal());
        // The document has already costed the edit at this point, so the old text found in the
        // label below can only come from the sheet.
        QCOMPARE(documento.calculo().ValoresS.R(40), 2000000.0);
        hoja.findChild<QWidget*>(u"FrameS"_s)->repaint();
        hoja.repaint();
        QCOMPARE(Texto(hoja, u"lblSR(40)"_s), antes);

        hoja.Mostrar();
        QCOMPARE(Texto(hoja, u"lblSR(40)"_s), u"2.000.000"_s);
        for (const Juego juego : kJuegos) {
            ComprobarColumna(hoja, documento, juego, FormatoEspanol());
        }

        // Drawing the same figures again must not schedule yet another repaint of the sheet.
        ContadorPintado contador;
        const QList<QWidget*> hijos = hoja.findChildren<QWidget*>();
        for (QWidget* hijo : hijos) {
            hijo->installEventFilter(&contador);
        }
        // The first wait lets the repaints caused by Mostrar drain. The count must then stand
        // still for another 200 ms; a sheet that asked for a repaint while painting would keep
        // raising it.
        QTest::qWait(100);
        const int tras = contador.cuenta;
        QTest::qWait(200);
        QCOMPARE(contador.cuenta, tras);
    }

    // A committed edit on any input sheet shows on the results sheet at once, without the results tab
    // being shown or repainted: its figures are those of a sheet newly computed over the same record.
    void unaEdicionEnCualquierHojaSeVeEnResultados_data() {
        // One box from each input sheet, with a value that changes at least one personal result.
        QTest::addColumn<QString>("caja");
        QTest::addColumn<QString>("texto");
        QTest::newRow("Técnicas") << u"TextST(7)"_s << u"6"_s;
        QTest::newRow("Explotación") << u"TextSE(2)"_s << u"100000"_s;
        QTest::newRow("Costes Fijos (1)") << u"TextSF1(1)"_s << u"20000000"_s;
        QTest::newRow("Costes Fijos (2)") << u"TextSF2(13)"_s << u"15"_s;
        QTest::newRow("Costes Fijos (3)") << u"TextSF3(1)"_s << u"5000000"_s;
        QTest::newRow("Costes Variables") << u"TextSV(1)"_s << u"25"_s;
        QTest::newRow("Costes Indirectos") << u"TextSI(1)"_s << u"250000"_s;
    }

    void unaEdicionEnCualquierHojaSeVeEnResultados() {
        QFETCH(QString, caja);
        QFETCH(QString, texto);
        const auto ventana = VentanaConCalculo(0);
        const QWidget* resultados = ventana->hoja(VentanaPrincipal::kHojaResultados);
        // Reads the 51 labels of the personal column in order, so two sheets can be compared as
        // whole lists.
        const auto figuras = [](const QWidget& hoja) {
            QStringList textos;
            for (int j = 1; j <= 51; ++j) {
                textos << Texto(hoja, u"lblSR(%1)"_s.arg(j));
            }
            return textos;
        };
        const QStringList antes = figuras(*resultados);
        // Created before the edit, so that a dialog raised by it would be recorded; an accepted
        // value raises none.
        DialogosGuionados dialogos;
        EscribirYEnter(*ventana, caja, texto);
        QVERIFY(dialogos.vistos().empty());

        QVERIFY(!resultados->isVisible());
        const QStringList despues = figuras(*resultados);
        QVERIFY(despues != antes);
        // A second document over a copy of the edited record gives results computed from scratch,
        // against which the window's updated ones are compared.
        const Documento copia(ventana->calculo());
        const HojaResultados nueva(copia, FormatoLocal());
        QCOMPARE(despues, figuras(nueva));
        // The document's own results are the engine's for what it holds.
        QCOMPARE(ventana->calculo().ValoresS, copia.calculo().ValoresS);
    }

    void unConjuntoQueElMotorNoPuedeCalcularSeMuestraVacio() {
        Calculo calculo = Ejemplo();
        calculo.ValoresS.F1(4) = 1e13; // the amortisation no longer fits a 32-bit whole number
        const Documento documento(calculo);
        QVERIFY(!documento.costeado(Juego::Personal));
        HojaResultados hoja(documento, FormatoLocal());
        // A set that could not be costed shows blanks in all 51 rows, not zeros or figures left
        // from before, while the reference column is still filled.
        for (int j = 1; j <= 51; ++j) {
            QVERIFY2(Texto(hoja, u"lblSR(%1)"_s.arg(j)).isEmpty(), qPrintable(QString::number(j)));
        }
        QCOMPARE(Texto(hoja, u"lblPicS(0)"_s), QString());
        ComprobarColumna(hoja, documento, Juego::Referencia, FormatoEspanol());
    }
};

QTEST_MAIN(PruebaResultados)
#include "tst_resultados.moc"
