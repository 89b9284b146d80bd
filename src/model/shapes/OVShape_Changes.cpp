/*
 * Changes a shape as undoable steps and tells its document. A typical undoableSet method hands
 * changeField the field and a pointer to itself as the inverse, so undo runs the same method with
 * the old value; it then announces the change and stores the value among the last used attributes.
 * Undo, announcements and last used values all reach the document through the page. Without a page
 * they fall away, while the field itself can still change. While an OVShapeChangeBatch is open,
 * redisplay goes to the batch and not straight to the services.
 */
#include "OVShape.h"

#include "OVShapeChangeBatch.h"
#include "OVShapeGeometry.h"
#include "model/pages/OVLastUsedDrawingAttributes.h"
#include "model/pages/OVShapeOwner.h"
#include "model/pages/PDFOrvelDocumentServices.h"
#include "platform/core/MainThread.h"
#include "platform/core/UndoManager.h"

#include <cmath>

namespace {

// Into [0, 360), keeping fractions.
float normalizedAngle(float degrees)
{
    // fmod keeps the sign of its first argument, so a negative remainder needs one more turn: 725
    // gives 5, and -90 stays -90 here and becomes 270 below.
    const float angle = std::fmod(degrees, 360.0f);
    return angle < 0 ? angle + 360.0f : angle;
}

} // namespace

// The single way from a shape to its document. Null means the shape has no page or its page has no
// services, and callers here treat that as nothing to notify or record.
PDFOrvelDocumentServices *OVShape::documentServices() const
{
    return m_page ? m_page->services() : nullptr;
}

UndoManager *OVShape::undoManager() const
{
    PDFOrvelDocumentServices *services = documentServices();
    return services ? &services->undoManager() : nullptr;
}

// Callers divide by the result, so a missing document or a scale of zero or less counts as 1.
float OVShape::editingViewScaleFactor() const
{
    const PDFOrvelDocumentServices *services = documentServices();
    const float scale = services ? services->editingViewScaleFactor() : 1.0f;
    return scale > 0 ? scale : 1.0f;
}

QRectF OVShape::mediaBox() const
{
    return m_page ? m_page->boundsForBox(PDFDisplayBox::Media) : QRectF();
}

// False both without a document and while the undo manager has registration switched off.
bool OVShape::registersUndo() const
{
    const UndoManager *manager = undoManager();
    return manager && manager->isUndoRegistrationEnabled();
}

// The shape's address serves as the action's target. Without an undo manager the inverse is
// dropped.
void OVShape::registerUndo(std::function<void()> inverse)
{
    if (UndoManager *manager = undoManager())
        manager->registerUndo(static_cast<const void *>(this), std::move(inverse));
}

// Fill colour, stroke colour and dash pattern are optional: one that was not recorded leaves the
// shape's own value. The other attributes are taken over unconditionally. Angle, lock and callout
// are not touched. The plain setters are used, and one refresh at the end brings the outline in
// line with the new radii.
void OVShape::useCommonRecentValues(const OVLastUsedDrawingAttributes &last)
{
    if (last.lastFillColor)
        setFillColor(*last.lastFillColor);
    if (last.lastStrokeColor)
        setStrokeColor(*last.lastStrokeColor);
    if (last.lastDashPattern)
        setDashPattern(*last.lastDashPattern);
    setDrawsFill(last.lastDrawsFillState);
    setStrokeStyle(last.lastStrokeStyle);
    setLineWidth(last.lastLineWidth);
    setHorizontalCornerRadius(last.lastHorizontalCornerRadius);
    setVerticalCornerRadius(last.lastVerticalCornerRadius);
    setStrokePatternPhase(last.lastStrokePatternPhase);
    setOpacity(last.lastOpacity);
    setFillBlendMode(last.lastFillBlendMode);
    setUsesEvenOddRule(last.lastUsesEvenOddRuleState);
    setLinkStrokePatternToLineWidth(last.lastLinkStrokePatternToLineWidthState);
    setLineJoinStyle(last.lastLineJoinStyle);
    setLineCapStyle(last.lastLineCapStyle);
    refresh();
}

// Undo runs the same undoableSet methods with old values, and those must not become the last used
// ones. After a width goes from 1 to 4 and is undone, 4 is still the last used width.
void OVShape::recordLastUsed(const std::function<void(OVLastUsedDrawingAttributes &)> &store) const
{
    PDFOrvelDocumentServices *services = documentServices();
    if (services && !services->undoManager().isUndoing())
        store(services->lastUsedDrawingAttributes());
}

// An open batch takes over only the redisplay; the object change is still announced at once, for
// each call. Must run on the main thread.
void OVShape::postChangeNotifications(const QRectF &redisplayRect)
{
    assertMainThread();
    OVShapeChangeBatch *batch = OVShapeChangeBatch::open();
    if (batch)
        batch->addRedisplay(*this, redisplayRect);
    PDFOrvelDocumentServices *services = documentServices();
    if (!services)
        return;
    // Locking the weak pointer gives a null pointer when no shared_ptr owns the shape, where
    // shared_from_this would throw.
    const QVariant object = QVariant::fromValue(weak_from_this().lock());
    if (!batch)
        services->announceObjectRedisplay(object, redisplayRect);
    services->announceObjectChange(object);
}

void OVShape::propagateChangesWithRect(const QRectF &rect)
{
    postChangeNotifications(redisplayArea(rect));
}

// Turns the area that changed into the area to repaint. A zero rectangle stands for the whole
// shape. The callout test looks at the end point and not at m_hasCallout, so a callout just
// switched off is still repainted away as long as its end point is set.
QRectF OVShape::redisplayArea(const QRectF &rect) const
{
    // A turned shape or a callout reaches beyond any simple rectangle.
    if (m_rotation != 0 || !OVIsZeroPoint(m_calloutEnd))
        return mediaBox();
    QRectF area = OVIsZeroRect(rect) ? rotatedBounds() : rect;
    // Half the line lies outside the path, and selection handles are squares of 7 view units
    // centred on the outline. For a line width of 3 at scale 2 the margin is 2 + 3.5 = 5.5.
    const double margin = std::ceil(m_lineWidth * 0.5) + 7.0f / editingViewScaleFactor();
    return area.adjusted(-margin, -margin, margin, margin);
}

void OVShape::undoableSetConstrainsProportions(bool constrains)
{
    changeField(&OVShape::m_constrainsProportions, &OVShape::undoableSetConstrainsProportions, constrains);
    announceChange();
}

// SkipUnchanged is passed to changeField only. Setting the current style again still announces a
// change and still stores the style as last used.
void OVShape::undoableSetStrokeStyle(unsigned style)
{
    changeField(&OVShape::m_strokeStyle, &OVShape::undoableSetStrokeStyle, style, SkipUnchanged::Yes);
    announceChange();
    recordLastUsed([style](OVLastUsedDrawingAttributes &last) { last.lastStrokeStyle = style; });
}

void OVShape::undoableSetStrokeColor(const QColor &color)
{
    changeField(&OVShape::m_strokeColor, &OVShape::undoableSetStrokeColor, color);
    announceChange();
    recordLastUsed([color](OVLastUsedDrawingAttributes &last) { last.lastStrokeColor = color; });
}

void OVShape::undoableSetFillColor(const QColor &color)
{
    changeField(&OVShape::m_fillColor, &OVShape::undoableSetFillColor, color);
    announceChange();
    recordLastUsed([color](OVLastUsedDrawingAttributes &last) { last.lastFillColor = color; });
}

void OVShape::undoableSetLineWidth(float width)
{
    changeField(&OVShape::m_lineWidth, &OVShape::undoableSetLineWidth, width, SkipUnchanged::Yes);
    announceChange();
    recordLastUsed([width](OVLastUsedDrawingAttributes &last) { last.lastLineWidth = width; });
}

void OVShape::undoableSetHorizontalCornerRadius(float radius)
{
    changeField(&OVShape::m_horizontalCornerRadius, &OVShape::undoableSetHorizontalCornerRadius, radius,
                SkipUnchanged::Yes);
    // The radius shapes the outline, so the cached path is renewed before the announcement lets
    // anyone redraw from it.
    refresh();
    announceChange();
    recordLastUsed([radius](OVLastUsedDrawingAttributes &last) { last.lastHorizontalCornerRadius = radius; });
}

void OVShape::undoableSetVerticalCornerRadius(float radius)
{
    changeField(&OVShape::m_verticalCornerRadius, &OVShape::undoableSetVerticalCornerRadius, radius,
                SkipUnchanged::Yes);
    refresh();
    announceChange();
    recordLastUsed([radius](OVLastUsedDrawingAttributes &last) { last.lastVerticalCornerRadius = radius; });
}

void OVShape::undoableSetDashPattern(const QList<double> &pattern)
{
    changeField(&OVShape::m_dashPattern, &OVShape::undoableSetDashPattern, pattern);
    refresh();
    announceChange();
    recordLastUsed([pattern](OVLastUsedDrawingAttributes &last) { last.lastDashPattern = pattern; });
}

void OVShape::undoableSetDrawsFill(bool drawsFill)
{
    changeField(&OVShape::m_drawsFill, &OVShape::undoableSetDrawsFill, drawsFill);
    announceChange();
    recordLastUsed([drawsFill](OVLastUsedDrawingAttributes &last) { last.lastDrawsFillState = drawsFill; });
}

void OVShape::undoableSetOpacity(float opacity)
{
    changeField(&OVShape::m_opacity, &OVShape::undoableSetOpacity, opacity);
    announceChange();
    recordLastUsed([opacity](OVLastUsedDrawingAttributes &last) { last.lastOpacity = opacity; });
}

void OVShape::undoableSetLineJoinStyle(unsigned style)
{
    changeField(&OVShape::m_lineJoinStyle, &OVShape::undoableSetLineJoinStyle, style);
    announceChange();
    recordLastUsed([style](OVLastUsedDrawingAttributes &last) { last.lastLineJoinStyle = style; });
}

void OVShape::undoableSetLineCapStyle(unsigned style)
{
    changeField(&OVShape::m_lineCapStyle, &OVShape::undoableSetLineCapStyle, style);
    announceChange();
    recordLastUsed([style](OVLastUsedDrawingAttributes &last) { last.lastLineCapStyle = style; });
}

void OVShape::undoableSetUsesEvenOddRule(bool evenOdd)
{
    changeField(&OVShape::m_usesEvenOddRule, &OVShape::undoableSetUsesEvenOddRule, evenOdd);
    announceChange();
    recordLastUsed([evenOdd](OVLastUsedDrawingAttributes &last) { last.lastUsesEvenOddRuleState = evenOdd; });
}

// Like constrainsProportions, the lock belongs to this one shape and is not stored as a last used
// value.
void OVShape::undoableSetLockedState(bool locked)
{
    changeField(&OVShape::m_locked, &OVShape::undoableSetLockedState, locked);
    announceChange();
}

void OVShape::undoableLinkStrokePatternToLineWidth(bool link)
{
    changeField(&OVShape::m_linkStrokePatternToLineWidth, &OVShape::undoableLinkStrokePatternToLineWidth, link);
    announceChange();
    recordLastUsed([link](OVLastUsedDrawingAttributes &last) { last.lastLinkStrokePatternToLineWidthState = link; });
}

void OVShape::undoableSetStrokePatternPhase(float phase)
{
    changeField(&OVShape::m_strokePatternPhase, &OVShape::undoableSetStrokePatternPhase, phase);
    announceChange();
    recordLastUsed([phase](OVLastUsedDrawingAttributes &last) { last.lastStrokePatternPhase = phase; });
}

void OVShape::undoableSetFillBlendMode(int mode)
{
    changeField(&OVShape::m_fillBlendMode, &OVShape::undoableSetFillBlendMode, mode);
    announceChange();
    recordLastUsed([mode](OVLastUsedDrawingAttributes &last) { last.lastFillBlendMode = mode; });
}

// Moves or resizes the shape. A member of a group is refused, as are the current bounds. The size
// tests are written as negations so that a NaN width or height, which fails each comparison, is
// refused too.
void OVShape::undoableSetBounds(const QRectF &bounds)
{
    if (m_group || !(bounds.width() > 0) || !(bounds.height() > 0) || OVSameRect(bounds, m_bounds))
        return;
    // Both the old area and the old bounds must be taken before setBounds overwrites them: one for
    // the repaint, the other for the inverse.
    const QRectF oldArea = rotatedBounds();
    registerInverse(&OVShape::undoableSetBounds, m_bounds);
    setBounds(bounds);
    // Only a callout that exists is anchored: anchoring unset points would
    // place a callout turned on later, and every later redraw, at random.
    if (!OVIsZeroPoint(m_calloutStart))
        adjustCalloutStartToPoint(m_hasCalloutKnee ? m_calloutKnee : m_calloutEnd);
    // The union covers the place the shape left and the one it now takes. This margin for the
    // handles is added before redisplayArea puts its own on top.
    const double margin = 7.0f / editingViewScaleFactor();
    propagateChangesWithRect(oldArea.united(rotatedBounds()).adjusted(-margin, -margin, margin, margin));
    if (PDFOrvelDocumentServices *services = documentServices()) {
        if (OVShapeChangeBatch *batch = OVShapeChangeBatch::open())
            batch->addEditingViewDisplay(*services);
        else
            services->setEditingViewNeedsDisplay();
    }
}

// Infinity and NaN are refused because the remainder would be NaN, which compares unequal to any
// angle and would be stored. The comparison uses the normalized angle, so 370 on a shape at 10
// registers no undo, though it still asks for a redisplay.
void OVShape::undoableSetRotation(float degrees)
{
    if (!std::isfinite(degrees))
        return;
    const float angle = normalizedAngle(degrees);
    const float oldAngle = m_rotation;
    if (angle != oldAngle) {
        registerInverse(&OVShape::undoableSetRotation, oldAngle);
        setRotation(angle);
    }
    // Turning back to 0 leaves m_rotation at 0, so redisplayArea may use this rectangle instead of
    // the media box. It must therefore include the area of the old angle.
    propagateChangesWithRect(boundsForRotation(oldAngle).united(boundsForRotation(angle)));
}

void OVShape::undoableSetHasCallout(bool hasCallout)
{
    registerInverse(&OVShape::undoableSetHasCallout, !hasCallout);
    m_hasCallout = hasCallout;
    recordLastUsed([hasCallout](OVLastUsedDrawingAttributes &last) { last.lastHasCalloutState = hasCallout; });
    setupCallout();
    announceChange();
}

void OVShape::undoableSetHasCalloutKnee(bool hasKnee)
{
    registerInverse(&OVShape::undoableSetHasCalloutKnee, !hasKnee);
    m_hasCalloutKnee = hasKnee;
    adjustCalloutStartToPoint(hasKnee ? m_calloutKnee : m_calloutEnd);
    announceChange();
    recordLastUsed([hasKnee](OVLastUsedDrawingAttributes &last) { last.lastHasCalloutKneeState = hasKnee; });
    // A zero point marks a knee that was not placed yet. It goes to the shape's horizontal middle,
    // 15 units from the callout's end in y: bounds with x 100 and width 40 and an end at y 50 give
    // (120, 65).
    if (OVIsZeroPoint(m_calloutKnee))
        m_calloutKnee = QPointF(m_bounds.x() + m_bounds.width() / 2, m_calloutEnd.y() + 15);
}

void OVShape::undoableSetCalloutStart(const QPointF &point)
{
    changeField(&OVShape::m_calloutStart, &OVShape::undoableSetCalloutStart, point);
    announceChange();
}

// The start is anchored towards the next point of the leader. With a knee that is the knee, so
// moving the end leaves the start alone.
void OVShape::undoableSetCalloutEnd(const QPointF &point)
{
    changeField(&OVShape::m_calloutEnd, &OVShape::undoableSetCalloutEnd, point);
    if (!m_hasCalloutKnee)
        adjustCalloutStartToPoint(point);
    announceChange();
}

// The start faces the knee, so it is anchored again whenever the knee moves, also when undo moves
// it back.
void OVShape::undoableSetCalloutKnee(const QPointF &point)
{
    changeField(&OVShape::m_calloutKnee, &OVShape::undoableSetCalloutKnee, point);
    adjustCalloutStartToPoint(point);
    announceChange();
}

// Only x changes: a shape 100 wide on a media box from 0 to 600 goes to x 250. Going through
// undoableSetBounds makes it one undo step and keeps the refusals there, so a group member stays
// put.
void OVShape::undoableCenterOnPageHorizontally()
{
    const QRectF media = mediaBox();
    undoableSetBounds(QRectF(media.x() + (media.width() - m_bounds.width()) / 2, m_bounds.y(), m_bounds.width(),
                             m_bounds.height()));
}

void OVShape::undoableCenterOnPage()
{
    const QRectF media = mediaBox();
    QRectF centred = m_bounds;
    // moveCenter keeps the size, so this is a pure move in both directions.
    centred.moveCenter(media.center());
    undoableSetBounds(centred);
}
