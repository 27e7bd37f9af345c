#pragma once

#include <QDialog>

class QTimer;

// frmSplash: the start screen with the program's title, version and description. It closes by itself
// ten seconds after it is shown, or at once on a click anywhere on it (or Esc).
class Splash : public QDialog {
    Q_OBJECT
public:
    explicit Splash(QWidget* parent);

protected:
    void mousePressEvent(QMouseEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    QTimer* m_temporizador;
};
