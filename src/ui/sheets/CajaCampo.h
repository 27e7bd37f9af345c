#pragma once

#include "model/JuegoValores.h"

#include <QLineEdit>

// The text box of one field in one column of a sheet (TextSF1(21), TextOF1(21)). A personal input box
// passes each typed character through the key filter, commits with Enter or on leaving, and says
// when it is entered; the sheet does the rest.
class CajaCampo : public QLineEdit {
    Q_OBJECT
public:
    // A box of the personal column is editable when the field is an input field.
    CajaCampo(quilmer::CampoId campo, quilmer::Juego juego, QChar separador, QWidget* parent);

    quilmer::CampoId campo() const { return m_campo; }

    // Shows a text set by the program. Unlike typing, it is never cut to the box's MaxLength.
    void Mostrar(const QString& texto);
    // Commits what the box holds, as Enter does (a menu command acts on the typed value).
    void ConfirmarPendiente();

signals:
    // The box got the focus and shows the bare value for editing.
    void Entrada();
    // The typed text has to be committed: `enter` by Enter (the focus stays), otherwise on leaving.
    void Confirmar(bool enter);
    // A key was refused by the filter (the box beeps).
    void TeclaRechazada();

protected:
    bool event(QEvent* evento) override;
    void focusInEvent(QFocusEvent* evento) override;
    void focusOutEvent(QFocusEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void inputMethodEvent(QInputMethodEvent* evento) override;

private:
    void Teclear(char32_t tecla);

    quilmer::CampoId m_campo;
    int m_decimales;
    int m_maxLength;
    char32_t m_separador;
    // Between entering and committing on leaving: a focus that only goes to another window or to a
    // popup menu and comes back must not replace what the user is typing.
    bool m_editando = false;
};
