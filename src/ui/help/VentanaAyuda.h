#pragma once

#include <QPoint>
#include <QWidget>

#include <optional>

class QTextBrowser;

// The help window: one of the program's own windows, showing a help page from the data directory at
// its contents, with its links working. There is one per main window; the document last opened stays.
class VentanaAyuda : public QWidget {
    Q_OBJECT
public:
    enum class Documento { Ayuda, Acuerdos };

    // `parent`: the main window; `patillas`: its tab bar, which the window keeps clear of when it has to go
    // over the main window.
    VentanaAyuda(QWidget* parent, const QWidget* patillas);

    // Opens the document found in `directorio` at its contents page and brings the window up. A file
    // that is missing or cannot be read is reported in the error dialog over the parent window, and
    // the window is left as it was.
    void Abrir(Documento documento, const QString& directorio);

    QTextBrowser* navegador() const { return m_navegador; }

protected:
    void hideEvent(QHideEvent* evento) override;

private:
    // The first time: beside the main window when the screen has room, else centred below its menu
    // bar and tab bar, so that neither is covered.
    void Situar();

    const QWidget* m_patillas;
    QTextBrowser* m_navegador;
    // Where the user left it; it opens there again for the rest of the run.
    std::optional<QPoint> m_sitio;
};
