#pragma once

#include <QCursor>

// The editing view's own pointer shapes, drawn once in code.
namespace OVCursors {

enum Kind {
    ResizeUphill,
    ResizeDownhill,
    ResizeHorizontally,
    ResizeVertically,
    ResizeAllDirections,
    Target,
    Pencil,
    RotateUpFacing,
    RotateDownFacing,
    RotateLeftFacing,
    RotateRightFacing,
    DisabledPointingHand,
};

const QCursor &cursor(Kind kind);

} // namespace OVCursors
