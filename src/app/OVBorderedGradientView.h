#pragma once

#include <QWidget>

class QHBoxLayout;
class QLabel;

// The window's status bar: a shaded strip with a dark line at its left end,
// holding the status text, and room for more beside it.
class OVBorderedGradientView : public QWidget
{
    Q_OBJECT
public:
    explicit OVBorderedGradientView(QWidget *parent = nullptr);

    QLabel *text() const { return m_text; }
    QHBoxLayout *contents() const { return m_contents; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_text;
    QHBoxLayout *m_contents;
};
