#pragma once

#include <QDialog>

// frmSplash: the start screen with the program's title, version and description. It closes by itself
// after ten seconds, or at once on a click anywhere on it.
class Splash : public QDialog {
    Q_OBJECT
public:
    explicit Splash(QWidget* parent);

protected:
    void mousePressEvent(QMouseEvent* evento) override;
};
