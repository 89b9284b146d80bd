/*
 * Paints small drawings with QPainter and hands them out as icons, for a page layout or for an
 * editing mode. The public functions choose a drawing by mode number and pass it as a callable to
 * drawnIcon, which prepares pixmap, pen and antialiasing before running it. The drawing functions
 * can therefore work in one fixed 20 by 20 space and keep no state between calls.
 */
#include "ModeIcons.h"

#include "document/OVEditingView.h"
#include "platform/ui/PDFDisplayMode.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

namespace {

constexpr int kSide = 20;

// Drawn at twice the size as well, for screens of two pixels a point.
QIcon drawnIcon(const std::function<void(QPainter &)> &draw)
{
    // The pixel ratio is set before the painter opens, so a drawing uses the same coordinates for
    // the pixmap of 20 pixels and the one of 40.
    QIcon icon;
    for (const int ratio : {1, 2}) {
        QPixmap pixmap(kSide * ratio, kSide * ratio);
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(60, 60, 60), 1.2));
        draw(painter);
        icon.addPixmap(pixmap);
    }
    return icon;
}

void drawPages(QPainter &painter, int columns, bool continuous)
{
    const double width = columns == 1 ? 10 : 7;
    // Centres the columns, 2 apart: one page of 10 starts at 5, two pages of 7 start at 2 and 11
    // and end at 18.
    const double left = (kSide - columns * width - (columns - 1) * 2) / 2;
    for (int column = 0; column < columns; ++column) {
        const double x = left + column * (width + 2);
        painter.setBrush(Qt::white);
        painter.drawRect(QRectF(x, continuous ? 1.5 : 3.5, width, continuous ? 8 : 13));
        if (continuous)
            painter.drawRect(QRectF(x, 11.5, width, 7));
    }
}

void drawArrow(QPainter &painter)
{
    const QPolygonF arrow({{6, 3}, {6, 16}, {9, 13}, {11.5, 18}, {13.5, 17}, {11, 12}, {15, 12}});
    painter.setBrush(Qt::white);
    painter.drawPolygon(arrow);
}

void drawNote(QPainter &painter, const QRectF &frame)
{
    QPainterPath note;
    note.moveTo(frame.topLeft());
    note.lineTo(frame.right() - 4, frame.top());
    note.lineTo(frame.right(), frame.top() + 4);
    note.lineTo(frame.bottomRight());
    note.lineTo(frame.bottomLeft());
    note.closeSubpath();
    painter.setBrush(QColor(255, 226, 90));
    painter.drawPath(note);
}

void drawShapes(QPainter &painter, const QPointF &offset)
{
    painter.setBrush(QColor(140, 190, 255));
    painter.drawRect(QRectF(offset + QPointF(0, 0), QSizeF(8, 8)));
    painter.setBrush(QColor(255, 150, 150));
    painter.drawEllipse(QRectF(offset + QPointF(5, 5), QSizeF(9, 9)));
}

void drawArea(QPainter &painter)
{
    // Copying the current pen keeps drawnIcon's colour and width. Dashes are measured in pen
    // widths, so 2 means 2.4 units here.
    QPen dashed = painter.pen();
    dashed.setDashPattern({2, 2});
    painter.setPen(dashed);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(3.5, 4.5, 13, 11));
}

} // namespace

QIcon ModeIcons::forDisplayMode(int mode)
{
    const bool twoUp = mode == kPDFDisplayTwoUp || mode == kPDFDisplayTwoUpContinuous;
    const bool continuous = mode == kPDFDisplaySinglePageContinuous || mode == kPDFDisplayTwoUpContinuous;
    return drawnIcon([=](QPainter &painter) { drawPages(painter, twoUp ? 2 : 1, continuous); });
}

QIcon ModeIcons::forViewMode(int mode)
{
    switch (mode) {
    case OVEditingView::Annotations:
        return drawnIcon([](QPainter &painter) { drawNote(painter, QRectF(4.5, 3.5, 11, 13)); });
    case OVEditingView::Shapes:
        return drawnIcon([](QPainter &painter) { drawShapes(painter, QPointF(3, 3)); });
    case OVEditingView::AnnotationsAndShapes:
        return drawnIcon([](QPainter &painter) {
            drawNote(painter, QRectF(1.5, 1.5, 9, 10));
            // Drawn after the note, so that the shapes lie over it.
            drawShapes(painter, QPointF(6, 5));
        });
    case OVEditingView::Area:
        return drawnIcon(drawArea);
    // A mode without a case above, Browse among them, gets the arrow.
    default:
        return drawnIcon(drawArrow);
    }
}
