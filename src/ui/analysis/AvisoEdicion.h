#pragma once

#include "model/JuegoValores.h"

#include <QWidget>

class QLabel;
class QPushButton;

// What the comparison with the Almadrel says about its reference: the edition's date and source; when the
// current edition of the calculation's type is newer, that, and "Comparar"; when the newest edition is
// more than two years old, that too.
class AvisoEdicion : public QWidget {
    Q_OBJECT
public:
    explicit AvisoEdicion(QWidget* parent);

    // Looks up the editions again and says what matters for `calculo`.
    void Mostrar(const quilmer::Calculo& calculo);

signals:
    void Comparar();

private:
    QLabel* m_edicion;
    QLabel* m_masReciente;
    QPushButton* m_comparar;
    QLabel* m_antigua;
};
