#include "ui/help/InformacionAplicacion.h"
#include "ui/printing/Informe.h"
#include "ui/widgets/Formato.h"
#include "ui/window/Documento.h"
#include "ui/window/VentanaPrincipal.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStringList>
#include <QTranslator>

#include <algorithm>
#include <array>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// What the command line asks for: start (with the calculation to open, if any), print and end, write
// the report of a calculation without a window, or refuse it.
struct Orden {
    enum class Tipo { Arrancar, Ayuda, Version, Informe, Error };
    Tipo tipo = Tipo::Arrancar;
    QString archivo;
    QString error;
    QString informe;         // the PDF of --informe
    JornadaTecleada jornada; // the report's working year: its options, never what a window last kept
};

// The report's working year, typed as quilmer-calc takes it: "." for the decimals, no grouping.
struct OpcionJornada {
    QStringView opcion;
    quilmer::EntradaPorte entrada;
    std::optional<double> JornadaTecleada::*valor;
};
constexpr std::array<OpcionJornada, 2> kOpcionesJornada{{
    {u"--horas-anuales", quilmer::EntradaPorte::HorasAnuales, &JornadaTecleada::horasAnuales},
    {u"--dias-anuales", quilmer::EntradaPorte::DiasAnuales, &JornadaTecleada::diasAnuales},
}};

// The first argument that decides wins; "--" ends the options, so a file may begin with "-".
Orden LeerArgumentos(const QStringList& argumentos) {
    Orden orden;
    bool soloArchivos = false;
    for (qsizetype i = 1; i < argumentos.size(); ++i) {
        const QString& argumento = argumentos.at(i);
        if (!soloArchivos && argumento.size() > 1 && argumento.startsWith(u'-')) {
            if (argumento == u"--"_s) {
                soloArchivos = true;
            } else if (argumento == u"--informe"_s) {
                if (++i == argumentos.size()) {
                    return {Orden::Tipo::Error, {}, u"falta el archivo PDF de --informe"_s, {}, {}};
                }
                orden.tipo = Orden::Tipo::Informe;
                orden.informe = argumentos.at(i);
            } else if (const auto* opcion = std::ranges::find_if(
                           kOpcionesJornada, [&](const OpcionJornada& una) { return argumento == una.opcion; });
                       opcion != kOpcionesJornada.end()) {
                if (++i == argumentos.size()) {
                    return {Orden::Tipo::Error, {}, u"falta el valor de "_s + argumento, {}, {}};
                }
                const quilmer::NumeroLeido lectura =
                    quilmer::LeerEntradaPorte(opcion->entrada, AUtf8(argumentos.at(i)), {".", ""});
                if (!lectura.mensaje.empty() || !lectura.valor) {
                    return {Orden::Tipo::Error, {}, argumento + u": "_s + DeUtf8(lectura.mensaje), {}, {}};
                }
                orden.jornada.*(opcion->valor) = lectura.valor;
            } else if (argumento == u"-h"_s || argumento == u"--help"_s) {
                return {Orden::Tipo::Ayuda, {}, {}, {}, {}};
            } else if (argumento == u"-v"_s || argumento == u"--version"_s) {
                return {Orden::Tipo::Version, {}, {}, {}, {}};
            } else {
                return {Orden::Tipo::Error, {}, u"opción desconocida: "_s + argumento, {}, {}};
            }
        } else if (orden.archivo.isEmpty()) {
            orden.archivo = argumento;
        } else {
            return {Orden::Tipo::Error, {}, u"solo se abre un cálculo cada vez; sobra "_s + argumento, {}, {}};
        }
    }
    if (orden.tipo != Orden::Tipo::Informe && (orden.jornada.horasAnuales || orden.jornada.diasAnuales)) {
        return {Orden::Tipo::Error, {}, u"--horas-anuales y --dias-anuales solo se usan con --informe"_s, {}, {}};
    }
    if (orden.tipo == Orden::Tipo::Informe && orden.archivo.isEmpty()) {
        return {Orden::Tipo::Error, {}, u"falta el cálculo del que escribir el informe"_s, {}, {}};
    }
    if (const std::string error = quilmer::ComprobarJornada(orden.jornada.Jornada(), {".", ""}); !error.empty()) {
        return {Orden::Tipo::Error, {}, DeUtf8(error), {}, {}};
    }
    return orden;
}

QString Uso() {
    return u"Uso: quilmer [opciones] [cálculo.qlm]\n\n"_s + InformacionAplicacion::Descripcion() +
           u".\nCon un archivo de cálculo, el programa lo abre al arrancar en lugar de preguntar\n"
           u"por un cálculo nuevo o grabado.\n\n"
           u"Opciones:\n"
           u"  --informe PDF  escribe el informe del cálculo en el archivo PDF y termina,\n"
           u"                 sin abrir ninguna ventana\n"
           u"  --horas-anuales N, --dias-anuales N\n"
           u"                 el año de trabajo del vehículo con que el informe reparte\n"
           u"                 sus costes por hora y por día (1800 y 225 si no se dan)\n"
           u"  -h, --help     muestra esta ayuda y termina\n"
           u"  -v, --version  muestra la versión y termina\n"_s;
}

void Escribir(std::FILE* salida, const QString& texto) {
    std::fputs(texto.toLocal8Bit().constData(), salida);
}

// Answers an order that ends the program; returns its exit status.
int Responder(const Orden& orden) {
    switch (orden.tipo) {
    case Orden::Tipo::Ayuda:
        Escribir(stdout, Uso());
        return 0;
    case Orden::Tipo::Version:
        Escribir(stdout, InformacionAplicacion::Titulo() + u' ' + InformacionAplicacion::Version() + u'\n');
        return 0;
    case Orden::Tipo::Error:
        Escribir(stderr, u"quilmer: "_s + orden.error + u"\n\n"_s + Uso());
        return 2;
    case Orden::Tipo::Arrancar:
    case Orden::Tipo::Informe:
        break;
    }
    return 0;
}

QStringList ArgumentosOriginales(int argc, char* argv[]) {
    QStringList argumentos;
    for (int i = 0; i < argc; ++i) {
        argumentos.append(QString::fromLocal8Bit(argv[i]));
    }
    return argumentos;
}

} // namespace

int main(int argc, char* argv[]) {
    // --help and --version answer before the window system is touched, so they work without a display.
    const QStringList originales = ArgumentosOriginales(argc, argv);
    const Orden previa = LeerArgumentos(originales);
    if (previa.tipo == Orden::Tipo::Ayuda || previa.tipo == Orden::Tipo::Version) {
        return Responder(previa);
    }
    // The report needs no window, so no display either: the window system is never asked for one.
    if (originales.contains(u"--informe"_s)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // QApplication takes its own options (-platform, -style, ...) out of the arguments before ours are read.
    QApplication aplicacion(argc, argv);
    const Orden orden = LeerArgumentos(QCoreApplication::arguments());
    if (orden.tipo != Orden::Tipo::Arrancar && orden.tipo != Orden::Tipo::Informe) {
        return Responder(orden);
    }
    InformacionAplicacion::Registrar();
    if (orden.tipo == Orden::Tipo::Informe) {
        // Opened as the window opens it, so that the report and the window agree on what opens.
        Documento documento;
        documento.PonerJornada(orden.jornada);
        QString error = documento.Abrir(orden.archivo).mensaje;
        if (error.isEmpty()) {
            error = Informe::EscribirArchivo(documento, orden.informe, FormatoLocal());
        }
        if (!error.isEmpty()) {
            Escribir(stderr, u"quilmer: "_s + orden.archivo + u": "_s + error + u'\n');
            return 1;
        }
        return 0;
    }
    // The program speaks Spanish whatever the machine's language, so the toolkit's own texts (the
    // boxes' context menu, the standard file dialog) do too.
    QTranslator traduccionQt;
    if (traduccionQt.load(QLocale(QLocale::Spanish, QLocale::Spain), u"qtbase"_s, u"_"_s,
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(&traduccionQt);
    }
    // Ties the windows to the desktop entry, so that the desktop shows the program's name and icon.
    QGuiApplication::setDesktopFileName(u"quilmer"_s);
    QApplication::setWindowIcon(InformacionAplicacion::Icono());
    const auto ventana = VentanaPrincipal::Main(orden.archivo);
    return QApplication::exec();
}
