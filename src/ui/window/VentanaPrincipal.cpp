#include "ui/window/VentanaPrincipal.h"

#include "model/Archivo.h"
#include "model/Mensajes.h"
#include "sheets/Hojas.h"
#include "ui/dialogs/DialogoError.h"
#include "ui/dialogs/DialogoNueva.h"
#include "ui/dialogs/DialogoTipoVehiculo.h"
#include "ui/sheets/CajaCampo.h"
#include "ui/sheets/DescripcionHojas.h"
#include "ui/sheets/HojaEntrada.h"
#include "ui/sheets/HojaResultados.h"
#include "ui/widgets/BotonColor.h"
#include "ui/widgets/Formato.h"
#include "ui/widgets/Marco.h"
#include "ui/widgets/Twips.h"
#include "ui/widgets/Ubicaciones.h"
#include "ui/window/Desplazamiento.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

using namespace Qt::StringLiterals;

namespace {

// The menu states as bits, so that each item says in which states it is enabled.
enum : unsigned {
    kArranque = 1U << 0U,
    kBloqueado = 1U << 1U,
    kSinCalculo = 1U << 2U,
    kAbierto = 1U << 3U,
    kSiempre = kArranque | kBloqueado | kSinCalculo | kAbierto,
    kParaAbrir = kArranque | kSinCalculo,
};

unsigned Bit(VentanaPrincipal::EstadoMenus estado) {
    return 1U << static_cast<unsigned>(estado);
}

struct MenuPrincipal {
    const char16_t* nombre;
    const char16_t* texto;
};

struct ItemMenu {
    const char16_t* menu;
    const char16_t* nombre;
    const char16_t* texto; // nullptr: a separator
    const char16_t* atajo;
    unsigned estados;
    void (VentanaPrincipal::*orden)();
    int hoja;       // the print items: the sheet they print (tab order); -1 for the others
    bool confirmar; // the command acts on the calculation, so the box being edited is committed first
};

// clang-format off
constexpr MenuPrincipal kMenus[] = {
    {u"mnuCalculo",  u"Cálculo"},
    {u"mnuFile",     u"Archivo"},
    {u"mnuImprimir", u"Imprimir"},
    {u"mnuEdit",     u"Edición"},
    {u"mnuAnalisis", u"Análisis"},
    {u"mnuHelp",     u"Ayuda"},
    {u"mnuAlmadrel", u"Almadrel de Costes"},
};

constexpr ItemMenu kItems[] = {
    {u"mnuCalculo",  u"mnuNuevo",            u"&Nuevo Cálculo",                    nullptr,    kParaAbrir, &VentanaPrincipal::MostrarTipoVehiculo, -1, false},
    {u"mnuCalculo",  u"mnuCerrar",           u"&Cerrar Cálculo",                   nullptr,    kAbierto,   &VentanaPrincipal::CerrarCalculo,       -1, true},
    {u"mnuCalculo",  u"mnuSimulacionBar1",   nullptr,                              nullptr,    kSiempre,   nullptr,                                -1, false},
    {u"mnuCalculo",  u"mnuFileExit",         u"&Salir",                            nullptr,    kSiempre,   nullptr,                                -1, false},
    {u"mnuFile",     u"mnuFileOpen",         u"&Abrir ...",                        nullptr,    kParaAbrir, &VentanaPrincipal::Abrir,               -1, false},
    {u"mnuFile",     u"mnuFileSave",         u"&Guardar ...",                      nullptr,    kAbierto,   &VentanaPrincipal::Grabar,              -1, true},
    {u"mnuFile",     u"mnuFileSaveAs",       u"G&uardar como...",                  nullptr,    kAbierto,   &VentanaPrincipal::GrabarComo,          -1, true},
    {u"mnuFile",     u"mnuFileExport",       u"E&xportar a hoja de cálculo ...",   nullptr,    kAbierto,   &VentanaPrincipal::ExportarHojaCalculo, -1, true},
    {u"mnuImprimir", u"mnuPrintResultados",  u"&Resultados",                       nullptr,    kAbierto,   nullptr,                                 7, true},
    {u"mnuImprimir", u"mnuPrintTecnicas",    u"Características &Técnicas",         nullptr,    kAbierto,   nullptr,                                 0, true},
    {u"mnuImprimir", u"mnuPrintExplotacion", u"Características de &Explotación",   nullptr,    kAbierto,   nullptr,                                 1, true},
    {u"mnuImprimir", u"mnuPrintFijos1",      u"Costes Fijos (&1)",                 nullptr,    kAbierto,   nullptr,                                 2, true},
    {u"mnuImprimir", u"mnuPrintFijos2",      u"Costes Fijos (&2)",                 nullptr,    kAbierto,   nullptr,                                 3, true},
    {u"mnuImprimir", u"mnuPrintFijos3",      u"Costes Fijos (&3)",                 nullptr,    kAbierto,   nullptr,                                 4, true},
    {u"mnuImprimir", u"mnuPrintVariables",   u"Costes &Variables",                 nullptr,    kAbierto,   nullptr,                                 5, true},
    {u"mnuImprimir", u"mnuPrintIndirectos",  u"Costes &Indirectos",                nullptr,    kAbierto,   nullptr,                                 6, true},
    {u"mnuImprimir", u"mnuPrintTodo",        u"&Todo",                             nullptr,    kAbierto,   &VentanaPrincipal::ImprimirTodo,        -1, true},
    {u"mnuImprimir", u"mnuPrintBar1",        nullptr,                              nullptr,    kSiempre,   nullptr,                                -1, false},
    {u"mnuImprimir", u"mnuPrintInforme",     u"&Informe ...",                      nullptr,    kAbierto,   &VentanaPrincipal::ImprimirInforme,     -1, true},
    {u"mnuEdit",     u"mnuEditCut",          u"Cor&tar",                           u"Ctrl+X",  kAbierto,   &VentanaPrincipal::Cortar,              -1, false},
    {u"mnuEdit",     u"mnuEditCopy",         u"&Copiar",                           u"Ctrl+C",  kAbierto,   &VentanaPrincipal::Copiar,              -1, false},
    {u"mnuEdit",     u"mnuEditPaste",        u"&Pegar",                            u"Ctrl+V",  kAbierto,   &VentanaPrincipal::Pegar,               -1, false},
    {u"mnuAnalisis", u"mnuComparacion",      u"&Comparación con el Almadrel",      nullptr,    kAbierto,   &VentanaPrincipal::AnalisisComparacion, -1, true},
    {u"mnuAnalisis", u"mnuKilometraje",      u"Coste según el &kilometraje",       nullptr,    kAbierto,   &VentanaPrincipal::AnalisisKilometraje, -1, true},
    {u"mnuAnalisis", u"mnuSensibilidad",     u"&Sensibilidad",                     nullptr,    kAbierto,   &VentanaPrincipal::AnalisisSensibilidad, -1, true},
    {u"mnuAnalisis", u"mnuAnalisisBar1",     nullptr,                              nullptr,    kSiempre,   nullptr,                                -1, false},
    {u"mnuAnalisis", u"mnuAlmadrelActual",   u"Comparar con el Almadrel &actual ...", nullptr,  kAbierto,   &VentanaPrincipal::CompararAlmadrelActual, -1, true},
    {u"mnuHelp",     u"mnuHelpContents",     u"Conteni&do",                        nullptr,    kSiempre,   &VentanaPrincipal::AbrirAyuda,          -1, false},
    {u"mnuHelp",     u"mnuHelpBar1",         nullptr,                              nullptr,    kSiempre,   nullptr,                                -1, false},
    {u"mnuHelp",     u"mnuHelpAbout",        u"&Acerca de ...",                    nullptr,    kSiempre,   &VentanaPrincipal::AcercaDe,            -1, false},
    {u"mnuAlmadrel", u"mnuAcuerdos",         u"Acuerdos",                          nullptr,    kSiempre,   &VentanaPrincipal::AbrirAcuerdos,       -1, false},
};

struct Patilla {
    const char16_t* nombre;
    const char16_t* texto;
    int left;
    int ancho;
};

// The tab buttons in tab order; the sheets follow the same order.
constexpr std::array<Patilla, VentanaPrincipal::kNumHojas> kPatillas{{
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

constexpr int kAltoPatillas = 1035;
constexpr int kAnchoPicScroll = 360;
constexpr int kAltoResultados = 14595;
constexpr int kLeftHoja = 180;
constexpr int kTopHoja = 180;

const QColor kFondoPatillas(255, 255, 192);
const QColor kColorTecnicas(192, 192, 255);

QString Texto(const char16_t* texto) {
    return QString::fromUtf16(texto);
}

void PonerColor(QWidget* widget, const QColor& color) {
    QPalette paleta = widget->palette();
    paleta.setColor(QPalette::Window, color);
    widget->setPalette(paleta);
    widget->setAutoFillBackground(true);
}

HojaEntrada* Entrada(QWidget* hoja) {
    return qobject_cast<HojaEntrada*>(hoja);
}

} // namespace

VentanaPrincipal::VentanaPrincipal(const QString& separador, QWidget* parent)
    : QMainWindow(parent), m_separador(separador), m_formato(FormatoLocal()) {
    setObjectName(u"frmMain"_s);
    m_colorFondo = palette().color(QPalette::Disabled, QPalette::Text);
    setWindowTitle(u"Quilmer"_s);

    auto* centro = new QWidget(this);
    auto* columna = new QVBoxLayout(centro);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(0);
    CrearPatillas();
    columna->addWidget(m_patillas);
    auto* fila = new QHBoxLayout;
    fila->setSpacing(0);
    m_area = new QWidget(centro);
    m_area->setObjectName(u"areaCliente"_s);
    PonerColor(m_area, m_colorFondo);
    fila->addWidget(m_area, 1);
    m_picScroll = new QWidget(centro);
    m_picScroll->setObjectName(u"PicScroll"_s);
    m_picScroll->setFixedWidth(Px(kAnchoPicScroll));
    PonerColor(m_picScroll, palette().color(QPalette::Button));
    m_picScroll->hide();
    m_scroll = new QScrollBar(Qt::Vertical, m_picScroll);
    m_scroll->setObjectName(u"VScroll1"_s);
    m_scroll->setGeometry(Px(60, 60, 240, 6795));
    m_scroll->setRange(0, 0);
    m_scroll->setSingleStep(kCambioPequeno);
    m_scroll->setPageStep(kCambioGrande);
    // The sheet moves when the dragged thumb is released, not while it is dragged.
    m_scroll->setTracking(false);
    connect(m_scroll, &QScrollBar::valueChanged, this, &VentanaPrincipal::CambioScroll);
    fila->addWidget(m_picScroll);
    columna->addLayout(fila, 1);
    setCentralWidget(centro);

    CrearMenus();
    PonerEstadoMenus(EstadoMenus::Arranque);
}

VentanaPrincipal::~VentanaPrincipal() = default;

std::unique_ptr<VentanaPrincipal> VentanaPrincipal::Main(const QString& archivo) {
    // A new window has no calculation file yet; the separator is found once, before the window.
    auto ventana = std::make_unique<VentanaPrincipal>(SeparadorDecimal());
    // The design size when restored; maximised it covers the screen's free area even where no window
    // manager honours the request (a bare X server, a kiosk session).
    ventana->resize(Px(11820), Px(8250));
    if (const QScreen* pantalla = ventana->screen()) {
        ventana->setGeometry(pantalla->availableGeometry());
    }
    ventana->showMaximized();
    ventana->MostrarSplash();
    if (archivo.isEmpty()) {
        ventana->MostrarDialogoNueva();
    } else {
        ventana->AbrirArchivo(archivo);
    }
    return ventana;
}

void VentanaPrincipal::AbrirArchivo(const QString& ruta) {
    // The empty window first, so that a failure below leaves the program as a cancelled start dialog does.
    PonerEstadoMenus(EstadoMenus::SinCalculo);
    const QString completa = QFileInfo(ruta).absoluteFilePath();
    const quilmer::ErrorArchivo error = quilmer::CargarCalculo(RutaNativa(completa), m_calculo);
    if (error != quilmer::ErrorArchivo::Ninguno) {
        MostrarError(this, DeUtf8(quilmer::MensajeArchivo(error)));
        return;
    }
    // A reference file starts a new calculation, as choosing its vehicle type does: it has no file
    // until it is saved, so Guardar asks for a name and never writes over the reference.
    const bool referencia = QFileInfo(completa).suffix().compare(u"alm"_s, Qt::CaseInsensitive) == 0;
    m_archivoActual = referencia ? QString() : completa;
    CargarPatillas();
}

void VentanaPrincipal::CrearMenus() {
    std::vector<std::pair<const char16_t*, QMenu*>> menus;
    for (const MenuPrincipal& descripcion : kMenus) {
        QMenu* menu = menuBar()->addMenu(Texto(descripcion.texto));
        menu->setObjectName(Texto(descripcion.nombre));
        menus.emplace_back(descripcion.nombre, menu);
    }
    for (const ItemMenu& item : kItems) {
        const auto menu = std::find_if(menus.begin(), menus.end(), [&](const auto& m) {
            return std::u16string_view(m.first) == std::u16string_view(item.menu);
        });
        QAction* accion =
            item.texto != nullptr ? menu->second->addAction(Texto(item.texto)) : menu->second->addSeparator();
        accion->setObjectName(Texto(item.nombre));
        if (item.atajo != nullptr) {
            accion->setShortcut(QKeySequence(Texto(item.atajo)));
        }
        if (item.texto != nullptr) {
            connect(accion, &QAction::triggered, this, [this, item] {
                if (item.confirmar) {
                    ConfirmarEdicion();
                }
                if (item.hoja >= 0) {
                    Imprimir(item.hoja);
                } else if (item.orden != nullptr) {
                    (this->*item.orden)();
                } else {
                    close();
                }
            });
        }
        m_acciones.push_back({accion, item.estados});
    }
    // F10 opens the first menu, so that the menus can be reached from the keyboard (the toolkit's
    // style does not take Alt to the menu bar); the arrow keys go on from there.
    auto* teclaMenus = new QAction(this);
    teclaMenus->setObjectName(u"teclaMenus"_s);
    teclaMenus->setShortcut(QKeySequence(Qt::Key_F10));
    connect(teclaMenus, &QAction::triggered, this,
            [this] { menuBar()->setActiveAction(menuBar()->actions().constFirst()); });
    addAction(teclaMenus);
}

void VentanaPrincipal::CrearPatillas() {
    m_patillas = new QWidget(this);
    m_patillas->setObjectName(u"Patillas"_s);
    m_patillas->setFixedHeight(Px(kAltoPatillas));
    PonerColor(m_patillas, kFondoPatillas);
    for (std::size_t i = 0; i < kPatillas.size(); ++i) {
        auto* boton = new BotonColor(Texto(kPatillas.at(i).texto), m_patillas);
        boton->setObjectName(Texto(kPatillas.at(i).nombre));
        boton->setGeometry(Px(kPatillas.at(i).left, 180, kPatillas.at(i).ancho, 555));
        connect(boton, &BotonColor::clicked, this, [this, i] { PulsarPatilla(static_cast<int>(i)); });
        m_botones.at(i) = boton;
    }
    m_botones.front()->setColor(kColorTecnicas);
    m_colorActivo = kColorTecnicas;
    m_grabar = new BotonColor(u"Grabar"_s, m_patillas);
    m_grabar->setObjectName(u"cmbGrabar"_s);
    m_grabar->setGeometry(Px(10740, 540, 915, 375));
    connect(m_grabar, &BotonColor::clicked, this, &VentanaPrincipal::Grabar);
    m_salir = new BotonColor(u"Cerrar"_s, m_patillas);
    m_salir->setObjectName(u"cmbSalir"_s);
    m_salir->setGeometry(Px(10740, 60, 915, 375));
    connect(m_salir, &BotonColor::clicked, this, &VentanaPrincipal::BotonCerrar);
    m_patillas->hide();
}

void VentanaPrincipal::PonerEstadoMenus(EstadoMenus estado) {
    m_estado = estado;
    for (const AccionMenu& accion : m_acciones) {
        accion.accion->setEnabled((accion.estados & Bit(estado)) != 0);
    }
}

QWidget* VentanaPrincipal::hoja(int i) const {
    return i >= 0 && i < kNumHojas ? m_hojas.at(static_cast<std::size_t>(i)) : nullptr;
}

void VentanaPrincipal::PonerFondo(const QColor& color) {
    PonerColor(m_area, color);
}

void VentanaPrincipal::MostrarDialogoNueva() {
    m_nueva = new DialogoNueva(m_area);
    connect(m_nueva, &DialogoNueva::Aceptado, this, &VentanaPrincipal::CerrarDialogoNueva);
    connect(m_nueva, &DialogoNueva::Cerrada, this, [this] {
        // The vehicle chooser, opened just before the start dialog closes, keeps the menus locked.
        const bool eligiendo = m_tipoVehiculo != nullptr && m_tipoVehiculo->isVisible();
        PonerEstadoMenus(eligiendo ? EstadoMenus::Bloqueado : EstadoMenus::SinCalculo);
        m_nueva->deleteLater();
    });
    m_nueva->show();
    m_nueva->raise();
    PonerEstadoMenus(EstadoMenus::Bloqueado);
}

void VentanaPrincipal::CerrarDialogoNueva(bool nuevo) {
    if (nuevo) {
        MostrarTipoVehiculo();
        m_nueva->close();
    } else {
        m_nueva->close();
        Abrir();
    }
}

void VentanaPrincipal::MostrarTipoVehiculo() {
    if (m_tipoVehiculo != nullptr && m_tipoVehiculo->isVisible()) {
        m_tipoVehiculo->raise();
        return;
    }
    m_tipoVehiculo = new DialogoTipoVehiculo(m_area);
    connect(m_tipoVehiculo, &DialogoTipoVehiculo::Elegido, this, &VentanaPrincipal::ElegirVehiculo);
    connect(m_tipoVehiculo, &DialogoTipoVehiculo::Mostrada, this, [this] { PonerEstadoMenus(EstadoMenus::Bloqueado); });
    connect(m_tipoVehiculo, &DialogoTipoVehiculo::Cerrada, this, [this] {
        PonerEstadoMenus(EstadoMenus::SinCalculo);
        m_tipoVehiculo->deleteLater();
    });
    m_tipoVehiculo->show();
    m_tipoVehiculo->raise();
}

void VentanaPrincipal::ElegirVehiculo(int indice) {
    const quilmer::ErrorArchivo error =
        quilmer::CargarCalculo(RutaNativa(RutaAlmadrel(ArchivoVehiculo(indice))), m_calculo);
    if (error != quilmer::ErrorArchivo::Ninguno) {
        // The chooser stays open, so that another type can be picked.
        MostrarError(this, DeUtf8(quilmer::MensajeCargaAlmadrel(error)));
        return;
    }
    // A calculation made from a reference file has no file name until it is saved.
    m_archivoActual.clear();
    m_tipoVehiculo->close();
    CargarPatillas();
}

void VentanaPrincipal::CargarPatillas() {
    PonerEstadoMenus(EstadoMenus::Abierto);
    for (QWidget*& hoja : m_hojas) {
        delete hoja;
        hoja = nullptr;
    }
    m_colorActivo = m_botones.front()->color();
    if (!quilmer::AbrirCalculo(m_calculo)) {
        CerrarPatillas();
        MostrarError(this, DeUtf8(quilmer::MensajeCargaAlmadrel(quilmer::ErrorArchivo::MalEstado)));
        return;
    }
    // Técnicas is created last, as the sheet on display.
    for (int i = 1; i < kNumHojas; ++i) {
        QWidget* hoja = nullptr;
        if (i == kHojaResultados) {
            hoja = new HojaResultados(m_calculo, m_formato, m_area);
        } else {
            hoja = new HojaEntrada(DescripcionDeHoja(quilmer::kHojas.at(static_cast<std::size_t>(i))), m_calculo,
                                   m_formato, m_separador.at(0), m_area);
        }
        hoja->hide();
        m_hojas.at(static_cast<std::size_t>(i)) = hoja;
    }
    // The results sheet computes both sets as it is created; a set the engine cannot compute fails the opening.
    if (!static_cast<HojaResultados*>(m_hojas.at(kHojaResultados))->Actualizar()) {
        CerrarPatillas();
        MostrarError(this, DeUtf8(quilmer::MensajeCargaAlmadrel(quilmer::ErrorArchivo::MalEstado)));
        return;
    }
    m_patillas->show();
    PonerFondo(kFondoPatillas);
    m_hojaActiva = 0;
    auto* tecnicas =
        new HojaEntrada(DescripcionDeHoja(quilmer::Hoja::T), m_calculo, m_formato, m_separador.at(0), m_area);
    m_hojas.front() = tecnicas;
    for (QWidget* hoja : m_hojas) {
        hoja->move(Px(kLeftHoja), Px(kTopHoja));
        // Every sheet has its colours from the start, so that one printed before it was ever shown
        // looks as it does on screen.
        PonerColoresHoja(hoja);
        if (HojaEntrada* entrada = Entrada(hoja)) {
            connect(entrada, &HojaEntrada::CampoEntrado, this, [this, entrada] { MoverScroll(entrada); });
            connect(entrada, &HojaEntrada::CamposCambiados, this, &VentanaPrincipal::RefrescarCampos);
        }
    }
    tecnicas->show();
    m_picScroll->show();
    // The strip's height is known once the layout has placed it.
    centralWidget()->layout()->activate();
    PonerRangoScroll(tecnicas->altoTwips());
    m_scroll->setValue(0);
    tecnicas->cajaActiva()->setFocus(Qt::OtherFocusReason);
    emit CalculoCambiado();
}

void VentanaPrincipal::CerrarPatillas() {
    m_archivoActual.clear();
    for (QWidget*& hoja : m_hojas) {
        delete hoja;
        hoja = nullptr;
    }
    // The record goes back to its state before any load, as the limit tables never change.
    m_calculo = quilmer::Calculo{};
    PonerEstadoMenus(EstadoMenus::SinCalculo);
    m_botones.front()->setColor(m_colorActivo);
    for (std::size_t i = 1; i < m_botones.size(); ++i) {
        m_botones.at(i)->setColor(m_salir->color());
    }
    PonerFondo(m_colorFondo);
    m_picScroll->hide();
    m_patillas->hide();
    emit CalculoCambiado();
}

void VentanaPrincipal::ActualizarCaptions() {
    for (QWidget* hoja : m_hojas) {
        if (HojaEntrada* entrada = Entrada(hoja)) {
            entrada->PonerTitulos();
        } else if (auto* resultados = qobject_cast<HojaResultados*>(hoja)) {
            resultados->PonerTitulos();
        }
    }
}

void VentanaPrincipal::ConfirmarEdicion() {
    auto* caja = qobject_cast<CajaCampo*>(QApplication::focusWidget());
    if (caja != nullptr && isAncestorOf(caja)) {
        caja->ConfirmarPendiente();
    }
}

void VentanaPrincipal::RefrescarCampos(const std::vector<quilmer::CampoId>& campos) {
    for (QWidget* hoja : m_hojas) {
        if (HojaEntrada* entrada = Entrada(hoja)) {
            entrada->MostrarCampos(campos);
        }
    }
    emit CalculoCambiado();
}

void VentanaPrincipal::DesmarcarPatillas() {
    for (BotonColor* boton : m_botones) {
        boton->setColor(m_salir->color());
    }
    if (QWidget* activa = hoja(m_hojaActiva)) {
        activa->hide();
    }
}

void VentanaPrincipal::PonerColoresHoja(QWidget* hoja) {
    PonerColor(hoja, kFondoPatillas);
    if (auto* marco = hoja->findChild<QWidget*>(u"Frame1"_s, Qt::FindDirectChildrenOnly)) {
        PonerColor(marco, m_colorActivo);
    }
}

void VentanaPrincipal::PulsarPatilla(int indice) {
    QWidget* elegida = hoja(indice);
    if (elegida == nullptr) {
        return;
    }
    DesmarcarPatillas();
    m_botones.at(static_cast<std::size_t>(indice))->setColor(m_colorActivo);
    PonerColoresHoja(elegida);
    elegida->show();
    m_hojaActiva = indice;
    if (indice == kHojaResultados) {
        PonerRangoScroll(kAltoResultados);
        m_scroll->setValue(0);
        CambioScroll();
        static_cast<HojaResultados*>(elegida)->Actualizar();
        return;
    }
    SituarScroll(elegida);
    // Showing a sheet activates it: its active field takes the focus.
    Entrada(elegida)->cajaActiva()->setFocus(Qt::OtherFocusReason);
}

void VentanaPrincipal::PonerRangoScroll(int altoHojaTwips) {
    // A maximum below the value brings the value down, which moves the sheet.
    m_scroll->setRange(0, MaximoScroll(altoHojaTwips, ATwips(m_picScroll->height())));
}

void VentanaPrincipal::SituarScroll(QWidget* hoja) {
    HojaEntrada* entrada = Entrada(hoja);
    PonerRangoScroll(entrada->altoTwips());
    m_scroll->setValue(ValorSituarScroll(entrada->PosicionCampoActivo(), m_scroll->maximum()));
    CambioScroll();
}

void VentanaPrincipal::MoverScroll(QWidget* hoja) {
    HojaEntrada* entrada = Entrada(hoja);
    PonerRangoScroll(entrada->altoTwips());
    m_scroll->setValue(ValorMoverScroll(entrada->PosicionCampoActivo(), m_scroll->value(), m_scroll->maximum()));
}

void VentanaPrincipal::CambioScroll() {
    if (QWidget* activa = hoja(m_hojaActiva)) {
        activa->move(Px(kLeftHoja), Px(kTopHoja - m_scroll->value()));
    }
}

void VentanaPrincipal::wheelEvent(QWheelEvent* evento) {
    // The mouse wheel over a sheet moves it as the scroll bar's arrows do.
    if (calculoAbierto() && m_scroll->maximum() > 0) {
        QCoreApplication::sendEvent(m_scroll, evento);
        return;
    }
    QMainWindow::wheelEvent(evento);
}

void VentanaPrincipal::closeEvent(QCloseEvent* evento) {
    ConfirmarEdicion();
    if (PreguntarAntesDeCerrar()) {
        evento->accept();
    } else {
        evento->ignore();
    }
}
