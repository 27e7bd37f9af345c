#include "VentanaPrincipal.h"

// Opening a saved calculation, saving, and closing the calculation or the program.

void VentanaPrincipal::Abrir() {}

void VentanaPrincipal::Grabar() {}

void VentanaPrincipal::GrabarComo() {}

void VentanaPrincipal::CerrarCalculo() {}

void VentanaPrincipal::BotonCerrar() {}

bool VentanaPrincipal::PreguntarAntesDeCerrar() {
    return true;
}
