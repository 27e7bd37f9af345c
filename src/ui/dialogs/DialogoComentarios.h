#pragma once

#include <QDialog>

// frmComentarios: a modal dialog with a bold, wrapped comment and "Aceptar". It has no title of its
// own: callers give the title ("Grabar", "Error", "Autor") and the text.
class DialogoComentarios : public QDialog {
    Q_OBJECT
public:
    DialogoComentarios(const QString& titulo, const QString& texto, QWidget* parent);
};

// Shows the comment dialog over `propietario` and returns when it has closed.
void MostrarComentario(QWidget* propietario, const QString& titulo, const QString& texto);
