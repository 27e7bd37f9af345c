#pragma once

#include <QAbstractButton>

// A flat-coloured push button whose background colour can be set, its caption bold and wrapped to
// more lines where one does not fit (the tab buttons and the buttons of the tab bar).
class BotonColor : public QAbstractButton {
    Q_OBJECT
public:
    BotonColor(const QString& texto, QWidget* parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    QColor m_color;
};
