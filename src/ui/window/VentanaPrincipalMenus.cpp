#include "ui/window/VentanaPrincipal.h"

#include "ui/dialogs/DialogoError.h"
#include "ui/dialogs/Dialogos.h"
#include "ui/help/AcercaDe.h"
#include "ui/help/Splash.h"
#include "ui/help/VentanaAyuda.h"
#include "ui/printing/Impresion.h"
#include "ui/widgets/Ubicaciones.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QPagedPaintDevice>
#include <QPointer>

using namespace Qt::StringLiterals;

// Printing, the clipboard commands, help and the information screens.

namespace {

void ImprimirHojas(VentanaPrincipal& ventana, const QList<QWidget*>& hojas) {
    const std::unique_ptr<QPagedPaintDevice> destino = Impresion::Destino(&ventana);
    if (destino == nullptr) {
        return;
    }
    // The box being edited prints as every box shows without the focus: formatted, with no caret and
    // no focus frame. Its value was committed before the command ran, so leaving changes nothing;
    // the focus comes back afterwards as if the box were entered again.
    QPointer<QWidget> foco = QApplication::focusWidget();
    if (foco != nullptr && ventana.isAncestorOf(foco)) {
        foco->clearFocus();
    } else {
        foco = nullptr;
    }
    const bool impreso = Impresion::Imprimir(hojas, *destino);
    if (foco != nullptr) {
        foco->setFocus(Qt::OtherFocusReason);
    }
    // A printer that went away or a PDF that cannot be written must not pass for a print.
    if (!impreso) {
        MostrarError(&ventana, u"No se ha podido imprimir."_s);
    }
}

// The clipboard commands act on the text box that has the focus, and on nothing else.
QLineEdit* CajaConFoco() {
    return qobject_cast<QLineEdit*>(QApplication::focusWidget());
}

void PonerEnPortapapeles(const QString& texto) {
    QClipboard* portapapeles = QGuiApplication::clipboard();
    portapapeles->clear();
    if (!texto.isEmpty()) {
        portapapeles->setText(texto);
    }
}

void AbrirDocumento(VentanaPrincipal& ventana, VentanaAyuda::Documento documento) {
    auto* ayuda = ventana.findChild<VentanaAyuda*>(QString(), Qt::FindDirectChildrenOnly);
    if (ayuda == nullptr) {
        ayuda = new VentanaAyuda(&ventana);
    }
    ayuda->Abrir(documento, QDir(DirectorioDatos()).filePath(u"ayuda"_s));
}

} // namespace

void VentanaPrincipal::Imprimir(int indice) {
    if (QWidget* seleccionada = hoja(indice)) {
        ImprimirHojas(*this, {seleccionada});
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
        ImprimirHojas(*this, hojas);
    }
}

// The text cut or pasted is not filtered here: the box reads and checks it when it loses the focus.
void VentanaPrincipal::Cortar() {
    if (QLineEdit* caja = CajaConFoco()) {
        PonerEnPortapapeles(caja->selectedText());
        caja->insert(QString());
    }
}

void VentanaPrincipal::Copiar() {
    if (QLineEdit* caja = CajaConFoco()) {
        PonerEnPortapapeles(caja->selectedText());
    }
}

void VentanaPrincipal::Pegar() {
    if (QLineEdit* caja = CajaConFoco()) {
        caja->insert(QGuiApplication::clipboard()->text());
    }
}

void VentanaPrincipal::AbrirAyuda() {
    AbrirDocumento(*this, VentanaAyuda::Documento::Ayuda);
}

void VentanaPrincipal::AbrirAcuerdos() {
    AbrirDocumento(*this, VentanaAyuda::Documento::Acuerdos);
}

void VentanaPrincipal::AcercaDe() {
    ::AcercaDe dialogo(this);
    Dialogos::Actual().Ejecutar(dialogo);
}

void VentanaPrincipal::MostrarSplash() {
    Splash splash(this);
    Dialogos::Actual().Ejecutar(splash);
}
