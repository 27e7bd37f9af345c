/*
 * Drives the job-pricing window (VentanaPorte) through its text boxes and reads the outcome back
 * from its labels, table, parsed data and printed PDF. A test usually opens the worked example
 * with ConEjemplo, triggers the menu action with AbrirPorte, fills in the same hand-worked job
 * with PorteDeMano and then changes one thing. The expected phrases and amounts all rest on that
 * job costing 599,00 €, so a change to its inputs or to the example file moves most of them. The
 * working year's hours and days outlive a window, so a test that types them has to empty them
 * again.
 */
#include "Apoyo.h"
#include "DialogosGuionados.h"
#include "ui/analysis/VentanaPorte.h"
#include "ui/window/VentanaPrincipal.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <map>

using namespace Qt::StringLiterals;

namespace {

// The main window with the worked example open (120000 km a year, 92.496,56 € of total cost).
std::unique_ptr<VentanaPrincipal> ConEjemplo() {
    auto ventana = VentanaVacia();
    // Opened from a copy, so a test that edits the calculation does not work on the shared
    // example.
    ventana->AbrirArchivo(CopiaDeDatos(u"ejemplo.qlm"_s));
    return ventana;
}

// Triggers the menu action and then looks the window up by object name among the main window's
// descendants. The pointer belongs to that main window and is valid only while it lives; it is
// null if the action opened nothing.
VentanaPorte* AbrirPorte(VentanaPrincipal& ventana) {
    Buscar<QAction>(&ventana, u"mnuPrecioPorte"_s)->trigger();
    return ventana.findChild<VentanaPorte*>(u"frmPorte"_s);
}

// Types key by key, as a user would, over whatever the box holds: selecting all first makes the
// first key replace the old text.
void Escribir(const QWidget* porte, const QString& caja, const QString& texto) {
    auto* linea = Buscar<QLineEdit>(porte, caja);
    linea->selectAll();
    QTest::keyClicks(linea, texto);
    // An empty text sends no keys, so the selected old text would stay; clearing is what empties
    // the box.
    if (texto.isEmpty()) {
        linea->clear();
    }
}

// The job worked out by hand on the worked example: 500 km, 9 hours (2 days), tolls and other costs.
void PorteDeMano(const QWidget* porte, const QString& precio) {
    // The days away and the year's hours and days are not typed here, so they keep the window's
    // own values: 2 days for 9 hours, on a year of 1.800 hours.
    Escribir(porte, u"TextKmCarga"_s, u"400"_s);
    Escribir(porte, u"TextKmVacio"_s, u"100"_s);
    Escribir(porte, u"TextHoras"_s, u"9"_s);
    Escribir(porte, u"TextPeajes"_s, u"35,5"_s);
    Escribir(porte, u"TextOtros"_s, u"12,30"_s);
    Escribir(porte, u"TextMargen"_s, u"10"_s);
    Escribir(porte, u"TextPrecio"_s, precio);
}

QString Texto(const QWidget* porte, const QString& etiqueta) {
    return Buscar<QLabel>(porte, etiqueta)->text();
}

} // namespace

// Each test, and each row of a data-driven one, builds its own main window. Qt Test pairs a slot
// with the one of the same name ending in _data and runs the tests in the order they are declared.
class PruebaPorte : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { PrepararPruebasUi(); }

    void unaVentanaNoModalConDosPestanas() {
        auto vacia = VentanaVacia();
        QAction* item = Buscar<QAction>(vacia.get(), u"mnuPrecioPorte"_s);
        QCOMPARE(item->text(), u"&Precio de un porte ..."_s);
        QVERIFY(!item->isEnabled());

        auto ventana = ConEjemplo();
        QVERIFY(Buscar<QAction>(ventana.get(), u"mnuPrecioPorte"_s)->isEnabled());
        // Opened twice on purpose: the second trigger must bring back the same window, so the
        // count below stays at 1.
        AbrirPorte(*ventana);
        VentanaPorte* porte = AbrirPorte(*ventana);
        QCOMPARE(ventana->findChildren<VentanaPorte*>().size(), 1);
        QVERIFY(porte->isVisible());
        QVERIFY(!porte->isModal());
        QCOMPARE(porte->windowTitle(), u"Precio de un porte"_s);
        auto* pestanas = Buscar<QTabWidget>(porte, u"tabPorte"_s);
        QCOMPARE(pestanas->tabText(0), u"Coste del porte"_s);
        QCOMPARE(pestanas->tabText(1), u"Revisión por gasóleo"_s);
        QCOMPARE(Texto(porte, u"lblFrasePorte"_s), u"Escriba los kilómetros del porte, en carga, en vacío o ambos."_s);
        QCOMPARE(Texto(porte, u"lblErrorPorte"_s), QString());

        // It closes with the calculation.
        ventana->CerrarPatillas();
        // The pointer is still used after the calculation has closed, so this relies on the window
        // being hidden and not destroyed at that moment.
        QVERIFY(!porte->isVisible());
    }

    void cubreONoCubre_data() {
        QTest::addColumn<QString>("precio");
        QTest::addColumn<QString>("frase");
        // The margin is counted on the cost, not on the price: 650 − 599 leaves 51, and 51 / 599
        // is 8,5 %, where 51 / 650 would give 7,8 %.
        QTest::newRow("cubre") << u"650"_s
                               << u"El precio ofrecido de 650,00 € cubre el coste del porte (599,00 €) y deja un "
                                  u"margen del 8,5 %."_s;
        // What is missing is measured up to the cost, without the wanted margin: 599,00 − 503,80 =
        // 95,20.
        QTest::newRow("no cubre") << u"503,80"_s
                                  << u"El precio ofrecido de 503,80 € no cubre el coste del porte (599,00 €): "
                                     u"faltan 95,20 €."_s;
        // With no price to judge, the phrase proposes one by adding the wanted margin to the cost:
        // 599,00 × 1,10 = 658,90.
        QTest::newRow("sin precio") << QString()
                                    << u"El porte cuesta 599,00 €; con un margen del 10 %, el precio es 658,90 €."_s;
    }

    void cubreONoCubre() {
        QFETCH(QString, precio);
        QFETCH(QString, frase);
        auto ventana = ConEjemplo();
        VentanaPorte* porte = AbrirPorte(*ventana);
        PorteDeMano(porte, precio);
        QCOMPARE(Texto(porte, u"lblFrasePorte"_s), frase);
        // The days are only suggested as a placeholder; the box itself stays empty, so a typed
        // number can still replace them.
        QCOMPARE(Buscar<QLineEdit>(porte, u"TextDias"_s)->placeholderText(), u"2"_s);
        auto* tabla = Buscar<QTableWidget>(porte, u"tblPorte"_s);
        // Row 0 is the distance term: 500 km at about 0,3339 €/km. The product uses the unrounded
        // rate, so multiplying the printed one gives 166,95 instead of 166,93.
        QCOMPARE(tabla->item(0, 3)->text(), u"166,93 €"_s);
        QCOMPARE(tabla->item(5, 0)->text(), u"Coste del porte (precio mínimo)"_s);
        // The total adds 166,93 for distance, 105,18 for the driver's 9 hours, 279,09 for 2 days
        // of the vehicle, 35,50 of tolls and 12,30 of other costs.
        QCOMPARE(tabla->item(5, 3)->text(), u"599,00 €"_s);
    }

    // What a user may type: the other decimal character, letters, a minus, too many digits or decimals.
    void loQueNoEsUnDatoSeSenala_data() {
        QTest::addColumn<QString>("caja");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("arreglo"); // what PorteDeMano typed there
        QTest::newRow("letras") << u"TextKmCarga"_s << u"abc"_s
                                << u"«Kilómetros en carga»: «abc» no es un número. Escriba solo cifras y «,» para "
                                   u"los decimales."_s
                                << u"400"_s;
        QTest::newRow("km negativos")
            << u"TextKmVacio"_s << u"-5"_s
            << u"«Kilómetros en vacío» no admite signo: escriba un número entre 0 y 250.000 km."_s << u"100"_s;
        // Twenty digits still read as a number, so the message is about the range and not about
        // the format.
        QTest::newRow("demasiadas cifras") << u"TextPrecio"_s << u"12345678901234567890"_s
                                           << u"«Precio ofrecido» debe estar entre 0 y 10.000.000 €."_s << u"650"_s;
        // The whole text has to be a number: a valid start such as 1,1 is not accepted with the
        // rest dropped.
        QTest::newRow("letra final") << u"TextPeajes"_s << u"1,1x"_s
                                     << u"«Peajes»: «1,1x» no es un número. Escriba solo cifras y «,» para los "
                                        u"decimales."_s
                                     << u"35,5"_s;
        QTest::newRow("demasiados decimales")
            << u"TextPeajes"_s << u"3,555"_s << u"«Peajes» admite como máximo 2 decimales."_s << u"35,5"_s;
        // PorteDeMano leaves this box empty, so the mend is to empty it, which brings back the
        // suggested days.
        QTest::newRow("cero días") << u"TextDias"_s << u"0"_s << u"«Días fuera» debe estar entre 1 y 366 días."_s
                                   << QString();
        // Each box is within reason alone; the pair is not. 8.000 hours over the default 225 days
        // would be more than 35 a day, and 225 × 24 allows 5.400.
        QTest::newRow("jornada imposible")
            << u"TextHorasAnuales"_s << u"8.000"_s
            << u"Las horas de trabajo al año no pueden pasar de 24 por cada día de trabajo."_s << QString();
    }

    void loQueNoEsUnDatoSeSenala() {
        QFETCH(QString, caja);
        QFETCH(QString, texto);
        QFETCH(QString, error);
        auto ventana = ConEjemplo();
        VentanaPorte* porte = AbrirPorte(*ventana);
        PorteDeMano(porte, u"650"_s);
        Escribir(porte, caja, texto);
        QCOMPARE(Texto(porte, u"lblErrorPorte"_s), error);
        QCOMPARE(Texto(porte, u"lblFrasePorte"_s), u"Corrija lo señalado para ver el coste del porte."_s);
        QCOMPARE(Buscar<QTableWidget>(porte, u"tblPorte"_s)->rowCount(), 0);
        // While an error is shown there is no result to read, so callers must test porte() before
        // using it.
        QVERIFY(!porte->porte());
        // Mended, the figures come back.
        QFETCH(QString, arreglo);
        Escribir(porte, caja, arreglo);
        QCOMPARE(Texto(porte, u"lblErrorPorte"_s), QString());
        QVERIFY(Texto(porte, u"lblFrasePorte"_s).contains(u"599,00 €"_s));
    }

    // The user's decimal character, "." where it cannot group thousands, and groups where well formed.
    void seLeeComoSeEscribe_data() {
        QTest::addColumn<QString>("caja");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<double>("valor");
        // A point followed by a single digit cannot be a thousands group, so it is read as the
        // decimal mark; in 1.100 the three digits after it make it a group.
        QTest::newRow("punto decimal") << u"TextKmCarga"_s << u"400.5"_s << 400.5;
        QTest::newRow("miles") << u"TextKmCarga"_s << u"1.100"_s << 1100.0;
        QTest::newRow("miles y coma") << u"TextPeajes"_s << u"1.234,5"_s << 1234.5;
        QTest::newRow("punto tras cero") << u"TextOtros"_s << u"0.95"_s << 0.95;
        QTest::newRow("blancos") << u"TextMargen"_s << u" 12,5 "_s << 12.5;
    }

    void seLeeComoSeEscribe() {
        QFETCH(QString, caja);
        QFETCH(QString, texto);
        QFETCH(double, valor);
        auto ventana = ConEjemplo();
        VentanaPorte* porte = AbrirPorte(*ventana);
        PorteDeMano(porte, u"650"_s);
        Escribir(porte, caja, texto);
        QCOMPARE(Texto(porte, u"lblErrorPorte"_s), QString());
        QVERIFY(porte->porte());
        const quilmer::DatosPorte& datos = porte->porte()->datos;
        // Only the boxes used by the data rows are listed; a row for another box needs an entry
        // here, or at() throws.
        const std::map<QString, double> leidos{{u"TextKmCarga"_s, datos.kmCarga},
                                               {u"TextPeajes"_s, datos.peajes},
                                               {u"TextOtros"_s, datos.otros},
                                               {u"TextMargen"_s, datos.margen}};
        QCOMPARE(leidos.at(caja), valor);
        // Reading does not rewrite the box: the text stays as typed, blanks and point included.
        QCOMPARE(Buscar<QLineEdit>(porte, caja)->text(), texto);
    }

    void kmCeroNoEsUnPorte() {
        auto ventana = ConEjemplo();
        VentanaPorte* porte = AbrirPorte(*ventana);
        // A typed 0 is an error, whereas untouched distance boxes only bring up the prompt to fill
        // them in.
        Escribir(porte, u"TextKmCarga"_s, u"0"_s);
        QCOMPARE(Texto(porte, u"lblErrorPorte"_s),
                 u"Los kilómetros del porte, en carga y en vacío, deben sumar más de 0."_s);
    }

    // An edit on a sheet reaches the open window at once.
    void sigueLasEdicionesDelCalculo() {
        auto ventana = ConEjemplo();
        VentanaPorte* porte = AbrirPorte(*ventana);
        PorteDeMano(porte, u"650"_s);
        QVERIFY(Texto(porte, u"lblFrasePorte"_s).contains(u"(599,00 €)"_s));
        // The driver: 3.500.000 pesetas a year become 7.000.000; 9 hours of 1.800 cost twice as much.
        EscribirYEnter(*ventana, u"TextSF3(1)"_s, u"7000000"_s);
        // 3.500.000 pesetas are 21.035,42 €, or 11,69 € an hour over 1.800 hours, hence 105,18 €
        // for 9 hours and 210,35 € once doubled. The total rises by that same 105,18 €, the last
        // cent being lost to rounding.
        QCOMPARE(Buscar<QTableWidget>(porte, u"tblPorte"_s)->item(1, 3)->text(), u"210,35 €"_s);
        QVERIFY(Texto(porte, u"lblFrasePorte"_s).contains(u"(704,17 €)"_s));
    }

    // The year's hours and days are kept for the next window, in this run or the next.
    void laJornadaSeRecuerda() {
        {
            // The inner block destroys the first window before the second is made, so the values
            // can only come from where they were kept.
            auto ventana = ConEjemplo();
            VentanaPorte* porte = AbrirPorte(*ventana);
            Escribir(porte, u"TextHorasAnuales"_s, u"2.000"_s);
            Escribir(porte, u"TextDiasAnuales"_s, u"220"_s);
        }
        auto ventana = ConEjemplo();
        VentanaPorte* porte = AbrirPorte(*ventana);
        QCOMPARE(Buscar<QLineEdit>(porte, u"TextHorasAnuales"_s)->text(), u"2.000"_s);
        QCOMPARE(Buscar<QLineEdit>(porte, u"TextDiasAnuales"_s)->text(), u"220"_s);
        // Emptied for the tests that follow: on 2.000 hours the driver's share would be 94,66 €
        // instead of 105,18 €, and the 599,00 € expected when printing would no longer come out.
        Escribir(porte, u"TextHorasAnuales"_s, QString());
        Escribir(porte, u"TextDiasAnuales"_s, QString());
    }

    void revision_data() {
        QTest::addColumn<QString>("variacion");
        QTest::addColumn<QString>("factor");
        QTest::addColumn<QString>("frase");
        // Exactly at the threshold the revision applies: 650 × 5 % × 0,3 = 9,75. The second amount
        // uses the fuel share before rounding, so it is 11,09 and not the 11,08 that 34,1 % would
        // give.
        QTest::newRow("al umbral") << u"5"_s << QString()
                                   << u"El gasóleo ha subido un 5,00 % (umbral del 5 %): el precio se revisa al alza "
                                      u"en 9,75 € (factor 0,3), hasta 659,75 €. Con la cuota del combustible en los "
                                      u"costes del vehículo (34,1 %), la revisión sería de 11,09 €."_s;
        QTest::newRow("bajo el umbral") << u"-4,99"_s << QString()
                                        << u"La variación del gasóleo (4,99 %) no llega al umbral del 5 %: el precio "
                                           u"no se revisa."_s;
        // A fall is taken off the price: 650 × 10 % × 0,2 = 13,00, leaving 637,00.
        QTest::newRow("baja con otro factor")
            << u"-10"_s << u"0,2"_s
            << u"El gasóleo ha bajado un 10,00 % (umbral del 5 %): el precio se revisa a la baja en 13,00 € (factor "
               u"0,2), hasta 637,00 €. Con la cuota del combustible en los costes del vehículo (34,1 %), la revisión "
               u"sería de 22,17 €."_s;
        // The factor's range includes 0: used as typed, never completed to a class.
        QTest::newRow("factor cero") << u"-10"_s << u"0"_s
                                     << u"El gasóleo ha bajado un 10,00 % (umbral del 5 %): el precio se revisa a la "
                                        u"baja en 0,00 € (factor 0), hasta 650,00 €. Con la cuota del combustible en "
                                        u"los costes del vehículo (34,1 %), la revisión sería de 22,17 €."_s;
        QTest::newRow("factor con punto")
            << u"-10"_s << u"0.2"_s
            << u"El gasóleo ha bajado un 10,00 % (umbral del 5 %): el precio se revisa a la baja en 13,00 € (factor "
               u"0,2), hasta 637,00 €. Con la cuota del combustible en los costes del vehículo (34,1 %), la revisión "
               u"sería de 22,17 €."_s;
    }

    void revision() {
        QFETCH(QString, variacion);
        QFETCH(QString, factor);
        QFETCH(QString, frase);
        auto ventana = ConEjemplo();
        VentanaPorte* porte = AbrirPorte(*ventana);
        PorteDeMano(porte, u"650"_s);
        QCOMPARE(Buscar<QLineEdit>(porte, u"TextFactor"_s)->placeholderText(), u"0,3"_s);
        Escribir(porte, u"TextVariacion"_s, variacion);
        // Typed as a person types, into what has the focus: a completion would act there.
        porte->activateWindow();
        // Activation depends on the window system and arrives later, so it is waited for; until
        // then there may be no focus widget to type into.
        QTRY_VERIFY(porte->isActiveWindow());
        // The tab comes first, because a box on a hidden page cannot take the focus.
        Buscar<QTabWidget>(porte, u"tabPorte"_s)->setCurrentIndex(1);
        Buscar<QLineEdit>(porte, u"TextFactor"_s)->setFocus();
        QTest::keyClicks(QApplication::focusWidget(), factor);
        QCOMPARE(Buscar<QLineEdit>(porte, u"TextFactor"_s)->text(), factor);
        QCOMPARE(Texto(porte, u"lblErrorRevision"_s), QString());
        QCOMPARE(Texto(porte, u"lblFraseRevision"_s), frase);
        // Both ways of giving the variation at once is a mistake.
        Escribir(porte, u"TextGasoleoAcordado"_s, u"1,2"_s);
        QCOMPARE(Texto(porte, u"lblErrorRevision"_s),
                 u"Indique los precios del gasóleo o la variación publicada, no ambos."_s);
    }

    // One A4 page, its text within the page, named after the calculation.
    void imprimeLaJustificacion() {
        QTemporaryDir directorio;
        auto ventana = ConEjemplo();
        VentanaPorte* porte = AbrirPorte(*ventana);
        PorteDeMano(porte, u"650"_s);
        // From 1,200 to 1,260 is a rise of 5 %, just at the threshold, so the printed clause says
        // that it applies.
        Escribir(porte, u"TextGasoleoAcordado"_s, u"1,200"_s);
        Escribir(porte, u"TextGasoleoActual"_s, u"1,260"_s);
        DialogosGuionados dialogos;
        const QString pdf = directorio.filePath(u"porte.pdf"_s);
        // The answer is prepared before the click, since the file chooser opens while the click is
        // being handled.
        dialogos.GuardarComo(pdf);
        QTest::mouseClick(Buscar<QPushButton>(porte, u"cmbImprimir"_s), Qt::LeftButton);

        const QString texto = TextoPdf(pdf);
        for (const QString& parte :
             {u"Justificación del precio del porte"_s, u"Vehículo: Articulado Carga General"_s,
              u"Los tres términos del coste del vehículo"_s, u"0,3339 €/km"_s, u"92.496,56 €"_s,
              u"El precio ofrecido de 650,00 € cubre el coste del porte (599,00 €) y deja un margen del 8,5 %."_s,
              u"Revisión por gasóleo"_s, u"se aplica"_s, u"No es asesoramiento jurídico"_s}) {
            QVERIFY2(texto.contains(parte), qPrintable(parte + u" in "_s + texto));
        }
        const QString info = SalidaDe(u"pdfinfo"_s, {pdf});
        // The word boundary keeps 10 or 12 pages from passing as 1.
        QVERIFY(info.contains(QRegularExpression(u"Pages:\\s+1\\b"_s)));
        QVERIFY(info.contains(u"A4"_s));
        // Every word inside the page.
        const QString cajas = SalidaDe(u"pdftotext"_s, {u"-bbox"_s, pdf, u"-"_s});
        const QRegularExpression pagina(u"<page width=\"([0-9.]+)\" height=\"([0-9.]+)\""_s);
        const QRegularExpressionMatch medidas = pagina.match(cajas);
        QVERIFY(medidas.hasMatch());
        const double ancho = medidas.captured(1).toDouble();
        const double alto = medidas.captured(2).toDouble();
        // The coordinates admit a minus sign so that a word beyond the left or top edge is matched
        // and fails the check, instead of being skipped.
        const QRegularExpression palabra(
            u"<word xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" xMax=\"([-0-9.]+)\" yMax=\"([-0-9.]+)\">([^<]*)<"_s);
        int palabras = 0;
        for (const QRegularExpressionMatch& p : palabra.globalMatch(cajas)) {
            ++palabras;
            QVERIFY2(p.captured(1).toDouble() >= 0 && p.captured(2).toDouble() >= 0 &&
                         p.captured(3).toDouble() <= ancho && p.captured(4).toDouble() <= alto,
                     qPrintable(p.captured(5)));
        }
        // Without a minimum count, a page with no words, or a pattern that matches none, would
        // pass the loop above.
        QVERIFY(palabras > 150);
    }
};

QTEST_MAIN(PruebaPorte)
#include "tst_porte.moc"
