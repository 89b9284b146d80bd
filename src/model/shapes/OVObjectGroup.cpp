/*
 * Holds shapes as one unit that is moved, drawn and archived together. The frame is derived from
 * the members, so adding, removing and moving them each end in updateFrame. Members are shared,
 * while their link back to the group is a plain pointer that the group sets and clears itself.
 * Drawing applies the group's transform first and then lets the members draw in list order, so
 * later ones lie on top.
 */
#include "OVObjectGroup.h"

#include "OVLine.h"
#include "OVShapeGeometry.h"
#include "model/pages/OVOutputRecorder.h"
#include "platform/core/KeyedArchiver.h"
#include "platform/core/KeyedUnarchiver.h"

#include <QPainter>

#include <algorithm>
#include <typeinfo>

namespace {

bool isPlainLine(const OVShape &shape)
{
    // Only the exact class matches, not a class derived from OVLine; the casts further down rely
    // on this test.
    return typeid(shape) == typeid(OVLine);
}

// The union that ignores a rectangle without area, as the platform's does.
QRectF unionOf(const QRectF &a, const QRectF &b)
{
    const auto empty = [](const QRectF &r) { return !(r.width() > 0) || !(r.height() > 0); };
    if (empty(a))
        return empty(b) ? QRectF() : b;
    return empty(b) ? a : a.united(b);
}

// A horizontal or vertical line has no area, yet it is drawn as wide as its
// stroke: without that width the union would leave it out of the group.
QRectF drawnExtent(const QRectF &extent, float lineWidth)
{
    // A level line from (0, 5) to (100, 5) with width 4 becomes 100 by 4, starting at y = 3. Half
    // a unit each way is the least, so even a hairline counts.
    const double half = std::max(0.5, lineWidth / 2.0);
    QRectF drawn = extent;
    if (!(drawn.width() > 0))
        drawn.adjust(-half, 0, half, 0);
    if (!(drawn.height() > 0))
        drawn.adjust(0, -half, 0, half);
    return drawn;
}

} // namespace

OVObjectGroup::OVObjectGroup() : OVObjectGroup(nullptr, QRectF()) {}

OVObjectGroup::OVObjectGroup(OVShapeOwner *page, const QRectF &) : OVShape(page, QRectF())
{
    setStrokeStyle(NoStroke);
    updateFrame();
}

OVObjectGroup::~OVObjectGroup()
{
    // Members may be held elsewhere and outlive the group, which would leave them pointing at a
    // destroyed object.
    for (const auto &member : m_objects)
        member->setGroup(nullptr);
}

std::shared_ptr<OVShape> OVObjectGroup::copy() const
{
    auto copy = copyAs<OVObjectGroup>();
    // The members are copied too, because a shape points back to a single group.
    for (const auto &member : m_objects)
        copy->addObject(member->copy());
    return copy;
}

QStringList OVObjectGroup::archiveClassNames() const
{
    return {QStringLiteral("OVObjectGroup"), QStringLiteral("OVShape"), QStringLiteral("NSObject")};
}

void OVObjectGroup::encodeWithCoder(KeyedArchiver &coder) const
{
    OVShape::encodeWithCoder(coder);
    QVariantList members;
    for (const auto &member : m_objects)
        members.append(KeyedArchiver::objectVariant(member));
    coder.encodeObjectForKey(members, QStringLiteral("objects"));
}

void OVObjectGroup::initWithCoder(KeyedUnarchiver &coder)
{
    OVShape::initWithCoder(coder);
    // addObject restores the back pointer and the page, and refits the frame to the members read
    // so far.
    for (const auto &member : coder.decodeArrayOfClassForKey<OVShape>(QStringLiteral("objects")))
        addObject(member);
}

void OVObjectGroup::addObject(const std::shared_ptr<OVShape> &shape)
{
    // Nothing checks for duplicates: a shape added twice is listed, and drawn, twice.
    m_objects.push_back(shape);
    shape->setGroup(this);
    shape->setPage(page());
    updateFrame();
}

void OVObjectGroup::removeObject(const std::shared_ptr<OVShape> &shape)
{
    shape->setGroup(nullptr);
    // Every entry equal to shape goes, and a shape that is not listed leaves the list as it was.
    m_objects.erase(std::remove(m_objects.begin(), m_objects.end(), shape), m_objects.end());
    updateFrame();
}

void OVObjectGroup::group(const std::vector<std::shared_ptr<OVShape>> &shapes)
{
    // Shapes on another page are passed over silently.
    for (const auto &shape : shapes)
        if (shape->page() == page())
            addObject(shape);
}

void OVObjectGroup::ungroup()
{
    // removeObject erases from m_objects, which would break a loop running over that list
    // directly, so the loop runs over a copy.
    const auto members = m_objects;
    for (const auto &member : members)
        removeObject(member);
}

void OVObjectGroup::setPage(OVShapeOwner *page)
{
    OVShape::setPage(page);
    for (const auto &member : m_objects)
        member->setPage(page);
}

QRectF OVObjectGroup::membersBounds() const
{
    QRectF extent;
    for (const auto &member : m_objects) {
        const auto *line = isPlainLine(*member) ? static_cast<const OVLine *>(member.get()) : nullptr;
        // A line's bounds hold its end point in the size fields, so its extent is taken from the
        // two points.
        const QRectF memberExtent = line ? OVRectFromPoints(line->startPoint(), line->endPoint())
                                         : member->drawnPath().boundingRect();
        extent = unionOf(extent, drawnExtent(memberExtent, member->lineWidth()));
    }
    return extent;
}

void OVObjectGroup::updateFrame()
{
    // setBounds would not do here: it moves the members and calls updateFrame again, without end.
    placeFrame(membersBounds());
    rotateTransform();
    refresh();
}

void OVObjectGroup::setBounds(const QRectF &bounds)
{
    // Only the position of bounds counts, its size is ignored: members starting at (10, 10) and
    // bounds at (30, 15) move everything by (20, 5).
    const QPointF offset = bounds.topLeft() - membersBounds().topLeft();
    for (const auto &member : m_objects) {
        if (isPlainLine(*member)) {
            auto &line = static_cast<OVLine &>(*member);
            // Translating a line's bounds would shift the start and leave the end behind, so both
            // points are moved.
            line.setStartPoint(line.startPoint() + offset);
            line.setEndPoint(line.endPoint() + offset);
        } else {
            member->setBounds(member->bounds().translated(offset));
        }
    }
    updateFrame();
}

QPainterPath OVObjectGroup::path() const
{
    QPainterPath outline;
    for (const auto &member : m_objects)
        outline.addPath(member->drawnPath());
    return outline;
}

bool OVObjectGroup::hasPointInRect(const QRectF &rect) const
{
    // The frame decides, so a rectangle in a gap between members counts too.
    return bounds().intersects(rect);
}

void OVObjectGroup::drawWithBox(QPainter *painter, PDFDisplayBox box) const
{
    drawWithBoxPlacingPages(painter, box, {});
}

void OVObjectGroup::drawWithBoxPlacingPages(QPainter *painter, PDFDisplayBox box,
                                            const OVPlacedPagePainter &drawPage) const
{
    painter->save();
    // The second argument combines the group's transform with the painter's own instead of
    // replacing it.
    painter->setTransform(currentTransform(), true);
    for (const auto &member : m_objects)
        member->drawWithBoxPlacingPages(painter, box, drawPage);
    painter->restore();
}

std::vector<OVOutputFragment> OVObjectGroup::outputFragmentsWithBox(PDFDisplayBox box) const
{
    std::vector<OVOutputFragment> fragments;
    for (const auto &member : m_objects) {
        // Fragments are recorded without the group's transform, so each is placed by it here, as
        // drawing does through the painter.
        for (const OVOutputFragment &fragment : member->outputFragmentsWithBox(box))
            fragments.push_back(OVOutputRecorder::placed(fragment, currentTransform()));
    }
    return fragments;
}

// The group has no stroke or fill of its own; its members do the painting.
void OVObjectGroup::drawStrokeAndFill(QPainter *) const {}
