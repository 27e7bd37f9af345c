#pragma once

#include "DialogosGuionados.h"

#include <QDialog>
#include <QString>
#include <QWidget>

// Screenshots for the documentation, taken by scripts/capturas.sh under a virtual display: it names
// the directory in QUILMER_CAPTURAS.
QString DirectorioCapturas();

// Readies a screenshot run (the ui test set-up and the directory); false when no directory was named.
bool PrepararCapturas();

// Saves a picture of `widget` as <nombre>.png in the screenshot directory, once pending paints ran.
void GuardarCaptura(QWidget* widget, const QString& nombre);

// A virtual display has no window manager to maximise a window: it takes the screen itself.
void OcuparPantalla(QWidget& ventana);

// An answer for a modal dialog that shows it for its picture, then closes it with `resultado`.
DialogosGuionados::Respuesta Retratar(const QString& nombre, int resultado);
