#include "ui/window/VentanaPrincipal.h"

#include "ui/dialogs/Dialogos.h"
#include "ui/help/AcercaDe.h"
#include "ui/help/Splash.h"
#include "ui/help/VentanaAyuda.h"
#include "ui/printing/Impresion.h"
#include "ui/widgets/Portapapeles.h"
#include "ui/widgets/Ubicaciones.h"

#include <QDir>

using namespace Qt::StringLiterals;

// The print, clipboard, help and information commands: each hands over to the part that does it.

namespace {

// One help window per main window, made the first time it is asked for.
void AbrirDocumento(VentanaPrincipal& ventana, QPointer<VentanaAyuda>& ayuda, VentanaAyuda::Documento documento) {
    if (ayuda == nullptr) {
        ayuda = new VentanaAyuda(&ventana, ventana.patillas());
    }
    ayuda->Abrir(documento, QDir(DirectorioDatos()).filePath(u"ayuda"_s));
}

} // namespace

void VentanaPrincipal::Imprimir(int indice) {
    if (QWidget* seleccionada = hoja(indice)) {
        Impresion::ImprimirDesde(*this, {seleccionada});
    }
}

void VentanaPrincipal::ImprimirTodo() {
    // Tab order is the printing order: Técnicas ... Indirectos, then Resultados.
    QList<QWidget*> hojas;
    for (int i = 0; i < kNumHojas; ++i) {
        if (QWidget* abierta = hoja(i)) {
            hojas.append(abierta);
        }
    }
    if (!hojas.isEmpty()) {
        Impresion::ImprimirDesde(*this, hojas);
    }
}

void VentanaPrincipal::Cortar() {
    Portapapeles::Cortar();
}

void VentanaPrincipal::Copiar() {
    Portapapeles::Copiar();
}

void VentanaPrincipal::Pegar() {
    Portapapeles::Pegar();
}

void VentanaPrincipal::AbrirAyuda() {
    AbrirDocumento(*this, m_ayuda, VentanaAyuda::Documento::Ayuda);
}

void VentanaPrincipal::AbrirAcuerdos() {
    AbrirDocumento(*this, m_ayuda, VentanaAyuda::Documento::Acuerdos);
}

void VentanaPrincipal::AcercaDe() {
    ::AcercaDe dialogo(this);
    Dialogos::Actual().Ejecutar(dialogo);
}

void VentanaPrincipal::MostrarSplash() {
    Splash splash(this);
    Dialogos::Actual().Ejecutar(splash);
}
