#pragma once

#include <QDialog>

// frmError: the modal error dialog, its message bold under an error icon, closed by "Aceptar"
// (Enter and Esc press it too).
class DialogoError : public QDialog {
    Q_OBJECT
public:
    DialogoError(const QString& mensaje, const QString& titulo, QWidget* parent);
};

// MostrarError: shows `mensaje` (CR LF lines) in frmError over `propietario`; a `titulo` that is not
// empty replaces the title "Error". Returns when the dialog has closed.
void MostrarError(QWidget* propietario, const QString& mensaje, const QString& titulo = {});
