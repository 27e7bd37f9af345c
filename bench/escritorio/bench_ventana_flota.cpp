// The fleet window over folders of 1.000, 10.000 and 100.000 calculations: how long until the first rows
// show, how long until every one is listed, the slowest sort of any column (a click on its heading, until
// the rows are in the new order), how long leaving the folder for another takes, and the longest the
// window stopped answering through all of it (a timer due every few milliseconds records how late it
// ran). Each figure beside its target.
//
//   bench_ventana_flota [-platform offscreen|xcb] [N ...]      default: 1000 10000 100000
//
// The folders are made in the temporary directory from the shipped vehicle types and the worked example,
// and removed afterwards.

#include "ui/analysis/ModeloFlota.h"
#include "ui/analysis/VentanaFlota.h"
#include "ui/widgets/Formato.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHeaderView>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

namespace fs = std::filesystem;

constexpr int kLatido = 5;              // ms between the ticks of the timer that measures stalls
constexpr double kPrimerasFilas = 300;  // ms
constexpr double kListadas10000 = 2000; // ms, at 10.000
constexpr double kParadaMaxima = 100;   // ms
constexpr double kOrdenar10000 = 200;   // ms, at 10.000

void LlenarCarpeta(const fs::path& carpeta, int n) {
    std::vector<fs::path> modelos;
    for (const auto& entrada : fs::directory_iterator(QUILMER_ALMADREL)) {
        modelos.push_back(entrada.path());
    }
    for (const char* nombre : {"ejemplo.qlm", "furgoneta.qlm"}) {
        modelos.push_back(fs::path(QUILMER_TEST_DATA) / nombre);
    }
    std::sort(modelos.begin(), modelos.end());
    char nombre[32];
    for (int i = 0; i < n; ++i) {
        std::snprintf(nombre, sizeof nombre, "vehiculo-%06d.qlm", i);
        fs::copy_file(modelos[static_cast<std::size_t>(i) % modelos.size()], carpeta / nombre);
    }
}

struct Medida {
    double primeras = -1;
    double listadas = -1;
    double parada = 0;
    double ordenar = 0;
    double dejar = 0;
};

void EsperarLectura(VentanaFlota& ventana) {
    QEventLoop bucle;
    QObject::connect(&ventana, &VentanaFlota::Leida, &bucle, &QEventLoop::quit);
    QTimer::singleShot(120000, &bucle, &QEventLoop::quit);
    bucle.exec();
}

Medida Medir(VentanaFlota& ventana, const QString& carpeta) {
    auto* tabla = ventana.findChild<QTableView*>(u"tblFlota"_s);
    auto* modelo = qobject_cast<ModeloFlota*>(tabla->model());
    Medida medida;
    QElapsedTimer reloj;
    QElapsedTimer latido;
    QTimer corazon;
    corazon.setTimerType(Qt::PreciseTimer);
    corazon.setInterval(kLatido);
    QObject::connect(&corazon, &QTimer::timeout, [&] {
        medida.parada = std::max(medida.parada, static_cast<double>(latido.nsecsElapsed()) / 1e6 - kLatido);
        latido.start();
    });
    const auto conexion = QObject::connect(tabla->model(), &QAbstractItemModel::rowsInserted, [&] {
        if (medida.primeras < 0) {
            medida.primeras = static_cast<double>(reloj.nsecsElapsed()) / 1e6;
        }
    });
    latido.start();
    corazon.start();
    reloj.start();
    ventana.CambiarCarpeta(carpeta);
    EsperarLectura(ventana);
    medida.listadas = static_cast<double>(reloj.nsecsElapsed()) / 1e6;
    QObject::disconnect(conexion);

    // Every column, each way, as a click on its heading asks: the slowest, until the view has the new order.
    QHeaderView* cabecera = tabla->horizontalHeader();
    for (int columna = 0; columna < tabla->model()->columnCount(); ++columna) {
        for (const Qt::SortOrder orden : {Qt::DescendingOrder, Qt::AscendingOrder}) {
            QElapsedTimer ordenar;
            ordenar.start();
            cabecera->setSortIndicator(columna, orden);
            do {
                QApplication::processEvents(modelo->ordenando() ? QEventLoop::WaitForMoreEvents
                                                                : QEventLoop::AllEvents);
            } while (modelo->ordenando());
            medida.ordenar = std::max(medida.ordenar, static_cast<double>(ordenar.nsecsElapsed()) / 1e6);
        }
    }
    cabecera->setSortIndicator(0, Qt::AscendingOrder);

    // To another folder, as a user would: the rows of this one go.
    QElapsedTimer dejar;
    dejar.start();
    ventana.CambiarCarpeta(QDir::tempPath());
    medida.dejar = static_cast<double>(dejar.nsecsElapsed()) / 1e6;
    EsperarLectura(ventana);
    corazon.stop();
    return medida;
}

const char* Cumple(bool cumple) {
    return cumple ? "sí" : "NO";
}

// Figures as the developer reads them, whatever the machine's regional settings.
QByteArray Ms(double ms) {
    return QString::number(ms, 'f', 1).toUtf8();
}

} // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler([](QtMsgType tipo, const QMessageLogContext&, const QString& mensaje) {
        if (tipo != QtWarningMsg && tipo != QtDebugMsg && tipo != QtInfoMsg) {
            std::fprintf(stderr, "%s\n", qPrintable(mensaje));
        }
    });
    QStandardPaths::setTestModeEnabled(true); // the folder last used stays the user's own
    QApplication aplicacion(argc, argv);
    std::vector<int> tamanos;
    for (const QString& argumento : QCoreApplication::arguments().mid(1)) {
        bool numero = false;
        if (const int n = argumento.toInt(&numero); numero && n > 0) {
            tamanos.push_back(n);
        }
    }
    if (tamanos.empty()) {
        tamanos = {1000, 10000, 100000};
    }

    VentanaFlota ventana({}, nullptr);
    ventana.resize(1180, 720);
    ventana.show();
    (void)QTest::qWaitForWindowExposed(&ventana);
    std::printf("Ventana de flota (plataforma %s), en ms\n", qPrintable(QGuiApplication::platformName()));
    std::printf("  %9s %16s %16s %16s %16s %18s\n", "cálculos", "primeras filas", "todas listadas", "ordenar (peor)",
                "dejar carpeta", "parada más larga");
    for (const int n : tamanos) {
        QTemporaryDir carpeta;
        LlenarCarpeta(fs::path(carpeta.path().toStdString()), n);
        ventana.CambiarCarpeta(QDir::tempPath()); // starts from another folder, as a user would
        EsperarLectura(ventana);
        const Medida medida = Medir(ventana, carpeta.path());
        std::printf("  %9d %16s %16s %16s %16s %18s\n", n, Ms(medida.primeras).constData(),
                    Ms(medida.listadas).constData(), Ms(medida.ordenar).constData(), Ms(medida.dejar).constData(),
                    Ms(medida.parada).constData());
        std::printf("  %9s %16s %16s %16s %16s %18s\n", "objetivo", Cumple(medida.primeras <= kPrimerasFilas),
                    n == 10000 ? Cumple(medida.listadas <= kListadas10000) : "-",
                    n == 10000 ? Cumple(medida.ordenar <= kOrdenar10000) : "-", "-",
                    Cumple(medida.parada <= kParadaMaxima));
    }
    return 0;
}
