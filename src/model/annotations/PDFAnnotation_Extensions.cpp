/*
 * Changes annotations undoably and tells the document about it. A bounds change registers its
 * inverse, sets the value, stamps user name and time if the defaults ask for it, marks the
 * document changed and announces the area to redraw; most other setters hand their getter and
 * setter to the helpers of AnnotationChange. Undo manager, view scale and announcements are all
 * reached through the annotation's page, so without an OVPDFPage those steps fall away while the
 * bounds still change. Small readers of the bounds in page terms close the file.
 */
#include "PDFAnnotation_Extensions.h"

#include "AnnotationChange.h"
#include "PDFAnnotation_KindExtensions.h"
#include "foundation/OVDefaultsKeys.h"
#include "foundation/OVNotFound.h"
#include "model/pages/OVPDFPage.h"
#include "model/pages/PDFOrvelDocumentServices.h"
#include "model/shapes/OVShapeGeometry.h"
#include "platform/core/SystemInformation.h"
#include "platform/core/UndoManager.h"
#include "platform/core/UserDefaults.h"
#include "platform/pdf/PDFAction.h"
#include "platform/pdf/PDFAnnotationLine.h"
#include "platform/pdf/PDFAnnotationPopup.h"
#include "platform/pdf/PDFBorder.h"

#include <cmath>

namespace {

bool stampsUserName()
{
    return UserDefaults::standard().boolForKey(OVDefaultsKeys::UserNameStampAnnotationChanges);
}

bool stampsTime()
{
    return UserDefaults::standard().boolForKey(OVDefaultsKeys::TimeStampAnnotationChanges);
}

// QRectF's == forgives small differences; a move by a fraction of a point is
// still a move.
bool sameRect(const QRectF &a, const QRectF &b)
{
    return a.x() == b.x() && a.y() == b.y() && a.width() == b.width() && a.height() == b.height();
}

// Inside, with the right and top edges outside.
bool pointInRect(const QPointF &point, const QRectF &rect)
{
    // QRectF::contains would count all four edges as inside. Here, in a frame 100 wide, x = 0 is
    // inside and x = 100 is not; a frame without width or height holds no point at all.
    return point.x() >= rect.left() && point.x() < rect.right() && point.y() >= rect.top()
        && point.y() < rect.bottom();
}

void undoableSetCommonBounds(const std::shared_ptr<PDFAnnotation> &annotation, const QRectF &bounds)
{
    const QRectF old = annotation->bounds();
    if (sameRect(old, bounds))
        return;
    // The old bounds are captured before they are overwritten. The inverse goes through
    // undoableSetBounds, so a line takes its own route again, and running it registers the
    // opposite change in turn. It holds the annotation by shared pointer, which keeps it alive as
    // long as the step is stored.
    AnnotationChange::registerInverse(*annotation, [annotation, old] { undoableSetBounds(annotation, old); });
    annotation->setBounds(bounds);
    annotationDidChange(annotation);
    AnnotationChange::markDocumentDirty(*annotation);
    // Four units of the view, whatever the zoom: at scale 2 this is 2 page units.
    const double margin = 4.0f / AnnotationChange::viewScaleFactor(*annotation);
    // Joins old and new bounds so that the place left behind is redrawn too. From (0, 0, 10, 10)
    // to (20, 0, 10, 10) at scale 1 the union is 30 by 10, and with the margin it is (-4, -4, 38,
    // 18); redisplayRect then adds its own margin.
    propagateChangesWithRect(annotation, old.united(bounds).adjusted(-margin, -margin, margin, margin));
}

// Ends that leave the new bounds are put back in, from corner to corner,
// clear of the edges by a little over the line's width.
void undoableSetLineBounds(const std::shared_ptr<PDFAnnotationLine> &line, const QRectF &bounds)
{
    // Tested here as well as in undoableSetCommonBounds, because otherwise setting the same bounds
    // could still move the ends.
    if (sameRect(line->bounds(), bounds))
        return;
    const auto border = line->border();
    // A border 2 wide gives 4.4, rounded up to 5; without a border the margin is 1.
    const float margin = border ? std::ceil(float(border->lineWidth()) * 2.2f) : 1.0f;
    // The ends are measured from the origin of the bounds, not of the page, so the frame starts at
    // (0, 0) and only the new size matters. Moving a line without resizing it leaves ends within
    // the frame alone.
    const QRectF frame(0, 0, bounds.width(), bounds.height());
    if (!pointInRect(line->startPoint(), frame))
        undoableSetStartPoint(line, QPointF(margin, margin));
    if (!pointInRect(line->endPoint(), frame))
        undoableSetEndPoint(line, QPointF(bounds.width() - margin, bounds.height() - margin));
    undoableSetCommonBounds(line, bounds);
}

// Moves the annotation's origin within the media box of its page (a page of
// no size at the origin without one).
void centerOnPage(const std::shared_ptr<PDFAnnotation> &annotation, bool vertically)
{
    const OVPDFPage *page = orvelPage(*annotation);
    const QRectF media = page ? page->boundsForBox(PDFDisplayBox::Media) : QRectF();
    QRectF bounds = annotation->bounds();
    // Moving an edge keeps the size. On a media box 612 wide starting at 0, an annotation 100 wide
    // gets x = (612 - 100) / 2 = 256.
    bounds.moveLeft(media.x() + (media.width() - bounds.width()) / 2);
    if (vertically)
        bounds.moveTop(media.y() + (media.height() - bounds.height()) / 2);
    undoableSetBounds(annotation, bounds);
}

} // namespace

namespace AnnotationChange {

// The annotation's address serves as the target of the undo step and keeps nothing alive, so the
// inverse must hold what it needs itself. Without an undo manager the inverse is dropped and the
// change can't be undone. Call it before the change, while the old value can still be read.
void registerInverse(const PDFAnnotation &annotation, std::function<void()> inverse)
{
    if (UndoManager *manager = undoManager(annotation))
        manager->registerUndo(static_cast<const void *>(&annotation), std::move(inverse));
}

void markDocumentDirty(const PDFAnnotation &annotation)
{
    if (const OVPDFPage *page = orvelPage(annotation))
        page->markDirtyIfAppropriate();
}

// The result is above zero, since callers divide by it: without services, or with a scale of zero
// or less, it is 1.
float viewScaleFactor(const PDFAnnotation &annotation)
{
    const PDFOrvelDocumentServices *services = documentServices(annotation);
    const float scale = services ? services->editingViewScaleFactor() : 1.0f;
    return scale > 0 ? scale : 1.0f;
}

// Widens the area by half the border, rounded up, plus 7 units of the view. A border 3 wide at
// scale 2 gives 2 + 3.5 = 5.5 on each side. A zero rect stands for the annotation's current
// bounds.
QRectF redisplayRect(const PDFAnnotation &annotation, const QRectF &rect)
{
    const auto border = annotation.border();
    const double half = border ? border->lineWidth() * 0.5 : 0.5;
    const double margin = std::ceil(half) + 7.0f / viewScaleFactor(annotation);
    const QRectF area = OVIsZeroRect(rect) ? annotation.bounds() : rect;
    return area.adjusted(-margin, -margin, margin, margin);
}

// The closing steps for a value that has already been set. Stamping comes first, so whoever hears
// the announcement finds the new name and date in place.
void finish(const std::shared_ptr<PDFAnnotation> &annotation)
{
    annotationDidChange(annotation);
    markDocumentDirty(*annotation);
    propagateChangesWithRect(annotation);
}

} // namespace AnnotationChange

// Null both for an annotation without a page and for a page of another class. The lookups below
// build on this, so their results need a null test as well.
OVPDFPage *orvelPage(const PDFAnnotation &annotation)
{
    return dynamic_cast<OVPDFPage *>(annotation.page());
}

PDFOrvelDocumentServices *documentServices(const PDFAnnotation &annotation)
{
    const OVPDFPage *page = orvelPage(annotation);
    return page ? page->services() : nullptr;
}

UndoManager *undoManager(const PDFAnnotation &annotation)
{
    PDFOrvelDocumentServices *services = documentServices(annotation);
    return services ? &services->undoManager() : nullptr;
}

int pageIndex(const PDFAnnotation &annotation)
{
    const OVPDFPage *page = orvelPage(annotation);
    return page ? page->rawIndexInDocument() : OVNotFound;
}

// Does nothing during an undo, where a fresh stamp would overwrite the name and date being
// restored. An annotation without an undo manager is still stamped. The variants without a cross
// update are used because the plain setters would stamp the other value a second time.
void annotationDidChange(const std::shared_ptr<PDFAnnotation> &annotation)
{
    const UndoManager *manager = undoManager(*annotation);
    if (manager && manager->isUndoing())
        return;
    if (stampsUserName())
        undoableSetUserNameWithoutModificationDateUpdate(annotation, SystemInformation::fullUserName());
    if (stampsTime())
        undoableSetModificationDateWithoutUserNameUpdate(annotation, QDateTime::currentDateTime());
}

void propagateChangesWithRect(const std::shared_ptr<PDFAnnotation> &annotation, const QRectF &rect)
{
    PDFOrvelDocumentServices *services = documentServices(*annotation);
    if (!services)
        return;
    // The variant wraps the shared pointer, so receivers get this very annotation and not a copy
    // of its values.
    const QVariant object = QVariant::fromValue(annotation);
    services->announceObjectRedisplay(object, AnnotationChange::redisplayRect(*annotation, rect));
    services->announceObjectChange(object);
}

// The setters from here to the popup differ only in what they pass on: the function itself, the
// getter and the setter must belong to the same property. To alter a border, set a changed copy;
// an edit in place bypasses this function and its undo step.
void undoableSetBorder(const std::shared_ptr<PDFAnnotation> &annotation, const std::shared_ptr<PDFBorder> &border)
{
    AnnotationChange::change(annotation, &undoableSetBorder, &PDFAnnotation::border, &PDFAnnotation::setBorder,
                             border);
}

void undoableSetColor(const std::shared_ptr<PDFAnnotation> &annotation, const QColor &color)
{
    AnnotationChange::change(annotation, &undoableSetColor, &PDFAnnotation::color, &PDFAnnotation::setColor, color);
}

void undoableSetShouldDisplay(const std::shared_ptr<PDFAnnotation> &annotation, bool display)
{
    AnnotationChange::change(annotation, &undoableSetShouldDisplay, &PDFAnnotation::shouldDisplay,
                             &PDFAnnotation::setShouldDisplay, display);
}

void undoableSetShouldPrint(const std::shared_ptr<PDFAnnotation> &annotation, bool print)
{
    AnnotationChange::change(annotation, &undoableSetShouldPrint, &PDFAnnotation::shouldPrint,
                             &PDFAnnotation::setShouldPrint, print);
}

void undoableSetContents(const std::shared_ptr<PDFAnnotation> &annotation, const QString &contents)
{
    AnnotationChange::change(annotation, &undoableSetContents, &PDFAnnotation::contents, &PDFAnnotation::setContents,
                             contents);
}

void undoableSetMouseUpAction(const std::shared_ptr<PDFAnnotation> &annotation, const std::shared_ptr<PDFAction> &action)
{
    AnnotationChange::change(annotation, &undoableSetMouseUpAction, &PDFAnnotation::mouseUpAction,
                             &PDFAnnotation::setMouseUpAction, action);
}

void undoableSetPopup(const std::shared_ptr<PDFAnnotation> &annotation, const std::shared_ptr<PDFAnnotationPopup> &popup)
{
    AnnotationChange::change(annotation, &undoableSetPopup, &PDFAnnotation::popup, &PDFAnnotation::setPopup, popup);
}

// Stamps the user name but not the time, since a time stamp would replace the date just given by
// the current one.
void undoableSetModificationDate(const std::shared_ptr<PDFAnnotation> &annotation, const QDateTime &date)
{
    AnnotationChange::set(annotation, &undoableSetModificationDate, &PDFAnnotation::modificationDate,
                          &PDFAnnotation::setModificationDate, date);
    if (stampsUserName())
        undoableSetUserNameWithoutModificationDateUpdate(annotation, SystemInformation::fullUserName());
    AnnotationChange::markDocumentDirty(*annotation);
}

// The mirror of undoableSetModificationDate: stamps the time and leaves the name as given.
void undoableSetUserName(const std::shared_ptr<PDFAnnotation> &annotation, const QString &name)
{
    AnnotationChange::set(annotation, &undoableSetUserName, &PDFAnnotation::userName, &PDFAnnotation::setUserName,
                          name);
    if (stampsTime())
        undoableSetModificationDateWithoutUserNameUpdate(annotation, QDateTime::currentDateTime());
    AnnotationChange::markDocumentDirty(*annotation);
}

// Leaves the user name alone, so that a name change can stamp the date without setting off another
// name stamp. The callers here mark the document afterwards.
void undoableSetModificationDateWithoutUserNameUpdate(const std::shared_ptr<PDFAnnotation> &annotation,
                                                      const QDateTime &date)
{
    AnnotationChange::set(annotation, &undoableSetModificationDateWithoutUserNameUpdate,
                          &PDFAnnotation::modificationDate, &PDFAnnotation::setModificationDate, date);
}

void undoableSetUserNameWithoutModificationDateUpdate(const std::shared_ptr<PDFAnnotation> &annotation,
                                                      const QString &name)
{
    AnnotationChange::set(annotation, &undoableSetUserNameWithoutModificationDateUpdate, &PDFAnnotation::userName,
                          &PDFAnnotation::setUserName, name);
}

// The entry for every change of bounds, undo included. The static cast relies on Kind::Line being
// reported by PDFAnnotationLine objects only.
void undoableSetBounds(const std::shared_ptr<PDFAnnotation> &annotation, const QRectF &bounds)
{
    if (annotation->kind() == PDFAnnotation::Kind::Line)
        undoableSetLineBounds(std::static_pointer_cast<PDFAnnotationLine>(annotation), bounds);
    else
        undoableSetCommonBounds(annotation, bounds);
}

void undoableCenterOnPage(const std::shared_ptr<PDFAnnotation> &annotation)
{
    centerOnPage(annotation, true);
}

void undoableCenterOnPageHorizontally(const std::shared_ptr<PDFAnnotation> &annotation)
{
    // Leaves the vertical position as it is.
    centerOnPage(annotation, false);
}

float width(const PDFAnnotation &annotation)
{
    return float(annotation.bounds().width());
}

float height(const PDFAnnotation &annotation)
{
    return float(annotation.bounds().height());
}

// In page coordinates y grows upwards, while QRectF calls its smallest y the top, so the names
// swap: for bounds (10, 20, 100, 50) this is (10, 20), and topRight is (110, 70).
QPointF bottomLeft(const PDFAnnotation &annotation)
{
    return annotation.bounds().topLeft();
}

QPointF topRight(const PDFAnnotation &annotation)
{
    return annotation.bounds().bottomRight();
}

float horizontalCenter(const PDFAnnotation &annotation)
{
    return float(annotation.bounds().center().x());
}

// The middle between the two y edges, not a distance from the page's edge: y = 20 with height 50
// gives 45.
float verticalCenter(const PDFAnnotation &annotation)
{
    return float(annotation.bounds().center().y());
}
