#pragma once

#include "model/Fecha.h"

#include <QDialog>

class QDateEdit;
class QLineEdit;

// frmGuardarEdicion, "Guardar como edición del Almadrel": the date of a new edition (today unless changed)
// and its source, for the figures of vehicle type `tipo` written into `carpeta`. "Aceptar" only with a
// source.
class DialogoEdicion : public QDialog {
    Q_OBJECT
public:
    DialogoEdicion(const QString& tipo, const QString& carpeta, QWidget* parent);

    quilmer::Fecha fecha() const;
    QString fuente() const;

private:
    QDateEdit* m_fecha;
    QLineEdit* m_fuente;
};
