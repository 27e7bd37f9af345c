/*
 * Shows the help pages in a window of their own, with a small browser and a bar to go back,
 * forward and home. Abrir checks the file, loads it and brings the window up; the place comes from
 * m_sitio if the window was hidden before, and otherwise from Situar, which looks for room around
 * the main window. One page has no file behind it: NavegadorAyuda answers its address with HTML
 * that PaginaGrupos writes from the program's tables.
 */
#include "ui/help/VentanaAyuda.h"

#include "ui/dialogs/DialogoError.h"
#include "ui/help/InformacionAplicacion.h"
#include "ui/widgets/Formato.h"

#include "analysis/Ediciones.h"
#include "results/Rotulos.h"

#include <QDir>
#include <QFile>
#include <QHideEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

QString NombreArchivo(VentanaAyuda::Documento documento) {
    return documento == VentanaAyuda::Documento::Ayuda ? u"quilmer.html"_s : u"acuerdos.html"_s;
}

QString MensajeError(VentanaAyuda::Documento documento) {
    return documento == VentanaAyuda::Documento::Ayuda
               ? u"El fichero de ayuda se ha borrado o se ha corrompido."_s
               : u"El fichero de los acuerdos se ha borrado o se ha corrompido."_s;
}

// The page of the cost groups of an edition is written from the program's own table, so that the help
// never says other than what the variations window and the batch command do.
const QString kPaginaGrupos = u"ediciones-grupos.html"_s;

// Writes one table row per group, with its fields one under another in the last cell. Labels are
// escaped, since a "<" or "&" in them would otherwise be read as markup.
QString PaginaGrupos() {
    QString html = u"<html><head><meta charset=\"utf-8\"><title>Los grupos de costes de una edición</title>"
                   u"<style>h1 { color: #7b1e1e; } th { background-color: #f0e2c8; }</style></head><body>"
                   u"<h1>Los grupos de costes de una edición</h1>"
                   u"<p>Qué casillas del Almadrel de Costes mueve la variación de cada grupo, en la ventana "
                   u"<b>Actualizar las ediciones ...</b> y en <code>quilmer-calc --nueva-edicion --variacion "
                   u"GRUPO=PORCENTAJE</code>. Las pesetas de cada casilla siguen a sus euros como en las hojas.</p>"
                   u"<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\"><tr><th>Grupo</th><th>GRUPO</th>"
                   u"<th>Se escribe en</th><th>Casillas</th></tr>"_s;
    for (const quilmer::GrupoEdicion& grupo : quilmer::GruposEdicion()) {
        QStringList campos;
        for (const quilmer::CampoId campo : grupo.campos) {
            campos << DeUtf8(quilmer::RotuloCampo(campo)).toHtmlEscaped() + u" <code>"_s +
                          DeUtf8(quilmer::NombreCampo(campo)) + u"</code>"_s;
        }
        // The four texts go in through a single arg() call, which replaces them in one pass: a
        // label holding "%2" is not taken for a place to fill.
        html += u"<tr><td>%1</td><td><code>%2</code></td><td>%3</td><td>%4</td></tr>"_s.arg(
            DeUtf8(grupo.rotulo).toHtmlEscaped(), DeUtf8(grupo.clave), DeUtf8(quilmer::AdmitidoVariacion(grupo).unidad),
            campos.join(u"<br>"_s));
    }
    // arg() applies to the closing literal alone, before the additions, so a "%" in the rows above
    // is left as it is.
    return html +
           u"</table><p>Para el carburante puede escribir, en lugar del porcentaje, el nuevo precio del gasóleo "
           u"(%1, en %2): se escribe en la primera casilla del grupo.</p>"
           u"<p><a href=\"acuerdos.html#ediciones\">Volver a las ediciones del Almadrel</a></p></body></html>"_s.arg(
               DeUtf8(quilmer::kAdmitidoGasoleo.rotulo), DeUtf8(quilmer::kAdmitidoGasoleo.unidad));
}

class NavegadorAyuda : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;
    QVariant loadResource(int tipo, const QUrl& nombre) override {
        // Only the file name is compared, so a relative link works from whichever directory the
        // pages were opened.
        if (tipo == QTextDocument::HtmlResource && nombre.fileName() == kPaginaGrupos) {
            return PaginaGrupos();
        }
        return QTextBrowser::loadResource(tipo, nombre);
    }
};

} // namespace

// Qt::Window makes this a separate window although it has a parent; the parent still serves to
// place it and to own the error message. m_patillas is only read, in Situar.
VentanaAyuda::VentanaAyuda(QWidget* parent, const QWidget* patillas)
    : QWidget(parent, Qt::Window), m_patillas(patillas), m_navegador(new NavegadorAyuda(this)) {
    setObjectName(u"frmAyuda"_s);
    setWindowTitle(u"Ayuda de "_s + InformacionAplicacion::Titulo());
    setWindowIcon(InformacionAplicacion::Icono());
    resize(760, 640);

    m_navegador->setObjectName(u"txtAyuda"_s);
    m_navegador->setOpenLinks(true);
    // Links to the web are not handed to the system's browser.
    m_navegador->setOpenExternalLinks(false);

    auto* barra = new QToolBar(this);
    QAction* atras = barra->addAction(u"Atrás"_s, m_navegador, &QTextBrowser::backward);
    QAction* adelante = barra->addAction(u"Adelante"_s, m_navegador, &QTextBrowser::forward);
    barra->addAction(u"Contenido"_s, m_navegador, &QTextBrowser::home);
    // The history is empty at first; from then on the browser's signals switch both actions.
    atras->setEnabled(false);
    adelante->setEnabled(false);
    connect(m_navegador, &QTextBrowser::backwardAvailable, atras, &QAction::setEnabled);
    connect(m_navegador, &QTextBrowser::forwardAvailable, adelante, &QAction::setEnabled);
    connect(m_navegador, &QTextBrowser::sourceChanged, this, [this] {
        const QString titulo = m_navegador->documentTitle();
        // Pages without a title of their own get the general one.
        setWindowTitle(titulo.isEmpty() ? u"Ayuda de "_s + InformacionAplicacion::Titulo() : titulo);
    });

    auto* disposicion = new QVBoxLayout(this);
    disposicion->setContentsMargins(0, 0, 0, 0);
    disposicion->setSpacing(0);
    disposicion->addWidget(barra);
    disposicion->addWidget(m_navegador);
}

void VentanaAyuda::Abrir(Documento documento, const QString& directorio) {
    const QString ruta = QDir(directorio).filePath(NombreArchivo(documento));
    // An empty page is as useless as a missing one; both get the message.
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly) || archivo.size() == 0) {
        // Returning before the browser is touched leaves a window that is already open on its
        // present page.
        MostrarError(parentWidget(), MensajeError(documento));
        return;
    }
    archivo.close();

    // Each page opens with its contents list, at its top, and its history (and "Contenido") starts there.
    m_navegador->setSource(QUrl::fromLocalFile(ruta));
    m_navegador->clearHistory();
    // A window already showing stays where the user has it; only a hidden one is placed.
    if (!isVisible()) {
        if (m_sitio) {
            move(*m_sitio);
        } else {
            Situar();
        }
    }
    show();
    raise();
    activateWindow();
}

void VentanaAyuda::hideEvent(QHideEvent* evento) {
    QWidget::hideEvent(evento);
    // A hide from the window system, such as minimising, is spontaneous and leaves m_sitio alone;
    // closing or hiding by code records the position for the next Abrir.
    if (!evento->spontaneous()) {
        m_sitio = pos();
    }
}

// Tries the right of the main window, then its left, and at last lies over it, below its bars.
// Only the last case may reduce the height.
void VentanaAyuda::Situar() {
    const auto* principal = qobject_cast<const QMainWindow*>(parentWidget());
    const QScreen* pantalla = principal != nullptr ? principal->screen() : screen();
    if (principal == nullptr || pantalla == nullptr) {
        // Without a main window or a screen to measure, the position is left to the system.
        return;
    }
    const QRect libre = pantalla->availableGeometry();
    const QRect ventana = principal->frameGeometry();
    // The window manager's decoration, judged by the main window's own.
    const int barraTitulo = principal->geometry().top() - ventana.top();
    const QSize exterior(width(), height() + barraTitulo);
    // With the screen's right edge at 1919 and the window's at 1100 there are 819 free pixels,
    // enough for a width of 760, and the help starts at 1101. The max() keeps its title bar on the
    // screen when the main window's top is above it.
    if (libre.right() - ventana.right() >= exterior.width()) {
        move(ventana.right() + 1, std::max(libre.top(), ventana.top()));
        return;
    }
    if (ventana.left() - libre.left() >= exterior.width()) {
        move(ventana.left() - exterior.width(), std::max(libre.top(), ventana.top()));
        return;
    }
    // Over the main window: below the lowest of its menu bar and its tab bar.
    int debajo = principal->menuBar()->mapToGlobal(QPoint(0, principal->menuBar()->height())).y();
    // Both bars are compared in screen coordinates, as their own are relative to different
    // parents.
    if (m_patillas != nullptr && m_patillas->isVisible()) {
        debajo = std::max(debajo, m_patillas->mapToGlobal(QPoint(0, m_patillas->height())).y());
    }
    // bottom() is the last row inside the rectangle, hence the 1. With bottom 1079 and debajo 500,
    // 580 rows remain, so a window of 670 is cut to 580; resize() then takes off the title bar,
    // which is not part of the client area.
    const int alto = std::min(exterior.height(), libre.bottom() + 1 - debajo);
    resize(width(), alto - barraTitulo);
    // Centred on the screen unless that would cover the bars: 580 high on 1080 rows would start at
    // 250, so debajo, 500, wins.
    const int arriba = std::max(debajo, libre.top() + (libre.height() - alto) / 2);
    move(libre.left() + (libre.width() - exterior.width()) / 2, arriba);
}
