/*
 * Draws the selector's icons in code. Each public function passes its strokes to drawnIcon, which
 * runs them once per pixel size, so the strokes must depend only on the painter they are given.
 * The colour is read when an icon is made; one already made keeps it after the palette changes.
 */
#include "SideListIcons.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>

#include <functional>

namespace {

// An icon drawn by draw on a 16-unit square, at one and two pixels a unit,
// in the colour of the desktop's text.
QIcon drawnIcon(const std::function<void(QPainter &)> &draw)
{
    QIcon icon;
    for (const int scale : {1, 2}) {
        // 16 pixels square at scale 1, 32 at scale 2.
        QPixmap pixmap(16 * scale, 16 * scale);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // The pen width is scaled too: 1.2 units become 2.4 pixels at scale 2.
        painter.scale(scale, scale);
        painter.setPen(QPen(QGuiApplication::palette().color(QPalette::WindowText), 1.2));
        painter.setBrush(Qt::NoBrush);
        draw(painter);
        // The painter has to let go of the pixmap before the icon takes it.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

QIcon SideListIcons::pagesList()
{
    return drawnIcon([](QPainter &painter) {
        // Three rows, each a short dash 2 units long and a line of 8.5 units after a gap.
        for (const qreal y : {3.5, 8.0, 12.5}) {
            painter.drawLine(QPointF(1.5, y), QPointF(3.5, y));
            painter.drawLine(QPointF(6.0, y), QPointF(14.5, y));
        }
    });
}

QIcon SideListIcons::sheetsList()
{
    return drawnIcon([](QPainter &painter) {
        painter.drawRect(QRectF(1.5, 3.5, 13.0, 9.0));
        // The fold lies at the middle of the sheet: 1.5 + 13 / 2 = 8.
        painter.drawLine(QPointF(8.0, 3.5), QPointF(8.0, 12.5));
    });
}

QIcon SideListIcons::thumbnailsList()
{
    return drawnIcon([](QPainter &painter) {
        // Columns span 2 to 7 and 9 to 14, rows 1.5 to 7 and 9 to 14.5, leaving gaps of 2 units.
        for (const qreal x : {2.0, 9.0}) {
            for (const qreal y : {1.5, 9.0})
                painter.drawRect(QRectF(x, y, 5.0, 5.5));
        }
    });
}

QIcon SideListIcons::findResultsList()
{
    return drawnIcon([](QPainter &painter) {
        painter.drawEllipse(QPointF(6.5, 6.5), 4.5, 4.5);
        painter.setPen(QPen(painter.pen().color(), 2.0, Qt::SolidLine, Qt::RoundCap));
        // On the diagonal the circle's edge lies near 9.7 (6.5 + 4.5 × 0.707), so the handle
        // starts right at it.
        painter.drawLine(QPointF(10.0, 10.0), QPointF(14.5, 14.5));
    });
}
