#pragma once

#include "model/JuegoValores.h"
#include "model/Numeros.h"

#include <QWidget>

// frmResultados: the results of both value sets side by side, with their two pie charts.
class HojaResultados : public QWidget {
    Q_OBJECT
public:
    HojaResultados(quilmer::Calculo& calculo, const quilmer::FormatoNumero& formato, QWidget* parent = nullptr);

    // Recomputes both sets' results and redraws them. False when the engine fails.
    bool Actualizar();

private:
    quilmer::Calculo& m_calculo;
    quilmer::FormatoNumero m_formato;
};
