/*
 * Asks whether to save pending changes and reduces the three buttons to the two results of a
 * dialog. Accepted covers both a successful save and "No"; rejected covers "Cancelar", Esc, the
 * close box and a failed save. The result alone therefore does not tell the caller whether
 * anything was saved.
 */
#include "DialogoGrabarCambios.h"

#include "Twips.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

// `grabar` must hold a callable, since "Si" calls it without testing it. The customise hint drops
// the default title bar buttons, leaving just the title and the close box.
DialogoGrabarCambios::DialogoGrabarCambios(std::function<bool()> grabar, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_grabar(std::move(grabar)) {
    setObjectName(QStringLiteral("frmGrabarCambios"));
    setWindowTitle(QStringLiteral("Grabar cambios"));
    setFixedSize(Px(4335), Px(2175));

    auto* marco = new QFrame(this);
    marco->setObjectName(QStringLiteral("Frame1"));
    marco->setFrameShape(QFrame::StyledPanel);
    marco->setGeometry(Px(180, 240, 3975, 1095));
    marco->setBackgroundRole(QPalette::Midlight);
    // A frame does not fill its own background by default, so the Midlight role needs this to
    // show.
    marco->setAutoFillBackground(true);

    auto* descripcion = new QLabel(QStringLiteral("¿Quieres guardar los cambios?"), marco);
    descripcion->setObjectName(QStringLiteral("lblDescripcion"));
    QFont negrita = descripcion->font();
    negrita.setBold(true);
    descripcion->setFont(negrita);
    descripcion->setWordWrap(true);
    descripcion->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    descripcion->setGeometry(Px(240, 240, 3495, 675));

    auto boton = [&](const QString& nombre, const QString& texto, int izquierda) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(nombre);
        b->setFont(negrita);
        // Buttons in a Qt dialog are auto-default; switching that off keeps Enter from picking an
        // answer by default.
        b->setAutoDefault(false);
        b->setGeometry(Px(izquierda, 1620, 1095, 375));
        return b;
    };
    QPushButton* si = boton(QStringLiteral("cmbSi"), QStringLiteral("Si"), 180);
    QPushButton* no = boton(QStringLiteral("cmbNo"), QStringLiteral("No"), 1620);
    QPushButton* cancelar = boton(QStringLiteral("cmbCancelar"), QStringLiteral("Cancelar"), 3060);

    // "Si" saves on top of this dialog and closes only afterwards; a failed save keeps the calculation.
    connect(si, &QPushButton::clicked, this, [this] {
        if (m_grabar()) {
            accept();
        } else {
            reject();
        }
    });
    connect(no, &QPushButton::clicked, this, &QDialog::accept);
    // Esc and the close box reject the dialog as well: both count as "Cancelar".
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
}
