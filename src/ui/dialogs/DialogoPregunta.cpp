/*
 * Builds a question box sized by its content and turns the button pressed into a number. The order
 * of the caller's list fixes the buttons' places in the row, the default answer and the number
 * each one returns, so reordering a list also changes what its caller must compare against.
 */
#include "ui/dialogs/DialogoPregunta.h"

#include "ui/dialogs/Dialogos.h"
#include "ui/widgets/Fondo.h"
#include "ui/widgets/Fuentes.h"
#include "ui/widgets/Twips.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

using namespace Qt::StringLiterals;

namespace {

// The background of the program's messages.
const QColor kFondo(194, 225, 239);

} // namespace

DialogoPregunta::DialogoPregunta(const QString& titulo, const QString& pregunta, const std::vector<Boton>& botones,
                                 QWidget* parent)
    : QDialog(parent, kDialogoFijo) {
    setObjectName(u"frmPregunta"_s);
    setWindowTitle(titulo);
    PonerFondo(this, kFondo);

    auto* icono = new QLabel(this);
    icono->setObjectName(u"picIcono"_s);
    const int lado = Px(480);
    icono->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(lado, lado));
    icono->setAlignment(Qt::AlignTop);

    auto* texto = new QLabel(this);
    texto->setObjectName(u"lblPregunta"_s);
    texto->setFont(FuenteHoja(true));
    texto->setTextFormat(Qt::PlainText);
    texto->setWordWrap(true);
    texto->setText(QString(pregunta).replace(u"\r\n"_s, u"\n"_s));
    // Wrapped text has no fixed width of its own; this minimum stops a long question from becoming
    // a tall, narrow column.
    texto->setMinimumWidth(Px(6000));

    auto* fila = new QHBoxLayout;
    fila->addWidget(icono);
    fila->addWidget(texto, 1);

    auto* filaBotones = new QHBoxLayout;
    filaBotones->addStretch();
    for (std::size_t i = 0; i < botones.size(); ++i) {
        auto* boton = new QPushButton(botones[i].texto, this);
        boton->setObjectName(botones[i].nombre);
        boton->setFont(FuenteHoja(true));
        boton->setMinimumSize(Px(1245), Px(375));
        // The first answer is the default one: Enter gives it.
        boton->setDefault(i == 0);
        // Counting starts at 1 because 0 is QDialog::Rejected, the result of Esc: the button at
        // index 0 ends with 1, the next with 2. Callers compare the number itself, since only the
        // first answer equals QDialog::Accepted. The lambda takes a copy, so each button keeps its
        // own value.
        const int resultado = static_cast<int>(i) + 1;
        connect(boton, &QPushButton::clicked, this, [this, resultado] { done(resultado); });
        filaBotones->addWidget(boton);
    }

    auto* columna = new QVBoxLayout(this);
    columna->setContentsMargins(Px(240), Px(240), Px(240), Px(180));
    columna->setSpacing(Px(240));
    columna->addLayout(fila);
    columna->addLayout(filaBotones);
    // The dialog keeps to the size its layout asks for, so it follows the length of the question
    // and the number of buttons, and the user cannot resize it.
    columna->setSizeConstraint(QLayout::SetFixedSize);
}

int Preguntar(QWidget* propietario, const QString& titulo, const QString& pregunta,
              const std::vector<DialogoPregunta::Boton>& botones) {
    DialogoPregunta dialogo(titulo, pregunta, botones, propietario);
    return Dialogos::Actual().Ejecutar(dialogo);
}
