#pragma once

#include <QDialog>

class QPushButton;

// frmAbout: the program's title, version, description and copying notice. Ctrl+Shift+F9 while
// "Aceptar" has the focus shows who made the program.
class AcercaDe : public QDialog {
    Q_OBJECT
public:
    explicit AcercaDe(QWidget* parent);

    // The text of the author's credit, five lines joined by CR LF.
    static QString TextoAutor();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QPushButton* m_aceptar;
};
