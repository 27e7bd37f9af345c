/*
 * Offers two exclusive options and reports the choice by a signal instead of a dialog result.
 * "Aceptar" and the Enter key end in the same click handler, which emits the state of the first
 * option; "Cancelar" closes the window without emitting.
 */
#include "ui/dialogs/DialogoNueva.h"

#include "ui/widgets/Fuentes.h"
#include "ui/widgets/Marco.h"
#include "ui/widgets/Twips.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::StringLiterals;

DialogoNueva::DialogoNueva(QWidget* parent) : VentanaHija(u"Tipo de Cálculo"_s, 4755, 2685, parent) {
    setObjectName(u"frmNueva"_s);
    QWidget* cuerpo = this->cuerpo();
    const QFont negrita = FuenteHoja(true);

    auto* marco = new Marco(QString(), negrita, cuerpo);
    marco->setObjectName(u"Frame1"_s);
    marco->setGeometry(Px(600, 240, 3555, 1335));

    m_nueva = new QRadioButton(u"Nuevo Cálculo"_s, marco);
    m_nueva->setObjectName(u"opbNueva"_s);
    m_nueva->setFont(negrita);
    m_nueva->setGeometry(Px(240, 360, 3135, 375));
    m_nueva->setChecked(true);
    // Both options have the frame as parent, which makes them exclusive. Checking this one
    // unchecks m_nueva, so m_nueva alone tells the choice and this pointer need not be kept.
    auto* grabada = new QRadioButton(u"Cálculo previamente grabado"_s, marco);
    grabada->setObjectName(u"opbGrabada"_s);
    grabada->setFont(negrita);
    grabada->setGeometry(Px(240, 720, 3135, 375));

    m_aceptar = new QPushButton(u"Aceptar"_s, cuerpo);
    m_aceptar->setObjectName(u"OKButton"_s);
    m_aceptar->setFont(negrita);
    m_aceptar->setGeometry(Px(840, 2040, 1215, 375));
    m_aceptar->setDefault(true);
    // This handler only emits and does not close the window; what follows is up to whoever is
    // connected to the signal.
    connect(m_aceptar, &QPushButton::clicked, this, [this] { emit Aceptado(m_nueva->isChecked()); });
    auto* cancelar = new QPushButton(u"Cancelar"_s, cuerpo);
    cancelar->setObjectName(u"CancelButton"_s);
    cancelar->setFont(negrita);
    // A focused button answers Enter itself, as in a dialog.
    cancelar->setAutoDefault(true);
    cancelar->setGeometry(Px(2700, 2040, 1215, 375));
    connect(cancelar, &QPushButton::clicked, this, &QWidget::close);

    Situar(1000, 1000);
}

void DialogoNueva::keyPressEvent(QKeyEvent* evento) {
    // A focused button takes its own Enter; anything else here (the options) leaves it to "Aceptar".
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        // Going through click() runs the same handler as the mouse, and does nothing while the
        // button is disabled. The return keeps the base class from handling the same key again.
        m_aceptar->click();
        return;
    }
    VentanaHija::keyPressEvent(evento);
}
