#pragma once

#include <QDialog>

class QPrinterInfo;

// Every modal dialog of the program (messages, questions, file choosers, print destinations, the
// About box and the splash) is shown through this seam, and the printer a print goes to is found
// through it. The desktop program runs the dialog's own
// event loop; tests install a scripted answerer, so no test ever blocks on a modal loop.
// A fixed-size dialog's window: a title bar with a close box only. No minimise box (minimising a modal
// dialog could hide the whole program with no way back), no maximise box, no resizing.
inline constexpr Qt::WindowFlags kDialogoFijo = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint |
                                                Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                Qt::WindowCloseButtonHint;

class Dialogos {
public:
    virtual ~Dialogos() = default;

    // Shows `dialogo` modally over its parent and returns its result code, as QDialog::exec() does.
    virtual int Ejecutar(QDialog& dialogo) = 0;
    // The system's default printer; null when it has none, and a print then goes to a PDF file.
    virtual QPrinterInfo ImpresoraPredeterminada() const;

    // The seam in use; the real one unless a test installed another.
    static Dialogos& Actual();
    // Installs `dialogos` (not owned); nullptr restores the real one.
    static void Instalar(Dialogos* dialogos);
};
