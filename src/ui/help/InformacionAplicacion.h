#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

// What the program says about itself (the splash screen, the About box, the window icon), in one
// place.
namespace InformacionAplicacion {

QString Titulo();
// Major, minor and revision joined by ".".
QString Version();
// "Versión " and the version, as the splash and the About box show it.
QString TextoVersion();
// The program's one-line description.
QString Descripcion();
// The notice on copying and selling the program.
QString Advertencia();

// Makes the title and the version the application's own metadata.
void Registrar();

enum class Imagen { Icono, Logo, Escudo };
// The picture drawn at `tamano` logical pixels, sharp on screens with several device pixels to one.
QPixmap Dibujar(Imagen imagen, QSize tamano, qreal proporcionDispositivo = 1.0);
QIcon Icono();

} // namespace InformacionAplicacion
