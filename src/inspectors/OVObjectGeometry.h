#pragma once

#include "document/OVSelectableObject.h"

#include <QSizeF>

// The placement of page objects as the inspector reads and changes it,
// whatever their kind.

// A drawing line (or a kind of one), whose bounds hold its end point in
// place of a size.
bool isLine(const OVSelectableObject &object);
// Degrees; 0 for objects that do not turn.
float rotationOf(const OVSelectableObject &object);
// The rotation the user last gave: a polyline's from before its points
// were laid out again, when it has one.
float shownRotationOf(const OVSelectableObject &object);
// The size the object was made with; empty for objects without one.
QSizeF originalSizeOf(const OVSelectableObject &object);
// Each names no step.
void undoableSetRotation(const OVSelectableObject &object, float degrees);
void undoableCenterOnPage(const OVSelectableObject &object, bool horizontallyOnly);
// Whether the object lies in a group, which turns as a whole.
bool isGrouped(const OVSelectableObject &object);
