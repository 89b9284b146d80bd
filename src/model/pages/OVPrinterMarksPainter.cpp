/*
 * Draws mark elements with QPainter in list order, through an overload of paintElement for each
 * element type. An overload sets the hints, pen and brush its own drawing needs and may leave them
 * changed for the next. One save and restore around the whole list keeps these changes from the
 * caller.
 */
#include "OVPrinterMarksPainter.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace OVPrinterMarksPainter {

namespace {

QPen strokePen(const QColor &color, double width)
{
    return QPen(color, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
}

void paintElement(QPainter *painter, const OVPrinterMarkLine &line)
{
    painter->setRenderHint(QPainter::Antialiasing, line.antialiased);
    painter->setPen(strokePen(line.color, line.width));
    painter->drawLine(line.line);
}

void paintElement(QPainter *painter, const OVPrinterMarkCircle &circle)
{
    painter->setRenderHint(QPainter::Antialiasing, true);
    if (circle.filled) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(circle.color);
    } else {
        painter->setPen(strokePen(circle.color, circle.width));
        // Clears the brush an earlier filled circle may have left, which would otherwise fill this
        // ring.
        painter->setBrush(Qt::NoBrush);
    }
    painter->drawEllipse(circle.bounds);
}

// Without antialiasing neighbouring cells meet without a seam.
void paintElement(QPainter *painter, const OVPrinterMarkSquare &square)
{
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->fillRect(square.rect, square.color);
}

void paintElement(QPainter *painter, const OVPrinterMarkText &text)
{
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setRenderHint(QPainter::TextAntialiasing, true);
    QFont font(QStringLiteral("Helvetica"));
    // Pixel sizes are whole and must be above 0: 7.6 becomes 8, while 0.3 rounds to 0 and is
    // raised to 1.
    font.setPixelSize(std::max(1, int(std::lround(text.size))));
    painter->setFont(font);
    painter->setPen(text.color);
    // The space is y up; the letters stand upright.
    painter->save();
    // Moving before flipping makes text.origin the fixed point of the flip, so the baseline starts
    // there.
    painter->translate(text.origin);
    painter->scale(1, -1);
    painter->drawText(QPointF(0, 0), text.text);
    painter->restore();
}

} // namespace

void paint(QPainter *painter, const OVPrinterMarkElements &elements)
{
    painter->save();
    for (const OVPrinterMarkElement &element : elements)
        std::visit([painter](const auto &fragment) { paintElement(painter, fragment); }, element);
    painter->restore();
}

} // namespace OVPrinterMarksPainter
