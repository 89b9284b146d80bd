/*
 * Keeps a freehand path relative to its frame's origin and scales it to the frame each time it is
 * drawn. Resizing therefore changes only the frame, never the stored points, and repeated resizing
 * does not wear the path down. Constructor and copy convert between page space and the stored
 * form.
 */
#include "OVFreehandSketch.h"

#include "platform/core/KeyedArchiver.h"
#include "platform/core/KeyedUnarchiver.h"

OVFreehandSketch::OVFreehandSketch() : OVFreehandSketch(nullptr, QRectF(0, 0, 10, 10), QPainterPath()) {}

OVFreehandSketch::OVFreehandSketch(OVShapeOwner *page, const QRectF &bounds, const QPainterPath &path)
    : OVShape(page, bounds), m_sketchPath(path.translated(-bounds.topLeft()))
{
}

std::shared_ptr<OVShape> OVFreehandSketch::copy() const
{
    // The constructor subtracts the frame's origin, so it is added back here; otherwise the copy's
    // path would be shifted.
    auto copy = copyAs<OVFreehandSketch>(m_sketchPath.translated(bounds().topLeft()));
    copy->m_closesPath = m_closesPath;
    return copy;
}

QStringList OVFreehandSketch::archiveClassNames() const
{
    return {QStringLiteral("OVFreehandSketch"), QStringLiteral("OVShape"), QStringLiteral("NSObject")};
}

void OVFreehandSketch::encodeWithCoder(KeyedArchiver &coder) const
{
    OVShape::encodeWithCoder(coder);
    coder.encodeObjectForKey(QVariant::fromValue(m_sketchPath), QStringLiteral("path"));
    coder.encodeBoolForKey(m_closesPath, QStringLiteral("closesPath"));
}

void OVFreehandSketch::initWithCoder(KeyedUnarchiver &coder)
{
    OVShape::initWithCoder(coder);
    m_sketchPath = coder.decodePathForKey(QStringLiteral("path"));
    m_closesPath = coder.decodeBoolForKey(QStringLiteral("closesPath"));
    // Comes after the base class has decoded its state, which the turn depends on.
    rotateTransform();
}

QPainterPath OVFreehandSketch::stretchedPath() const
{
    QPainterPath outline = m_sketchPath;
    if (m_closesPath)
        outline.closeSubpath();
    // A straight horizontal or vertical stroke has no extent across itself:
    // that axis keeps its scale rather than dividing by zero.
    const QSizeF extent = m_sketchPath.boundingRect().size();
    const QRectF frame = bounds();
    const double sx = extent.width() > 0 ? frame.width() / extent.width() : 1;
    const double sy = extent.height() > 0 ? frame.height() / extent.height() : 1;
    // Scales first, then moves, then turns with the shape. A path 20 by 10 in a 40 by 10 frame at
    // (100, 50) has sx 2 and sy 1, so its point (20, 10) lands on (140, 60) before turning.
    const QTransform stretch = QTransform::fromScale(sx, sy) * QTransform::fromTranslate(frame.x(), frame.y());
    return (stretch * currentTransform()).map(outline);
}

void OVFreehandSketch::drawStrokeAndFill(QPainter *painter) const
{
    strokeAndFillPath(painter, stretchedPath());
}

void OVFreehandSketch::setBounds(const QRectF &newBounds)
{
    if (!resize()) {
        placeFrame(newBounds);
        rotateTransform();
        refresh();
        return;
    }
    // During a live resize the given rectangle is first converted to an upright frame, and
    // rotateTransform is not called in this branch.
    placeFrame(uprightFrameSeenAs(newBounds));
    refresh();
    markResizeStep();
}

void OVFreehandSketch::undoableSetClosesPath(bool closes)
{
    // Registers the old value, so it must run before the assignment.
    registerInverse(&OVFreehandSketch::undoableSetClosesPath, m_closesPath);
    m_closesPath = closes;
    propagateChangesWithRect(QRectF());
}
