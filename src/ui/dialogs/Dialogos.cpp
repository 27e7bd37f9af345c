#include "ui/dialogs/Dialogos.h"

#include <QEvent>
#include <QPrinterInfo>
#include <QScreen>
#include <QTimer>

namespace {

// The decoration a window manager puts around a dialog (title bar and borders), judged by the owner's
// own; none for a window without one (the splash). It is known for certain only once the dialog is up.
QMargins Decoracion(const QWidget& dialogo, const QWidget& dueno) {
    if (dialogo.windowFlags().testFlag(Qt::FramelessWindowHint)) {
        return {};
    }
    const QRect marco = dueno.frameGeometry();
    const QRect cliente = dueno.geometry();
    // A maximised owner may have lost its side borders; a dialog keeps the title bar's height.
    return {cliente.left() - marco.left(), cliente.top() - marco.top(), marco.right() - cliente.right(),
            marco.bottom() - cliente.bottom()};
}

// Centres the dialog, decoration included, on the part of its owner that is on the screen.
void Centrar(QDialog& dialogo) {
    const QWidget* padre = dialogo.parentWidget();
    const QWidget* dueno = padre != nullptr ? padre->window() : nullptr;
    if (dueno == nullptr || !dueno->isVisible()) {
        return;
    }
    // Its size as it will be shown: show() gives a window never sized its natural size.
    dialogo.ensurePolished();
    if (!dialogo.testAttribute(Qt::WA_Resized)) {
        dialogo.adjustSize();
    }
    QRect visible = dueno->frameGeometry();
    if (const QScreen* pantalla = dueno->screen()) {
        visible &= pantalla->availableGeometry();
    }
    const QMargins decoracion = Decoracion(dialogo, *dueno);
    const QSize exterior = dialogo.size().grownBy(decoracion);
    // move() places a window's frame; the dialog's own area lies within it.
    dialogo.move(visible.left() + (visible.width() - exterior.width()) / 2,
                 visible.top() + (visible.height() - exterior.height()) / 2);
}

// Some window managers (openbox) keep a minimise box on every dialog and, minimising a modal one,
// hide the program with it, with nothing left to click: a minimised dialog comes straight back, and
// its owner with it.
class NoMinimizar final : public QObject {
public:
    explicit NoMinimizar(QDialog& dialogo) : QObject(&dialogo), m_dialogo(dialogo) { dialogo.installEventFilter(this); }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (objeto == &m_dialogo && evento->type() == QEvent::WindowStateChange && m_dialogo.isMinimized()) {
            QTimer::singleShot(0, this, [this] { Restaurar(); });
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    void Restaurar() {
        if (QWidget* dueno = m_dialogo.parentWidget() != nullptr ? m_dialogo.parentWidget()->window() : nullptr;
            dueno != nullptr && dueno->isMinimized()) {
            dueno->setWindowState(dueno->windowState() & ~Qt::WindowMinimized);
            dueno->show();
        }
        m_dialogo.setWindowState(m_dialogo.windowState() & ~Qt::WindowMinimized);
        m_dialogo.show();
        m_dialogo.raise();
        m_dialogo.activateWindow();
    }

    QDialog& m_dialogo;
};

class DialogosReales final : public Dialogos {
public:
    int Ejecutar(QDialog& dialogo) override {
        Centrar(dialogo);
        const NoMinimizar guarda(dialogo);
        return dialogo.exec();
    }
};

DialogosReales g_reales;
Dialogos* g_actual = &g_reales;

} // namespace

QPrinterInfo Dialogos::ImpresoraPredeterminada() const {
    return QPrinterInfo::defaultPrinter();
}

Dialogos& Dialogos::Actual() {
    return *g_actual;
}

void Dialogos::Instalar(Dialogos* dialogos) {
    g_actual = dialogos != nullptr ? dialogos : &g_reales;
}
