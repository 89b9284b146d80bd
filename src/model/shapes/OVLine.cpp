/*
 * Keeps a line's two points and the look of its ends, archives them and changes them with undo.
 * Both points are packed into the inherited bounds, so the point accessors unpack them, and angle,
 * extent and centre are worked out from those accessors on each call instead of being stored. The
 * undoable setters hand the old value to the inherited undo support, apply the new one and then
 * report the changed area. Whoever alters the packing must alter it in boundsForPoints, startPoint
 * and endPoint together.
 */
#include "OVLine.h"

#include "OVShapeGeometry.h"
#include "platform/core/KeyedArchiver.h"
#include "platform/core/KeyedUnarchiver.h"

#include <algorithm>
#include <cmath>
#include <numbers>

OVLine::OVLine()
{
    refresh();
}

OVLine::OVLine(OVShapeOwner *page, const QRectF &startAndEnd) : OVShape(page, startAndEnd)
{
    const QPointF extent = endPoint() - startPoint();
    // The original size is the extent in whole units without its sign: from (10, 20) to (50.7, 5)
    // it is 40 by 15.
    setOriginalSize(QSizeF(std::abs(std::trunc(extent.x())), std::abs(std::trunc(extent.y()))));
    refresh();
}

QRectF OVLine::boundsForPoints(const QPointF &start, const QPointF &end)
{
    // The last two numbers are the end point itself, not a distance: (10, 20) to (50, 80) gives
    // width 50 and height 80, where an ordinary rectangle would have 40 and 60.
    return QRectF(start.x(), start.y(), end.x(), end.y());
}

std::shared_ptr<OVShape> OVLine::copy() const
{
    // The end fields are copied one by one, so a new field needs a line here as well as a key in
    // both coder methods.
    auto copy = copyAs<OVLine>();
    copy->m_startShapeType = m_startShapeType;
    copy->m_startShapeScale = m_startShapeScale;
    copy->m_endShapeType = m_endShapeType;
    copy->m_endShapeScale = m_endShapeScale;
    copy->m_startShapeFillColor = m_startShapeFillColor;
    copy->m_endShapeFillColor = m_endShapeFillColor;
    return copy;
}

QStringList OVLine::archiveClassNames() const
{
    return {QStringLiteral("OVLine"), QStringLiteral("OVShape"), QStringLiteral("NSObject")};
}

void OVLine::encodeWithCoder(KeyedArchiver &coder) const
{
    OVShape::encodeWithCoder(coder);
    coder.encodeInt64ForKey(m_startShapeType, QStringLiteral("startShapeType"));
    coder.encodeFloatForKey(m_startShapeScale, QStringLiteral("startShapeScale"));
    coder.encodeInt64ForKey(m_endShapeType, QStringLiteral("endShapeType"));
    coder.encodeFloatForKey(m_endShapeScale, QStringLiteral("endShapeScale"));
    coder.encodeObjectForKey(m_startShapeFillColor, QStringLiteral("startShapeFillColor"));
    coder.encodeObjectForKey(m_endShapeFillColor, QStringLiteral("endShapeFillColor"));
}

void OVLine::initWithCoder(KeyedUnarchiver &coder)
{
    // The base class goes first. The rotation call after it is qualified on purpose: this class's
    // own setRotation(0) would swing the end point round until the line pointed right.
    OVShape::initWithCoder(coder);
    // A line is turned by its points, never by the frame's rotation.
    OVShape::setRotation(0);
    // Archives written before the ends could be scaled have no scales: their
    // ends keep their natural size rather than collapsing.
    const auto scale = [&coder](const QString &key) {
        return coder.containsValueForKey(key) ? coder.decodeFloatForKey(key) : 1.0f;
    };
    m_startShapeType = quint32(coder.decodeInt64ForKey(QStringLiteral("startShapeType")));
    m_startShapeScale = scale(QStringLiteral("startShapeScale"));
    m_endShapeType = quint32(coder.decodeInt64ForKey(QStringLiteral("endShapeType")));
    m_endShapeScale = scale(QStringLiteral("endShapeScale"));
    m_startShapeFillColor = coder.decodeColorForKey(QStringLiteral("startShapeFillColor"));
    m_endShapeFillColor = coder.decodeColorForKey(QStringLiteral("endShapeFillColor"));
}

QPointF OVLine::startPoint() const
{
    return bounds().topLeft();
}

void OVLine::setStartPoint(const QPointF &point)
{
    // The end is stored as an absolute point, so it stays put when the start moves; shifting the
    // whole line takes both setters.
    const QPointF end = endPoint();
    setBounds(boundsForPoints(point, end));
}

QPointF OVLine::endPoint() const
{
    return QPointF(bounds().width(), bounds().height());
}

void OVLine::setEndPoint(const QPointF &point)
{
    setBounds(boundsForPoints(startPoint(), point));
}

float OVLine::angle() const
{
    const double dx = double(endPoint().x()) - startPoint().x();
    const double dy = double(endPoint().y()) - startPoint().y();
    const double length = std::hypot(dx, dy);
    // Without a length the quotient below would be 0 / 0.
    if (length == 0)
        return 360;
    // Rounding can carry the quotient just past 1, where acos returns NaN.
    const double cosine = std::clamp((10 * dx) / (10 * length), -1.0, 1.0);
    const double theta = std::acos(cosine) * 180 / std::numbers::pi;
    // acos only covers 0 to 180, so the order of the y values picks the half: from (0, 0), an end
    // at (0, 5) gives 90 and one at (0, -5) gives 360 - 90 = 270.
    return float(endPoint().y() > startPoint().y() ? theta : 360 - theta);
}

float OVLine::rotation() const
{
    return 360 - angle();
}

void OVLine::setRotation(float degrees)
{
    const QPointF start = startPoint();
    const double length = std::hypot(endPoint().x() - start.x(), endPoint().y() - start.y());
    const double radians = double(degrees) * std::numbers::pi / 180;
    // With y growing upwards a clockwise turn subtracts the sine: a length of 10 turned to 90 puts
    // the end 10 below the start, and rotation() reads 90 back.
    setEndPoint(start + QPointF(length * std::cos(radians), -length * std::sin(radians)));
}

double OVLine::width() const
{
    return std::abs(endPoint().x() - startPoint().x());
}

double OVLine::height() const
{
    return std::abs(endPoint().y() - startPoint().y());
}

QPointF OVLine::bottomLeft() const
{
    // Qt's topLeft is the corner of least x and least y, which is the bottom left where y grows
    // upwards.
    return OVRectFromPoints(startPoint(), endPoint()).topLeft();
}

QPointF OVLine::topRight() const
{
    const QRectF extent = OVRectFromPoints(startPoint(), endPoint());
    return QPointF(extent.right(), extent.bottom());
}

double OVLine::horizontalCenter() const
{
    return bottomLeft().x() + width() * 0.5;
}

double OVLine::verticalCenter() const
{
    return bottomLeft().y() + height() * 0.5;
}

QPainterPath OVLine::path() const
{
    QPainterPath segment;
    segment.moveTo(startPoint());
    segment.lineTo(endPoint());
    return segment;
}

QRectF OVLine::redisplayArea(const QRectF &rect) const
{
    if (rotation() != 0)
        return mediaBox();
    QRectF area = OVIsZeroRect(rect) ? OVRectFromPoints(startPoint(), endPoint()) : rect;
    // Line width 3 at zoom 2 gives 2 + 3.5 = 5.5, which covers half the stroke and the handles,
    // whose half side is 3.5 / zoom.
    const double margin = std::ceil(lineWidth() * 0.5) + 7.0f / editingViewScaleFactor();
    return area.adjusted(-margin, -margin, margin, margin);
}

void OVLine::undoableSetBounds(const QRectF &bounds)
{
    if (OVSameRect(bounds, this->bounds()))
        return;
    // The old bounds must be read before they are overwritten. The inverse is this same method, so
    // running it registers the way back again.
    registerInverse(&OVLine::undoableSetBounds, this->bounds());
    setBounds(bounds);
    announceOnPage();
}

void OVLine::undoableSetRotation(float degrees)
{
    // NaN or infinity would spread through the sine and cosine into the end point.
    if (!std::isfinite(degrees))
        return;
    const float old = rotation();
    if (degrees != old) {
        registerInverse(&OVLine::undoableSetRotation, old);
        setRotation(degrees);
    }
    announceOnPage();
}

void OVLine::undoableSetStartShapeType(quint32 type)
{
    changeField(&OVLine::m_startShapeType, &OVLine::undoableSetStartShapeType, type);
    announceOnPage();
}

void OVLine::undoableSetEndShapeType(quint32 type)
{
    changeField(&OVLine::m_endShapeType, &OVLine::undoableSetEndShapeType, type);
    announceOnPage();
}

void OVLine::undoableSetStartShapeScale(float scale)
{
    changeField(&OVLine::m_startShapeScale, &OVLine::undoableSetStartShapeScale, scale);
    announceOnPage();
}

void OVLine::undoableSetEndShapeScale(float scale)
{
    changeField(&OVLine::m_endShapeScale, &OVLine::undoableSetEndShapeScale, scale);
    announceOnPage();
}

void OVLine::undoableSetStartShapeFillColor(const QColor &color)
{
    changeField(&OVLine::m_startShapeFillColor, &OVLine::undoableSetStartShapeFillColor, color);
    // Colour leaves the outline alone, so an empty rectangle is passed here, not the media box
    // that type and scale changes announce.
    propagateChangesWithRect(QRectF());
}

void OVLine::undoableSetEndShapeFillColor(const QColor &color)
{
    changeField(&OVLine::m_endShapeFillColor, &OVLine::undoableSetEndShapeFillColor, color);
    propagateChangesWithRect(QRectF());
}
