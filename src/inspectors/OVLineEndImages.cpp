/*
 * Draws the small icons of the line menus. Each function paints on a transparent pixmap of double
 * density in point coordinates. Drawing lines are rendered by OVLine itself, so their icons follow
 * its drawing, while annotation ends are built here as paths at the left and turned round for the
 * other end.
 */
#include "inspectors/OVLineEndImages.h"

#include "model/shapes/OVLine.h"
#include "platform/pdf/PDFAnnotationLine.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace OVLineEndImages {

namespace {

constexpr int imageWidth = 32;
constexpr int imageHeight = 10;
constexpr qreal scale = 2; // sharp on high-density screens

// A height of 10 gives 64 × 20 pixels; the pixel ratio lets painters go on counting in 32 × 10
// points. The fill is needed because a new pixmap's content is undefined.
QPixmap blankImage(int height)
{
    QPixmap image(QSize(imageWidth, height) * scale);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    return image;
}

// A painter in page space: y grows upwards.
void turnUpright(QPainter &painter, int height)
{
    // The origin moves to the bottom before the flip, so with height 10 a y of 2 lands 8 points
    // below the top.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(0, height);
    painter.scale(1, -1);
}

// The shapes span x 1 to 7 around the line's height, y 5. A style without a shape gives an empty
// path, which draws nothing.
QPainterPath annotationEndPath(int style)
{
    QPainterPath path;
    const QPointF tip(1, 5);
    switch (style) {
    case PDFAnnotationLine::Square:
        path.addRect(QRectF(1, 2, 6, 6));
        break;
    case PDFAnnotationLine::Circle:
        path.addEllipse(QRectF(1, 2, 6, 6));
        break;
    case PDFAnnotationLine::Diamond:
        path.moveTo(tip);
        path.lineTo(4, 8);
        path.lineTo(7, 5);
        path.lineTo(4, 2);
        path.closeSubpath();
        break;
    case PDFAnnotationLine::OpenArrow:
        path.moveTo(7, 8.5);
        path.lineTo(tip);
        path.lineTo(7, 1.5);
        break;
    case PDFAnnotationLine::ClosedArrow:
        path.moveTo(7, 8.5);
        path.lineTo(tip);
        path.lineTo(7, 1.5);
        path.closeSubpath();
        break;
    default:
        break;
    }
    return path;
}

} // namespace

QIcon shapeEnd(quint32 type, End end)
{
    QPixmap image = blankImage(imageHeight);
    QPainter painter(&image);
    turnUpright(painter, imageHeight);
    const bool atStart = end == End::Start;
    // The shape is set as the line's start in both cases. For the end menu the line runs from x 31
    // back to 0, which puts its start at the right.
    OVLine line(nullptr, OVLine::boundsForPoints(QPointF(atStart ? 1 : imageWidth - 1, 5),
                                                QPointF(atStart ? imageWidth : 0, 5)));
    line.setLineWidth(1);
    line.setStrokeColor(Qt::black);
    line.setStartShapeType(type);
    line.setStartShapeFillColor(Qt::black);
    line.setStartShapeScale(0.5f);
    line.drawWithBox(&painter, PDFDisplayBox::Media);
    painter.end();
    return QIcon(image);
}

QIcon annotationEnd(int style, End end)
{
    QPixmap image = blankImage(imageHeight);
    QPainter painter(&image);
    turnUpright(painter, imageHeight);
    if (end == End::End) {
        // Half a turn about the middle (16, 5) takes the tip from (1, 5) to (31, 5).
        painter.translate(16, 5);
        painter.rotate(180);
        painter.translate(-16, -5);
    }
    painter.setPen(QPen(Qt::black, 1));
    // With a shape the line begins at x 4, the middle of the shape; without one it fills the whole
    // width.
    painter.drawLine(QPointF(style == PDFAnnotationLine::None ? 0 : 4, 5), QPointF(imageWidth, 5));
    const QPainterPath path = annotationEndPath(style);
    if (style == PDFAnnotationLine::ClosedArrow)
        painter.fillPath(path, Qt::black);
    painter.drawPath(path);
    painter.end();
    return QIcon(image);
}

QIcon dash(const QList<double> &pattern)
{
    constexpr int height = 8;
    QPixmap image = blankImage(height);
    QPainter painter(&image);
    QPen pen(Qt::black, 2, Qt::SolidLine, Qt::FlatCap);
    if (!pattern.isEmpty()) {
        // A pen's dashes count in line widths; an odd pattern repeats to pair up.
        QList<qreal> dashes;
        // With the pen 2 wide, lengths 6 and 3 become 3 and 1.5, and a single 4 becomes 2, then
        // the pair 2, 2.
        for (double length : pattern)
            dashes.append(length / pen.widthF());
        if (dashes.size() % 2)
            dashes += dashes;
        pen.setDashPattern(dashes);
    }
    painter.setPen(pen);
    painter.drawLine(QPointF(0, 4), QPointF(imageWidth, 4));
    painter.end();
    return QIcon(image);
}

} // namespace OVLineEndImages
