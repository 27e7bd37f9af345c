#pragma once

#include <QString>

class QWidget;

// The chooser of the workbook an export writes ("Exportar a hoja de cálculo", dlgExportar): `propuesto`
// is the full path it starts at. The path chosen, or empty when the user cancels.
QString PedirLibroXlsx(QWidget* padre, const QString& propuesto);
