#include "VentanaPrincipal.h"

#include <QApplication>

using namespace Qt::StringLiterals;

int main(int argc, char* argv[]) {
    QApplication aplicacion(argc, argv);
    QApplication::setApplicationName(u"Quilmer"_s);
    QApplication::setApplicationVersion(QStringLiteral(QUILMER_VERSION));
    const auto ventana = VentanaPrincipal::Main();
    return QApplication::exec();
}
