/*
 * Paints a vertical grey gradient laid over the widget's full height but fills only the exposed
 * rectangle, so a partial repaint matches the pixels around it.
 */
#include "OVGradientView.h"

#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>

OVGradientView::OVGradientView(QWidget *parent) : QWidget(parent) {}

void OVGradientView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    QLinearGradient gradient(0, height(), 0, 0);
    gradient.setColorAt(0, QColor::fromRgbF(0.75f, 0.75f, 0.75f));
    gradient.setColorAt(1, QColor::fromRgbF(0.94f, 0.94f, 0.94f));
    painter.fillRect(event->rect(), gradient);
}

#include "moc_OVGradientView.cpp"
