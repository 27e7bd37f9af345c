#pragma once

#include <QFileDialog>

class QLabel;
class QPushButton;

// The chooser of the file an output is written to (a PDF, a workbook, a picture). "Guardar" is off while
// the name typed cannot be saved, and a line under the name box says why, as the user types: the same
// reasons, in the same words, as a failed save.
class DialogoGuardar : public QFileDialog {
    Q_OBJECT
public:
    DialogoGuardar(QWidget* padre, const QString& titulo);

    // Why the file named in the box cannot be saved; empty when it can (or the name is a folder to open).
    QString motivo() const;

    void accept() override;

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Comprobar();

    QLabel* m_motivo;
    QPushButton* m_guardar = nullptr;
};
