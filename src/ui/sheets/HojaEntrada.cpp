/*
 * Builds one input sheet from its description and keeps it in step with the record. Construir lays
 * out the same frames, labels and boxes for each column and files the boxes by field number, so
 * the constructor must size those lists first. Values reach the boxes through MostrarCaja. Edits
 * in the personal column come back through Entrar and Confirmar, which hands the value to the
 * document, announces the changed fields and then rewrites the box from the record.
 */
#include "ui/sheets/HojaEntrada.h"

#include "model/Catalogo.h"
#include "results/FilasResultados.h"
#include "sheets/Edicion.h"
#include "ui/dialogs/DialogoError.h"
#include "ui/sheets/CajaCampo.h"
#include "ui/sheets/RotulosCampos.h"
#include "ui/widgets/Formato.h"
#include "ui/widgets/Fuentes.h"
#include "ui/widgets/Marco.h"
#include "ui/widgets/Twips.h"
#include "ui/window/Documento.h"

#include <QLabel>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString kTituloS = DeUtf8(quilmer::kTituloPersonal);
const QString kTituloO = DeUtf8(quilmer::kTituloReferencia);
const QColor kColumna(192, 192, 192);
const QColor kInterior(224, 224, 224);

// A null pointer gives an empty string, so a description may leave out a caption or a help text.
QString Texto(const char16_t* texto) {
    return texto != nullptr ? QString::fromUtf16(texto) : QString();
}

// The description gives the place and the width; the height is the same kAltoCaja for every box.
QRect Zona(const CajaHoja& caja) {
    return Px(caja.left, caja.top, caja.ancho, kAltoCaja);
}

} // namespace

// The description and the format are kept by reference, so both must outlive the sheet.
HojaEntrada::HojaEntrada(const DescripcionHoja& descripcion, Documento& documento,
                         const quilmer::FormatoNumero& formato, QChar separador, QWidget* parent)
    : QWidget(parent), m_descripcion(descripcion), m_documento(documento), m_formato(formato), m_separador(separador) {
    setObjectName(QString::fromUtf16(descripcion.nombre));
    setAutoFillBackground(true);
    resize(Px(kAnchoHoja), Px(descripcion.alto));

    m_marco1 = new Marco(Texto(descripcion.titulo), FuenteHoja(true, 9.75), this);
    m_marco1->setObjectName(u"Frame1"_s);
    m_marco1->setGeometry(rect());

    const QColor colorColumna = descripcion.columnasClaras ? kInterior : kColumna;
    m_columnaS = new Marco(kTituloS, FuenteHoja(true), m_marco1);
    m_columnaS->setObjectName(u"FrameS"_s);
    m_columnaS->setProperty("Tag", kTituloS);
    m_columnaS->setColor(colorColumna);
    m_columnaS->setGeometry(Px(kLeftColumnaS, kTopColumnas, kAnchoColumna, descripcion.altoColumna));
    m_columnaO = new Marco(kTituloO, FuenteHoja(true), m_marco1);
    m_columnaO->setObjectName(u"FrameO"_s);
    m_columnaO->setColor(colorColumna);
    m_columnaO->setGeometry(Px(kLeftColumnaO, kTopColumnas, kAnchoColumna, descripcion.altoColumna));

    // Field numbers count from 1 and index the lists directly: a sheet of 20 fields gets 21 slots,
    // and slot 0 stays null.
    const auto elementos = static_cast<std::size_t>(quilmer::Tamano(descripcion.hoja)) + 1;
    m_cajasS.assign(elementos, nullptr);
    m_cajasO.assign(elementos, nullptr);
    // The personal column first, so that the tab order runs through its boxes top to bottom.
    Construir(m_columnaS, quilmer::Juego::Personal);
    Construir(m_columnaO, quilmer::Juego::Referencia);

    // The search runs by field number and skips the null slots. On a sheet without an enabled box
    // m_activa stays null, which PosicionCampoActivo allows for.
    const auto primera =
        std::find_if(m_cajasS.begin(), m_cajasS.end(), [](CajaCampo* c) { return c && c->isEnabled(); });
    m_activa = primera != m_cajasS.end() ? *primera : nullptr;

    PonerTitulos();
    MostrarCampos();
}

void HojaEntrada::Construir(QWidget* columna, quilmer::Juego juego) {
    // Only the personal column is edited: help and the commit logic are for its boxes.
    const bool personal = juego == quilmer::Juego::Personal;
    // Indexed by frame id. Entry 0 is the column itself, so a label or box with marco 0 stands
    // directly on the column.
    std::vector<QWidget*> marcos{columna};
    for (const MarcoHoja& descripcion : m_descripcion.marcos) {
        auto* marco = new Marco(Texto(descripcion.titulo), FuenteHoja(true), columna);
        marco->setObjectName(u"Frame%1%2"_s.arg(QLatin1Char(quilmer::Letra(juego))).arg(descripcion.id));
        marco->setColor(kInterior);
        marco->setGeometry(Px(descripcion.left, descripcion.top, descripcion.ancho, descripcion.alto));
        if (personal) {
            marco->setToolTip(Texto(descripcion.ayuda));
        }
        // Ids may come in any order, as the list grows and never shrinks. Id 3 arriving first
        // makes 4 entries, with 1 and 2 null until their own frames fill them.
        marcos.resize(std::max<std::size_t>(marcos.size(), static_cast<std::size_t>(descripcion.id) + 1));
        marcos.at(static_cast<std::size_t>(descripcion.id)) = marco;
    }
    for (const EtiquetaHoja& descripcion : m_descripcion.etiquetas) {
        auto* etiqueta = new QLabel(Texto(descripcion.texto), marcos.at(static_cast<std::size_t>(descripcion.marco)));
        etiqueta->setGeometry(Px(descripcion.left, descripcion.top, descripcion.ancho, descripcion.alto));
        etiqueta->setWordWrap(true);
        // Row labels are plain and left-aligned; the other styles are bold, and column headings
        // are centred as well.
        const bool negrita = descripcion.estilo != EstiloEtiqueta::Fila;
        etiqueta->setFont(FuenteHoja(negrita));
        etiqueta->setAlignment(descripcion.estilo == EstiloEtiqueta::Columna ? Qt::AlignCenter
                                                                             : Qt::AlignLeft | Qt::AlignVCenter);
        if (personal) {
            etiqueta->setToolTip(Texto(descripcion.ayuda));
        }
    }
    auto& cajas = personal ? m_cajasS : m_cajasO;
    for (const CajaHoja& descripcion : m_descripcion.cajas) {
        auto* caja = new CajaCampo({m_descripcion.hoja, descripcion.campo}, juego, m_separador,
                                   marcos.at(static_cast<std::size_t>(descripcion.marco)));
        caja->setGeometry(Zona(descripcion));
        caja->setAccessibleName(RotuloCaja(m_descripcion, descripcion));
        // Both columns give their boxes the same accessible names, so the column title is what
        // tells the two apart.
        caja->setAccessibleDescription(personal ? kTituloS : kTituloO);
        cajas.at(static_cast<std::size_t>(descripcion.campo)) = caja;
        if (personal) {
            caja->setToolTip(Texto(descripcion.ayuda));
            // The tab order is the order of the boxes in the description, without the disabled
            // ones.
            if (caja->isEnabled()) {
                m_ordenTab.push_back(caja);
            }
            // The reference boxes are not connected, so nothing typed or focused there reaches the
            // commit code.
            connect(caja, &CajaCampo::Entrada, this, [this, caja] { Entrar(caja); });
            connect(caja, &CajaCampo::Confirmar, this, [this, caja](bool enter) { Confirmar(caja, enter); });
        }
    }
}

void HojaEntrada::PonerTitulos() {
    m_marco1->setTitulo(Texto(m_descripcion.titulo) + u"     ("_s + DeUtf8(m_documento.calculo().ValoresO.T(1).Txt()) +
                        u')');
    m_columnaS->setTitulo(kTituloS + u" ("_s + TextoFecha(m_documento.calculo().FechaS()) + u')');
    m_columnaO->setTitulo(kTituloO + u" ("_s + TextoFecha(m_documento.calculo().FechaO()) + u')');
}

// Gives the box its formatted text and, while it is being edited, the bare text too. The bare text
// comes from the personal set whatever `juego` is, which fits because Entrar and Confirmar are
// connected to personal boxes alone.
void HojaEntrada::MostrarCaja(CajaCampo* caja, const quilmer::JuegoValores& juego) {
    const quilmer::DescripcionCampo& descripcion = quilmer::Descripcion(caja->campo());
    const quilmer::Valor& valor = juego(caja->campo());
    caja->MostrarValor(DeUtf8(quilmer::TextoCampo(valor, descripcion.decimalesMostrados, m_formato)),
                       caja->editando() ? TextoDesnudo(caja) : QString());
}

// Uses the same decimals and separator that Confirmar passes to LeerCampo, so the text offered for
// editing and the text read back follow one convention. The shown decimals in MostrarCaja are a
// separate setting.
QString HojaEntrada::TextoDesnudo(const CajaCampo* caja) const {
    const quilmer::DescripcionCampo& descripcion = quilmer::Descripcion(caja->campo());
    return DeUtf8(quilmer::TextoEntrada(m_documento.calculo().ValoresS(caja->campo()), descripcion.decimales,
                                        AUtf8(QString(m_separador))));
}

void HojaEntrada::MostrarCampos() {
    for (CajaCampo* caja : m_cajasS) {
        if (caja != nullptr) {
            MostrarCaja(caja, m_documento.calculo().ValoresS);
        }
    }
    for (CajaCampo* caja : m_cajasO) {
        if (caja != nullptr) {
            MostrarCaja(caja, m_documento.calculo().ValoresO);
        }
    }
}

// Takes the whole list of a commit: fields of other sheets and fields without a box are passed
// over.
void HojaEntrada::MostrarCampos(const std::vector<quilmer::CampoId>& campos) {
    for (const quilmer::CampoId campo : campos) {
        if (campo.hoja == m_descripcion.hoja) {
            if (CajaCampo* caja = this->caja(campo.numero)) {
                MostrarCaja(caja, m_documento.calculo().ValoresS);
            }
        }
    }
}

// Zero, negative and too large numbers give nullptr, like a field without a box, so callers need
// one check.
CajaCampo* HojaEntrada::caja(int k, quilmer::Juego juego) const {
    const auto& cajas = juego == quilmer::Juego::Personal ? m_cajasS : m_cajasO;
    return k >= 1 && k < static_cast<int>(cajas.size()) ? cajas.at(static_cast<std::size_t>(k)) : nullptr;
}

bool HojaEntrada::focusNextPrevChild(bool siguiente) {
    // Without this the focus would leave the sheet for the tab bar while another tab is marked.
    const auto actual = std::find(m_ordenTab.begin(), m_ordenTab.end(), focusWidget());
    // When the focus is not on one of the personal input boxes, Qt's own order applies.
    if (actual == m_ordenTab.end()) {
        return QWidget::focusNextPrevChild(siguiente);
    }
    const auto n = static_cast<std::ptrdiff_t>(m_ordenTab.size());
    const std::ptrdiff_t i = std::distance(m_ordenTab.begin(), actual);
    // Going back adds n - 1 instead of subtracting 1, so the index never turns negative: with 5
    // boxes, back from box 0 gives (0 + 4) % 5 = 4. The list can't be empty here, as the current
    // box was found in it.
    CajaCampo* destino = m_ordenTab.at(static_cast<std::size_t>((i + (siguiente ? 1 : n - 1)) % n));
    destino->setFocus(siguiente ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

CajaCampo* HojaEntrada::cajaActiva() const {
    return m_activa;
}

int HojaEntrada::PosicionCampoActivo() const {
    if (m_activa == nullptr) {
        return 0;
    }
    // The search can't fail, since the active box was built from this same list; the result is
    // therefore used unchecked.
    const auto descripcion = std::find_if(m_descripcion.cajas.begin(), m_descripcion.cajas.end(),
                                          [this](const CajaHoja& c) { return c.campo == m_activa->campo().numero; });
    if (descripcion->marco == 0) {
        return descripcion->top + kTopColumnas;
    }
    const auto marco = std::find_if(m_descripcion.marcos.begin(), m_descripcion.marcos.end(),
                                    [&](const MarcoHoja& m) { return m.id == descripcion->marco; });
    // A box with top 300 in a frame with top 1200 gives 1500.
    return descripcion->top + marco->top;
}

// The active box is set before the signal goes out, so a listener that asks for its position gets
// the new box and not the previous one.
void HojaEntrada::Entrar(CajaCampo* caja) {
    m_activa = caja;
    caja->Editar(TextoDesnudo(caja));
    emit CampoEntrado();
}

// Reads the text with the field's input decimals and lets the document decide. Both branches below
// then write what the record holds, not what was typed, so an entry that was not taken over does
// not stay in the box.
void HojaEntrada::Confirmar(CajaCampo* caja, bool enter) {
    const quilmer::CampoId campo = caja->campo();
    const quilmer::DescripcionCampo& descripcion = quilmer::Descripcion(campo);
    const std::string separador = AUtf8(QString(m_separador));
    const quilmer::Valor nuevo = quilmer::LeerCampo(AUtf8(caja->text()), descripcion.decimales, separador);
    const quilmer::ResultadoConfirmacion resultado = m_documento.ConfirmarCampo(campo, nuevo, m_formato);
    emit CamposCambiados(resultado.cambiados);
    // Enter leaves the bare value to go on editing; leaving shows it formatted.
    if (enter) {
        caja->Editar(TextoDesnudo(caja));
    } else {
        MostrarCaja(caja, m_documento.calculo().ValoresS);
    }
    // The two checks are independent, so one commit can bring up both messages. They come after
    // the box has been rewritten, and the sheet already agrees with the record when they appear.
    if (resultado.fallo) {
        MostrarError(window(), DeUtf8(resultado.mensaje));
    }
    if (resultado.errorCalculo) {
        // A value that overflows the arithmetic of a rule is reported, never left silently half-computed.
        MostrarError(window(), u"Desbordamiento en el cálculo."_s);
    }
}
