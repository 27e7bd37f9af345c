#pragma once

#include "analysis/Presentacion.h"

#include <QWidget>

#include <vector>

class QLabel;
class QPushButton;

// What the comparison with the Almadrel says about its reference (FrasesEdicion): the edition's date and
// source; when the current edition of the calculation's type is newer, that, and "Comparar"; when the
// newest edition is more than two years old, that too.
class AvisoEdicion : public QWidget {
    Q_OBJECT
public:
    explicit AvisoEdicion(QWidget* parent);

    // Each sentence on the label of its name; the labels without one hidden.
    void Mostrar(const std::vector<quilmer::Frase>& frases);

signals:
    void Comparar();

private:
    QLabel* m_edicion;
    QLabel* m_masReciente;
    QPushButton* m_comparar;
    QLabel* m_antigua;
};
