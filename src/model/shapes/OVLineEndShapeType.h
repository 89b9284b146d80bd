#pragma once

#include <QtGlobal>

// What finishes each end of a line; the value is the index of the choice in
// the user interface and in archives.
enum OVLineEndShapeType : quint32 {
    OVLineEndNone = 0,
    OVLineEndClosedArrow = 1,
    OVLineEndDoubleClosedArrow = 2,
    OVLineEndBarClosedArrow = 3,
    OVLineEndCurvedArrow = 4,
    OVLineEndBarCurvedArrow = 5,
    OVLineEndBar = 6,
    OVLineEndOpenArrow = 7,
    OVLineEndDoubleOpenArrow = 8,
    OVLineEndBarOpenArrow = 9,
    OVLineEndCircle = 10,
    OVLineEndSquare = 11,
};
