#include "VentanaPrincipal.h"

// Printing, the clipboard commands, help and the information screens.

void VentanaPrincipal::Imprimir(int) {}

void VentanaPrincipal::ImprimirTodo() {}

void VentanaPrincipal::Cortar() {}

void VentanaPrincipal::Copiar() {}

void VentanaPrincipal::Pegar() {}

void VentanaPrincipal::AbrirAyuda() {}

void VentanaPrincipal::AbrirAcuerdos() {}

void VentanaPrincipal::AcercaDe() {}

void VentanaPrincipal::MostrarSplash() {}
