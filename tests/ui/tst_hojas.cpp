/*
 * Tests the input sheets at three levels: the layout tables against the field catalogue, the boxes
 * as the user types in them, and the recalculation that a confirmed value sets off on its own and
 * other sheets. Most tests open a window with a calculation, enter a box, type, confirm with Enter
 * or by leaving it, and then read both the record and the displayed texts. ComprobarCajas closes
 * many of them by comparing the boxes with the record, which catches a derived box that was not
 * refreshed. The default locale is shared state, set again before each test because it decides the
 * decimal separator.
 */
#include "Apoyo.h"
#include "DialogosGuionados.h"
#include "ui/sheets/CajaCampo.h"
#include "ui/sheets/DescripcionHojas.h"
#include "ui/sheets/HojaEntrada.h"
#include "ui/sheets/RotulosCampos.h"
#include "ui/widgets/Formato.h"
#include "ui/widgets/Marco.h"
#include "ui/widgets/Ubicaciones.h"
#include "ui/window/VentanaPrincipal.h"

#include "model/Archivo.h"
#include "model/Catalogo.h"

#include <QHelpEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtTest>

#include <set>

using namespace Qt::StringLiterals;
using quilmer::Hoja;

// Lets a sheet be a column of test data and be read back with QFETCH. The macro has to stand
// outside any namespace and before its first use as a column.
Q_DECLARE_METATYPE(quilmer::Hoja)

namespace {

// The name in the description is also the object name of the sheet's widget, so the tests use it
// both to label rows and to find the widget.
QString NombreObjetoHoja(Hoja hoja) {
    return QString::fromUtf16(DescripcionDeHoja(hoja).nombre);
}

// Every box of both columns of every input sheet shows its value from the record, except the one
// being edited, which shows the bare value.
void ComprobarCajas(VentanaPrincipal& ventana) {
    // The box with the focus shows the bare value, so it cannot match the formatted text and is
    // left out.
    const QWidget* editada = QApplication::focusWidget();
    for (CajaCampo* caja : ventana.findChildren<CajaCampo*>()) {
        if (caja == editada) {
            continue;
        }
        // The column is told by the object name: "TextS…" belongs to the personal set, and the
        // rest, "TextO…", to the reference set.
        const quilmer::JuegoValores& juego = ventana.calculo().Valores(
            caja->objectName().startsWith(u"TextS"_s) ? quilmer::Juego::Personal : quilmer::Juego::Referencia);
        const auto& descripcion = quilmer::Descripcion(caja->campo());
        // The expected text is built with the decimals meant for display, which the catalogue
        // keeps apart from the decimals used while editing.
        const QString esperado =
            DeUtf8(quilmer::TextoCampo(juego(caja->campo()), descripcion.decimalesMostrados, ventana.formato()));
        QVERIFY2(caja->text() == esperado,
                 qPrintable(caja->objectName() + u": "_s + caja->text() + u" / "_s + esperado));
    }
}

QString TextoCaja(const VentanaPrincipal& ventana, const QString& nombre) {
    return Buscar<QLineEdit>(&ventana, nombre)->text();
}

// Integer rectangles that merely touch do not intersect: one with left 0 and width 10 covers 0 to
// 9, so a neighbour may start at 10.
QRect Rect(int left, int top, int ancho, int alto) {
    return {left, top, ancho, alto};
}

} // namespace

class PruebaHojas : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { PrepararPruebasUi(); }
    // Restores Spanish before every test and row, since filtroDeTeclas changes the default locale
    // of the whole process and the expected texts rely on "." for thousands and "," for decimals.
    void init() { QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain)); }

    void descripciones_data() {
        QTest::addColumn<Hoja>("hoja");
        for (int i = 0; i < quilmer::kNumHojasEntrada; ++i) {
            const Hoja hoja = quilmer::kHojas.at(static_cast<std::size_t>(i));
            QTest::newRow(qPrintable(NombreObjetoHoja(hoja))) << hoja;
        }
    }
    // Every shown field of the catalogue has one box; nothing sticks out of its frame or covers another
    // control of the same frame.
    void descripciones() {
        QFETCH(Hoja, hoja);
        const DescripcionHoja& descripcion = DescripcionDeHoja(hoja);
        QCOMPARE(descripcion.hoja, hoja);
        // The columns start at kTopColumnas, so that offset counts towards the height the sheet
        // must offer.
        QVERIFY(kTopColumnas + descripcion.altoColumna <= descripcion.alto);

        std::set<int> conCaja;
        for (const CajaHoja& caja : descripcion.cajas) {
            // insert() reports false in second when the field is already in the set.
            QVERIFY2(conCaja.insert(caja.campo).second, "a field with two boxes");
        }
        // Fields are numbered from 1. The comparison works both ways: a field of one of these
        // three classes without a box fails, and so does a box for a field of another class.
        for (int k = 1; k <= quilmer::Tamano(hoja); ++k) {
            const quilmer::Clase clase = quilmer::Descripcion(hoja, k).clase;
            const bool mostrado = clase == quilmer::Clase::Entrada || clase == quilmer::Clase::Derivado ||
                                  clase == quilmer::Clase::SoloLectura;
            QVERIFY2(mostrado == conCaja.contains(k), qPrintable(u"field %1"_s.arg(k)));
        }

        // Frame 0 is the column itself, with its origin at 0,0. The other frames are measured from
        // that corner and have to lie within it.
        std::map<int, QRect> marcos{{0, Rect(0, 0, kAnchoColumna, descripcion.altoColumna)}};
        for (const MarcoHoja& marco : descripcion.marcos) {
            const QRect zona = Rect(marco.left, marco.top, marco.ancho, marco.alto);
            QVERIFY2(marcos.at(0).contains(zona), qPrintable(QString::fromUtf16(marco.titulo)));
            marcos[marco.id] = zona;
        }
        // Grouped by the frame they sit in; the text kept beside each rectangle is there to name
        // it in a failure message.
        std::multimap<int, std::pair<QRect, QString>> controles;
        for (const EtiquetaHoja& etiqueta : descripcion.etiquetas) {
            controles.insert({etiqueta.marco,
                              {Rect(etiqueta.left, etiqueta.top, etiqueta.ancho, etiqueta.alto),
                               QString::fromUtf16(etiqueta.texto)}});
        }
        // The table gives boxes no height of their own: they share kAltoCaja.
        for (const CajaHoja& caja : descripcion.cajas) {
            controles.insert(
                {caja.marco, {Rect(caja.left, caja.top, caja.ancho, kAltoCaja), u"box %1"_s.arg(caja.campo)}});
        }
        for (auto a = controles.begin(); a != controles.end(); ++a) {
            // Controls are placed relative to their frame, so the frame's rectangle is moved to
            // 0,0 before asking whether it contains them. at() throws if a control names a frame
            // that the sheet does not have.
            const QRect interior(0, 0, marcos.at(a->first).width(), marcos.at(a->first).height());
            QVERIFY2(interior.contains(a->second.first), qPrintable(a->second.second));
            // Starting after a compares each pair once and never a control with itself.
            for (auto b = std::next(a); b != controles.end(); ++b) {
                // Positions in different frames have different origins, so comparing them would
                // mean nothing.
                if (a->first == b->first) {
                    QVERIFY2(!a->second.first.intersects(b->second.first),
                             qPrintable(a->second.second + u" / "_s + b->second.second));
                }
            }
        }
    }

    // The same rows as descripciones: one for each input sheet.
    void cajasSegunElCatalogo_data() { descripciones_data(); }
    void cajasSegunElCatalogo() {
        QFETCH(Hoja, hoja);
        const auto ventana = VentanaConCalculo(0);
        ComprobarCajas(*ventana);
        auto* widget = Buscar<HojaEntrada>(ventana.get(), NombreObjetoHoja(hoja));
        for (const CajaHoja& descripcion : DescripcionDeHoja(hoja).cajas) {
            const auto& campo = quilmer::Descripcion(hoja, descripcion.campo);
            CajaCampo* personal = widget->caja(descripcion.campo);
            // Without the second argument caja() gives the box of the personal column; the
            // reference one has to be asked for.
            CajaCampo* referencia = widget->caja(descripcion.campo, quilmer::Juego::Referencia);
            const QString codigo = DeUtf8(quilmer::Codigo(hoja));
            // Sheet code and field number make up the name: field 2 of F1 is TextSF1(2) in the
            // personal column and TextOF1(2) in the reference one.
            QCOMPARE(personal->objectName(), u"TextS%1(%2)"_s.arg(codigo).arg(descripcion.campo));
            QCOMPARE(referencia->objectName(), u"TextO%1(%2)"_s.arg(codigo).arg(descripcion.campo));
            const bool entrada = campo.clase == quilmer::Clase::Entrada;
            // Bold goes with a box that cannot be edited. In the personal column that depends on
            // the class of the field; in the reference column it holds for every box.
            QCOMPARE(personal->isEnabled(), entrada);
            QCOMPARE(personal->font().bold(), !entrada);
            QVERIFY(!referencia->isEnabled());
            QVERIFY(referencia->font().bold());
            // The mask drops the vertical flag, which alignment() returns together with the
            // horizontal one.
            QCOMPARE(personal->alignment() & Qt::AlignHorizontal_Mask,
                     campo.EsTexto() ? Qt::AlignLeft : Qt::AlignRight);
            // Accessibility tools hear the caption the comparison and the report print.
            QCOMPARE(personal->accessibleName(), RotuloFila({hoja, descripcion.campo}));
            QCOMPARE(referencia->accessibleName(), personal->accessibleName());
        }
    }

    void titulos() {
        const auto ventana = VentanaConCalculo(0);
        const quilmer::Calculo& calculo = ventana->calculo();
        for (Hoja hoja : {Hoja::T, Hoja::F3, Hoja::I}) {
            auto* widget = Buscar<HojaEntrada>(ventana.get(), NombreObjetoHoja(hoja));
            QCOMPARE(Buscar<Marco>(widget, u"Frame1"_s)->titulo(),
                     QString::fromUtf16(DescripcionDeHoja(hoja).titulo) +
                         u"     (Vehículo Articulado de Carga General)"_s);
            // Each column takes its date from its own set, so the two titles change independently.
            QCOMPARE(Buscar<Marco>(widget, u"FrameS"_s)->titulo(),
                     u"Cálculo Personalizado ("_s + TextoFecha(calculo.FechaS()) + u')');
            QCOMPARE(Buscar<Marco>(widget, u"FrameO"_s)->titulo(),
                     u"Almadrel de Costes ("_s + TextoFecha(calculo.FechaO()) + u')');
        }
    }

    void filtroDeTeclas_data() {
        QTest::addColumn<QLocale>("local");
        QTest::addColumn<QString>("caja");
        QTest::addColumn<QString>("inicial");
        QTest::addColumn<int>("cursor");
        // The selection is made backwards from the caret, so seleccion may not exceed cursor.
        QTest::addColumn<int>("seleccion"); // characters selected from the caret back to the start
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<QString>("final");
        QTest::addColumn<int>("rechazos");
        const QLocale es(QLocale::Spanish, QLocale::Spain);
        const QLocale en(QLocale::English, QLocale::UnitedStates);
        const QString precio = u"TextSF1(2)"_s;     // 2 decimals, MaxLength 10
        const QString pesetas = u"TextSF1(1)"_s;    // 0 decimals, MaxLength 10
        const QString descripcion = u"TextST(1)"_s; // free text, MaxLength 45
        QTest::newRow("dos decimales: la tercera se rechaza")
            << es << precio << u""_s << 0 << 0 << u"1234,567"_s << u"1234,56"_s << 1;
        // A comma at position 2 would give "12,345", three decimals in a box that takes two. The
        // next row puts it at 3, which gives "123,45" and is accepted.
        QTest::newRow("separador ante las tres últimas cifras")
            << es << precio << u"12345"_s << 2 << 0 << u","_s << u"12345"_s << 1;
        QTest::newRow("separador ante las dos últimas cifras")
            << es << precio << u"12345"_s << 3 << 0 << u","_s << u"123,45"_s << 0;
        QTest::newRow("cero decimales: la novena cifra")
            << es << pesetas << u""_s << 0 << 0 << u"123456789"_s << u"12345678"_s << 1;
        // The eighth digit is refused with seven characters in the box, below its MaxLength of 10:
        // the filter has a limit of its own for digits.
        QTest::newRow("sin separador caben siete cifras")
            << es << precio << u""_s << 0 << 0 << u"12345678"_s << u"1234567"_s << 1;
        // Six digits already stand before the comma, so a seventh is refused although the text has
        // only eight characters. In the next row there are five, and the 9 goes in.
        QTest::newRow("parte entera llena ante el separador")
            << es << precio << u"123456,5"_s << 0 << 0 << u"9"_s << u"123456,5"_s << 1;
        QTest::newRow("parte entera con sitio")
            << es << precio << u"12345,5"_s << 0 << 0 << u"9"_s << u"912345,5"_s << 0;
        QTest::newRow("letra, menos y espacio") << es << pesetas << u"123"_s << 3 << 0 << u"a- "_s << u"123"_s << 3;
        // The caret at 3 with three characters selected covers all of "123". The refused letter
        // still clears them, leaving an empty box and one rejection.
        QTest::newRow("la selección se borra aunque se rechace")
            << es << pesetas << u"123"_s << 3 << 3 << u"a"_s << u""_s << 1;
        QTest::newRow("punto con separador inglés") << en << precio << u""_s << 0 << 0 << u"12.5"_s << u"12.5"_s << 0;
        // The comma is dropped and the typing goes on, so 1, 2 and 5 end up together as "125".
        QTest::newRow("coma con separador inglés") << en << precio << u""_s << 0 << 0 << u"12,5"_s << u"125"_s << 1;
        QTest::newRow("descripción sin comillas dobles")
            << es << descripcion << u""_s << 0 << 0 << u"Camión \"X\""_s << u"Camión X"_s << 2;
        // The letter Ā cannot be stored and is refused, while the euro sign can and stays.
        QTest::newRow("descripción: fuera de la codificación")
            << es << descripcion << u""_s << 0 << 0 << u"ĀB€"_s << u"B€"_s << 1;
        // Here the line edit's own maximum length stops the letter and not the filter, so the text
        // stays at 45 characters and no rejection is signalled.
        QTest::newRow("descripción llena, sin pitido")
            << es << descripcion << QString(45, u'a') << 45 << 0 << u"b"_s << QString(45, u'a') << 0;
    }
    void filtroDeTeclas() {
        QFETCH(QLocale, local);
        QFETCH(QString, caja);
        QFETCH(QString, inicial);
        QFETCH(int, cursor);
        QFETCH(int, seleccion);
        QFETCH(QString, teclas);
        QFETCH(QString, final);
        QFETCH(int, rechazos);
        // The change outlasts this row; init() undoes it before the next.
        QLocale::setDefault(local);
        const auto ventana = VentanaConCalculo(0);
        CajaCampo* widget = Entrar(*ventana, caja);
        widget->setText(inicial);
        // setText() leaves the caret at the end, so the position must be set after it.
        widget->setCursorPosition(cursor);
        if (seleccion > 0) {
            widget->cursorBackward(true, seleccion);
        }
        // Created once the box is prepared, so it counts just the keys of the row.
        QSignalSpy rechazadas(widget, &CajaCampo::TeclaRechazada);
        Teclear(widget, teclas);
        QCOMPARE(widget->text(), final);
        QCOMPARE(rechazadas.count(), rechazos);
    }

    // Pasted text skips the key filter; what the file cannot hold is replaced when it is read.
    void textoPegadoEnLaDescripcion() {
        const auto ventana = VentanaConCalculo(0);
        CajaCampo* caja = Entrar(*ventana, u"TextST(1)"_s);
        caja->selectAll();
        // insert() replaces the selection without any key event, which is how pasted text gets
        // past the filter. On leaving the box the outer spaces are trimmed, double quotes become
        // single ones and Ā becomes "?".
        caja->insert(u"  Camión \"X\" Ā  "_s);
        QTest::keyClick(caja, Qt::Key_Tab);
        QCOMPARE(DeUtf8(ventana->calculo().ValoresS.T(1).Txt()), u"Camión 'X' ?"_s);
        QCOMPARE(caja->text(), u"Camión 'X' ?"_s);
    }

    void retrocesoYNavegacionPasan() {
        const auto ventana = VentanaConCalculo(0);
        CajaCampo* caja = Entrar(*ventana, u"TextSF1(1)"_s);
        caja->setText(u"1234"_s);
        caja->setCursorPosition(4);
        QSignalSpy rechazadas(caja, &CajaCampo::TeclaRechazada);
        QTest::keyClick(caja, Qt::Key_Backspace);
        QTest::keyClick(caja, Qt::Key_Home);
        QTest::keyClick(caja, Qt::Key_Delete);
        // Backspace turns "1234" into "123", then Home and Delete take the 1. None of the three
        // keys may count as a rejection.
        QCOMPARE(caja->text(), u"23"_s);
        QCOMPARE(rechazadas.count(), 0);
    }

    void alEntrarSeVeElValorDesnudo() {
        const auto ventana = VentanaConCalculo(0);
        QCOMPARE(TextoCaja(*ventana, u"TextSF1(1)"_s), u"16.700.000"_s);
        CajaCampo* caja = Entrar(*ventana, u"TextSF1(1)"_s);
        // The thousands separators are for display only; editing starts from the plain digits.
        QCOMPARE(caja->text(), u"16700000"_s);
        QCOMPARE(caja->cursorPosition(), 0);
        QVERIFY(!caja->hasSelectedText());
    }

    // However the box is entered (a click anywhere in it, Tab, a tab change), its bare value shows with
    // the caret at the start and nothing selected; once entered, a click places the caret as usual.
    void alEntrarElCursorQuedaAlPrincipio_data() {
        // The rows cover numbers with different decimals, and free text, whose box is aligned to
        // the left instead of the right.
        QTest::addColumn<QString>("nombre");
        QTest::newRow("pesetas") << u"TextSF1(1)"_s;
        QTest::newRow("euros") << u"TextSF1(2)"_s;
        QTest::newRow("cuatro decimales") << u"TextSF3(9)"_s;
        QTest::newRow("descripcion") << u"TextST(1)"_s;
    }

    void alEntrarElCursorQuedaAlPrincipio() {
        QFETCH(QString, nombre);
        const auto ventana = VentanaConCalculo(0);
        CajaCampo* caja = Entrar(*ventana, nombre);
        QTest::keyClick(caja, Qt::Key_Tab);
        // The widget that Tab leads to is kept as the place to send the focus, so that the box can
        // be left and entered again.
        QWidget* siguiente = QApplication::focusWidget();
        QVERIFY(siguiente != caja);
        const auto& descripcion = quilmer::Descripcion(caja->campo());
        const QString desnudo =
            DeUtf8(quilmer::TextoEntrada(ventana->calculo().ValoresS(caja->campo()), descripcion.decimales, ","));
        // In an empty box the caret is at 0 anyway, so the checks below would prove nothing.
        QVERIFY(!desnudo.isEmpty());
        // A failure inside the lambda ends the lambda, not the test; como says in the message
        // which way of entering went wrong.
        const auto comprobar = [&](const char* como) {
            QVERIFY2(caja->hasFocus(), como);
            QVERIFY2(caja->text() == desnudo, qPrintable(QString::fromLatin1(como) + u": "_s + caja->text()));
            QVERIFY2(caja->cursorPosition() == 0, qPrintable(QString::fromLatin1(como) + u": caret at "_s +
                                                             QString::number(caja->cursorPosition())));
            QVERIFY2(!caja->hasSelectedText(), como);
        };
        for (const int x : {4, caja->width() / 3, caja->width() / 2, caja->width() - 4}) {
            // Takes the focus away before each click. Otherwise just the first would enter the box
            // and the others would be ordinary clicks.
            siguiente->setFocus(Qt::TabFocusReason);
            QTest::mouseClick(caja, Qt::LeftButton, {}, QPoint(x, caja->height() / 2));
            comprobar(qPrintable(u"click at %1"_s.arg(x)));
        }
        // Already entered: the click is an ordinary one.
        QTest::mouseClick(caja, Qt::LeftButton, {}, QPoint(caja->width() - 4, caja->height() / 2));
        // A click by the right edge falls after the last character, in both alignments, so the
        // caret goes to the end of the text.
        QCOMPARE(caja->cursorPosition(), static_cast<int>(desnudo.size()));

        QTest::keyClick(caja, Qt::Key_Tab);
        QTest::keyClick(siguiente, Qt::Key_Backtab);
        comprobar("Backtab");
        // Another sheet and back: the box is entered again.
        QTest::mouseClick(Buscar<QWidget>(ventana.get(), u"cmbResultados"_s), Qt::LeftButton);
        // The results sheet has been shown in between, so the box lost the focus and gets it back
        // through the tab change, with no click in it.
        MostrarHojaDe(*ventana, caja);
        comprobar("tab change");
    }

    // After a tab change the sheet gives the focus to a box by itself. The user's first click into it,
    // wherever it lands, puts the caret at the start, as entering it does: Shift+End then takes the whole
    // figure. A later click places the caret where it lands.
    void primerClicEnLaCajaQueYaTieneElFoco() {
        const auto ventana = VentanaConCalculo(0);
        auto* caja = Buscar<CajaCampo>(ventana.get(), u"TextSF1(1)"_s);
        Entrar(*ventana, u"TextSF1(1)"_s);
        QTest::mouseClick(Buscar<QWidget>(ventana.get(), u"cmbResultados"_s), Qt::LeftButton);
        MostrarHojaDe(*ventana, caja);
        // No one has clicked in the box since the tab change: the sheet has given it the focus.
        // This is the precondition for the click that follows.
        QCOMPARE(QApplication::focusWidget(), caja);
        QTest::mouseClick(caja, Qt::LeftButton, {}, QPoint(caja->width() - 12, caja->height() / 2));
        // From the start, this selects all of "16700000" and the typed digits replace it. Had the
        // caret stayed by the right edge, where the click fell, the old digits would remain and
        // the final value would be wrong.
        QTest::keyClick(caja, Qt::Key_End, Qt::ShiftModifier);
        QTest::keyClicks(caja, u"10000000"_s);
        QTest::keyClick(caja, Qt::Key_Return);
        QCOMPARE(ventana->calculo().ValoresS(caja->campo()).Num(), 10000000.0);
        // Enter shows the bare value anew: the first click goes to the start, the next where it lands.
        QCOMPARE(caja->text(), u"10000000"_s);
        // Enter counts as a new entry although the focus never moved, so the box again waits for a
        // first click.
        QTest::mouseClick(caja, Qt::LeftButton, {}, QPoint(caja->width() - 4, caja->height() / 2));
        QCOMPARE(caja->cursorPosition(), 0);
        QVERIFY(!caja->hasSelectedText());
        QTest::mouseClick(caja, Qt::LeftButton, {}, QPoint(caja->width() - 4, caja->height() / 2));
        // Eight is the length of "10000000", the caret position after its last digit.
        QCOMPARE(caja->cursorPosition(), 8);
    }

    void enterConfirmaSinMoverElFoco() {
        const auto ventana = VentanaConCalculo(0);
        EscribirYEnter(*ventana, u"TextSE(2)"_s, u"120500"_s);
        auto* caja = Buscar<CajaCampo>(ventana.get(), u"TextSE(2)"_s);
        QCOMPARE(ventana->calculo().ValoresS.E(2).Num(), 120500.0);
        QCOMPARE(QApplication::focusWidget(), caja);
        // While the box keeps the focus it stays in its bare form, even with the value confirmed.
        QCOMPARE(caja->text(), u"120500"_s);
        // E(3) is 80 %: the loaded and empty kilometres follow at once.
        QCOMPARE(TextoCaja(*ventana, u"TextSE(4)"_s), u"96.400"_s);
        // 80 % of 120500 is 96400, and the remaining 24100 are the empty kilometres.
        QCOMPARE(TextoCaja(*ventana, u"TextSE(6)"_s), u"24.100"_s);
        ComprobarCajas(*ventana);
        // Leaving the box is what brings back the thousands separator.
        QTest::keyClick(caja, Qt::Key_Tab);
        QCOMPARE(caja->text(), u"120.500"_s);
    }

    void salirSinCambiosNoComprueba() {
        // A value outside its limits, as a file may bring, stays when the box is left unchanged.
        quilmer::Calculo calculo;
        QCOMPARE(quilmer::CargarCalculo(RutaNativa(QStringLiteral(QUILMER_TEST_DATA) + u"/ejemplo.qlm"_s), calculo),
                 quilmer::ErrorArchivo::Ninguno);
        // Written straight into the record, past the check made by the box, whose upper limit is
        // 250000. Saving and reopening then bring the value in as a file would.
        calculo.ValoresS.E(2) = 300000.0;
        QTemporaryDir directorio;
        const QString ruta = directorio.filePath(u"fuera-de-limites.qlm"_s);
        QCOMPARE(quilmer::GrabarCalculo(RutaNativa(ruta), calculo, quilmer::AhoraLocal()),
                 quilmer::ErrorArchivo::Ninguno);
        const auto ventana = VentanaVacia();
        ventana->AbrirArchivo(ruta);
        DialogosGuionados dialogos;
        CajaCampo* caja = Entrar(*ventana, u"TextSE(2)"_s);
        QCOMPARE(caja->text(), u"300000"_s);
        // Nothing was typed, so leaving the box must neither warn nor reset the value to the lower
        // limit, as falloAlSalir shows for a typed 300000.
        QTest::keyClick(caja, Qt::Key_Tab);
        QVERIFY(dialogos.vistos().empty());
        QCOMPARE(ventana->calculo().ValoresS.E(2).Num(), 300000.0);
    }

    void cajaVaciaEsCero() {
        const auto ventana = VentanaConCalculo(0);
        CajaCampo* caja = Entrar(*ventana, u"TextSI(1)"_s);
        QVERIFY(!caja->text().isEmpty());
        caja->selectAll();
        // With the whole text selected, one Backspace empties the box.
        QTest::keyClick(caja, Qt::Key_Backspace);
        QTest::keyClick(caja, Qt::Key_Return);
        QCOMPARE(ventana->calculo().ValoresS.I(1).Num(), 0.0);
        // Zero is shown as an empty text, not as "0". The derived field I(2) becomes zero too and
        // is blank for the same reason.
        QCOMPARE(caja->text(), QString());
        QCOMPARE(TextoCaja(*ventana, u"TextSI(2)"_s), QString());
    }

    void falloConEnter() {
        const auto ventana = VentanaConCalculo(0);
        DialogosGuionados dialogos;
        QString totalAlAvisar;
        // The answer runs while the message is open, so it captures the total as it stands at that
        // moment. That tells a recalculation made before the warning from one made after it.
        dialogos.Responder([&](QDialog&) {
            totalAlAvisar = TextoCaja(*ventana, u"TextST(10)"_s);
            return static_cast<int>(QDialog::Accepted);
        });
        // 5 lies between 2 and 14 and fails just for being odd.
        EscribirYEnter(*ventana, u"TextST(7)"_s, u"5"_s);
        QCOMPARE(dialogos.vistos().size(), 1U);
        QCOMPARE(dialogos.vistos().front().texto,
                 u"Valor mínimo = 2\n\nValor máximo = 14\n\nEste número debe ser par.\n"_s);
        // Reset to the lower limit and recomputed before the message: 2 + 2 + 0 + 12.
        QCOMPARE(ventana->calculo().ValoresS.T(7).Num(), 2.0);
        QCOMPARE(totalAlAvisar, u"16"_s);
        auto* caja = Buscar<CajaCampo>(ventana.get(), u"TextST(7)"_s);
        // After a failure confirmed with Enter, the focus stays in the box, which shows the
        // corrected value in its bare form.
        QCOMPARE(QApplication::focusWidget(), caja);
        QCOMPARE(caja->text(), u"2"_s);
        ComprobarCajas(*ventana);
    }

    void falloAlSalir() {
        const auto ventana = VentanaConCalculo(0);
        DialogosGuionados dialogos;
        dialogos.Aceptar();
        EscribirYSalir(*ventana, u"TextSE(2)"_s, u"300000"_s);
        QCOMPARE(dialogos.vistos().size(), 1U);
        QCOMPARE(dialogos.vistos().front().texto, u"Valor mínimo = 5.000\n\nValor máximo = 250.000\n\n"_s);
        // A value above the maximum goes to the minimum too: 300000 becomes 5000, neither 250000
        // nor the earlier value. E(4) follows with 80 % of it, 4000.
        QCOMPARE(ventana->calculo().ValoresS.E(2).Num(), 5000.0);
        QCOMPARE(TextoCaja(*ventana, u"TextSE(2)"_s), u"5.000"_s);
        QCOMPARE(TextoCaja(*ventana, u"TextSE(4)"_s), u"4.000"_s);
        // The warning does not hold the user in the box; the focus goes on to the next one as Tab
        // intended.
        QCOMPARE(QApplication::focusWidget(), Buscar<QWidget>(ventana.get(), u"TextSE(3)"_s));
        ComprobarCajas(*ventana);
    }

    // Tab from the last box goes back to the sheet's first box, Shift+Tab the other way: the focus
    // never leaves the shown sheet for the tab bar.
    void tabulaDentroDeLaHoja() {
        const auto ventana = VentanaConCalculo(0);
        ventana->show();
        // Tab moves the focus reliably only in an active window, so the test shows it, activates
        // it and waits.
        QApplication::setActiveWindow(ventana.get());
        QVERIFY(QTest::qWaitForWindowActive(ventana.get()));
        DialogosGuionados dialogos;
        QWidget* hoja = ventana->hoja(0);
        QWidget* primera = QApplication::focusWidget();
        QVERIFY(primera != nullptr && hoja->isAncestorOf(primera));
        int entradas = 0;
        for (CajaCampo* caja : hoja->findChildren<CajaCampo*>()) {
            // Disabled boxes, such as the derived ones and the reference column, cannot take the
            // focus and have no place in the tour.
            entradas += caja->isEnabled() ? 1 : 0;
        }
        std::vector<QWidget*> recorridas{primera};
        // Ends on returning to the first box. The size check lets the loop start, as the last box
        // visited is then the first one, and the limit of twice the entries stops a chain that
        // never comes back.
        for (int i = 0; i < 2 * entradas && (recorridas.size() == 1 || recorridas.back() != primera); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            recorridas.push_back(QApplication::focusWidget());
            QVERIFY(qobject_cast<CajaCampo*>(recorridas.back()) != nullptr && hoja->isAncestorOf(recorridas.back()));
        }
        QCOMPARE(recorridas.back(), primera);
        // With three entries A, B and C the tour is A, B, C, A: four stops less one make three.
        // The set below also holds three, which proves that no box was visited twice or left out.
        QCOMPARE(static_cast<int>(recorridas.size()) - 1, entradas);
        QCOMPARE(std::set<QWidget*>(recorridas.begin(), recorridas.end()).size(), static_cast<std::size_t>(entradas));
        QTest::keyClick(primera, Qt::Key_Backtab);
        // The last element is the first box again, so the one before it is the last box of the
        // sheet, where Shift+Tab must lead.
        QCOMPARE(QApplication::focusWidget(), recorridas.at(recorridas.size() - 2));
        QVERIFY(dialogos.vistos().empty());
    }

    // A box shows its own tooltip or none, never the tooltip of the frame it sits in.
    void cadaCajaMuestraSuPropiaAyudaONinguna() {
        const auto ventana = VentanaConCalculo(0);
        ventana->show();
        // Sends the tooltip request directly, with no need to wait for the mouse to rest. Qt
        // passes a request that a widget ignores on to its parent, which is how the frame's
        // tooltip could appear over a box.
        const auto pasar = [](CajaCampo* caja) {
            const QPoint centro = caja->rect().center();
            QHelpEvent ayuda(QEvent::ToolTip, centro, caja->mapToGlobal(centro));
            QApplication::sendEvent(caja, &ayuda);
        };
        CajaCampo* conAyuda = nullptr;
        int sinAyuda = 0;
        for (int i = 0; i < VentanaPrincipal::kHojaResultados; ++i) {
            MostrarHojaDe(*ventana, ventana->hoja(i));
            for (CajaCampo* caja : ventana->hoja(i)->findChildren<CajaCampo*>()) {
                if (!caja->toolTip().isEmpty()) {
                    // Keeps the first box that has a tooltip and leaves it for the end: if its tip
                    // were on screen during the loop, the isVisible() check of the other boxes
                    // would fail.
                    conAyuda = conAyuda != nullptr ? conAyuda : caja;
                    continue;
                }
                ++sinAyuda;
                pasar(caja);
                QVERIFY2(!QToolTip::isVisible(), qPrintable(caja->objectName() + u": "_s + QToolTip::text()));
            }
        }
        QVERIFY(sinAyuda > 0); // the discount and the derived boxes
        QVERIFY(conAyuda != nullptr);
        MostrarHojaDe(*ventana, conAyuda);
        pasar(conAyuda);
        QCOMPARE(QToolTip::text(), conAyuda->toolTip());
        // The tooltip belongs to the application and not to this window, so it is put away before
        // the next test.
        QToolTip::hideText();
    }

    void kilometrosAnualesACostesFijos3YVariables() {
        const auto ventana = VentanaConCalculo(0);
        // Read before the change, to show at the end that personal kilometres leave the reference
        // column as it was.
        const QString referencia = TextoCaja(*ventana, u"TextOF3(10)"_s);
        EscribirYEnter(*ventana, u"TextSE(2)"_s, u"100000"_s);
        // 2.5 pesetas of activity bonus, 3.5 of maintenance and 4.5 of repairs per kilometre.
        QCOMPARE(TextoCaja(*ventana, u"TextSF3(10)"_s), u"250.000"_s);
        // The same bonus in euros: 250000 pesetas at 166.386 to the euro are 1502.53.
        QCOMPARE(TextoCaja(*ventana, u"TextSF3(11)"_s), u"1.502,53"_s);
        // 100000 km at 3.5 give 350000 for maintenance, and at 4.5 give 450000 for repairs.
        QCOMPARE(TextoCaja(*ventana, u"TextSV(30)"_s), u"350.000"_s);
        QCOMPARE(TextoCaja(*ventana, u"TextSV(34)"_s), u"450.000"_s);
        QCOMPARE(TextoCaja(*ventana, u"TextOF3(10)"_s), referencia);
        ComprobarCajas(*ventana);
    }

    void precioDeTarifaACostesFijos2() {
        const auto ventana = VentanaConCalculo(0);
        const QString capitalAntes = TextoCaja(*ventana, u"TextSF2(14)"_s);
        EscribirYEnter(*ventana, u"TextSF1(1)"_s, u"20000000"_s);
        // A residual value of 20 % of the list price.
        QCOMPARE(TextoCaja(*ventana, u"TextSF2(2)"_s), u"4.000.000"_s);
        // 20 % of 20000000 is 4000000 pesetas, or 24040.48 euros at 166.386.
        QCOMPARE(TextoCaja(*ventana, u"TextSF2(3)"_s), u"24.040,48"_s);
        // Here it is enough that the capital reacts to the price; its new amount is not fixed by
        // this test.
        QVERIFY(TextoCaja(*ventana, u"TextSF2(14)"_s) != capitalAntes);
        ComprobarCajas(*ventana);
    }

    void descuentoAlCapitalPeroNoAlResidual() {
        const auto ventana = VentanaConCalculo(0);
        const QString residualAntes = TextoCaja(*ventana, u"TextSF2(2)"_s);
        const QString capitalAntes = TextoCaja(*ventana, u"TextSF2(14)"_s);
        EscribirYSalir(*ventana, u"TextSF1(3)"_s, u"20"_s);
        QCOMPARE(ventana->calculo().ValoresS.F1(3).Num(), 20.0);
        // The residual value is reckoned on the list price before discount, so it must not move,
        // while the capital below has to change.
        QCOMPARE(TextoCaja(*ventana, u"TextSF2(2)"_s), residualAntes);
        QVERIFY(TextoCaja(*ventana, u"TextSF2(14)"_s) != capitalAntes);
        ComprobarCajas(*ventana);
    }

    void unaOrdenDeMenuConfirmaLoEscrito() {
        const auto ventana = VentanaConCalculo(0);
        CajaCampo* caja = Entrar(*ventana, u"TextSI(1)"_s);
        caja->selectAll();
        Teclear(caja, u"250000"_s);
        // A new calculation has no file yet: saving asks for a name, and the user cancels.
        DialogosGuionados dialogos;
        // Cancelling the chooser stops the save, but the value typed was already confirmed when
        // the order began, and it remains in the record.
        dialogos.Responder([](QDialog&) { return static_cast<int>(QDialog::Rejected); });
        // trigger() runs the order without moving the focus, so the box is not left on the way:
        // the order itself has to confirm the text.
        ventana->findChild<QAction*>(u"mnuFileSave"_s)->trigger();
        QCOMPARE(ventana->calculo().ValoresS.I(1).Num(), 250000.0);
        // The derived field follows as well: 250000 pesetas are 1502.53 euros.
        QCOMPARE(TextoCaja(*ventana, u"TextSI(2)"_s), u"1.502,53"_s);
    }
};

QTEST_MAIN(PruebaHojas)
#include "tst_hojas.moc"
