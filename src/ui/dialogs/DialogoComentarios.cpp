/*
 * Lays out a fixed-size box with a framed text and one button, and runs it through the shared
 * dialog runner.
 */
#include "ui/dialogs/DialogoComentarios.h"

#include "ui/dialogs/Dialogos.h"
#include "ui/widgets/Fuentes.h"
#include "ui/widgets/Marco.h"
#include "ui/widgets/Twips.h"

#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

DialogoComentarios::DialogoComentarios(const QString& titulo, const QString& texto, QWidget* parent)
    : QDialog(parent, kDialogoFijo) {
    setObjectName(u"frmComentarios"_s);
    setWindowTitle(titulo);
    setFixedSize(Px(4095), Px(2715));

    auto* marco = new Marco(QString(), font(), this);
    marco->setObjectName(u"Frame1"_s);
    marco->setGeometry(Px(180, 180, 3735, 1695));

    auto* comentario = new QLabel(marco);
    comentario->setObjectName(u"lblComen"_s);
    comentario->setFont(FuenteHoja(true));
    comentario->setTextFormat(Qt::PlainText);
    comentario->setWordWrap(true);
    comentario->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // CR LF pairs become single line feeds, so "a\r\nb" shows as two lines with no stray carriage
    // return. The text is copied first because replace works in place and the parameter is const.
    comentario->setText(QString(texto).replace(u"\r\n"_s, u"\n"_s));
    comentario->setGeometry(Px(180, 300, 3375, 1215));

    auto* aceptar = new QPushButton(u"Aceptar"_s, this);
    aceptar->setObjectName(u"cmbAceptar"_s);
    aceptar->setDefault(true);
    aceptar->setGeometry(Px(1380, 2100, 1275, 435));
    connect(aceptar, &QPushButton::clicked, this, &QDialog::accept);
}

void MostrarComentario(QWidget* propietario, const QString& titulo, const QString& texto) {
    // The dialog is a local, so it and its child widgets are destroyed when this function returns.
    DialogoComentarios dialogo(titulo, texto, propietario);
    Dialogos::Actual().Ejecutar(dialogo);
}
