/*
 * Connects the menus, the start dialogs, the document and the stack of sheets. A calculation comes
 * from a file or from a vehicle type's reference file; m_documento loads it, and MostrarCalculo
 * then builds the sheets and enables the menus. CerrarPatillas undoes both. The menus come from
 * one table, in which each item carries the states it is enabled in, and PonerEstadoMenus applies
 * the current state to all of them. CalculoCambiado tells listeners of an opening, a closing and
 * an edit alike.
 */
#include "ui/window/VentanaPrincipal.h"

#include "analysis/Ediciones.h"
#include "model/Mensajes.h"
#include "ui/analysis/JornadaRecordada.h"
#include "ui/dialogs/DialogoError.h"
#include "ui/dialogs/DialogoNueva.h"
#include "ui/dialogs/DialogoTipoVehiculo.h"
#include "ui/sheets/CajaCampo.h"
#include "ui/widgets/Formato.h"
#include "ui/widgets/Twips.h"
#include "ui/widgets/Ubicaciones.h"
#include "ui/window/PilaHojas.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QScreen>

using namespace Qt::StringLiterals;

namespace {

// The menu states as bits, so that each item says in which states it is enabled.
enum : unsigned {
    // Each bit's position must equal the numeric value of the EstadoMenus state it stands for,
    // because Bit() shifts by that value. Reordering one without the other would enable the wrong
    // items.
    kArranque = 1U << 0U,
    kBloqueado = 1U << 1U,
    kSinCalculo = 1U << 2U,
    kAbierto = 1U << 3U,
    kSiempre = kArranque | kBloqueado | kSinCalculo | kAbierto,
    // 1 + 4 = 5: the states with no calculation open and no start dialog in the way. Items that
    // work with or without a calculation add kAbierto, which makes 13.
    kParaAbrir = kArranque | kSinCalculo,
};

unsigned Bit(VentanaPrincipal::EstadoMenus estado) {
    return 1U << static_cast<unsigned>(estado);
}

struct MenuPrincipal {
    const char16_t* nombre;
    const char16_t* texto;
};

// One row for each menu entry. A row with text uses either orden or ordenConDato, and dato counts
// only with the latter; a row with text and neither of them closes the window, which is how Salir
// is written.
struct ItemMenu {
    const char16_t* menu;
    const char16_t* nombre;
    const char16_t* texto; // nullptr: a separator
    const char16_t* atajo;
    unsigned estados;
    void (VentanaPrincipal::*orden)();
    // The commands that differ only by a value (the sheet to print, the tab of the analysis): the
    // handler and its value.
    void (VentanaPrincipal::*ordenConDato)(int);
    int dato;
    bool confirmar; // the command acts on the calculation, so the box being edited is committed first
};

// clang-format off
constexpr MenuPrincipal kMenus[] = {
    {u"mnuCalculo",  u"&Cálculo"},
    {u"mnuFile",     u"&Archivo"},
    {u"mnuImprimir", u"&Imprimir"},
    {u"mnuEdit",     u"&Edición"},
    {u"mnuAnalisis", u"A&nálisis"},
    {u"mnuHelp",     u"Ay&uda"},
    {u"mnuAlmadrel", u"A&lmadrel de Costes"},
};

// Rows appear in their menu in the order given here. The first column must match a name in kMenus
// exactly, since CrearMenus uses the result of its search without checking it. Salir has confirmar
// false because closeEvent commits the box itself.
constexpr ItemMenu kItems[] = {
    {u"mnuCalculo",  u"mnuNuevo",            u"&Nuevo Cálculo",                    nullptr,    kParaAbrir, &VentanaPrincipal::MostrarTipoVehiculo,      nullptr,                             0, false},
    {u"mnuCalculo",  u"mnuCerrar",           u"&Cerrar Cálculo",                   nullptr,    kAbierto,   &VentanaPrincipal::CerrarCalculo,            nullptr,                             0, true},
    {u"mnuCalculo",  u"mnuSimulacionBar1",   nullptr,                              nullptr,    kSiempre,   nullptr,                                     nullptr,                             0, false},
    {u"mnuCalculo",  u"mnuFileExit",         u"&Salir",                            nullptr,    kSiempre,   nullptr,                                     nullptr,                             0, false},
    {u"mnuFile",     u"mnuFileOpen",         u"&Abrir ...",                        nullptr,    kParaAbrir, &VentanaPrincipal::Abrir,                    nullptr,                             0, false},
    {u"mnuFile",     u"mnuFileSave",         u"&Guardar ...",                      nullptr,    kAbierto,   &VentanaPrincipal::Grabar,                   nullptr,                             0, true},
    {u"mnuFile",     u"mnuFileSaveAs",       u"G&uardar como...",                  nullptr,    kAbierto,   &VentanaPrincipal::GrabarComo,               nullptr,                             0, true},
    {u"mnuFile",     u"mnuFileExport",       u"E&xportar a hoja de cálculo ...",   nullptr,    kAbierto,   &VentanaPrincipal::ExportarHojaCalculo,      nullptr,                             0, true},
    {u"mnuFile",     u"mnuFlota",            u"&Flota ...",                        nullptr,    kParaAbrir | kAbierto, &VentanaPrincipal::Flota,                    nullptr,                             0, true},
    {u"mnuImprimir", u"mnuPrintResultados",  u"&Resultados",                       nullptr,    kAbierto,   nullptr,                                     &VentanaPrincipal::Imprimir,         7, true},
    {u"mnuImprimir", u"mnuPrintTecnicas",    u"Características &Técnicas",         nullptr,    kAbierto,   nullptr,                                     &VentanaPrincipal::Imprimir,         0, true},
    {u"mnuImprimir", u"mnuPrintExplotacion", u"Características de &Explotación",   nullptr,    kAbierto,   nullptr,                                     &VentanaPrincipal::Imprimir,         1, true},
    {u"mnuImprimir", u"mnuPrintFijos1",      u"Costes Fijos (&1)",                 nullptr,    kAbierto,   nullptr,                                     &VentanaPrincipal::Imprimir,         2, true},
    {u"mnuImprimir", u"mnuPrintFijos2",      u"Costes Fijos (&2)",                 nullptr,    kAbierto,   nullptr,                                     &VentanaPrincipal::Imprimir,         3, true},
    {u"mnuImprimir", u"mnuPrintFijos3",      u"Costes Fijos (&3)",                 nullptr,    kAbierto,   nullptr,                                     &VentanaPrincipal::Imprimir,         4, true},
    {u"mnuImprimir", u"mnuPrintVariables",   u"Costes &Variables",                 nullptr,    kAbierto,   nullptr,                                     &VentanaPrincipal::Imprimir,         5, true},
    {u"mnuImprimir", u"mnuPrintIndirectos",  u"Costes &Indirectos",                nullptr,    kAbierto,   nullptr,                                     &VentanaPrincipal::Imprimir,         6, true},
    {u"mnuImprimir", u"mnuPrintTodo",        u"T&odo",                             nullptr,    kAbierto,   &VentanaPrincipal::ImprimirTodo,             nullptr,                             0, true},
    {u"mnuImprimir", u"mnuPrintBar1",        nullptr,                              nullptr,    kSiempre,   nullptr,                                     nullptr,                             0, false},
    {u"mnuImprimir", u"mnuPrintInforme",     u"I&nforme ...",                      nullptr,    kAbierto,   &VentanaPrincipal::ImprimirInforme,          nullptr,                             0, true},
    {u"mnuEdit",     u"mnuEditCut",          u"Cor&tar",                           u"Ctrl+X",  kAbierto,   &VentanaPrincipal::Cortar,                   nullptr,                             0, false},
    {u"mnuEdit",     u"mnuEditCopy",         u"&Copiar",                           u"Ctrl+C",  kAbierto,   &VentanaPrincipal::Copiar,                   nullptr,                             0, false},
    {u"mnuEdit",     u"mnuEditPaste",        u"&Pegar",                            u"Ctrl+V",  kAbierto,   &VentanaPrincipal::Pegar,                    nullptr,                             0, false},
    {u"mnuAnalisis", u"mnuComparacion",      u"&Comparación con el Almadrel",      nullptr,    kAbierto,   nullptr,                                     &VentanaPrincipal::AbrirAnalisis,    0, true},
    {u"mnuAnalisis", u"mnuKilometraje",      u"Coste según el &kilometraje",       nullptr,    kAbierto,   nullptr,                                     &VentanaPrincipal::AbrirAnalisis,    1, true},
    {u"mnuAnalisis", u"mnuSensibilidad",     u"&Sensibilidad",                     nullptr,    kAbierto,   nullptr,                                     &VentanaPrincipal::AbrirAnalisis,    2, true},
    {u"mnuAnalisis", u"mnuPrecioPorte",      u"&Precio de un porte ...",           nullptr,    kAbierto,   &VentanaPrincipal::PrecioPorte,              nullptr,                             0, true},
    {u"mnuAnalisis", u"mnuAnalisisBar1",     nullptr,                              nullptr,    kSiempre,   nullptr,                                     nullptr,                             0, false},
    {u"mnuAnalisis", u"mnuAlmadrelActual",   u"Comparar con el Almadrel &actual ...", nullptr,  kAbierto,   &VentanaPrincipal::CompararAlmadrelActual,   nullptr,                             0, true},
    {u"mnuHelp",     u"mnuHelpContents",     u"Conteni&do",                        nullptr,    kSiempre,   &VentanaPrincipal::AbrirAyuda,               nullptr,                             0, false},
    {u"mnuHelp",     u"mnuHelpBar1",         nullptr,                              nullptr,    kSiempre,   nullptr,                                     nullptr,                             0, false},
    {u"mnuHelp",     u"mnuHelpAbout",        u"&Acerca de ...",                    nullptr,    kSiempre,   &VentanaPrincipal::AcercaDe,                 nullptr,                             0, false},
    {u"mnuAlmadrel", u"mnuAcuerdos",         u"&Acuerdos",                         nullptr,    kSiempre,   &VentanaPrincipal::AbrirAcuerdos,            nullptr,                             0, false},
    {u"mnuAlmadrel", u"mnuAlmadrelBar1",     nullptr,                              nullptr,    kSiempre,   nullptr,                                     nullptr,                             0, false},
    {u"mnuAlmadrel", u"mnuGuardarEdicion",   u"&Guardar como edición del Almadrel ...", nullptr, kAbierto, &VentanaPrincipal::GuardarEdicion,           nullptr,                             0, true},
    {u"mnuAlmadrel", u"mnuActualizarEdiciones", u"Actualizar las &ediciones ...",  nullptr,    kParaAbrir | kAbierto, &VentanaPrincipal::ActualizarEdiciones, nullptr,                  0, true},
};

QString Texto(const char16_t* texto) {
    return QString::fromUtf16(texto);
}

} // namespace

VentanaPrincipal::VentanaPrincipal(const QString& separador, QWidget* parent)
    : QMainWindow(parent), m_separador(separador) {
    setObjectName(u"frmMain"_s);
    setWindowTitle(u"Quilmer"_s);
    m_documento.PonerJornada(JornadaRecordada::Leer());
    // The stack keeps a reference to m_documento rather than a copy, so opening or closing a
    // calculation there is what the sheets work on.
    m_pila = new PilaHojas(m_documento, m_separador, this);
    setCentralWidget(m_pila);
    // A signal joined to a signal: listeners of the window need only CalculoCambiado, which
    // MostrarCalculo and CerrarPatillas also send.
    connect(m_pila, &PilaHojas::CalculoEditado, this, &VentanaPrincipal::CalculoCambiado);
    // The box being edited is committed by the focus that a click on a tab-bar button takes.
    connect(m_pila, &PilaHojas::GrabarPulsado, this, &VentanaPrincipal::Grabar);
    connect(m_pila, &PilaHojas::CerrarPulsado, this, &VentanaPrincipal::BotonCerrar);
    CrearMenus();
    // Has to follow CrearMenus, because it walks the m_acciones that CrearMenus fills.
    PonerEstadoMenus(EstadoMenus::Arranque);
}

VentanaPrincipal::~VentanaPrincipal() = default;

const QWidget* VentanaPrincipal::patillas() const {
    return m_pila->patillas();
}

// Creates the window, shows it and starts with either the start dialog or the given file. The
// caller owns the result and must keep it for as long as the window is to live. A file that fails
// to open still yields a window, with the menus as they are when no calculation is open.
std::unique_ptr<VentanaPrincipal> VentanaPrincipal::Main(const QString& archivo) {
    // A new window has no calculation file yet; the separator is found once, before the window.
    auto ventana = std::make_unique<VentanaPrincipal>(SeparadorDecimal());
    // The design size when restored; maximised it covers the screen's free area even where no window
    // manager honours the request (a bare X server, a kiosk session).
    ventana->resize(Px(11820), Px(8250));
    // screen() may return null, in which case the size set above stands until the window is
    // maximised.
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

// For a window with no sheets open: the menus go to SinCalculo at once, and the failure path does
// not touch the stack.
void VentanaPrincipal::AbrirArchivo(const QString& ruta) {
    // The empty window first, so that a failure below leaves the program as a cancelled start dialog does.
    PonerEstadoMenus(EstadoMenus::SinCalculo);
    // A Fallo converts to true when something went wrong, so the body of this if is the error
    // path.
    if (const Documento::Fallo fallo = m_documento.Abrir(ruta)) {
        MostrarError(this, fallo.mensaje);
        return;
    }
    MostrarCalculo();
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
            // Compared as string views, by content: two equal literals need not share one address,
            // so comparing the pointers could miss the menu.
            return std::u16string_view(m.first) == std::u16string_view(item.menu);
        });
        QAction* accion =
            item.texto != nullptr ? menu->second->addAction(Texto(item.texto)) : menu->second->addSeparator();
        accion->setObjectName(Texto(item.nombre));
        if (item.atajo != nullptr) {
            accion->setShortcut(QKeySequence(Texto(item.atajo)));
        }
        if (item.texto != nullptr) {
            // The row is copied into the lambda, so the handler does not depend on the loop's
            // reference.
            connect(accion, &QAction::triggered, this, [this, item] {
                if (item.confirmar) {
                    // Runs before the command, so that a save, a print or an analysis works with
                    // the value just typed and not with the one before it.
                    ConfirmarEdicion();
                }
                if (item.ordenConDato != nullptr) {
                    (this->*item.ordenConDato)(item.dato);
                } else if (item.orden != nullptr) {
                    (this->*item.orden)();
                } else {
                    // Goes through closeEvent, as the window's own close button does, so Salir
                    // asks the same question before closing.
                    close();
                }
            });
        }
        // Separators are kept here too; their mask is kSiempre, so no state disables them.
        m_acciones.push_back({accion, item.estados});
    }
    // F10 opens the first menu, so that the menus can be reached from the keyboard (the toolkit's
    // style does not take Alt to the menu bar); the arrow keys go on from there.
    auto* teclaMenus = new QAction(this);
    teclaMenus->setObjectName(u"teclaMenus"_s);
    teclaMenus->setShortcut(QKeySequence(Qt::Key_F10));
    connect(teclaMenus, &QAction::triggered, this,
            [this] { menuBar()->setActiveAction(menuBar()->actions().constFirst()); });
    // Added to the window itself, which makes the key work without an entry in a menu. As it is
    // not in m_acciones, no menu state disables it.
    addAction(teclaMenus);
}

void VentanaPrincipal::PonerEstadoMenus(EstadoMenus estado) {
    m_estado = estado;
    for (const AccionMenu& accion : m_acciones) {
        // An item stays enabled when its mask contains the bit of the state. For Nuevo Cálculo the
        // mask is 5: SinCalculo gives 5 & 4 = 4, enabled, while Abierto gives 5 & 8 = 0, disabled.
        accion.accion->setEnabled((accion.estados & Bit(estado)) != 0);
    }
}

QWidget* VentanaPrincipal::hoja(int i) const {
    return m_pila->hoja(i);
}

int VentanaPrincipal::hojaActiva() const {
    return m_pila->hojaActiva();
}

const quilmer::FormatoNumero& VentanaPrincipal::formato() const {
    return m_pila->formato();
}

// Returns as soon as the dialog is shown; the user's answer arrives later through Aceptado, and
// Cerrada releases the menus. The dialog is a child of the client area, so the menu bar stays
// within reach and has to be locked by state.
void VentanaPrincipal::MostrarDialogoNueva() {
    m_nueva = new DialogoNueva(m_pila->area());
    connect(m_nueva, &DialogoNueva::Aceptado, this, &VentanaPrincipal::CerrarDialogoNueva);
    connect(m_nueva, &DialogoNueva::Cerrada, this, [this] {
        // The vehicle chooser, opened just before the start dialog closes, keeps the menus locked.
        const bool eligiendo = m_tipoVehiculo != nullptr && m_tipoVehiculo->isVisible();
        PonerEstadoMenus(eligiendo ? EstadoMenus::Bloqueado : EstadoMenus::SinCalculo);
        // Deleted later and not at once, because this code runs inside a signal of the dialog
        // itself.
        m_nueva->deleteLater();
    });
    m_nueva->show();
    m_nueva->raise();
    PonerEstadoMenus(EstadoMenus::Bloqueado);
}

// The order differs on purpose between the two branches. For a new calculation the chooser must be
// visible before the start dialog closes, or the Cerrada handler would unlock the menus behind it.
// For a file, closing first leaves the menus in SinCalculo before Abrir runs.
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
    // A second request while the chooser is open only brings it to the front, so there are never
    // two of them sending Elegido.
    if (m_tipoVehiculo != nullptr && m_tipoVehiculo->isVisible()) {
        m_tipoVehiculo->raise();
        return;
    }
    m_tipoVehiculo = new DialogoTipoVehiculo(m_pila->area());
    connect(m_tipoVehiculo, &DialogoTipoVehiculo::Elegido, this, &VentanaPrincipal::ElegirVehiculo);
    // Connected before show(), so that the first showing already locks the menus.
    connect(m_tipoVehiculo, &DialogoTipoVehiculo::Mostrada, this, [this] { PonerEstadoMenus(EstadoMenus::Bloqueado); });
    connect(m_tipoVehiculo, &DialogoTipoVehiculo::Cerrada, this, [this] {
        PonerEstadoMenus(EstadoMenus::SinCalculo);
        m_tipoVehiculo->deleteLater();
    });
    m_tipoVehiculo->show();
    m_tipoVehiculo->raise();
}

// Turns the chosen type into a calculation: it finds the current edition's file, has the document
// start from it and shows the sheets. On failure it returns before the chooser is closed, with the
// document as it was.
void VentanaPrincipal::ElegirVehiculo(int indice) {
    // A calculation made from a reference file has no file name until it is saved. It starts from the
    // current edition of the type.
    const quilmer::EdicionesEncontradas ediciones = EdicionesConAvisos();
    if (const Documento::Fallo fallo = m_documento.EmpezarDesdeReferencia(RutaEdicionActual(ediciones, indice))) {
        // The chooser stays open, so that another type can be picked.
        MostrarError(this, fallo.mensaje);
        return;
    }
    // Closed before the sheets are shown, because its Cerrada handler sets the menus to
    // SinCalculo. In the opposite order that would come last and leave an open calculation with
    // the menus of an empty window.
    m_tipoVehiculo->close();
    MostrarCalculo();
}

// The document must already hold the opened calculation. CalculoCambiado goes out once whichever
// way this ends: from the last line on success, from CerrarPatillas when the sheets cannot be
// built.
void VentanaPrincipal::MostrarCalculo() {
    PonerEstadoMenus(EstadoMenus::Abierto);
    if (!m_pila->Abrir()) {
        // Comes before the message, so that the window is already back in its empty state while
        // the user reads it.
        CerrarPatillas();
        MostrarError(this, DeUtf8(quilmer::MensajeCargaAlmadrel(quilmer::ErrorArchivo::MalEstado)));
        return;
    }
    emit CalculoCambiado();
}

// Asks nothing about unsaved changes; that belongs to the caller. The sheets go first because they
// refer to the document, and the signal goes last so that listeners find both already empty.
void VentanaPrincipal::CerrarPatillas() {
    m_pila->Cerrar();
    // The record goes back to its state before any load, as the limit tables never change.
    m_documento.Cerrar();
    PonerEstadoMenus(EstadoMenus::SinCalculo);
    emit CalculoCambiado();
}

// Needed for commands given from a menu or a shortcut, which do not rely on the box losing the
// focus to have its text committed. Does nothing when the focus is nowhere or on another kind of
// widget.
void VentanaPrincipal::ConfirmarEdicion() {
    auto* caja = qobject_cast<CajaCampo*>(QApplication::focusWidget());
    // The focus widget is that of the whole application, so a box in some other window has to be
    // ruled out.
    if (caja != nullptr && isAncestorOf(caja)) {
        caja->ConfirmarPendiente();
    }
}

void VentanaPrincipal::closeEvent(QCloseEvent* evento) {
    // Before the question, so that a value typed but not yet committed counts as part of the
    // calculation when the user is asked.
    ConfirmarEdicion();
    if (PreguntarAntesDeCerrar()) {
        evento->accept();
    } else {
        // Ignoring the event keeps the window open, with the value committed above still in the
        // calculation.
        evento->ignore();
    }
}
