/*
 * Cuts, copies and pastes in the focused QLineEdit; with another kind of widget in focus, or none,
 * the commands do nothing.
 */
#include "ui/widgets/Portapapeles.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>

namespace Portapapeles {

namespace {

QLineEdit* CajaConFoco() {
    return qobject_cast<QLineEdit*>(QApplication::focusWidget());
}

void PonerEnPortapapeles(const QString& texto) {
    QClipboard* portapapeles = QGuiApplication::clipboard();
    // Cleared first, so copying with nothing selected leaves the clipboard empty.
    portapapeles->clear();
    if (!texto.isEmpty()) {
        portapapeles->setText(texto);
    }
}

} // namespace

void Cortar() {
    if (QLineEdit* caja = CajaConFoco()) {
        PonerEnPortapapeles(caja->selectedText());
        // Inserting an empty string deletes the selection, and changes nothing when there is none.
        caja->insert(QString());
    }
}

void Copiar() {
    if (QLineEdit* caja = CajaConFoco()) {
        PonerEnPortapapeles(caja->selectedText());
    }
}

void Pegar() {
    if (QLineEdit* caja = CajaConFoco()) {
        caja->insert(QGuiApplication::clipboard()->text());
    }
}

} // namespace Portapapeles
