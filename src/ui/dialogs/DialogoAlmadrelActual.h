#pragma once

#include "analysis/EdicionAlmadrel.h"
#include "model/Numeros.h"

#include <QDialog>

// frmAlmadrelActual, "Comparar con el Almadrel actual": every stored reference field whose value differs
// between the calculation and the current reference file, with both dates. "Aceptar" takes the current
// figures in; "Cancelar" (and Esc) leaves the calculation as it is.
class DialogoAlmadrelActual : public QDialog {
    Q_OBJECT
public:
    DialogoAlmadrelActual(const quilmer::ComparacionAlmadrel& comparacion, const quilmer::FormatoNumero& formato,
                          QWidget* parent);
};

// The vehicle chooser asked as a question: which vehicle type a calculation is, when its reference
// description names none of them. The chosen index, or -1 when the user closed it.
int PreguntarTipoVehiculo(QWidget* parent);
