#pragma once

#include <QColor>
#include <QToolButton>

// A button showing a colour; a click lets the user pick another one.
class OVColorWell : public QToolButton
{
    Q_OBJECT
public:
    explicit OVColorWell(QWidget *parent = nullptr);

    QColor color() const { return m_color; }
    // Shows color (invalid: the clear colour); announces nothing.
    void setColor(const QColor &color);

signals:
    void colorChosen(const QColor &color);

private:
    QColor m_color;
};
