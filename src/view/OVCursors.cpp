/*
 * Draws the pointers as vector paths and keeps them for the rest of the program. The shape helpers
 * return paths in pixmap coordinates, y down, which drawn() paints into a transparent square and
 * gives a hot spot. The first call of cursor() builds the whole table, so it needs a
 * QGuiApplication, as QPixmap does.
 */
#include "OVCursors.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <array>

namespace OVCursors {

namespace {

// A double-headed arrow through the middle of a 16-pixel square, at angle
// degrees from the horizontal (counter-clockwise on screen).
QPainterPath doubleArrow(double angle)
{
    QPainterPath arrow;
    arrow.moveTo(-7, 0);
    arrow.lineTo(-3, -4);
    arrow.lineTo(-3, -1.5);
    arrow.lineTo(3, -1.5);
    arrow.lineTo(3, -4);
    arrow.lineTo(7, 0);
    arrow.lineTo(3, 4);
    arrow.lineTo(3, 1.5);
    arrow.lineTo(-3, 1.5);
    arrow.lineTo(-3, 4);
    arrow.closeSubpath();
    // Positive angles turn clockwise on screen in Qt, hence the minus. The turn comes before the
    // shift: at 90 the tip (7, 0) goes to (0, -7), then to (8, 1).
    return QTransform().translate(8, 8).rotate(-angle).map(arrow);
}

// A three-quarter circle ending in an arrow head, turning towards facing
// (0 right, 90 up, on screen).
QPainterPath rotateArrow(double facing)
{
    QPainterPath arc;
    arc.arcMoveTo(QRectF(-5, -5, 10, 10), 200);
    // Arc angles grow counter-clockwise, so -220 runs clockwise from the left over the top. The
    // unturned shape thus faces up, which is why 90 is taken off facing below.
    arc.arcTo(QRectF(-5, -5, 10, 10), 200, -220);
    QPainterPath head;
    head.moveTo(2, -7);
    head.lineTo(7, -3);
    head.lineTo(1, -1);
    head.closeSubpath();
    QPainterPathStroker stroker;
    stroker.setWidth(2);
    QPainterPath shape = stroker.createStroke(arc).united(head);
    return QTransform().translate(8, 8).rotate(-(facing - 90)).map(shape);
}

// Size 16 and gap 2 give four arms, 6 long and 1 wide, around an open centre at (8, 8).
QPainterPath cross(int size, int gap)
{
    QPainterPath path;
    const double c = size / 2.0;
    path.addRect(QRectF(c - 0.5, 0, 1, c - gap));
    path.addRect(QRectF(c - 0.5, c + gap, 1, c - gap));
    path.addRect(QRectF(0, c - 0.5, c - gap, 1));
    path.addRect(QRectF(c + gap, c - 0.5, c - gap, 1));
    return path;
}

// The first point, (4, 22), is the tip and also the hot spot.
QPainterPath pencil()
{
    QPainterPath path;
    path.moveTo(4, 22);
    path.lineTo(6, 15);
    path.lineTo(17, 4);
    path.lineTo(21, 8);
    path.lineTo(10, 19);
    path.closeSubpath();
    return path;
}

QPainterPath pointingHand()
{
    QPainterPath path;
    path.addRoundedRect(QRectF(5, 1, 3, 9), 1.5, 1.5);
    path.addRoundedRect(QRectF(3, 8, 11, 9), 3, 3);
    // Merging the overlapping parts keeps the even-odd fill from leaving a hole where finger and
    // palm meet.
    return path.simplified();
}

QCursor drawn(const QPainterPath &shape, int size, QPoint hotSpot, bool barred = false)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 1.5));
    painter.setBrush(Qt::black);
    painter.drawPath(shape);
    if (barred) {
        painter.setPen(QPen(QColor(200, 0, 0), 2));
        painter.drawLine(QPointF(2, size - 3), QPointF(size - 3, 2));
    }
    painter.end();
    return QCursor(pixmap, hotSpot.x(), hotSpot.y());
}

std::array<QCursor, 12> makeCursors()
{
    // The position is the Kind's value: a new Kind needs its entry at the same place and a larger
    // array size here and in cursor().
    return {
        drawn(doubleArrow(45), 16, {8, 8}),
        drawn(doubleArrow(-45), 16, {8, 8}),
        drawn(doubleArrow(0), 16, {8, 8}),
        drawn(doubleArrow(90), 16, {8, 8}),
        drawn(doubleArrow(0).united(doubleArrow(90)).translated(-1, -1), 16, {7, 7}),
        drawn(cross(16, 2).translated(-7, -7).translated(1, 1), 16, {1, 1}),
        drawn(pencil(), 24, {4, 22}),
        drawn(rotateArrow(90), 16, {8, 8}),
        drawn(rotateArrow(270), 16, {8, 8}),
        drawn(rotateArrow(180), 16, {8, 8}),
        drawn(rotateArrow(0), 16, {8, 8}),
        drawn(pointingHand(), 16, {6, 1}, true),
    };
}

} // namespace

const QCursor &cursor(Kind kind)
{
    static const std::array<QCursor, 12> cursors = makeCursors();
    return cursors.at(kind);
}

} // namespace OVCursors
