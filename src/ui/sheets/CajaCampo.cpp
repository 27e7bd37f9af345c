#include "ui/sheets/CajaCampo.h"

#include "model/Catalogo.h"
#include "sheets/Edicion.h"
#include "ui/widgets/Fuentes.h"

#include <QApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionFrame>
#include <QToolTip>

#include <string>

using namespace Qt::StringLiterals;

namespace {

// The inactive-border colour of the read-only boxes.
const QColor kFondoInactivo(212, 208, 200);

QString NombreCaja(quilmer::CampoId campo, quilmer::Juego juego) {
    return u"Text%1%2(%3)"_s.arg(QLatin1Char(quilmer::Letra(juego)))
        .arg(QString::fromLatin1(quilmer::Codigo(campo.hoja).data(),
                                 static_cast<qsizetype>(quilmer::Codigo(campo.hoja).size())))
        .arg(campo.numero);
}

// Positions of a QString (UTF-16 units) as characters, and back.
int Caracteres(const QString& texto, int unidades) {
    return static_cast<int>(QStringView(texto).left(unidades).toUcs4().size());
}

int Unidades(const std::u32string& texto, int caracteres) {
    return static_cast<int>(QString::fromUcs4(texto.data(), caracteres).size());
}

} // namespace

CajaCampo::CajaCampo(quilmer::CampoId campo, quilmer::Juego juego, QChar separador, QWidget* parent)
    : QLineEdit(parent), m_campo(campo), m_separador(separador.unicode()) {
    const quilmer::DescripcionCampo& descripcion = quilmer::Descripcion(campo);
    m_decimales = descripcion.decimales;
    m_maxLength = descripcion.maxLength;
    setObjectName(NombreCaja(campo, juego));
    setMaxLength(m_maxLength);
    setAlignment(descripcion.EsTexto() ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
    setTextMargins(1, 0, 1, 0);
    const bool editable = juego == quilmer::Juego::Personal && descripcion.clase == quilmer::Clase::Entrada;
    setEnabled(editable);
    // A paste from the menu touches the text as typing does.
    connect(this, &QLineEdit::textEdited, this, [this] { m_sinTocar = false; });
    setFont(FuenteHoja(!editable));
    if (!editable) {
        QPalette paleta = palette();
        paleta.setColor(QPalette::Disabled, QPalette::Base, kFondoInactivo);
        // Read-only figures are read as much as the others: black, not greyed out.
        paleta.setColor(QPalette::Disabled, QPalette::Text, palette().color(QPalette::Active, QPalette::Text));
        setPalette(paleta);
    }
}

void CajaCampo::Mostrar(const QString& texto) {
    setMaxLength(std::max(m_maxLength, static_cast<int>(texto.size())));
    setText(texto);
}

void CajaCampo::MostrarValor(const QString& formateado, const QString& desnudo) {
    m_formateado = formateado;
    if (!m_editando) {
        Mostrar(formateado);
    } else if (desnudo != m_desnudo) {
        Editar(desnudo);
    }
}

void CajaCampo::Editar(const QString& desnudo) {
    m_desnudo = desnudo;
    Mostrar(desnudo);
    setCursorPosition(0);
    m_sinTocar = true;
}

CajaCampo::Seleccion CajaCampo::seleccion() const {
    return {hasSelectedText() ? selectionStart() : cursorPosition(), selectionLength(), cursorPosition()};
}

void CajaCampo::PonerSeleccion(const Seleccion& seleccion) {
    if (seleccion.largo == 0) {
        setCursorPosition(seleccion.cursor);
    } else if (seleccion.cursor == seleccion.inicio) {
        setSelection(seleccion.inicio + seleccion.largo, -seleccion.largo);
    } else {
        setSelection(seleccion.inicio, seleccion.largo);
    }
}

void CajaCampo::PonerCaraImpresa(bool impresa) {
    if (impresa == m_impresa || (impresa && !m_editando)) {
        return;
    }
    m_impresa = impresa;
    // Read-only, a line edit draws no caret; initStyleOption drops the focus frame.
    setReadOnly(impresa);
    if (impresa) {
        m_textoEditado = text();
        m_seleccionEditada = seleccion();
        Mostrar(m_formateado);
    } else {
        Mostrar(m_textoEditado);
        PonerSeleccion(m_seleccionEditada);
    }
}

void CajaCampo::initStyleOption(QStyleOptionFrame* opcion) const {
    QLineEdit::initStyleOption(opcion);
    if (m_impresa) {
        opcion->state &= ~(QStyle::State_HasFocus | QStyle::State_ReadOnly);
    }
}

void CajaCampo::ConfirmarPendiente() {
    // Untouched since its entry, the box has nothing to commit, and keeps its caret.
    if (m_editando && text() != m_desnudo) {
        emit Confirmar(true);
    }
}

bool CajaCampo::event(QEvent* evento) {
    // A box without a tooltip of its own shows none, rather than the one of the frame around it.
    if (evento->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        QToolTip::hideText();
        evento->accept();
        return true;
    }
    // Ctrl+X, Ctrl+C and Ctrl+V belong to the Edición menu, whose commands differ from the box's own
    // (a cut with nothing selected empties the clipboard): the box lets those shortcuts through.
    if (evento->type() == QEvent::ShortcutOverride) {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->matches(QKeySequence::Cut) || tecla->matches(QKeySequence::Copy) ||
            tecla->matches(QKeySequence::Paste)) {
            evento->ignore();
            return true;
        }
    }
    return QLineEdit::event(evento);
}

void CajaCampo::focusInEvent(QFocusEvent* evento) {
    QLineEdit::focusInEvent(evento);
    if (!m_editando) {
        m_editando = true;
        emit Entrada();
    }
}

void CajaCampo::mousePressEvent(QMouseEvent* evento) {
    if (m_sinTocar && m_editando && evento->button() == Qt::LeftButton) {
        m_sinTocar = false;
        m_clicDeEntrada = true;
    }
    if (m_clicDeEntrada) {
        evento->accept();
        return;
    }
    QLineEdit::mousePressEvent(evento);
}

void CajaCampo::mouseMoveEvent(QMouseEvent* evento) {
    if (m_clicDeEntrada) {
        evento->accept();
        return;
    }
    QLineEdit::mouseMoveEvent(evento);
}

void CajaCampo::mouseReleaseEvent(QMouseEvent* evento) {
    if (m_clicDeEntrada) {
        m_clicDeEntrada = false;
        evento->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(evento);
}

void CajaCampo::focusOutEvent(QFocusEvent* evento) {
    // The menu bar reached from the keyboard (Alt, F10) borrows the focus as a menu opened with the
    // mouse does, and gives it back: the box keeps what is typed and what is selected, so that Cortar
    // and Copiar chosen there act on it.
    const bool prestado = evento->reason() == Qt::ActiveWindowFocusReason || evento->reason() == Qt::PopupFocusReason ||
                          evento->reason() == Qt::MenuBarFocusReason;
    if (evento->reason() == Qt::MenuBarFocusReason && hasSelectedText()) {
        const Seleccion antes = seleccion();
        QLineEdit::focusOutEvent(evento);
        // The line edit drops the selection on this reason; put it back as it was, caret included.
        PonerSeleccion(antes);
    } else {
        QLineEdit::focusOutEvent(evento);
    }
    m_clicDeEntrada = false;
    if (!m_editando || prestado) {
        return;
    }
    m_editando = false;
    emit Confirmar(false);
}

void CajaCampo::keyPressEvent(QKeyEvent* evento) {
    // A modifier alone (the Shift of a Shift+click) touches nothing.
    if (evento->key() != Qt::Key_Shift && evento->key() != Qt::Key_Control && evento->key() != Qt::Key_Alt &&
        evento->key() != Qt::Key_Meta && evento->key() != Qt::Key_AltGr) {
        m_sinTocar = false;
    }
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        // Enter commits; it never adds a line, never beeps and never moves the focus.
        evento->accept();
        emit Confirmar(true);
        return;
    }
    // Navigation, Backspace, Delete and shortcuts (Ctrl+C, Ctrl+V ...) pass untouched; only the
    // characters typed go through the filter.
    const QString texto = evento->text();
    const bool atajo = (evento->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) != 0;
    if (atajo || texto.isEmpty() || !texto.at(0).isPrint()) {
        QLineEdit::keyPressEvent(evento);
        return;
    }
    evento->accept();
    for (const char32_t tecla : texto.toUcs4()) {
        Teclear(tecla);
    }
}

void CajaCampo::inputMethodEvent(QInputMethodEvent* evento) {
    m_sinTocar = false;
    // Composed characters (dead keys, input methods) are typed characters too.
    if (evento->preeditString().isEmpty() && evento->replacementLength() == 0 && !evento->commitString().isEmpty()) {
        for (const char32_t tecla : evento->commitString().toUcs4()) {
            Teclear(tecla);
        }
        evento->accept();
        return;
    }
    QLineEdit::inputMethodEvent(evento);
}

void CajaCampo::Teclear(char32_t tecla) {
    const QString actual = text();
    quilmer::EntradaTecla entrada;
    const QList<uint> puntos = actual.toUcs4();
    entrada.texto.assign(puntos.begin(), puntos.end());
    entrada.cursor = Caracteres(actual, cursorPosition());
    if (hasSelectedText()) {
        entrada.inicioSeleccion = Caracteres(actual, selectionStart());
        entrada.largoSeleccion = Caracteres(actual, selectionEnd()) - entrada.inicioSeleccion;
    }
    entrada.tecla = tecla;
    entrada.decimales = m_decimales;
    entrada.maxLength = m_maxLength;
    entrada.separador = m_separador;
    const quilmer::SalidaTecla salida = quilmer::FiltrarTecla(entrada);
    Mostrar(QString::fromUcs4(salida.texto.data(), static_cast<qsizetype>(salida.texto.size())));
    setCursorPosition(Unidades(salida.texto, salida.cursor));
    if (!salida.aceptada) {
        QApplication::beep();
        emit TeclaRechazada();
    }
}
