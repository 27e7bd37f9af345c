#pragma once

#include "ui/dialogs/Dialogos.h"

#include <QString>

#include <deque>
#include <functional>
#include <vector>

// The dialog seam for tests: every modal dialog takes the next scripted answer instead of running a
// modal loop. A dialog with no answer queued fails the test and is rejected, so a test never blocks.
// The system has no printer for it, so every print goes to the PDF file a test names. Installed while
// the object lives; PrepararPruebasUi installs one with no answers for the whole run, so that a test
// that scripts nothing fails at the first dialog instead of waiting for it.
class DialogosGuionados final : public Dialogos {
public:
    using Respuesta = std::function<int(QDialog&)>;

    DialogosGuionados();
    // Fails the test when an answer was queued for a dialog that never came.
    ~DialogosGuionados() override;
    DialogosGuionados(const DialogosGuionados&) = delete;
    DialogosGuionados& operator=(const DialogosGuionados&) = delete;

    // Queues the answer for the next dialog: a handler that may look at the dialog (or show it and
    // press its buttons) and returns its result code.
    void Responder(Respuesta respuesta);
    // Queues QDialog::Accepted (the "Aceptar" of a message).
    void Aceptar();
    // Queues the answer of a file chooser for saving (a print's PDF, an export): the file `ruta`. Any
    // other dialog fails the test.
    void GuardarComo(const QString& ruta);

    // What a dialog showed: its object name, title and the text of its labels, lines joined by "\n".
    struct Visto {
        QString nombre;
        QString titulo;
        QString texto;
    };
    const std::vector<Visto>& vistos() const { return m_vistos; }
    std::size_t pendientes() const { return m_respuestas.size(); }

    int Ejecutar(QDialog& dialogo) override;
    QPrinterInfo ImpresoraPredeterminada() const override;

private:
    Dialogos* m_anterior;
    std::deque<Respuesta> m_respuestas;
    std::vector<Visto> m_vistos;
};

// The answer that clicks the dialog's button named `boton`.
DialogosGuionados::Respuesta Pulsar(const QString& boton);
// The file chooser in mode "grabar": the directory, the name typed, then Aceptar.
DialogosGuionados::Respuesta GuardarEn(const QString& directorio, const QString& nombre);

// The text of a dialog's labels, in creation order, joined by "\n".
QString TextoDialogo(const QDialog& dialogo);
