#pragma once

#include "platform/ui/PDFAreaOfInterest.h"

// The editing view's own bits of the area under the pointer, over the page
// view's low byte.
enum OVAreaOfInterestFlag : int {
    // The start or end handle of a line annotation (annotation editing).
    kOVLineAnnotationEndArea = 0x100,
    // A shape that is not locked (shape editing).
    kOVUnlockedShapeArea = 0x200,
    // A handle of an unlocked shape or of an annotation, or the split line.
    kOVHandleArea = 0x400,
    // An annotation's index badge (annotation editing).
    kOVIndexLabelArea = 0x800,
};
