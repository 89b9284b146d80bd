/*
 * Picks the pointer for the area under the mouse and returns it as a value, touching no state, so
 * setting it is left to the caller. The first matching test decides: an armed tool, then modes 4
 * and 5, then the freehand tool and link picking, then the rules of modes 0, 1 and 2. A handle in
 * modes 1 and 2 is resolved further from its thumb code and the line-end bit.
 */
#include "OVCursorRules.h"

#include "OVAreaOfInterest.h"
#include "OVHitTesting.h"

namespace {

OVCursorChoice handleCursor(int area, const OVCursorContext &context)
{
    using namespace OVHitTesting;
    const int thumb = context.thumbHovered;
    const bool rotates = context.viewMode == 2 && context.commandDown;
    // A polyline's handle codes are just the point's index plus 1, so large ones pass the >= test
    // as well.
    if ((area & kOVLineAnnotationEndArea) || thumb >= CalloutEnd)
        return OVCursorChoice::ownCursor(OVCursors::ResizeAllDirections);
    switch (thumb) {
    case TopLeft:
    case BottomLeft:
    case TopRight:
    case BottomRight:
        return OVCursorChoice::ownCursor(OVCursors::ResizeAllDirections);
    // While rotating, a middle handle shows the arrow facing the opposite side: the left one faces
    // right, the top one down.
    case LeftMiddle:
        return OVCursorChoice::ownCursor(rotates ? OVCursors::RotateRightFacing : OVCursors::ResizeHorizontally);
    case RightMiddle:
        return OVCursorChoice::ownCursor(rotates ? OVCursors::RotateLeftFacing : OVCursors::ResizeHorizontally);
    case TopMiddle:
        return OVCursorChoice::ownCursor(rotates ? OVCursors::RotateDownFacing : OVCursors::ResizeVertically);
    case BottomMiddle:
        return OVCursorChoice::ownCursor(rotates ? OVCursors::RotateUpFacing : OVCursors::ResizeVertically);
    // With no known handle hovered the choice is Unchanged, so the last pointer stays.
    default:
        return {};
    }
}

} // namespace

OVCursorChoice cursorForAreaOfInterest(int area, const OVCursorContext &context)
{
    const int mode = context.viewMode;
    if (context.toolArmed)
        return OVCursorChoice::standard(Qt::CrossCursor);
    if (mode == 4)
        return OVCursorChoice::standard(Qt::ArrowCursor);
    if (mode == 5) {
        if (!(area & kOVHandleArea))
            return OVCursorChoice::standard(Qt::ArrowCursor);
        return OVCursorChoice::ownCursor(context.verticalSplit ? OVCursors::ResizeHorizontally
                                                               : OVCursors::ResizeVertically);
    }
    if (context.freehandToolArmed)
        return OVCursorChoice::ownCursor(OVCursors::Pencil);
    // Off the page this falls through to the mode's own pointer.
    if (context.pickingLinkDestination && (area & kPDFPageArea))
        return OVCursorChoice::ownCursor(OVCursors::Target);
    if (mode == 0) {
        if (context.linkDeactivation && (area & kPDFLinkArea))
            return OVCursorChoice::ownCursor(OVCursors::DisabledPointingHand);
        return {OVCursorChoice::PageView};
    }
    if (mode == 1 || mode == 2) {
        if (area & kOVHandleArea)
            return handleCursor(area, context);
        const bool onObject = mode == 2 ? bool(area & (kOVLineAnnotationEndArea | kOVUnlockedShapeArea))
                                        : bool(area & kPDFAnnotationArea);
        if (!onObject)
            return OVCursorChoice::standard(Qt::ArrowCursor);
        return OVCursorChoice::standard(area & kOVIndexLabelArea ? Qt::PointingHandCursor : Qt::OpenHandCursor);
    }
    return {OVCursorChoice::PageView};
}
