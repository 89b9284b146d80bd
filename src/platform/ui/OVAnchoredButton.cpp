/*
 * Paints a flat bar button itself: gradient first, then border lines, then the icon or, without
 * one, the text. The inset is read once, in the constructor, so a button has to be made after its
 * bar's style is set. The bar sets the edge flag that paintEvent() reads.
 */
#include "OVAnchoredButton.h"

#include "OVAnchoredButtonBar.h"

#include <QLinearGradient>
#include <QPainter>


OVAnchoredButton::OVAnchoredButton(QWidget *parent)
    : QToolButton(parent),
      m_topAndLeftInset(OVAnchoredButtonBar::wasBorderedBar() ? QPoint(0, 0) : QPoint(1, 1))
{
    setFixedHeight(Height);
    setAutoRaise(true);
}

void OVAnchoredButton::mousePressEvent(QMouseEvent *event)
{
    raise();
    QToolButton::mousePressEvent(event);
}

// Flat, in the bar's gradient, darker while pressed, with a border line at
// each end that does not touch an end of the bar.
void OVAnchoredButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect bounds = rect();
    QLinearGradient gradient(bounds.topLeft(), bounds.bottomLeft());
    // A checked button keeps the darker colours after the mouse is released.
    const bool down = isDown() || isChecked();
    gradient.setColorAt(0, down ? QColor(200, 200, 200) : QColor(253, 253, 253));
    gradient.setColorAt(1, down ? QColor(180, 180, 180) : QColor(230, 230, 230));
    // An inset of (1, 1) starts the fill at row 1, an inset of (0, 0) at row 0.
    painter.fillRect(bounds.adjusted(0, m_topAndLeftInset.y(), 0, 0), gradient);
    painter.setPen(QColor(170, 170, 170));
    if (!m_isAtLeftEdgeOfBar)
        painter.drawLine(0, 0, 0, bounds.height() - 1);
    painter.drawLine(bounds.width() - 1, 0, bounds.width() - 1, bounds.height() - 1);
    painter.drawLine(0, 0, bounds.width() - 1, 0);
    const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
    // Leaves at least 2 pixels on each side: in a 24 by 24 button a 32 by 32 icon size becomes 20
    // by 20, placed at (2, 2).
    const QSize size = iconSize().boundedTo(bounds.size() - QSize(4, 4));
    const QRect iconRect(QPoint((bounds.width() - size.width()) / 2, (bounds.height() - size.height()) / 2), size);
    if (!icon().isNull())
        icon().paint(&painter, iconRect, Qt::AlignCenter, mode);
    else if (!text().isEmpty()) {
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        painter.drawText(bounds, Qt::AlignCenter, text());
    }
}

#include "moc_OVAnchoredButton.cpp"
