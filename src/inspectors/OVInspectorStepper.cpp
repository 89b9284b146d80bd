/*
 * Keeps a number within bounds and moves it by clicks; stepped() carries no value, so listeners
 * read value() after it.
 */
#include "inspectors/OVInspectorStepper.h"

#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

OVInspectorStepper::OVInspectorStepper(QWidget *parent)
    : QWidget(parent), m_up(new QToolButton(this)), m_down(new QToolButton(this))
{
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QToolButton *button : {m_up, m_down}) {
        button->setFixedSize(16, 11);
        button->setAutoRaise(true);
        // A click leaves the keyboard focus where it was, so a field being edited does not lose
        // it.
        button->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(button);
    }
    connect(m_up, &QToolButton::clicked, this, [this] { stepBy(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { stepBy(-1); });
}

void OVInspectorStepper::setValue(double value)
{
    // The bounds must be in order, minimum not above maximum, for the clamp to be defined.
    m_value = std::clamp(value, m_minimum, m_maximum);
}

void OVInspectorStepper::setRange(double minimum, double maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
    setValue(m_value);
}

void OVInspectorStepper::stepBy(int steps)
{
    // With value 9.5, increment 1 and maximum 10, one step up gives 10. The signal follows even
    // when the clamp left the value unchanged.
    setValue(m_value + steps * m_increment);
    emit stepped();
}

#include "moc_OVInspectorStepper.cpp"
