#pragma once

#include <QDialog>
#include <QString>

#include <vector>

// frmPregunta: a question with the answers it offers, one button each, under a question icon. Its
// result is the number of the button pressed, counting from 1; Esc and the close box give 0 (none).
class DialogoPregunta : public QDialog {
    Q_OBJECT
public:
    struct Boton {
        QString nombre; // the object name, "cmbRecuperar"
        QString texto;
    };

    DialogoPregunta(const QString& titulo, const QString& pregunta, const std::vector<Boton>& botones, QWidget* parent);
};

// Shows the question over `propietario` through the dialog seam; the number of the answer, 0 for none.
int Preguntar(QWidget* propietario, const QString& titulo, const QString& pregunta,
              const std::vector<DialogoPregunta::Boton>& botones);
