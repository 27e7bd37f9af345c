#include "HojaResultados.h"

#include "results/Motor.h"

HojaResultados::HojaResultados(quilmer::Calculo& calculo, const quilmer::FormatoNumero& formato, QWidget* parent)
    : QWidget(parent), m_calculo(calculo), m_formato(formato) {
    setObjectName(QStringLiteral("frmResultados"));
}

bool HojaResultados::Actualizar() { return quilmer::Actualizar(m_calculo); }
