#pragma once

#include <QFrame>

// A fixed-size child window drawn inside the main window: a caption bar with the title and a close
// box, over a client area whose size is given in twips. It cannot be moved, minimised or maximised.
class VentanaHija : public QFrame {
    Q_OBJECT
public:
    VentanaHija(const QString& titulo, int anchoTwips, int altoTwips, QWidget* parent);

    // The client area; controls are placed in it by their twips.
    QWidget* cuerpo() const { return m_cuerpo; }
    // Places the window at a position of its parent's client area, in twips.
    void Situar(int leftTwips, int topTwips);

signals:
    // The window is closing, by its close box or by code.
    void Cerrada();

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    QWidget* m_cuerpo;
};
