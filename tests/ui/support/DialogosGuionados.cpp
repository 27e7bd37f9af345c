/*
 * Answers the program's modal dialogs from a queue, so a test runs through them without an event
 * loop. The constructor keeps the seam in use and installs this object; the destructor puts the
 * earlier one back, so nested objects must end in reverse order. Ejecutar records each dialog,
 * takes the oldest answer and returns the code it gives. Pulsar and GuardarEn build answers that
 * work the dialog's own widgets.
 */
#include "DialogosGuionados.h"

#include "Apoyo.h"
#include "ui/dialogs/DialogoArchivo.h"

#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTest>

DialogosGuionados::DialogosGuionados() : m_anterior(&Dialogos::Actual()) {
    Dialogos::Instalar(this);
}

DialogosGuionados::~DialogosGuionados() {
    Dialogos::Instalar(m_anterior);
    if (!m_respuestas.empty() && !QTest::currentTestFailed()) {
        QTest::qFail("an answer was queued for a dialog that was never shown", __FILE__, __LINE__);
    }
}

void DialogosGuionados::Responder(Respuesta respuesta) {
    m_respuestas.push_back(std::move(respuesta));
}

void DialogosGuionados::Aceptar() {
    Responder([](QDialog&) { return static_cast<int>(QDialog::Accepted); });
}

void DialogosGuionados::GuardarComo(const QString& ruta) {
    // `ruta` is captured by value because the handler runs later, when the caller's string may be
    // gone.
    Responder([ruta](QDialog& dialogo) {
        auto* archivo = qobject_cast<QFileDialog*>(&dialogo);
        if (archivo == nullptr || archivo->acceptMode() != QFileDialog::AcceptSave) {
            QTest::qFail("expected a file chooser for saving", __FILE__, __LINE__);
            return static_cast<int>(QDialog::Rejected);
        }
        archivo->selectFile(ruta);
        return static_cast<int>(QDialog::Accepted);
    });
}

int DialogosGuionados::Ejecutar(QDialog& dialogo) {
    // Recorded before the answer runs, so vistos() keeps the text as the dialog came up, even when
    // no answer is queued.
    m_vistos.push_back({dialogo.objectName(), dialogo.windowTitle(), TextoDialogo(dialogo)});
    if (m_respuestas.empty()) {
        const QByteArray aviso = "unexpected modal dialog " + dialogo.objectName().toUtf8() + " \"" +
                                 dialogo.windowTitle().toUtf8() + "\": " + TextoDialogo(dialogo).toUtf8();
        QTest::qFail(aviso.constData(), __FILE__, __LINE__);
        return QDialog::Rejected;
    }
    // The answer leaves the queue before it runs: if it makes the dialog open another one, that
    // inner dialog takes the next answer, not this one again.
    const Respuesta respuesta = std::move(m_respuestas.front());
    m_respuestas.pop_front();
    return respuesta(dialogo);
}

QPrinterInfo DialogosGuionados::ImpresoraPredeterminada() const {
    return {};
}

QString TextoDialogo(const QDialog& dialogo) {
    QStringList textos;
    // The search goes through nested widgets and takes hidden labels too.
    for (const QLabel* etiqueta : dialogo.findChildren<QLabel*>()) {
        if (!etiqueta->text().isEmpty()) {
            textos << etiqueta->text();
        }
    }
    return textos.join(u'\n');
}

DialogosGuionados::Respuesta Pulsar(const QString& boton) {
    return [boton](QDialog& dialogo) {
        QTest::mouseClick(Buscar<QPushButton>(&dialogo, boton), Qt::LeftButton);
        return dialogo.result();
    };
}

DialogosGuionados::Respuesta GuardarEn(const QString& directorio, const QString& nombre) {
    return [directorio, nombre](QDialog& d) {
        auto& dialogo = dynamic_cast<DialogoArchivo&>(d);
        dialogo.CambiarDirectorio(directorio);
        QTest::keyClicks(Buscar<QLineEdit>(&dialogo, QStringLiteral("TextArchivo")), nombre);
        QTest::mouseClick(Buscar<QPushButton>(&dialogo, QStringLiteral("cmbAceptar")), Qt::LeftButton);
        return dialogo.result();
    };
}
