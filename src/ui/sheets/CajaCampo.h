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
    // On paper the box being edited looks as every box does without the focus: formatted, with no caret
    // and no focus frame. Its text, caret and selection come back with `false`; nothing is committed.
    void PonerCaraImpresa(bool impresa);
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
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
    void inputMethodEvent(QInputMethodEvent* evento) override;
    void initStyleOption(QStyleOptionFrame* opcion) const override;

private:
    // The selection with its direction (the caret at its start or end), to be put back as it was.
    struct Seleccion {
        int inicio = 0;
        int largo = 0;
        int cursor = 0;
    };
    Seleccion seleccion() const;
    void PonerSeleccion(const Seleccion& seleccion);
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
    // Whether the user has not yet touched the bare value shown (no key, no click since it was shown):
    // the first click then neither places the caret nor starts a selection, since the bare value starts
    // with the caret at its start however the box is entered, by a click or by the sheet itself.
    bool m_sinTocar = false;
    // The press, moves and release of that click.
    bool m_clicDeEntrada = false;
    // The value's texts as last shown by the program: formatted, and bare as the edit began.
    QString m_formateado;
    QString m_desnudo;
    // While printed: the text and selection to come back.
    bool m_impresa = false;
    QString m_textoEditado;
    Seleccion m_seleccionEditada;
};
