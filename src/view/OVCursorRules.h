#pragma once

#include "OVCursors.h"
#include "platform/ui/PDFAreaOfInterest.h"

// Which pointer the editing view shows over an area, from its mode, its
// tool and the keys held.
struct OVCursorContext {
    int viewMode = 0;
    bool toolArmed = false;
    bool freehandToolArmed = false;
    bool pickingLinkDestination = false;
    bool linkDeactivation = false;
    bool commandDown = false;
    bool verticalSplit = true;
    int thumbHovered = 0;
};

struct OVCursorChoice {
    enum Source {
        Unchanged, // the pointer stays as it is
        PageView,  // the page view's own choice
        Standard,  // a pointer of the system: shape
        Own,       // one of the view's own: own
    };
    Source source = Unchanged;
    Qt::CursorShape shape = Qt::ArrowCursor;
    OVCursors::Kind own = OVCursors::Target;

    bool operator==(const OVCursorChoice &) const = default;
    static OVCursorChoice standard(Qt::CursorShape shape) { return {Standard, shape}; }
    static OVCursorChoice ownCursor(OVCursors::Kind kind) { return {Own, Qt::BitmapCursor, kind}; }
};

OVCursorChoice cursorForAreaOfInterest(int area, const OVCursorContext &context);
