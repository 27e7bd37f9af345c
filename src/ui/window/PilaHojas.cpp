/*
 * Builds the frame of the sheet area once, with the tab bar and scroll strip hidden, then makes
 * and deletes the sheets as a calculation opens and closes. An edit in an input sheet comes back
 * through RefrescarCampos, which refreshes the sheets and passes the news on by signal. One index
 * runs through it all: the tab button, the row of kPatillas, the entry of quilmer::kHojas and
 * m_hojaActiva. A single scroll bar serves whichever sheet is on display, so a change of sheet
 * sets m_hojaActiva first, then the range and the value.
 */
#include "ui/window/PilaHojas.h"

#include "ui/sheets/CajaCampo.h"
#include "ui/sheets/DescripcionHojas.h"
#include "ui/sheets/HojaEntrada.h"
#include "ui/sheets/HojaResultados.h"
#include "ui/widgets/BotonColor.h"
#include "ui/widgets/Fondo.h"
#include "ui/widgets/Formato.h"
#include "ui/widgets/Marco.h"
#include "ui/widgets/Twips.h"
#include "ui/window/Desplazamiento.h"
#include "ui/window/Documento.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

using namespace Qt::StringLiterals;

namespace {

struct Patilla {
    const char16_t* nombre;
    const char16_t* texto;
    // In twips, as is the width. Each button starts 105 after the one before it ends: 180 + 1455 =
    // 1635, and the next stands at 1740. A changed width therefore shifts every button to its
    // right.
    int left;
    int ancho;
};

// The tab buttons in tab order; the sheets follow the same order, that of quilmer::kHojas.
// clang-format off
constexpr std::array<Patilla, quilmer::kNumHojas> kPatillas{{
    {u"cmbTecnicas",    u"Características Técnicas",       180,  1455},
    {u"cmbExplotacion", u"Características de Explotación", 1740, 1455},
    {u"cmbCostesF1",    u"Costes Fijos (1)",               3300, 975},
    {u"cmbCostesF2",    u"Costes Fijos (2)",               4380, 975},
    {u"cmbCostesF3",    u"Costes Fijos (3)",               5460, 975},
    {u"cmbCostesV",     u"Costes Variables",               6540, 975},
    {u"cmbIndirectos",  u"Costes Indirectos",              7620, 1155},
    {u"cmbResultados",  u"Resultados",                     8880, 1155},
}};
// clang-format on

constexpr int kResultados = static_cast<int>(quilmer::Hoja::R);
constexpr int kAltoPatillas = 1035;
constexpr int kAnchoPicScroll = 360;
// The results sheet has this fixed height for the scroll range, whereas an input sheet reports its
// own through altoTwips().
constexpr int kAltoResultados = 14595;
constexpr int kLeftHoja = 180;
constexpr int kTopHoja = 180;

const QColor kFondoPatillas(255, 255, 192);
const QColor kColorTecnicas(192, 192, 255);

QString Texto(const char16_t* texto) {
    return QString::fromUtf16(texto);
}

} // namespace

PilaHojas::PilaHojas(Documento& documento, const QString& separador, QWidget* parent)
    : QWidget(parent), m_documento(documento), m_separador(separador), m_formato(FormatoLocal()) {
    setObjectName(u"pilaHojas"_s);
    m_colorFondo = palette().color(QPalette::Disabled, QPalette::Text);
    auto* columna = new QVBoxLayout(this);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(0);
    // Has to come before the addWidget below, because it is what creates m_patillas.
    CrearPatillas();
    columna->addWidget(m_patillas);
    auto* fila = new QHBoxLayout;
    fila->setSpacing(0);
    m_area = new QWidget(this);
    m_area->setObjectName(u"areaCliente"_s);
    PonerFondo(m_area, m_colorFondo);
    fila->addWidget(m_area, 1);
    m_picScroll = new QWidget(this);
    m_picScroll->setObjectName(u"PicScroll"_s);
    m_picScroll->setFixedWidth(Px(kAnchoPicScroll));
    PonerFondo(m_picScroll, palette().color(QPalette::Button));
    m_picScroll->hide();
    m_scroll = new QScrollBar(Qt::Vertical, m_picScroll);
    m_scroll->setObjectName(u"VScroll1"_s);
    // The bar leaves 60 twips on either side of the strip: 60 + 240 + 60 = 360, which is
    // kAnchoPicScroll.
    m_scroll->setGeometry(Px(60, 60, 240, 6795));
    m_scroll->setRange(0, 0);
    m_scroll->setSingleStep(kCambioPequeno);
    m_scroll->setPageStep(kCambioGrande);
    // The sheet moves when the dragged thumb is released, not while it is dragged.
    m_scroll->setTracking(false);
    connect(m_scroll, &QScrollBar::valueChanged, this, &PilaHojas::CambioScroll);
    fila->addWidget(m_picScroll);
    columna->addLayout(fila, 1);
}

PilaHojas::~PilaHojas() = default;

void PilaHojas::CrearPatillas() {
    m_patillas = new QWidget(this);
    m_patillas->setObjectName(u"Patillas"_s);
    m_patillas->setFixedHeight(Px(kAltoPatillas));
    PonerFondo(m_patillas, kFondoPatillas);
    for (std::size_t i = 0; i < kPatillas.size(); ++i) {
        auto* boton = new BotonColor(Texto(kPatillas.at(i).texto), m_patillas);
        boton->setObjectName(Texto(kPatillas.at(i).nombre));
        boton->setGeometry(Px(kPatillas.at(i).left, 180, kPatillas.at(i).ancho, 555));
        // The index is captured by value, since the loop variable is gone by the time a button is
        // clicked.
        connect(boton, &BotonColor::clicked, this, [this, i] { PulsarPatilla(static_cast<int>(i)); });
        m_botones.at(i) = boton;
    }
    // The first button's colour marks the selected tab. The unselected ones are later painted with
    // the colour of m_salir, so colouring the Cerrar button would change them too.
    m_botones.front()->setColor(kColorTecnicas);
    m_colorActivo = kColorTecnicas;
    m_grabar = new BotonColor(u"Grabar"_s, m_patillas);
    m_grabar->setObjectName(u"cmbGrabar"_s);
    m_grabar->setGeometry(Px(10740, 540, 915, 375));
    connect(m_grabar, &BotonColor::clicked, this, &PilaHojas::GrabarPulsado);
    m_salir = new BotonColor(u"Cerrar"_s, m_patillas);
    m_salir->setObjectName(u"cmbSalir"_s);
    m_salir->setGeometry(Px(10740, 60, 915, 375));
    connect(m_salir, &BotonColor::clicked, this, &PilaHojas::CerrarPulsado);
    m_patillas->hide();
}

// A position outside 0 to 7, such as the -1 of m_hojaActiva when closed, gives nullptr instead of
// an exception. The test for negatives has to precede the cast to an unsigned index.
QWidget* PilaHojas::hoja(int i) const {
    if (i == kResultados) {
        return m_resultados;
    }
    return i >= 0 && i < kResultados ? m_entradas.at(static_cast<std::size_t>(i)) : nullptr;
}

HojaEntrada* PilaHojas::entrada(quilmer::Hoja hoja) const {
    return hoja == quilmer::Hoja::R ? nullptr : m_entradas.at(static_cast<std::size_t>(hoja));
}

bool PilaHojas::Abrir() {
    // Abrir may be called with sheets already open: the old ones are deleted here, so the pointers
    // assigned below never overwrite live sheets.
    Cerrar();
    m_colorActivo = m_botones.front()->color();
    // Técnicas is created last, as the sheet on display.
    for (std::size_t i = 1; i < m_entradas.size(); ++i) {
        // at(0) requires a separator of at least one character.
        m_entradas.at(i) = new HojaEntrada(DescripcionDeHoja(quilmer::kHojas.at(i)), m_documento, m_formato,
                                           m_separador.at(0), m_area);
        m_entradas.at(i)->hide();
    }
    m_resultados = new HojaResultados(m_documento, m_formato, m_area);
    m_resultados->hide();
    // The sheets made so far are dropped again when either set has no valid results. Cerrar copes
    // with a half-built stack because deleting the null first entry does nothing.
    if (!m_documento.costeado(quilmer::Juego::Personal) || !m_documento.costeado(quilmer::Juego::Referencia)) {
        Cerrar();
        return false;
    }
    m_patillas->show();
    PonerFondo(m_area, kFondoPatillas);
    m_hojaActiva = 0;
    auto* tecnicas =
        new HojaEntrada(DescripcionDeHoja(quilmer::Hoja::T), m_documento, m_formato, m_separador.at(0), m_area);
    // From here on every entry of m_entradas is set. The loops below, like those of MostrarCalculo
    // and RefrescarCampos, use the pointers without a null check.
    m_entradas.front() = tecnicas;
    for (int i = 0; i < quilmer::kNumHojas; ++i) {
        QWidget* abierta = hoja(i);
        abierta->move(Px(kLeftHoja), Px(kTopHoja));
        // Every sheet has its colours from the start, so that one printed before it was ever shown
        // looks as it does on screen.
        PonerColoresHoja(i);
    }
    for (HojaEntrada* entrada : m_entradas) {
        // The connections are made anew for each opening and go with the sheets when Cerrar
        // deletes them.
        connect(entrada, &HojaEntrada::CampoEntrado, this, [this, entrada] { MoverScroll(entrada); });
        connect(entrada, &HojaEntrada::CamposCambiados, this, &PilaHojas::RefrescarCampos);
    }
    tecnicas->show();
    m_picScroll->show();
    // The strip's height is known once the layout has placed it.
    layout()->activate();
    PonerRangoScroll(tecnicas->altoTwips());
    m_scroll->setValue(0);
    tecnicas->cajaActiva()->setFocus(Qt::OtherFocusReason);
    return true;
}

void PilaHojas::Cerrar() {
    // Taken by reference to the pointer, so that the array itself is cleared; hoja() and entrada()
    // then return nullptr instead of a deleted sheet.
    for (HojaEntrada*& entrada : m_entradas) {
        delete entrada;
        entrada = nullptr;
    }
    delete m_resultados;
    m_resultados = nullptr;
    // With -1 no sheet is on display, so a later CambioScroll finds nothing to move.
    m_hojaActiva = -1;
    m_botones.front()->setColor(m_colorActivo);
    for (std::size_t i = 1; i < m_botones.size(); ++i) {
        m_botones.at(i)->setColor(m_salir->color());
    }
    PonerFondo(m_area, m_colorFondo);
    m_picScroll->hide();
    m_patillas->hide();
}

void PilaHojas::MostrarCalculo() {
    if (!abierta()) {
        return;
    }
    for (HojaEntrada* entrada : m_entradas) {
        entrada->MostrarCampos();
    }
    m_resultados->Mostrar();
    ActualizarTitulos();
}

void PilaHojas::ActualizarTitulos() {
    if (!abierta()) {
        return;
    }
    for (HojaEntrada* entrada : m_entradas) {
        entrada->PonerTitulos();
    }
    m_resultados->PonerTitulos();
}

// Reached only through the signal of a sheet connected in Abrir, so it does not check that the
// stack is open. Every input sheet gets the list, the sender included, and CalculoEditado goes out
// last, when all of them are up to date.
void PilaHojas::RefrescarCampos(const std::vector<quilmer::CampoId>& campos) {
    for (HojaEntrada* entrada : m_entradas) {
        entrada->MostrarCampos(campos);
    }
    // The document has costed every committed edit (a reset included).
    m_resultados->Mostrar();
    emit CalculoEditado();
}

void PilaHojas::DesmarcarPatillas() {
    for (BotonColor* boton : m_botones) {
        boton->setColor(m_salir->color());
    }
    // m_hojaActiva must still name the old sheet here, which is why PulsarPatilla changes it only
    // after this call.
    if (QWidget* activa = hoja(m_hojaActiva)) {
        activa->hide();
    }
}

void PilaHojas::PonerColoresHoja(int indice) {
    PonerFondo(hoja(indice), kFondoPatillas);
    const quilmer::Hoja tipo = quilmer::kHojas.at(static_cast<std::size_t>(indice));
    // The cast gives both branches of the conditional the type QWidget*.
    PonerFondo(tipo == quilmer::Hoja::R ? static_cast<QWidget*>(m_resultados->marcoExterior())
                                        : entrada(tipo)->marcoExterior(),
               m_colorActivo);
}

void PilaHojas::PulsarPatilla(int indice) {
    QWidget* elegida = hoja(indice);
    if (elegida == nullptr) {
        return;
    }
    DesmarcarPatillas();
    m_botones.at(static_cast<std::size_t>(indice))->setColor(m_colorActivo);
    PonerColoresHoja(indice);
    elegida->show();
    // Set before the scroll calls below, since CambioScroll moves the sheet this index names.
    m_hojaActiva = indice;
    if (indice == kResultados) {
        PonerRangoScroll(kAltoResultados);
        m_scroll->setValue(0);
        // Called directly because setValue sends no signal when the value is already 0. If
        // Resultados was left at 3000, its top still stands at 180 - 3000 = -2820, and without
        // this call it would reappear there.
        CambioScroll();
        return;
    }
    HojaEntrada* entrada = m_entradas.at(static_cast<std::size_t>(indice));
    SituarScroll(entrada);
    // Showing a sheet activates it: its active field takes the focus.
    entrada->cajaActiva()->setFocus(Qt::OtherFocusReason);
}

void PilaHojas::PonerRangoScroll(int altoHojaTwips) {
    // A maximum below the value brings the value down, which moves the sheet.
    m_scroll->setRange(0, MaximoScroll(altoHojaTwips, ATwips(m_picScroll->height())));
}

// For a sheet just brought to the front: the position depends on its active field alone, not on
// the scroll value the previous sheet left. The explicit CambioScroll covers the case where the
// value happens to be the same and no signal comes.
void PilaHojas::SituarScroll(HojaEntrada* hoja) {
    PonerRangoScroll(hoja->altoTwips());
    m_scroll->setValue(ValorSituarScroll(hoja->PosicionCampoActivo(), m_scroll->maximum()));
    CambioScroll();
}

// For a move between fields of a sheet. The current value counts too, and the sheet follows
// through valueChanged, so an unchanged value leaves it where it is.
void PilaHojas::MoverScroll(HojaEntrada* hoja) {
    PonerRangoScroll(hoja->altoTwips());
    m_scroll->setValue(ValorMoverScroll(hoja->PosicionCampoActivo(), m_scroll->value(), m_scroll->maximum()));
}

void PilaHojas::CambioScroll() {
    if (QWidget* activa = hoja(m_hojaActiva)) {
        // The value is a distance in twips that is taken from the top margin: at 0 the sheet
        // stands at 180, at 600 its top is at -420, above the client area.
        activa->move(Px(kLeftHoja), Px(kTopHoja - m_scroll->value()));
    }
}

void PilaHojas::wheelEvent(QWheelEvent* evento) {
    // The mouse wheel over a sheet moves it as the scroll bar's arrows do.
    if (abierta() && m_scroll->maximum() > 0) {
        QCoreApplication::sendEvent(m_scroll, evento);
        return;
    }
    QWidget::wheelEvent(evento);
}

void PilaHojas::PermitirGrabar(bool permitir) {
    m_grabar->setEnabled(permitir);
}
