#pragma once

#include "ui/dialogs/VentanaHija.h"

// The fifteen vehicle types: caption, reference file in "Almadrel" (the core's table), picture.
inline constexpr int kNumVehiculos = 15;
QString NombreVehiculo(int indice);
QString ArchivoVehiculo(int indice);

// frmTipoVeh, "Tipo de Vehículo": one picture button per vehicle type with its caption above it.
// Not modal: the main window keeps its menus locked while it is shown.
class DialogoTipoVehiculo : public VentanaHija {
    Q_OBJECT
public:
    explicit DialogoTipoVehiculo(QWidget* parent);

signals:
    void Elegido(int indice);
    void Mostrada();

protected:
    void showEvent(QShowEvent* evento) override;
};
