#include "Dialogos.h"

namespace {

class DialogosReales final : public Dialogos {
public:
    int Ejecutar(QDialog& dialogo) override { return dialogo.exec(); }
};

DialogosReales g_reales;
Dialogos* g_actual = &g_reales;

} // namespace

Dialogos& Dialogos::Actual() {
    return *g_actual;
}

void Dialogos::Instalar(Dialogos* dialogos) {
    g_actual = dialogos != nullptr ? dialogos : &g_reales;
}
