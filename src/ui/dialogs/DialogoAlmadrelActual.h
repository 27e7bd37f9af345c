#pragma once

#include "analysis/EdicionAlmadrel.h"
#include "model/Numeros.h"

#include <QDialog>

// frmAlmadrelActual, "Comparar con el Almadrel actual": every stored reference field whose value differs
// between the calculation and the current reference file, with both dates, and plainly whether the
// current file is older than or as old as the calculation's. "Aceptar" takes the current figures in;
// "Cancelar" (and Esc) leaves the calculation as it is. `edicionActual` says which edition is current:
// its date and source.
class DialogoAlmadrelActual : public QDialog {
    Q_OBJECT
public:
    DialogoAlmadrelActual(const quilmer::ComparacionAlmadrel& comparacion, const QString& edicionActual,
                          const quilmer::FormatoNumero& formato, QWidget* parent);
};

// Before a current reference file older than the calculation's takes its place: asks whether to go back
// to the older figures. True when the file is not older, or the user says "Sí".
bool ConfirmarAlmadrelAnterior(const quilmer::ComparacionAlmadrel& comparacion, QWidget* parent);

// A question with "Sí" and "No", "No" the default: true for "Sí".
bool PreguntarSiNo(const QString& nombre, const QString& titulo, const QString& texto, QWidget* parent);

// The vehicle chooser asked as a question: which vehicle type a calculation is, when its reference
// description names none of them. The chosen index, or -1 when the user closed it.
int PreguntarTipoVehiculo(QWidget* parent);
