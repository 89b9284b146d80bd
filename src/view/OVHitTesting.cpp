#include "OVHitTesting.h"

#include "OVObjectSelection.h"
#include "model/pages/OVPDFPage.h"
#include "model/shapes/OVLine.h"
#include "model/shapes/OVPolyLine.h"
#include "model/shapes/OVShape.h"
#include "model/shapes/OVShapeGeometry.h"
#include "platform/pdf/PDFAnnotation.h"
#include "platform/pdf/PDFAnnotationLine.h"

#include <QSet>

#include <typeinfo>

namespace OVHitTesting {

namespace {

// The codes of a rectangle's handles, in the order resizeThumbsForRect gives them.
constexpr int kRectThumbCodes[] = {TopLeft, LeftMiddle, BottomLeft, TopMiddle, BottomMiddle, TopRight, RightMiddle,
                                   BottomRight};
// A shape lists its handles as the corners bottom-left, bottom-right,
// top-right, top-left, the middles of the top, right, bottom and left
// edges, then the callout's end and knee.
constexpr int kShapeThumbCodes[] = {BottomLeft, BottomRight, TopRight, TopLeft, TopMiddle,
                                    RightMiddle, BottomMiddle, LeftMiddle, CalloutEnd, CalloutKnee};

bool isExactlyLine(const OVShape &shape)
{
    return typeid(shape) == typeid(OVLine);
}

// Only shapes outside groups are hit: a group stands for its members.
bool isCandidate(const OVShape *shape)
{
    return shape && !shape->group();
}

bool isOnPage(const OVShape &shape, const OVPDFPage &page)
{
    return shape.page() == static_cast<const OVShapeOwner *>(&page);
}

bool isOnPage(const PDFAnnotation &annotation, const OVPDFPage &page)
{
    return annotation.page() == static_cast<const PDFPage *>(&page);
}

// Whether a point may lie on one of the handles a shape shows on its turned
// frame and at its callout's end and knee: the pointer far from a selected
// shape passes it by without its handles being built, on every mouse move.
bool mayHitFrameThumb(const QPointF &point, const OVShape &shape, double scale)
{
    // Half a handle, and a hair more against rounding.
    const double half = 3.5 / scale + 1e-6;
    const auto near = [&point, half](const QRectF &area) {
        return point.x() >= area.left() - half && point.x() <= area.right() + half &&
               point.y() >= area.top() - half && point.y() <= area.bottom() + half;
    };
    const QRectF frame = shape.rotation() == 0 ? shape.bounds().normalized()
                                               : shape.transformForRotation(shape.rotation()).mapRect(shape.bounds());
    return near(frame) || (shape.hasCallout() && (near(QRectF(shape.calloutEnd(), QSizeF())) ||
                                                  (shape.hasCalloutKnee() && near(QRectF(shape.calloutKnee(), QSizeF())))));
}

struct ShapeHit {
    bool byHandleOrLine = false;
    bool byOutline = false;
    int thumb = NoThumb;
};

ShapeHit testShape(const OVShape &shape, const QPointF &point, bool selected, double scale, bool wantsThumb)
{
    ShapeHit hit;
    if (isExactlyLine(shape)) {
        hit.thumb = static_cast<const OVLine &>(shape).hitTestPoint(point);
        hit.byHandleOrLine = hit.thumb != NoThumb;
        return hit;
    }
    if (wantsThumb && selected) {
        hit.thumb = thumbForPointOnShape(point, shape, scale);
        if (hit.thumb != NoThumb) {
            hit.byHandleOrLine = true;
            return hit;
        }
    }
    hit.thumb = NoThumb;
    hit.byOutline = shape.drawnPath().contains(point);
    return hit;
}

// Brings caught up to date with a page's objects tested against a band:
// those missed leave, those in the band (in the page's order) join unless
// caught already. One pass over each list, as the band is tested on every
// move over pages of thousands of objects.
void updateCaught(QList<OVSelectableObject> &caught, const QList<OVSelectableObject> &inBand,
                  const QSet<const void *> &missed)
{
    QList<OVSelectableObject> updated;
    updated.reserve(caught.size() + inBand.size());
    QSet<const void *> kept;
    for (const OVSelectableObject &object : std::as_const(caught)) {
        const void *key = OVObjectSelection::keyOf(object);
        if (missed.contains(key))
            continue;
        kept.insert(key);
        updated.append(object);
    }
    for (const OVSelectableObject &object : inBand) {
        if (!kept.contains(OVObjectSelection::keyOf(object)))
            updated.append(object);
    }
    caught = std::move(updated);
}

} // namespace

QList<QRectF> resizeThumbsForRect(const QRectF &rect, double scale)
{
    const double side = 7 / scale;
    const double left = rect.left(), right = rect.right(), bottom = rect.top(), top = rect.bottom();
    const double midX = rect.center().x(), midY = rect.center().y();
    const QPointF centres[] = {{left, top}, {left, midY},  {left, bottom},  {midX, top},
                               {midX, bottom}, {right, top}, {right, midY}, {right, bottom}};
    QList<QRectF> thumbs;
    for (const QPointF &centre : centres)
        thumbs.append(QRectF(centre.x() - side / 2, centre.y() - side / 2, side, side));
    return thumbs;
}

int thumbForPointInRect(const QPointF &point, const QRectF &rect, double scale)
{
    const QList<QRectF> thumbs = resizeThumbsForRect(rect, scale);
    for (qsizetype index = 0; index < thumbs.size(); ++index) {
        if (OVPointInRect(point, thumbs.at(index)))
            return kRectThumbCodes[index];
    }
    return NoThumb;
}

int thumbForShapeHandleIndex(int index, bool pointBased)
{
    if (pointBased)
        return index + 1;
    return index >= 0 && index < int(std::size(kShapeThumbCodes)) ? kShapeThumbCodes[index] : NoThumb;
}

int thumbForPointOnShape(const QPointF &point, const OVShape &shape, double scale)
{
    if (shape.group())
        return NoThumb;
    const bool pointBased = dynamic_cast<const OVPolyLine *>(&shape) != nullptr;
    if (!pointBased && !mayHitFrameThumb(point, shape, scale))
        return NoThumb;
    const QList<QRectF> thumbs = shape.selectionThumbsForScaleFactor(float(scale));
    for (qsizetype index = 0; index < thumbs.size(); ++index) {
        if (OVPointInRect(point, thumbs.at(index)))
            return thumbForShapeHandleIndex(int(index), pointBased);
    }
    return NoThumb;
}

QRectF lineStartThumbForLine(const PDFAnnotationLine &line)
{
    const QPointF start = line.bounds().topLeft() + line.startPoint();
    return QRectF(start.x() - 2, start.y() - 2, 10, 10);
}

QRectF lineEndThumbForLine(const PDFAnnotationLine &line)
{
    const QPointF end = line.bounds().topLeft() + line.endPoint();
    return QRectF(end.x() - 8, end.y() - 8, 8, 8);
}

QTransform counterTransformForShape(const OVSelectableObject &object)
{
    return object.shape ? object.shape->transformForRotation(object.shape->rotation()) : QTransform();
}

QTransform transformForShape(const OVSelectableObject &object)
{
    return counterTransformForShape(object).inverted();
}

QRectF collectiveBoundsOfObjects(const QList<OVSelectableObject> &objects)
{
    QRectF united;
    for (const OVSelectableObject &object : objects) {
        const QRectF bounds = object.bounds();
        if (bounds.isEmpty())
            continue;
        united = united.isEmpty() ? bounds : united.united(bounds);
    }
    return united;
}

std::shared_ptr<OVShape> hitTestShapesOnPage(const OVPDFPage &page, const QPointF &point,
                                             const OVObjectSelection &selection, double scale, int *thumb)
{
    int ignored = NoThumb;
    int &code = thumb ? *thumb : ignored;
    code = NoThumb;
    const bool wantsThumb = thumb != nullptr;
    // The active object first, then the selection from the last selected
    // back, so that of the selected outlines holding the point the earliest
    // selected wins.
    std::shared_ptr<OVShape> provisional;
    const auto testSelected = [&](const std::shared_ptr<OVShape> &shape) {
        if (!shape || !isOnPage(*shape, page) || !isCandidate(shape.get()))
            return false;
        const ShapeHit hit = testShape(*shape, point, true, scale, wantsThumb);
        if (hit.byHandleOrLine) {
            code = hit.thumb;
            return true;
        }
        if (hit.byOutline)
            provisional = shape;
        return false;
    };
    if (const std::shared_ptr<OVShape> &active = selection.active().shape; testSelected(active))
        return active;
    const QList<OVSelectableObject> &selected = selection.objects();
    for (auto object = selected.crbegin(); object != selected.crend(); ++object) {
        if (testSelected(object->shape))
            return object->shape;
    }
    if (provisional)
        return provisional;
    // The selected shapes missed by their handles and outlines alike: as
    // unselected ones they miss again, so none needs looking up.
    const OVPageObjectList &objects = page.pageObjects();
    for (auto object = objects.crbegin(); object != objects.crend(); ++object) {
        const auto *shape = dynamic_cast<const OVShape *>(object->get());
        if (!isCandidate(shape))
            continue;
        const ShapeHit hit = testShape(*shape, point, false, scale, wantsThumb);
        if (hit.byHandleOrLine || hit.byOutline) {
            code = hit.thumb;
            return std::shared_ptr<OVShape>(*object, const_cast<OVShape *>(shape));
        }
    }
    return nullptr;
}

ShapeHover hoverShapesOnPage(const OVPDFPage &page, const QPointF &point, const OVObjectSelection &selection,
                             double scale)
{
    ShapeHover hover;
    hover.shape = hitTestShapesOnPage(page, point, selection, scale, &hover.thumb);
    // A line's parts are hit with or without handles; any other code is a
    // handle, and without handles the test may go on to another shape.
    const bool byHandle = hover.shape && hover.thumb != NoThumb && !isExactlyLine(*hover.shape);
    hover.under = byHandle ? hitTestShapesOnPage(page, point, selection, scale, nullptr) : hover.shape;
    return hover;
}

void hitTestShapesOnPageInRect(const OVPDFPage &page, const QRectF &rect, QList<OVSelectableObject> &caught)
{
    QList<OVSelectableObject> inBand;
    QSet<const void *> missed;
    for (const std::shared_ptr<OVPageObject> &object : page.pageObjects()) {
        const auto *shape = dynamic_cast<const OVShape *>(object.get());
        if (!shape)
            continue;
        bool isCaught = false;
        if (const auto *line = dynamic_cast<const OVLine *>(shape))
            isCaught = line->intersectsRect(rect) || OVPointInRect(line->endPoint(), rect);
        else
            isCaught = shape->hasPointInRect(rect);
        if (isCaught)
            inBand.append(OVSelectableObject::of(std::shared_ptr<OVShape>(object, const_cast<OVShape *>(shape))));
        else
            missed.insert(shape);
    }
    updateCaught(caught, inBand, missed);
}

std::shared_ptr<PDFAnnotation> hitTestAnnotationsOnPage(const OVPDFPage &page, const QPointF &point,
                                                        const OVObjectSelection &selection, double scale,
                                                        int &thumb)
{
    thumb = NoThumb;
    if (const auto &active = selection.active().annotation; active && isOnPage(*active, page)) {
        thumb = thumbForPointInRect(point, active->bounds(), scale);
        if (OVPointInRect(point, active->bounds()) || thumb != NoThumb)
            return active;
    }
    // Topmost first: a selected annotation hit, by its bounds or a handle,
    // wins at once; otherwise the topmost one whose bounds hold the point,
    // the one the user sees there.
    std::shared_ptr<PDFAnnotation> topmost;
    const QList<std::shared_ptr<PDFAnnotation>> annotations = page.annotations();
    for (auto it = annotations.crbegin(); it != annotations.crend(); ++it) {
        const std::shared_ptr<PDFAnnotation> &annotation = *it;
        const bool selected = selection.contains(OVSelectableObject::of(annotation));
        const int code = selected ? thumbForPointInRect(point, annotation->bounds(), scale) : NoThumb;
        if (!OVPointInRect(point, annotation->bounds()) && code == NoThumb)
            continue;
        if (selected) {
            thumb = code;
            return annotation;
        }
        if (!topmost)
            topmost = annotation;
    }
    thumb = NoThumb;
    return topmost;
}

void hitTestAnnotationsOnPageInRect(const OVPDFPage &page, const QRectF &rect, QList<OVSelectableObject> &caught)
{
    QList<OVSelectableObject> inBand;
    QSet<const void *> missed;
    for (const std::shared_ptr<PDFAnnotation> &annotation : page.annotations()) {
        if (annotation->bounds().intersects(rect))
            inBand.append(OVSelectableObject::of(annotation));
        else
            missed.insert(annotation.get());
    }
    updateCaught(caught, inBand, missed);
}

bool pointGrabsSplitLine(const QPointF &point, const QPointF &splitPoint, bool vertical)
{
    const double along = vertical ? point.x() : point.y();
    const double line = vertical ? splitPoint.x() : splitPoint.y();
    return along >= line - 4 && along <= line + 4;
}

QPointF nudgeStepForRotation(double dx, double dy, int rotation)
{
    switch (((rotation % 360) + 360) % 360) {
    case 90:
        return {-dy, dx};
    case 180:
        return {-dx, -dy};
    case 270:
        return {dy, -dx};
    default:
        return {dx, dy};
    }
}

} // namespace OVHitTesting
