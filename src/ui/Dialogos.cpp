#include "Dialogos.h"

#include <QEvent>
#include <QTimer>

namespace {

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
        const NoMinimizar guarda(dialogo);
        return dialogo.exec();
    }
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
