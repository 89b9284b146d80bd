/*
 * Applies border changes to an annotation as undoable steps. Each public setter hands its own
 * address, with the matching PDFBorder getter and setter, to one template, which registers the
 * undo step, sets the value, discards the original appearance, marks the document dirty and
 * announces the change. An undo step calls the same public setter with the old value, so undoing
 * takes the same path and registers the opposite step in turn. Without an owner only the value is
 * set.
 */
#include "PDFBorder_Extensions.h"

#include "AnnotationChange.h"
#include "PDFAnnotation_Extensions.h"
#include "model/pages/PDFOrvelDocumentServices.h"
#include "platform/core/UndoManager.h"
#include "platform/pdf/PDFAnnotation.h"

#include <functional>

namespace {

// Registers the inverse, sets value and announces the change over the area
// the border covered before and covers now, so a thinner border leaves no
// trace of the thicker one.
template <class Arg, class Getter, class Setter>
void changeBorder(const std::shared_ptr<PDFBorder> &border,
                  void (*again)(const std::shared_ptr<PDFBorder> &, Arg, const std::shared_ptr<PDFAnnotation> &),
                  Getter getter, Setter setter, std::type_identity_t<Arg> value,
                  const std::shared_ptr<PDFAnnotation> &owner)
{
    // An owner without an undo manager still gets the change, but no step to take it back.
    UndoManager *manager = owner ? undoManager(*owner) : nullptr;
    if (manager) {
        // Has to come before the setter, since old is read here. It is held by value, even for the
        // dash list that arrives by reference, and the captured pointers keep border and owner
        // alive as long as the step exists.
        manager->registerUndo(static_cast<const void *>(border.get()),
                              [border, again, owner, old = std::invoke(getter, *border)] { again(border, old, owner); });
    }
    // Measured before the setter runs, because afterwards the area of the old border can no longer
    // be worked out.
    const QRectF before = owner ? AnnotationChange::redisplayRect(*owner, QRectF()) : QRectF();
    std::invoke(setter, *border, value);
    if (owner) {
        // The border is the annotation's own object, changed in place: the
        // appearance the annotation was read with no longer shows it.
        owner->discardOriginalAppearance();
        AnnotationChange::markDocumentDirty(*owner);
    }
    const QRectF after = owner ? AnnotationChange::redisplayRect(*owner, QRectF()) : QRectF();
    propagateChangesWithOwner(*border, owner, before.united(after));
}

} // namespace

void undoableSetDashPattern(const std::shared_ptr<PDFBorder> &border, const QList<double> &pattern,
                            const std::shared_ptr<PDFAnnotation> &owner)
{
    changeBorder(border, &undoableSetDashPattern, &PDFBorder::dashPattern, &PDFBorder::setDashPattern, pattern,
                 owner);
}

void undoableSetHorizontalCornerRadius(const std::shared_ptr<PDFBorder> &border, float radius,
                                       const std::shared_ptr<PDFAnnotation> &owner)
{
    changeBorder(border, &undoableSetHorizontalCornerRadius, &PDFBorder::horizontalCornerRadius,
                 &PDFBorder::setHorizontalCornerRadius, radius, owner);
}

void undoableSetVerticalCornerRadius(const std::shared_ptr<PDFBorder> &border, float radius,
                                     const std::shared_ptr<PDFAnnotation> &owner)
{
    changeBorder(border, &undoableSetVerticalCornerRadius, &PDFBorder::verticalCornerRadius,
                 &PDFBorder::setVerticalCornerRadius, radius, owner);
}

void undoableSetLineWidth(const std::shared_ptr<PDFBorder> &border, float width,
                          const std::shared_ptr<PDFAnnotation> &owner)
{
    changeBorder(border, &undoableSetLineWidth, &PDFBorder::lineWidth, &PDFBorder::setLineWidth, width, owner);
}

void undoableSetStyle(const std::shared_ptr<PDFBorder> &border, PDFBorder::Style style,
                      const std::shared_ptr<PDFAnnotation> &owner)
{
    changeBorder(border, &undoableSetStyle, &PDFBorder::style, &PDFBorder::setStyle, style, owner);
}

void propagateChangesWithOwner(const PDFBorder &border, const std::shared_ptr<PDFAnnotation> &owner,
                               const QRectF &rect)
{
    PDFOrvelDocumentServices *services = owner ? documentServices(*owner) : nullptr;
    // Without an owner, or document services for it, there is nobody to tell.
    if (!services)
        return;
    // A rectangle of zero width or height counts as empty too. The owner cannot be null here,
    // since services came from it.
    const QRectF area = rect.isEmpty() ? AnnotationChange::redisplayRect(*owner, QRectF()) : rect;
    const QVariant object = QVariant::fromValue(owner);
    services->announceObjectRedisplay(object, area);
    services->announceObjectChange(object);
}
