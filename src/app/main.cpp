#include "InformacionAplicacion.h"
#include "VentanaPrincipal.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStringList>
#include <QTranslator>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// What the command line asks for: start (with the calculation to open, if any), print and end, or
// refuse it.
struct Orden {
    enum class Tipo { Arrancar, Ayuda, Version, Error };
    Tipo tipo = Tipo::Arrancar;
    QString archivo;
    QString error;
};

// The first argument that decides wins; "--" ends the options, so a file may begin with "-".
Orden LeerArgumentos(const QStringList& argumentos) {
    Orden orden;
    bool soloArchivos = false;
    for (qsizetype i = 1; i < argumentos.size(); ++i) {
        const QString& argumento = argumentos.at(i);
        if (!soloArchivos && argumento.size() > 1 && argumento.startsWith(u'-')) {
            if (argumento == u"--"_s) {
                soloArchivos = true;
            } else if (argumento == u"-h"_s || argumento == u"--help"_s) {
                return {Orden::Tipo::Ayuda, {}, {}};
            } else if (argumento == u"-v"_s || argumento == u"--version"_s) {
                return {Orden::Tipo::Version, {}, {}};
            } else {
                return {Orden::Tipo::Error, {}, u"opción desconocida: "_s + argumento};
            }
        } else if (orden.archivo.isEmpty()) {
            orden.archivo = argumento;
        } else {
            return {Orden::Tipo::Error, {}, u"solo se abre un cálculo cada vez; sobra "_s + argumento};
        }
    }
    return orden;
}

QString Uso() {
    return u"Uso: quilmer [opciones] [cálculo.qlm]\n\n"_s + InformacionAplicacion::Descripcion() +
           u".\nCon un archivo de cálculo, el programa lo abre al arrancar en lugar de preguntar\n"
           u"por un cálculo nuevo o grabado.\n\n"
           u"Opciones:\n"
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
    const Orden previa = LeerArgumentos(ArgumentosOriginales(argc, argv));
    if (previa.tipo == Orden::Tipo::Ayuda || previa.tipo == Orden::Tipo::Version) {
        return Responder(previa);
    }
    // QApplication takes its own options (-platform, -style, ...) out of the arguments before ours are read.
    QApplication aplicacion(argc, argv);
    const Orden orden = LeerArgumentos(QCoreApplication::arguments());
    if (orden.tipo != Orden::Tipo::Arrancar) {
        return Responder(orden);
    }
    InformacionAplicacion::Registrar();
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
