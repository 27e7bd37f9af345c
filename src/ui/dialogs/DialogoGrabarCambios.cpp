#include "ui/dialogs/DialogoGrabarCambios.h"

#include "ui/dialogs/Dialogos.h"
#include "ui/widgets/Fuentes.h"
#include "ui/widgets/Marco.h"
#include "ui/widgets/Twips.h"

#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// The system's active-border colour of the classic desktop palette.
const QColor kFondoMarco(212, 208, 200);

} // namespace

DialogoGrabarCambios::DialogoGrabarCambios(std::function<bool()> grabar, QWidget* parent)
    : QDialog(parent, kDialogoFijo), m_grabar(std::move(grabar)) {
    setObjectName(u"frmGrabarCambios"_s);
    setWindowTitle(u"Grabar cambios"_s);
    setFixedSize(Px(4335), Px(2175));

    auto* marco = new Marco(QString(), font(), this);
    marco->setObjectName(u"Frame1"_s);
    marco->setColor(kFondoMarco);
    marco->setGeometry(Px(180, 240, 3975, 1095));

    auto* descripcion = new QLabel(u"¿Desea guardar los cambios?"_s, marco);
    descripcion->setObjectName(u"lblDescripcion"_s);
    descripcion->setFont(FuenteHoja(true));
    descripcion->setWordWrap(true);
    descripcion->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    descripcion->setGeometry(Px(240, 240, 3495, 675));

    auto boton = [this](const QString& nombre, const QString& texto, int izquierda) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(nombre);
        b->setFont(FuenteHoja(true));
        b->setGeometry(Px(izquierda, 1620, 1095, 375));
        return b;
    };
    QPushButton* si = boton(u"cmbSi"_s, u"Si"_s, 180);
    QPushButton* no = boton(u"cmbNo"_s, u"No"_s, 1620);
    QPushButton* cancelar = boton(u"cmbCancelar"_s, u"Cancelar"_s, 3060);
    // Enter answers "Si", unless another button has the focus: Enter then presses that one.
    si->setDefault(true);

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
