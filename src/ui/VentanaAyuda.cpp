/*
 * Shows the help page or the agreements page in a separate window with its own small toolbar. The
 * constructor builds the browser and ties the buttons and the window title to its signals; Abrir
 * then checks the chosen file, loads it and brings the window forward. The same window serves both
 * documents, one replacing the other.
 */
#include "VentanaAyuda.h"

#include "DialogoComentarios.h"
#include "InformacionAplicacion.h"

#include <QDir>
#include <QFile>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>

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

} // namespace

// Qt::Window makes this a window of its own even though it has a parent.
VentanaAyuda::VentanaAyuda(QWidget* parent) : QWidget(parent, Qt::Window), m_navegador(new QTextBrowser(this)) {
    setObjectName(u"frmAyuda"_s);
    setWindowTitle(u"Ayuda de "_s + InformacionAplicacion::Titulo());
    setWindowIcon(InformacionAplicacion::Icono());
    resize(760, 640);

    m_navegador->setObjectName(u"txtAyuda"_s);
    m_navegador->setOpenLinks(true);
    m_navegador->setOpenExternalLinks(false);

    auto* barra = new QToolBar(this);
    QAction* atras = barra->addAction(u"Atrás"_s, m_navegador, &QTextBrowser::backward);
    QAction* adelante = barra->addAction(u"Adelante"_s, m_navegador, &QTextBrowser::forward);
    barra->addAction(u"Contenido"_s, m_navegador, &QTextBrowser::home);
    // Both start disabled because there is no history yet; from here on the browser's signals
    // switch them.
    atras->setEnabled(false);
    adelante->setEnabled(false);
    connect(m_navegador, &QTextBrowser::backwardAvailable, atras, &QAction::setEnabled);
    connect(m_navegador, &QTextBrowser::forwardAvailable, adelante, &QAction::setEnabled);
    connect(m_navegador, &QTextBrowser::sourceChanged, this, [this] {
        const QString titulo = m_navegador->documentTitle();
        // A page without a title of its own gets the general help title.
        setWindowTitle(titulo.isEmpty() ? u"Ayuda de "_s + InformacionAplicacion::Titulo() : titulo);
    });

    auto* disposicion = new QVBoxLayout(this);
    disposicion->setContentsMargins(0, 0, 0, 0);
    disposicion->setSpacing(0);
    disposicion->addWidget(barra);
    disposicion->addWidget(m_navegador);
}

// When the file cannot be opened or is empty, the message goes up over the parent and the window
// is left as it was.
void VentanaAyuda::Abrir(Documento documento, const QString& directorio) {
    const QString ruta = QDir(directorio).filePath(NombreArchivo(documento));
    // An empty page is as useless as a missing one; both get the message.
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly) || archivo.size() == 0) {
        MostrarComentario(parentWidget(), u"Error"_s, MensajeError(documento));
        return;
    }
    archivo.close();

    // Each page opens with its contents list, at its top, and its history (and "Contenido") starts there.
    m_navegador->setSource(QUrl::fromLocalFile(ruta));
    // Cleared after the load, so that "Atrás" cannot lead back to the document shown before.
    m_navegador->clearHistory();
    show();
    raise();
    activateWindow();
}
