/*
 * Paints a bordered grey gradient in layers behind a row layout whose first entry is the text
 * label.
 */
#include "OVBorderedGradientView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>

namespace {

QColor grey(float level)
{
    return QColor::fromRgbF(level, level, level);
}

} // namespace

OVBorderedGradientView::OVBorderedGradientView(QWidget *parent)
    : QWidget(parent), m_text(new QLabel), m_contents(new QHBoxLayout(this))
{
    m_contents->setContentsMargins(8, 1, 4, 1);
    // The stretch gives the label the spare width, so widgets added later sit at the right end.
    m_contents->addWidget(m_text, 1);
}

void OVBorderedGradientView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect bounds = rect();
    painter.fillRect(QRect(0, 0, 1, bounds.height()), grey(0.18f));
    painter.fillRect(QRect(1, 0, bounds.width() - 1, bounds.height()), grey(0.41f));
    // One row short of the full height, so the flat grey filled before stays visible as a line
    // along the foot.
    const QRect shaded(1, 0, bounds.width(), bounds.height() - 1);
    QLinearGradient gradient(0, shaded.bottom(), 0, shaded.top());
    gradient.setColorAt(0, grey(0.63f));
    gradient.setColorAt(1, grey(1.0f));
    painter.fillRect(shaded, gradient);
}

#include "moc_OVBorderedGradientView.cpp"
