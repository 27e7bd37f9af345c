#pragma once

#include <QWidget>

// The etched rule of the splash and the About box: a grey line with a white one just below it.
class RayaGrabada : public QWidget {
    Q_OBJECT
public:
    // From x `desde` to `hasta`, the grey line at y `gris` and the white one at y `blanca` (twips).
    RayaGrabada(int desde, int hasta, int gris, int blanca, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    int m_blanca;
};
