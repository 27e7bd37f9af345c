#pragma once

#include <QWidget>

// A frame of the layout: an etched border with its caption on the top edge, over a background colour
// of its own. The caption's type does not pass to the controls inside, as a group box's would.
class Marco : public QWidget {
    Q_OBJECT
public:
    Marco(const QString& titulo, const QFont& fuenteTitulo, QWidget* parent = nullptr);

    QString titulo() const { return m_titulo; }
    void setTitulo(const QString& titulo);
    QColor color() const;
    void setColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    QString m_titulo;
    QFont m_fuenteTitulo;
};
