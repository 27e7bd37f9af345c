#pragma once

#include <QDialog>

#include <functional>

// frmGrabarCambios: "¿Desea guardar los cambios?" before a calculation is closed. Accepted ("Si"
// with a save that did not fail, or "No") lets the closing go on; rejected ("Cancelar", Esc, the close
// box, or a failed save) calls it off.
class DialogoGrabarCambios : public QDialog {
    Q_OBJECT
public:
    // `grabar` runs the save command for "Si" while this dialog is still open; it returns false when
    // the save failed, so that a calculation is never closed away unsaved after the user asked to save.
    DialogoGrabarCambios(std::function<bool()> grabar, QWidget* parent);

private:
    std::function<bool()> m_grabar;
};
