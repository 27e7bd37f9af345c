#pragma once

#include "ui/help/InformacionAplicacion.h"

#include <QFont>
#include <QString>

class QLabel;
class QWidget;

// The pieces the splash and the About box share: plain-text labels, the title's type and the pictures.

// 20.25-point bold serif, the type of the program's title.
QFont FuenteTituloPrograma();

// A label of plain text placed at (left, top) twips and sized to its text.
QLabel* EtiquetaAjustada(const QString& nombre, const QString& texto, const QFont& fuente, int left, int top,
                         QWidget* padre);

// A label of plain text that wraps inside the rectangle (twips).
QLabel* EtiquetaFija(const QString& nombre, const QString& texto, const QFont& fuente, int left, int top, int ancho,
                     int alto, QWidget* padre);

// A picture box showing one of the program's pictures in the rectangle (twips).
QLabel* Dibujo(const QString& nombre, InformacionAplicacion::Imagen imagen, int left, int top, int ancho, int alto,
               QWidget* padre);
