/*
 * Keeps a shape's upright frame, its turn and the cached drawn outline in step. Outside a drag, a
 * new frame or angle rebuilds the transform first and then maps path() through it into the cache.
 * During a live resize setBounds() leaves the transform on the old centre until finalizeResize(),
 * so successive steps share one turn. The callout code at the end anchors a leader line to the
 * frame.
 */
#include "OVShape.h"

#include "OVShapeGeometry.h"

#include <algorithm>

OVShape::OVShape() : OVShape(nullptr, QRectF(0, 0, 10, 10)) {}

OVShape::OVShape(OVShapeOwner *page, const QRectF &bounds) : m_page(page)
{
    // Virtual calls in a constructor stay in this class, so a kind with its own path() has to
    // rebuild the cache afterwards.
    setBounds(bounds);
    m_originalSize = bounds.size();
    m_drawnPath = path();
}

OVShape::~OVShape() = default;

void OVShape::setBounds(const QRectF &bounds)
{
    // The offset needs the old frame, so the callout moves before placeFrame() overwrites it.
    if (!OVIsZeroPoint(m_calloutStart))
        moveCallout(bounds.topLeft() - m_bounds.topLeft());
    placeFrame(bounds);
    if (!m_resize) {
        rotateTransform();
        m_drawnPath = m_currentTransform.map(path());
        return;
    }
    // A drag step of a handle: the new outline still turns about the old
    // centre, so it appears where the user drags it; the frame is then
    // re-centred on that outline, turned back upright.
    m_drawnPath = m_currentTransform.map(path());
    const QPointF centre = m_drawnPath.boundingRect().center();
    placeFrame(OVClockwiseRotation(-m_rotation, centre).map(m_drawnPath).boundingRect());
    // The upright box of an asymmetric outline can have another centre than the one placeFrame()
    // just stored. Turning about this point is what reproduces the outline as seen.
    m_centerPoint = centre;
    markResizeStep();
}

QRectF OVShape::uprightFrameSeenAs(const QRectF &bounds) const
{
    QPainterPath frame;
    frame.addRect(bounds);
    // With a 90 degree turn about (5, 5), bounds (0, 0, 20, 10) are seen as (0, -10, 10, 20),
    // centred on (5, 0); turned back there they give (-5, -5, 20, 10).
    const QPainterPath seen = m_currentTransform.map(frame);
    return OVClockwiseRotation(-m_rotation, seen.boundingRect().center()).map(seen).boundingRect();
}

void OVShape::setSize(const QSizeF &size)
{
    setBounds(QRectF(m_bounds.topLeft(), size));
}

double OVShape::width() const
{
    return m_bounds.width();
}

double OVShape::height() const
{
    return m_bounds.height();
}

QPointF OVShape::bottomLeft() const
{
    // With y up, the top edge of a QRectF, at its y(), is the lower one on the page.
    return m_bounds.topLeft();
}

QPointF OVShape::topRight() const
{
    return QPointF(m_bounds.x() + m_bounds.width(), m_bounds.y() + m_bounds.height());
}

double OVShape::horizontalCenter() const
{
    return m_bounds.x() + m_bounds.width() / 2;
}

double OVShape::verticalCenter() const
{
    return m_bounds.y() + m_bounds.height() / 2;
}

void OVShape::setRotation(float degrees)
{
    m_rotation = degrees;
    rotateTransform();
    m_drawnPath = m_currentTransform.map(path());
}

QTransform OVShape::transformForRotation(float degrees) const
{
    return OVClockwiseRotation(degrees, m_bounds.center());
}

void OVShape::rotateTransform()
{
    m_currentTransform = OVClockwiseRotation(m_rotation, m_centerPoint);
}

QRectF OVShape::boundsForRotation(float degrees) const
{
    // Upright, the turn is the identity: no transform need be built.
    if (degrees == 0)
        return m_bounds;
    return transformForRotation(degrees).mapRect(m_bounds);
}

QPainterPath OVShape::path() const
{
    QPainterPath outline;
    outline.addRoundedRect(m_bounds, m_horizontalCornerRadius, m_verticalCornerRadius);
    return outline;
}

QPainterPath OVShape::pathForRotation(float degrees) const
{
    return transformForRotation(degrees).map(path());
}

void OVShape::refresh()
{
    m_drawnPath = m_currentTransform.map(path());
}

void OVShape::finalizeResize()
{
    if (!m_resized)
        return;
    rotateTransform();
    m_resized = false;
    m_resize = false;
}

void OVShape::setupCallout()
{
    const double middle = m_bounds.x() + m_bounds.width() / 2;
    if (OVIsZeroPoint(m_calloutStart))
        m_calloutStart = QPointF(middle, m_bounds.y());
    if (OVIsZeroPoint(m_calloutEnd))
        m_calloutEnd = QPointF(middle, m_bounds.y() - 30);
    // Set after the end, whose height it uses: a frame of (0, 0, 10, 10) puts the end at (5, -30)
    // and the knee at (5, -15).
    if (OVIsZeroPoint(m_calloutKnee))
        m_calloutKnee = QPointF(middle, m_calloutEnd.y() + 15);
    adjustCalloutStartToPoint(m_hasCalloutKnee ? m_calloutKnee : m_calloutEnd);
}

void OVShape::adjustCalloutStartToPoint(const QPointF &point)
{
    // A negative width or height would swap the edges, and std::clamp requires its lower bound not
    // to exceed the upper.
    const QRectF frame = m_bounds.normalized();
    if (point.x() > frame.left() && point.x() < frame.right() && point.y() > frame.top()
        && point.y() < frame.bottom())
        return;
    m_calloutStart = QPointF(std::clamp(point.x(), frame.left(), frame.right()),
                             std::clamp(point.y(), frame.top(), frame.bottom()));
}

void OVShape::moveCallout(const QPointF &offset)
{
    m_calloutStart += offset;
    m_calloutEnd += offset;
    m_calloutKnee += offset;
}
