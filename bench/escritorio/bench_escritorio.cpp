// What the desktop program costs a user in time, each figure beside its floor: opening the worked example
// against building as many bare widgets, a committed edit of the annual kilometres, a walk through the
// eight tabs, printing everything to a PDF, and the process's start against a minimal toolkit window.
//
//   bench_escritorio [-platform offscreen|xcb]      the figures on that platform
// Medians of repeated runs, in milliseconds.

#include "ui/printing/Impresion.h"
#include "ui/sheets/CajaCampo.h"
#include "ui/widgets/Formato.h"
#include "ui/widgets/Marco.h"
#include "ui/widgets/Twips.h"
#include "ui/widgets/Ubicaciones.h"
#include "ui/window/VentanaPrincipal.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int kRepeticiones = 15;
const QString kEjemplo = QStringLiteral(QUILMER_TEST_DATA) + u"/ejemplo.qlm"_s;

// The median of `repeticiones` timings of `medir`; `preparar` runs untimed before each.
double Mediana(const std::function<void()>& medir, const std::function<void()>& preparar = {},
               int repeticiones = kRepeticiones) {
    std::vector<double> tiempos;
    for (int i = 0; i < repeticiones; ++i) {
        if (preparar) {
            preparar();
        }
        QElapsedTimer reloj;
        reloj.start();
        medir();
        tiempos.push_back(static_cast<double>(reloj.nsecsElapsed()) / 1e6);
    }
    std::sort(tiempos.begin(), tiempos.end());
    return tiempos[tiempos.size() / 2];
}

// Figures as the developer reads them, whatever the machine's regional settings.
QString Ms(double ms) {
    return QString::number(ms, 'f', 3) + u" ms"_s;
}

void Linea(const QString& que, double ms) {
    std::printf("  %-62s %12s\n", qPrintable(que), qPrintable(Ms(ms)));
}

void Linea(const QString& que, double ms, const QString& suelo, double msSuelo, double objetivo) {
    std::printf("  %-62s %12s   %-28s %12s   %sx (objetivo <= %sx)\n", qPrintable(que), qPrintable(Ms(ms)),
                qPrintable(suelo), qPrintable(Ms(msSuelo)), qPrintable(QString::number(ms / msSuelo, 'f', 2)),
                qPrintable(QString::number(objetivo, 'f', 1)));
}

// Everything pending runs and every visible widget paints now.
void Asentar(QWidget& ventana) {
    QApplication::processEvents();
    ventana.repaint();
}

// The floor of opening: as many boxes, labels and frames as the eight sheets hold, on eight pages of which the
// first is shown, painted, and the last drawn off screen, with no logic at all.
void ConstruirSuelo(QWidget& ventana, int cajas, int etiquetas, int marcos) {
    auto* area = new QWidget(&ventana);
    area->setGeometry(ventana.rect());
    std::vector<QWidget*> paginas;
    for (int p = 0; p < VentanaPrincipal::kNumHojas; ++p) {
        auto* pagina = new QWidget(area);
        pagina->setGeometry(area->rect());
        pagina->setVisible(p == 0);
        paginas.push_back(pagina);
    }
    const auto pagina = [&](int i, int total) { return paginas[static_cast<std::size_t>(i * 8 / std::max(1, total))]; };
    for (int i = 0; i < marcos; ++i) {
        auto* marco = new Marco(u"Marco"_s, QApplication::font(), pagina(i, marcos));
        marco->setGeometry(10 + i % 7, 10 + i % 5, 300, 200);
        marco->show();
    }
    for (int i = 0; i < etiquetas; ++i) {
        auto* etiqueta = new QLabel(u"Etiqueta %1"_s.arg(i), pagina(i, etiquetas));
        etiqueta->move(20 + (i % 3) * 150, 20 + (i / 3 % 30) * 20);
        etiqueta->show();
    }
    for (int i = 0; i < cajas; ++i) {
        auto* caja = new QLineEdit(u"1.234,56"_s, pagina(i, cajas));
        caja->setGeometry(500 + (i % 2) * 120, 20 + (i / 2 % 30) * 22, 100, 20);
        caja->show();
    }
    area->show();
    Asentar(ventana);
    (void)paginas.back()->grab();
}

// A child process that starts the program's main window (no splash) or a minimal one, and ends once it first
// painted. Returns its exit status.
int Arrancar(bool minima) {
    QWidget* ventana = nullptr;
    std::unique_ptr<QMainWindow> simple;
    std::unique_ptr<VentanaPrincipal> principal;
    if (minima) {
        simple = std::make_unique<QMainWindow>();
        simple->menuBar()->addMenu(u"&Cálculo"_s);
        ventana = simple.get();
    } else {
        principal = std::make_unique<VentanaPrincipal>(SeparadorDecimal());
        ventana = principal.get();
    }
    struct AlPintar : QObject {
        bool eventFilter(QObject*, QEvent* evento) override {
            if (evento->type() == QEvent::Paint) {
                QTimer::singleShot(0, qApp, &QCoreApplication::quit);
            }
            return false;
        }
    } alPintar;
    ventana->installEventFilter(&alPintar);
    ventana->resize(Px(11820), Px(8250));
    ventana->showMaximized();
    return QApplication::exec();
}

double MedirArranque(const QString& modo, const QStringList& plataforma) {
    return Mediana([&] {
        QProcess proceso;
        proceso.start(QCoreApplication::applicationFilePath(), QStringList{modo} + plataforma);
        proceso.waitForFinished(30000);
    });
}

} // namespace

int main(int argc, char** argv) {
    // The figures are the output; the platform's notes about window hints are not.
    qInstallMessageHandler([](QtMsgType tipo, const QMessageLogContext&, const QString& mensaje) {
        if (tipo != QtWarningMsg && tipo != QtDebugMsg && tipo != QtInfoMsg) {
            std::fprintf(stderr, "%s\n", qPrintable(mensaje));
        }
    });
    QApplication aplicacion(argc, argv);
    const QStringList argumentos = QCoreApplication::arguments();
    if (argumentos.contains(u"--arranque"_s) || argumentos.contains(u"--arranque-minimo"_s)) {
        return Arrancar(argumentos.contains(u"--arranque-minimo"_s));
    }
    FijarDirectorioDatos(QCoreApplication::applicationDirPath());
    const QStringList plataforma{u"-platform"_s, QGuiApplication::platformName()};
    std::printf("Quilmer, programa de escritorio (plataforma %s; medianas de %d repeticiones)\n",
                qPrintable(QGuiApplication::platformName()), kRepeticiones);

    VentanaPrincipal ventana(SeparadorDecimal());
    ventana.resize(Px(11820), Px(8250));
    ventana.show();
    QApplication::setActiveWindow(&ventana);
    (void)QTest::qWaitForWindowExposed(&ventana);

    const double abrir = Mediana(
        [&] {
            ventana.AbrirArchivo(kEjemplo);
            Asentar(ventana);
            (void)ventana.hoja(VentanaPrincipal::kHojaResultados)->grab();
        },
        [&] {
            ventana.CerrarPatillas();
            QApplication::processEvents();
        });
    const auto cajas = static_cast<int>(ventana.findChildren<CajaCampo*>().size());
    const auto etiquetas = static_cast<int>(ventana.findChildren<QLabel*>().size());
    const auto marcos = static_cast<int>(ventana.findChildren<Marco*>().size());
    std::unique_ptr<QWidget> suelo;
    const double abrirSuelo = Mediana(
        [&] {
            suelo = std::make_unique<QWidget>();
            suelo->resize(ventana.size());
            suelo->show();
            ConstruirSuelo(*suelo, cajas, etiquetas, marcos);
        },
        [&] { suelo.reset(); });
    suelo.reset();
    Linea(u"abrir el ejemplo (8 hojas, ambos juegos, resultados pintados)"_s, abrir, u"mismos widgets sin lógica"_s,
          abrirSuelo, 1.5);
    std::printf("    (%d cajas, %d etiquetas, %d marcos)\n", cajas, etiquetas, marcos);

    // A committed edit of the annual kilometres, alternating two values so that every run changes them.
    ventana.AbrirArchivo(kEjemplo);
    Asentar(ventana);
    QTest::mouseClick(ventana.findChild<QWidget*>(u"cmbExplotacion"_s), Qt::LeftButton);
    auto* kilometros = ventana.findChild<CajaCampo*>(u"TextSE(2)"_s);
    int vuelta = 0;
    // The results sheet takes the new figures with the commit; the window shown is then painted.
    const double editar = Mediana(
        [&] {
            QTest::keyClick(kilometros, Qt::Key_Return);
            Asentar(ventana);
        },
        [&] {
            kilometros->setFocus(Qt::MouseFocusReason);
            kilometros->setText(++vuelta % 2 == 0 ? u"150000"_s : u"90000"_s);
        });
    Linea(u"editar los kilómetros anuales (Intro hasta ver los resultados)"_s, editar);

    const double patillas = Mediana([&] {
        for (const QString& nombre : {u"cmbTecnicas"_s, u"cmbExplotacion"_s, u"cmbCostesF1"_s, u"cmbCostesF2"_s,
                                      u"cmbCostesF3"_s, u"cmbCostesV"_s, u"cmbIndirectos"_s, u"cmbResultados"_s}) {
            QTest::mouseClick(ventana.findChild<QWidget*>(nombre), Qt::LeftButton);
            Asentar(ventana);
        }
    });
    Linea(u"recorrer las ocho pestañas"_s, patillas);

    QTemporaryDir directorio;
    QList<QWidget*> hojas;
    for (int i = 0; i < VentanaPrincipal::kNumHojas; ++i) {
        hojas.append(ventana.hoja(i));
    }
    const double imprimir = Mediana(
        [&] {
            QPdfWriter pdf(directorio.filePath(u"todo.pdf"_s));
            (void)Impresion::Imprimir(hojas, pdf);
        },
        {}, 5);
    Linea(u"imprimir «Todo» en PDF (mediana de 5)"_s, imprimir);

    const double arranque = MedirArranque(u"--arranque"_s, plataforma);
    const double arranqueMinimo = MedirArranque(u"--arranque-minimo"_s, plataforma);
    Linea(u"arrancar hasta la ventana principal pintada (sin presentación)"_s, arranque,
          u"ventana mínima del toolkit"_s, arranqueMinimo, 1.3);
    return 0;
}
