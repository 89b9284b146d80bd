#pragma once

#include <QPushButton>

#include <functional>

// A button that shows a colour as a swatch and lets the user choose another
// one: it shows read() and hands write() the colour chosen.
class ColorWellButton : public QPushButton
{
    Q_OBJECT
public:
    ColorWellButton(std::function<QColor()> read, std::function<void(const QColor &)> write,
                    QWidget *parent = nullptr);

    void refresh();

signals:
    // After write() took a new colour.
    void edited();

private:
    void choose();

    std::function<QColor()> m_read;
    std::function<void(const QColor &)> m_write;
};
