#pragma once

#include <QWidget>

class QToolButton;

// The pair of small arrows beside a field: each click moves the value by
// the increment within the bounds and tells the pane, which reads value().
class OVInspectorStepper : public QWidget
{
    Q_OBJECT
public:
    explicit OVInspectorStepper(QWidget *parent = nullptr);

    double value() const { return m_value; }
    // Shows value, clamped to the bounds; announces nothing.
    void setValue(double value);
    void setIncrement(double increment) { m_increment = increment; }
    void setRange(double minimum, double maximum);
    // As one click on the up (positive) or down arrow.
    void stepBy(int steps);

signals:
    void stepped();

private:
    QToolButton *m_up;
    QToolButton *m_down;
    double m_value = 0;
    double m_increment = 1;
    double m_minimum = -1e9;
    double m_maximum = 1e9;
};
