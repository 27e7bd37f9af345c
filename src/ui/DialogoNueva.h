#pragma once

#include "VentanaHija.h"

class QRadioButton;

// frmNueva, "Tipo de Cálculo": a new calculation or a saved one. Not modal: the main window locks its
// menus while it is open.
class DialogoNueva : public VentanaHija {
    Q_OBJECT
public:
    explicit DialogoNueva(QWidget* parent);

signals:
    // "Aceptar": `nuevo` when "Nuevo Cálculo" is selected.
    void Aceptado(bool nuevo);

private:
    QRadioButton* m_nueva;
};
