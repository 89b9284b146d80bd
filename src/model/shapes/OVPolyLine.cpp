/*
 * Keeps a chain of points and derives the shape's frame from them. Adding, inserting, removing or
 * replacing points ends in adjustBounds(), which fits the frame and then rebuilds the rotation.
 * The undoable methods register their inverse before they call the plain ones. Dragging a point of
 * a turned chain spans several calls: the first move during a resize writes the rotation into the
 * points, and finalizeResize() takes it out again and registers one inverse for the drag. In
 * between, m_savedRotation holds the angle; -1 means no such edit is running.
 */
#include "OVPolyLine.h"

#include "OVShapeGeometry.h"
#include "model/pages/OVShapeOwner.h"
#include "platform/core/ArchiveError.h"
#include "platform/core/GeometryStrings.h"
#include "platform/core/KeyedArchiver.h"
#include "platform/core/KeyedUnarchiver.h"

#include <algorithm>

namespace {

// The list must not be empty, since the search starts from its first point. A single point gives a
// rectangle of no size at that point.
QRectF boundingRectOfPoints(const QList<QPointF> &points)
{
    double minX = points.first().x(), maxX = minX;
    double minY = points.first().y(), maxY = minY;
    for (const QPointF &p : points) {
        minX = std::min(minX, p.x());
        maxX = std::max(maxX, p.x());
        minY = std::min(minY, p.y());
        maxY = std::max(maxY, p.y());
    }
    return QRectF(minX, minY, maxX - minX, maxY - minY);
}

QList<QPointF> mapPoints(const QTransform &transform, const QList<QPointF> &points)
{
    QList<QPointF> mapped;
    mapped.reserve(points.size());
    for (const QPointF &p : points)
        mapped.append(transform.map(p));
    return mapped;
}

// The chain shown turned by degrees about the centre of the frame of the
// points returned: the points unturned about the one centre that is also the
// centre of their own frame, so that turning them again gives back shown.
QList<QPointF> unturnedAboutTheirOwnCentre(const QList<QPointF> &shown, float degrees)
{
    const QTransform unturn = OVClockwiseRotation(-degrees, QPointF());
    // Turning about another centre only shifts the result, so the frame found about the origin
    // already has the right size. The centre wanted is the point that this turn takes to the
    // frame's middle, hence the inverse mapping. For (0, 0) and (10, 0) shown at 90 degrees it is
    // (5, 0), and the unturned chain runs between (5, -5) and (5, 5).
    const QPointF middle = boundingRectOfPoints(mapPoints(unturn, shown)).center();
    const QPointF centre = unturn.inverted().map(middle);
    return mapPoints(OVClockwiseRotation(-degrees, centre), shown);
}

} // namespace

OVPolyLine::OVPolyLine() : OVPolyLine(nullptr) {}

OVPolyLine::OVPolyLine(OVShapeOwner *page) : OVPolyLine(page, QRectF()) {}

OVPolyLine::OVPolyLine(OVShapeOwner *page, const QRectF &frame) : OVShape(page, frame)
{
    refresh();
}

OVPolyLine::OVPolyLine(OVShapeOwner *page, const QPointF &firstPoint) : OVPolyLine(page)
{
    addPoint(firstPoint);
}

std::shared_ptr<OVShape> OVPolyLine::copy() const
{
    auto copy = copyAs<OVPolyLine>();
    copy->m_points = m_points;
    copy->m_closesPath = m_closesPath;
    // The frame is fitted only after the points are in place.
    copy->adjustBounds();
    return copy;
}

QStringList OVPolyLine::archiveClassNames() const
{
    return {QStringLiteral("OVPolyLine"), QStringLiteral("OVShape"), QStringLiteral("NSObject")};
}

void OVPolyLine::encodeWithCoder(KeyedArchiver &coder) const
{
    OVShape::encodeWithCoder(coder);
    QStringList points;
    for (const QPointF &p : m_points)
        points.append(stringFromPoint(p));
    coder.encodeObjectForKey(points, QStringLiteral("controlPoints"));
    coder.encodeBoolForKey(m_closesPath, QStringLiteral("closesPath"));
}

void OVPolyLine::initWithCoder(KeyedUnarchiver &coder)
{
    OVShape::initWithCoder(coder);
    QList<QPointF> points;
    for (const QVariant &element : coder.decodeArrayForKey(QStringLiteral("controlPoints"))) {
        if (element.typeId() != QMetaType::QString)
            throw ArchiveError(QStringLiteral(
                "The archive is damaged: the points of a polyline hold something other than text."));
        points.append(pointFromString(element.toString()));
    }
    // Assigned only after every element has been read, so a damaged element leaves the old points
    // untouched.
    m_points = points;
    m_closesPath = coder.decodeBoolForKey(QStringLiteral("closesPath"));
    m_savedRotation = -1;
    adjustBounds();
}

void OVPolyLine::addPoint(const QPointF &point)
{
    m_points.append(point);
    adjustBounds();
}

void OVPolyLine::insertPointAtIndex(const QPointF &point, int index)
{
    // An index equal to the count is allowed and appends; removal accepts existing indexes only.
    if (index < 0 || index > numberOfPoints())
        return;
    m_points.insert(index, point);
    adjustBounds();
}

void OVPolyLine::removePointAtIndex(int index)
{
    if (index < 0 || index >= numberOfPoints())
        return;
    m_points.removeAt(index);
    adjustBounds();
}

void OVPolyLine::setPoints(const QList<QPointF> &points)
{
    m_points = points;
    adjustBounds();
}

// Takes one point from each move, line or curve and drops the control points. A move to A followed
// by one curve to B has four elements and gives the two points A and B.
void OVPolyLine::resetPointsWithBezierPath(const QPainterPath &path)
{
    QList<QPointF> points;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        if (element.type == QPainterPath::CurveToElement) {
            // A curve's end point is the last of its two data elements.
            i += 2;
            if (i < path.elementCount())
                points.append(path.elementAt(i));
        } else {
            points.append(element);
        }
    }
    setPoints(points);
}

// Scales about the origin and then shifts. The frame is left as it was, so the caller must run
// adjustBounds() afterwards.
void OVPolyLine::adjustPointsToTranslationScale(const QPointF &translation, const QPointF &scale)
{
    for (QPointF &p : m_points)
        p = QPointF(p.x() * scale.x() + translation.x(), p.y() * scale.y() + translation.y());
}

void OVPolyLine::adjustBounds()
{
    // The exact extent of the points, not a rounded one: a frame rounded
    // inwards would cut off the chain when it is redrawn or hit, and one
    // rounded outwards would move the centre the chain turns about.
    if (!m_points.isEmpty())
        placeFrame(boundingRectOfPoints(m_points));
    // The frame's centre may have moved, so the rotation about it is rebuilt before the refresh.
    // Without points the frame keeps its last value.
    rotateTransform();
    refresh();
}

void OVPolyLine::movePointAtIndexToPoint(int index, const QPointF &point)
{
    if (isLocked() || index < 0 || index >= numberOfPoints())
        return;
    // Only the first step of a drag enters here. With the rotation written into the points and set
    // to 0, the other points stay where they are shown while the frame's centre moves with the
    // edit.
    if (resize() && m_savedRotation == -1) {
        m_savedRotation = OVShape::rotation();
        m_savedPath = rawPath();
        m_savedBounds = bounds();
        m_points = mapPoints(currentTransform(), m_points);
        OVShape::setRotation(0);
        markResizeStep();
    }
    m_points[index] = point;
    adjustBounds();
    postChangeNotifications(pageDisplayBounds());
}

void OVPolyLine::finalizeResize()
{
    if (isLocked() || m_savedRotation == -1) {
        OVShape::finalizeResize();
        return;
    }
    const float degrees = m_savedRotation;
    m_savedRotation = -1;
    // The drag left the points as shown, so they are turned back before the rotation is restored.
    const QList<QPointF> edited = unturnedAboutTheirOwnCentre(m_points, degrees);
    QPainterPath newPath;
    for (const QPointF &p : edited)
        newPath.elementCount() == 0 ? newPath.moveTo(p) : newPath.lineTo(p);
    // The chain and angle from before the drag are put back first, so that the undoable reset
    // registers that chain as its inverse and not the last dragged position.
    resetPointsWithBezierPath(m_savedPath);
    OVShape::setRotation(degrees);
    undoableResetPointsWithBezierPath(newPath);
    rotateTransform();
    refresh();
    setResize(false);
    OVShape::finalizeResize();
}

// Stays open even when the shape closes its path. Closing adds a line back to the start, which
// resetPointsWithBezierPath() would read as an extra point, so saved and undo paths come from
// here.
QPainterPath OVPolyLine::rawPath() const
{
    QPainterPath chain;
    // The first point needs moveTo, because lineTo on an empty path would start the chain at (0,
    // 0).
    for (const QPointF &p : m_points)
        chain.elementCount() == 0 ? chain.moveTo(p) : chain.lineTo(p);
    return chain;
}

QPainterPath OVPolyLine::path() const
{
    QPainterPath chain = rawPath();
    if (m_closesPath && !m_points.isEmpty())
        chain.closeSubpath();
    return chain;
}

QList<QRectF> OVPolyLine::selectionThumbsForScaleFactor(float scale) const
{
    // Dividing by the scale keeps the handles 7 units wide once zoomed: at scale 2 the side is
    // 3.5. Handles follow the order of the points, so both share an index.
    const double side = 7 / scale;
    QList<QRectF> handles;
    handles.reserve(m_points.size());
    for (const QPointF &p : m_points) {
        const QPointF shown = currentTransform().map(p);
        handles.append(QRectF(shown.x() - side / 2, shown.y() - side / 2, side, side));
    }
    return handles;
}

void OVPolyLine::setBounds(const QRectF &newBounds)
{
    const QRectF old = bounds();
    if (!resize()) {
        // Outside a resize the points only follow the origin: a frame going from (10, 10) to (15,
        // 12) adds (5, 2) to each, without scaling.
        const QPointF offset = newBounds.topLeft() - old.topLeft();
        for (QPointF &p : m_points)
            p += offset;
        placeFrame(newBounds);
        rotateTransform();
        refresh();
        return;
    }
    // A live resize of the frame: the points are mapped from the old frame
    // onto the new one. A frame of no width or height keeps that axis.
    const double sx = old.width() != 0 ? newBounds.width() / old.width() : 1;
    const double sy = old.height() != 0 ? newBounds.height() / old.height() : 1;
    // The shift makes the old edge land on the new one. From x 10, width 20 to x 30, width 40 the
    // scale is 2 and the shift 10, so 10 goes to 30 and 30 goes to 70.
    adjustPointsToTranslationScale(QPointF(newBounds.x() - old.x() * sx, newBounds.y() - old.y() * sy),
                                   QPointF(sx, sy));
    adjustBounds();
    markResizeStep();
}

QRectF OVPolyLine::pageDisplayBounds() const
{
    return page() ? page()->boundsForBox(page()->effectiveDisplayBox()) : QRectF();
}

void OVPolyLine::undoableSetClosesPath(bool closes)
{
    // Registered while m_closesPath still holds the old value. Undoing calls this same method,
    // which registers the opposite change in turn.
    registerInverse(&OVPolyLine::undoableSetClosesPath, m_closesPath);
    m_closesPath = closes;
    refresh();
    propagateChangesWithRect(QRectF());
}

void OVPolyLine::undoableAddPoint(const QPointF &point)
{
    undoableInsertPointAtIndex(point, numberOfPoints());
}

void OVPolyLine::undoableInsertPointAtIndex(const QPointF &point, int index)
{
    // Checked before registering, so that a refused index leaves no undo entry behind.
    if (index < 0 || index > numberOfPoints())
        return;
    if (undoManager()) {
        // The action holds a shared pointer, which keeps the shape alive while it can still be
        // undone. The shape must therefore be owned by a shared_ptr.
        auto self = std::static_pointer_cast<OVPolyLine>(shared_from_this());
        registerUndo([self, point, index] { self->undoableRemovePointAtIndex(point, index); });
    }
    insertPointAtIndex(point, index);
    propagateChangesWithRect(QRectF());
}

void OVPolyLine::undoableRemovePointAtIndex(const QPointF &point, int index)
{
    if (index < 0 || index >= numberOfPoints())
        return;
    if (undoManager()) {
        auto self = std::static_pointer_cast<OVPolyLine>(shared_from_this());
        // The point travels with the action, because after the removal the chain no longer holds
        // it.
        registerUndo([self, point, index] { self->undoableInsertPointAtIndex(point, index); });
    }
    removePointAtIndex(index);
    propagateChangesWithRect(QRectF());
}

void OVPolyLine::undoableMovePointAtIndexToPoint(int index, const QPointF &point)
{
    if (index < 0 || index >= numberOfPoints())
        return;
    if (undoManager()) {
        auto self = std::static_pointer_cast<OVPolyLine>(shared_from_this());
        // The old position is copied into the action before the move overwrites it.
        registerUndo([self, index, old = m_points.at(index)] { self->undoableMovePointAtIndexToPoint(index, old); });
    }
    movePointAtIndexToPoint(index, point);
}

void OVPolyLine::undoableResetPointsWithBezierPath(const QPainterPath &path)
{
    registerInverse(&OVPolyLine::undoableResetPointsWithBezierPath, rawPath());
    resetPointsWithBezierPath(path);
    postChangeNotifications(pageDisplayBounds());
}
