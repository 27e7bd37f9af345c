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

    // Whether the box is being edited: from its entry until it is left (a focus only lent to a menu or
    // a dialog does not end the edit).
    bool editando() const { return m_editando; }
    // The field's value as the program shows it, formatted. While the box is being edited its text is
    // the user's and stays as it is, caret and selection included: a refresh of the sheets (a new
    // reference edition, a save, a print) must never put there a formatted text that leaving the box
    // would then read as typed. Only a value that changed behind the edit (`desnudo` is its bare text)
    // shows anew, bare.
    void MostrarValor(const QString& formateado, const QString& desnudo);
    // The bare value to edit: the caret at the start, nothing selected.
    void Editar(const QString& desnudo);
    // Commits what the user typed, as Enter does (a menu command acts on the typed value).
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
    // Shows a text. Unlike typing, it is never cut to the box's MaxLength.
    void Mostrar(const QString& texto);
    void Teclear(char32_t tecla);

    quilmer::CampoId m_campo;
    int m_decimales;
    int m_maxLength;
    char32_t m_separador;
    // Between entering and committing on leaving: a focus that only goes to another window or to a
    // popup menu and comes back must not replace what the user is typing.
    bool m_editando = false;
    // The value's texts as last shown by the program: formatted, and bare as the edit began.
    QString m_formateado;
    QString m_desnudo;
};
