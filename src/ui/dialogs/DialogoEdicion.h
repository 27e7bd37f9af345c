#pragma once

#include "model/Fecha.h"

#include <QDialog>

class QDateEdit;
class QLineEdit;

// The date and the source of a new edition, as both windows that make editions ask for them: the date
// today unless changed, the source free text.
struct CajasEdicion {
    QDateEdit* fecha;
    QLineEdit* fuente;

    quilmer::Fecha Fecha() const;
    QString Fuente() const;
};
CajasEdicion CrearCajasEdicion(QWidget* parent);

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
    CajasEdicion m_cajas{};
};
