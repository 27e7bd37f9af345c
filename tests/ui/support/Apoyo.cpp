#include "Apoyo.h"

#include "DialogosGuionados.h"
#include "ui/dialogs/DialogoTipoVehiculo.h"
#include "ui/sheets/CajaCampo.h"
#include "ui/sheets/DescripcionHojas.h"
#include "ui/sheets/HojaEntrada.h"
#include "ui/widgets/Formato.h"
#include "ui/widgets/Ubicaciones.h"
#include "ui/window/Documento.h"
#include "ui/window/Recuperacion.h"
#include "ui/window/VentanaPrincipal.h"

#include "model/Catalogo.h"
#include "results/Tarta.h"

#include <QAction>
#include <QApplication>
#include <QChar>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>

using namespace Qt::StringLiterals;

void PrepararPruebasUi() {
    QStandardPaths::setTestModeEnabled(true);
    // Recovery copies of this run's own, never the user's nor another test program's.
    static QTemporaryDir estado;
    // The directory is static so that it lasts until the program ends, and the variable is set
    // here so that it holds before a window looks for its recovery copies.
    qputenv("XDG_STATE_HOME", QFile::encodeName(estado.path()));
    // Expected texts are typed with a decimal comma and dots between thousands, so the locale of
    // the machine must not decide.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    FijarDirectorioDatos(QStringLiteral(QUILMER_DATA_BUILD_DIR));
    // Lives for the whole run: the seam under every test's own.
    static DialogosGuionados sinGuion;
}

template <> QAbstractButton* Suplente<QAbstractButton>() {
    static auto* const boton = new QPushButton;
    return boton;
}

template <> CajaCampo* Suplente<CajaCampo>() {
    // The box needs a field to be built on; it belongs to no window, so what a failed test types
    // into it reaches no calculation on display.
    static auto* const caja = new CajaCampo({quilmer::Hoja::T, 2}, quilmer::Juego::Personal, u',', nullptr);
    return caja;
}

template <> HojaEntrada* Suplente<HojaEntrada>() {
    // Static like the sheet, which is built on this document and must not outlast it.
    static Documento documento;
    static auto* const hoja =
        new HojaEntrada(DescripcionDeHoja(quilmer::Hoja::T), documento, FormatoLocal(), u',', nullptr);
    return hoja;
}

namespace {

// Focus, and so the editing protocol, needs an active window. The offscreen platform of the tests
// activates it at once; a virtual display without a window manager (the screenshots) never does.
void Activar(QWidget& ventana) {
    QApplication::setActiveWindow(&ventana);
    const bool fueraDePantalla = QGuiApplication::platformName() == u"offscreen"_s;
    // Offscreen, five seconds without activation is a failure. On another platform the wait is at
    // most 200 ms and its outcome is ignored, so the run goes on with an inactive window.
    if (!QTest::qWaitForWindowActive(&ventana, fueraDePantalla ? 5000 : 200) && fueraDePantalla) {
        QTest::qFail("the main window did not become active", __FILE__, __LINE__);
    }
}

// The fixed size keeps the layout the same from run to run. The window is built directly and not
// through VentanaPrincipal::Main, so the start-up steps are skipped.
std::unique_ptr<VentanaPrincipal> VentanaMostrada() {
    auto ventana = std::make_unique<VentanaPrincipal>(SeparadorDecimal());
    ventana->resize(1024, 768);
    ventana->show();
    Activar(*ventana);
    return ventana;
}

} // namespace

void NadaQueRecuperar() {
    QDir(Recuperacion::Carpeta()).removeRecursively();
}

std::unique_ptr<VentanaPrincipal> Arrancar(DialogosGuionados& dialogos) {
    NadaQueRecuperar();
    // The answer must be scripted before Main runs, since the dialog it answers comes up inside
    // that call. The recovery copies are cleared earlier still, or a start-up could ask about them
    // and use up the answer.
    dialogos.Aceptar();
    auto ventana = VentanaPrincipal::Main();
    Activar(*ventana);
    return ventana;
}

std::unique_ptr<VentanaPrincipal> VentanaVacia() {
    auto ventana = VentanaMostrada();
    ventana->MostrarDialogoNueva();
    // The click is sent once the call above has returned, so this relies on the dialog staying
    // open without blocking.
    QTest::mouseClick(Buscar<QWidget>(ventana.get(), u"CancelButton"_s), Qt::LeftButton);
    return ventana;
}

std::unique_ptr<VentanaPrincipal> VentanaConCalculo(int vehiculo) {
    auto ventana = VentanaVacia();
    ventana->MostrarTipoVehiculo();
    auto* boton = Buscar<QToolButton>(ventana.get(), u"cmbVehiculos(%1)"_s.arg(vehiculo));
    if (boton != nullptr) {
        QTest::mouseClick(boton, Qt::LeftButton);
    }
    if (!ventana->calculoAbierto()) {
        QTest::qFail("the calculation did not open", __FILE__, __LINE__);
    }
    return ventana;
}

// Saves under the new name so that the document adopts it, then deletes the file from under it. A
// failed QVERIFY leaves only this function; the calling test goes on unless it checks for the
// failure itself.
void UsarArchivo(VentanaPrincipal& ventana, const QString& ruta) {
    const QDir directorio = QFileInfo(ruta).absoluteDir();
    // Has to be read before mkpath, after which the directory exists in either case. One that was
    // there already is kept, with whatever else it holds.
    const bool hecho = !directorio.exists();
    QVERIFY(QDir().mkpath(directorio.path()));
    // A result that tests true means the save failed, hence the negation.
    QVERIFY(!ventana.documento().GrabarComo(ruta));
    QVERIFY(QFile::remove(ruta));
    // With the lock the calculation holds beside its file.
    if (hecho) {
        QVERIFY(QDir(directorio.path()).removeRecursively());
    }
}

QString CopiaDeDatos(const QString& nombre) {
    static QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath(nombre);
    // Later calls in the run get the same copy, including any change an earlier test saved into
    // it.
    if (!QFileInfo::exists(ruta)) {
        if (!QFile::copy(QStringLiteral(QUILMER_TEST_DATA) + u'/' + nombre, ruta)) {
            QTest::qFail(qPrintable(u"the fixture "_s + nombre + u" could not be copied"_s), __FILE__, __LINE__);
        }
        // QFile::copy carries the permissions over, so a fixture from a read-only source tree
        // would give a copy that cannot be saved.
        QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner);
    }
    return ruta;
}

void DejarBloqueo(const QString& archivo, qint64 pid, const QString& programa, const QString& equipo, int minutos) {
    const QFileInfo info(archivo);
    // For "datos/a.x" the lock is "datos/.~a.x.bloqueo": same directory, with the prefix and
    // suffix around the full file name.
    const QString ruta = info.absoluteDir().filePath(u".~"_s + info.fileName() + u".bloqueo"_s);
    QFile bloqueo(ruta);
    QVERIFY(bloqueo.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Three lines in the order QLockFile reads them: process id, program name, host name.
    bloqueo.write(QByteArray::number(pid) + '\n' + programa.toUtf8() + '\n' + equipo.toUtf8() + '\n');
    // The bytes must reach the file before its time is set back; a write still buffered would go
    // out on close and make the lock look new again.
    QVERIFY(bloqueo.flush());
    QVERIFY(
        bloqueo.setFileTime(QDateTime::currentDateTime().addSecs(-60LL * minutos), QFileDevice::FileModificationTime));
}

void Menu(const VentanaPrincipal& ventana, const QString& nombre) {
    QAction* accion = ventana.findChild<QAction*>(nombre);
    // An action that is explicitly disabled ignores trigger(), so without this check the test
    // would carry on with nothing done. A missing one is reported by the same line.
    QVERIFY2(accion != nullptr && accion->isEnabled(), qPrintable(nombre));
    accion->trigger();
}

QWidget* Visible(const VentanaPrincipal& ventana, const QString& nombre) {
    QWidget* widget = ventana.findChild<QWidget*>(nombre);
    // isVisible() also takes the ancestors into account, so a widget on a sheet that is not on
    // display gives nullptr.
    return widget != nullptr && widget->isVisible() ? widget : nullptr;
}

// The tab names are listed in the order of the sheet indices, since the same `i` picks both; a new
// or moved sheet needs the list changed with it. A widget that lies in none of the sheets leaves
// the display as it is.
void MostrarHojaDe(const VentanaPrincipal& ventana, const QWidget* widget) {
    static const QStringList patillas{u"cmbTecnicas"_s, u"cmbExplotacion"_s, u"cmbCostesF1"_s,   u"cmbCostesF2"_s,
                                      u"cmbCostesF3"_s, u"cmbCostesV"_s,     u"cmbIndirectos"_s, u"cmbResultados"_s};
    for (int i = 0; i < VentanaPrincipal::kNumHojas; ++i) {
        const QWidget* hoja = ventana.hoja(i);
        if (hoja != nullptr && hoja->isAncestorOf(widget)) {
            if (!hoja->isVisible()) {
                QTest::mouseClick(Buscar<QWidget>(&ventana, patillas.at(i)), Qt::LeftButton);
            }
            return;
        }
    }
}

CajaCampo* Entrar(const VentanaPrincipal& ventana, const QString& nombre) {
    auto* caja = Buscar<CajaCampo>(&ventana, nombre);
    if (caja != nullptr) {
        // The sheet comes first: a widget that is not visible does not take the focus until it is
        // shown.
        MostrarHojaDe(ventana, caja);
        caja->setFocus(Qt::MouseFocusReason);
    }
    return caja;
}

void Teclear(QWidget* caja, const QString& texto) {
    for (const QChar c : texto) {
        // The key code of a character is its upper-case code point, as a keyboard reports it.
        const auto tecla = static_cast<Qt::Key>(c.toUpper().unicode());
        // Code and text are sent together: for "ñ" the code is that of "Ñ" (0xD1, Qt::Key_Ntilde)
        // while the text stays lower case.
        QTest::sendKeyEvent(QTest::Click, caja, tecla, QString(c), Qt::NoModifier);
    }
}

void EscribirYEnter(const VentanaPrincipal& ventana, const QString& nombre, const QString& texto) {
    CajaCampo* caja = Entrar(ventana, nombre);
    // With everything selected, the first key replaces the old content. An empty `texto` sends no
    // key, so typing removes nothing before Enter.
    caja->selectAll();
    Teclear(caja, texto);
    QTest::keyClick(caja, Qt::Key_Return);
}

void EscribirYSalir(const VentanaPrincipal& ventana, const QString& nombre, const QString& texto) {
    CajaCampo* caja = Entrar(ventana, nombre);
    caja->selectAll();
    Teclear(caja, texto);
    // Tab moves the focus on, so the entry ends by leaving the box, where EscribirYEnter ends it
    // with the key itself.
    QTest::keyClick(caja, Qt::Key_Tab);
}

QString Lineas(QString mensaje) {
    // Only the pair is replaced; a lone CR or LF stays.
    return mensaje.replace(u"\r\n"_s, u"\n"_s);
}

QString SalidaDe(const QString& programa, const QStringList& argumentos) {
    QProcess proceso;
    proceso.start(programa, argumentos);
    // waitForFinished is also false when the program could not be started, so a tool that is not
    // installed gives the same empty text as a failing one. Arguments go over as a list without a
    // shell, so spaces in a path need no quoting.
    if (!proceso.waitForFinished(60000) || proceso.exitCode() != 0) {
        return {};
    }
    return QString::fromUtf8(proceso.readAllStandardOutput());
}

QString TextoPdf(const QString& pdf) {
    // The "-" makes pdftotext write to standard output instead of a file beside the PDF.
    QString texto = SalidaDe(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).simplified();
    // A face may join "fl" or "fi" into one glyph, which the text then reads as a ligature character; a
    // reader searching the page finds the letters.
    for (const auto& [ligadura, letras] :
         {std::pair{u'\uFB00', "ff"}, std::pair{u'\uFB01', "fi"}, std::pair{u'\uFB02', "fl"},
          std::pair{u'\uFB03', "ffi"}, std::pair{u'\uFB04', "ffl"}}) {
        texto.replace(QChar(ligadura), QLatin1StringView(letras));
    }
    return texto;
}

QString TextoImpreso(QWidget& ventana, const QString& pdf) {
    DialogosGuionados dialogos;
    // The path must be scripted before the click, because the PDF is read as soon as click()
    // returns and has to be complete by then.
    dialogos.GuardarComo(pdf);
    Buscar<QPushButton>(&ventana, u"cmbImprimir"_s)->click();
    return TextoPdf(pdf);
}

int PaginasPdf(const QString& pdf) {
    // MultilineOption lets "^" match at the start of any line, as the count is not on the first.
    // "Pages:   3" gives 3; the empty output of a failed run matches nothing and gives -1.
    const QRegularExpressionMatch paginas =
        QRegularExpression(u"^Pages:\\s+(\\d+)"_s, QRegularExpression::MultilineOption)
            .match(SalidaDe(u"pdfinfo"_s, {pdf}));
    return paginas.hasMatch() ? paginas.captured(1).toInt() : -1;
}

namespace {

// The worked example's results as the results sheet shows them under Spanish settings: R(1) to R(51) of
// each column, then the share on each slice of its chart (legend order).
// clang-format off
const std::array<QString, 51> kResultadosEjemploS{
        u"14.390.131"_s, u"86.486,44"_s, u"93,5"_s,
        u"8.024.131"_s, u"48.226,00"_s, u"52,1"_s,
        u"2.270.333"_s, u"13.644,98"_s, u"14,8"_s,
        u"433.798"_s, u"2.607,18"_s, u"2,8"_s,
        u"3.500.000"_s, u"21.035,42"_s, u"22,7"_s,
        u"600.000"_s, u"3.606,07"_s, u"3,9"_s,
        u"150.000"_s, u"901,52"_s, u"1,0"_s,
        u"1.070.000"_s, u"6.430,83"_s, u"7,0"_s,
        u"6.366.000"_s, u"38.260,44"_s, u"41,4"_s,
        u"5.250.000"_s, u"31.553,14"_s, u"34,1"_s,
        u"456.000"_s, u"2.740,62"_s, u"3,0"_s,
        u"300.000"_s, u"1.803,04"_s, u"1,9"_s,
        u"360.000"_s, u"2.163,64"_s, u"2,3"_s,
        u"1.000.000"_s, u"6.010,12"_s, u"6,5"_s,
        u"15.390.131"_s, u"92.496,56"_s, u"100,0"_s,
        u"120.000"_s, u"96.000"_s, u"128,3"_s,
        u"0,771"_s, u"160,3"_s, u"0,964"_s,
};
// Each row holds three results, so row n starts at R(3n-2). Rows 14 and 15, R(40) to R(45), are
// blank in this column, and its shares are therefore taken over 14.390.131 instead of 15.390.131:
// 8.024.131 is 55,8 here and 52,1 in the other.
const std::array<QString, 51> kResultadosEjemploO{
        u"14.390.131"_s, u"86.486,44"_s, u"100,0"_s,
        u"8.024.131"_s, u"48.226,00"_s, u"55,8"_s,
        u"2.270.333"_s, u"13.644,98"_s, u"15,8"_s,
        u"433.798"_s, u"2.607,18"_s, u"3,0"_s,
        u"3.500.000"_s, u"21.035,42"_s, u"24,3"_s,
        u"600.000"_s, u"3.606,07"_s, u"4,2"_s,
        u"150.000"_s, u"901,52"_s, u"1,0"_s,
        u"1.070.000"_s, u"6.430,83"_s, u"7,4"_s,
        u"6.366.000"_s, u"38.260,44"_s, u"44,2"_s,
        u"5.250.000"_s, u"31.553,14"_s, u"36,5"_s,
        u"456.000"_s, u"2.740,62"_s, u"3,2"_s,
        u"300.000"_s, u"1.803,04"_s, u"2,1"_s,
        u"360.000"_s, u"2.163,64"_s, u"2,5"_s,
        u""_s, u""_s, u""_s,
        u""_s, u""_s, u""_s,
        u"120.000"_s, u"96.000"_s, u"119,9"_s,
        u"0,721"_s, u"149,9"_s, u"0,901"_s,
};
// clang-format on
const QStringList kPorcionesEjemploS{u"14,8%"_s, u"2,8%"_s, u"22,7%"_s, u"3,9%"_s, u"1,0%"_s, u"7,0%"_s,
                                     u"34,1%"_s, u"3,0%"_s, u"1,9%"_s,  u"2,3%"_s, u"6,5%"_s};
// Ten slices against eleven: the last one of the other column, 6,5%, is its R(42), which is blank
// here.
const QStringList kPorcionesEjemploO{u"15,8%"_s, u"3,0%"_s,  u"24,3%"_s, u"4,2%"_s, u"1,0%"_s,
                                     u"7,4%"_s,  u"36,5%"_s, u"3,2%"_s,  u"2,1%"_s, u"2,5%"_s};

} // namespace

QList<std::pair<QString, QString>> CifrasEjemplo(quilmer::Juego juego, const quilmer::FormatoNumero& formato) {
    const bool personal = juego == quilmer::Juego::Personal;
    const QString columna = personal ? u"S"_s : u"O"_s;
    // Typed with the Spanish characters; the other settings' characters put in their place one by one.
    const auto escrito = [&](const QString& espanol) {
        QString texto;
        for (const QChar c : espanol) {
            // One pass over the characters, because two replacements over the whole text would
            // collide. With "," for groups and "." for decimals, "92.496,56" becomes "92,496.56";
            // replacing the dots first and then the commas would give "92.496.56".
            texto += c == u'.' ? DeUtf8(formato.grupo) : c == u',' ? DeUtf8(formato.decimal) : QString(c);
        }
        return texto;
    };
    QList<std::pair<QString, QString>> cifras;
    const std::array<QString, 51>& resultados = personal ? kResultadosEjemploS : kResultadosEjemploO;
    for (std::size_t j = 0; j < resultados.size(); ++j) {
        // Result labels count from 1 and the array from 0, hence the added one; the slice labels
        // below count from 0.
        cifras.append({u"lbl%1R(%2)"_s.arg(columna).arg(j + 1), escrito(resultados.at(j))});
    }
    const QStringList& porciones = personal ? kPorcionesEjemploS : kPorcionesEjemploO;
    for (qsizetype k = 0; k < porciones.size(); ++k) {
        cifras.append({u"lblPic%1(%2)"_s.arg(columna).arg(k), escrito(porciones.at(k))});
    }
    return cifras;
}

QList<std::pair<QString, QString>> CifrasResultados(const quilmer::Calculo& calculo, quilmer::Juego juego,
                                                    const quilmer::FormatoNumero& formato) {
    const QString columna = juego == quilmer::Juego::Personal ? u"S"_s : u"O"_s;
    const quilmer::JuegoValores& valores = calculo.Valores(juego);
    // The number of decimals belongs to the result, not to the column, so a result and its slice
    // share it.
    const auto decimales = [](int j) { return quilmer::Descripcion(quilmer::Hoja::R, j).decimales; };
    QList<std::pair<QString, QString>> cifras;
    for (int j = 1; j <= 51; ++j) {
        cifras.append({u"lbl%1R(%2)"_s.arg(columna).arg(j),
                       DeUtf8(quilmer::TextoResultado(valores.R(j), decimales(j), formato))});
    }
    for (int k = 0; k < quilmer::NumPorciones(juego); ++k) {
        // `k` numbers the slice label and picks the legend entry, which in turn names the result
        // to show. A column with fewer slices uses just the first entries of the legend, so the
        // order of kLeyenda matters.
        const int j = quilmer::kLeyenda.at(static_cast<std::size_t>(k)).resultado();
        cifras.append({u"lblPic%1(%2)"_s.arg(columna).arg(k),
                       DeUtf8(quilmer::TextoPorcion(valores.R(j), decimales(j), formato))});
    }
    return cifras;
}
