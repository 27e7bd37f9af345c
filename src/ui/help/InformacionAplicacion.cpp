/*
 * Supplies the program's texts, version and pictures to the windows that show them. The version is
 * fixed when the program is built, through the QUILMER_VERSION macro. Pictures are SVG resources:
 * Dibujar asks Ruta for the path, which registers the resources on first use, and renders the
 * drawing into a transparent pixmap; Icono repeats that for several sizes.
 */
#include "ui/help/InformacionAplicacion.h"

#include <QCoreApplication>
#include <QPainter>
#include <QSvgRenderer>

using namespace Qt::StringLiterals;

// Resources of a static library are registered by hand; outside any namespace, as the macro needs.
static void RegistrarRecursos() {
    Q_INIT_RESOURCE(Identidad);
}

namespace InformacionAplicacion {

QString Titulo() {
    return u"Quilmer"_s;
}

QString Version() {
    return QStringLiteral(QUILMER_VERSION);
}

QString TextoVersion() {
    return u"Versión "_s + Version();
}

QString Descripcion() {
    return u"Costes de explotación de un vehículo de transporte de mercancías por carretera"_s;
}

QString Advertencia() {
    return u"Este programa puede copiarse y distribuirse libremente, pero no venderse."_s;
}

void Registrar() {
    QCoreApplication::setApplicationName(Titulo());
    QCoreApplication::setApplicationVersion(Version());
}

namespace {

QString Ruta(Imagen imagen) {
    // The static's initialiser runs once, on the first call, so the resources are registered
    // before a path is handed out.
    [[maybe_unused]] static const bool registrados = [] {
        RegistrarRecursos();
        return true;
    }();
    switch (imagen) {
    case Imagen::Icono:
        return u":/identidad/icono.svg"_s;
    case Imagen::Logo:
        return u":/identidad/logo.svg"_s;
    case Imagen::Escudo:
        return u":/identidad/escudo.svg"_s;
    }
    return {};
}

} // namespace

QPixmap Dibujar(Imagen imagen, QSize tamano, qreal proporcionDispositivo) {
    // A box of 32 logical pixels at ratio 2 gets 64 real ones; the painter still works in logical
    // units.
    QPixmap dibujo(tamano * proporcionDispositivo);
    dibujo.setDevicePixelRatio(proporcionDispositivo);
    dibujo.fill(Qt::transparent);
    QSvgRenderer svg(Ruta(imagen));
    QPainter pintor(&dibujo);
    // Keep the drawing's own proportions inside the box, centred.
    QSizeF propio = svg.defaultSize();
    // A drawing of 200 by 100 in a 48 by 48 box becomes 48 by 24, placed 12 below the top.
    propio.scale(QSizeF(tamano), Qt::KeepAspectRatio);
    const QPointF esquina((tamano.width() - propio.width()) / 2, (tamano.height() - propio.height()) / 2);
    svg.render(&pintor, QRectF(esquina, propio));
    return dibujo;
}

QIcon Icono() {
    QIcon icono;
    // With a pixmap for each of these sizes, the icon need not be stretched from a single one.
    for (const int lado : {16, 24, 32, 48, 64, 128, 256}) {
        icono.addPixmap(Dibujar(Imagen::Icono, QSize(lado, lado)));
    }
    return icono;
}

} // namespace InformacionAplicacion
