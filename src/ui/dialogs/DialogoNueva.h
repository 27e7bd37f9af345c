#pragma once

#include "ui/dialogs/VentanaHija.h"

class QPushButton;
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

protected:
    // Enter presses "Aceptar", the default button, as in a dialog.
    void keyPressEvent(QKeyEvent* evento) override;

private:
    QRadioButton* m_nueva;
    QPushButton* m_aceptar;
};
