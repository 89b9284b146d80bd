/*
 * Carries the user's changes from the pane to the selected objects as undoable steps. For position
 * and size, withEdge turns an object's present bounds and the one changed number into a full
 * rectangle, which the object commands then set. Rotation, centring, lock and proportion
 * constraint name their step first and then go through the selection, passing over objects that
 * don't answer the capability concerned. Restoring the original size touches the inspected object
 * alone.
 */
#include "document/ObjectCommands.h"
#include "inspectors/OVPlacementInspectorController.h"

#include "platform/ui/MetricsField.h"
#include "inspectors/OVInspectedObject.h"
#include "inspectors/OVInspectorCapabilities.h"
#include "inspectors/OVInspectorStepper.h"
#include "inspectors/OVObjectGeometry.h"
#include "model/shapes/OVLine.h"

#include <QLineEdit>

namespace {

// bounds with one edge given value. A line keeps its end point in its size:
// the width field is the end point's x and the height field its y, and the
// line never keeps proportions. An object that keeps its proportions changes
// both.
QRectF withEdge(const OVSelectableObject &object, int edge, double value)
{
    // Repeats the order of the controller's private Edge, which this free function can't name;
    // callers pass int(edge). A change of order there must be made here and in edgeOf, which uses
    // the bare numbers.
    enum { X, Y, Width, Height };
    QRectF bounds = object.bounds();
    switch (edge) {
    case X:
        // Moving keeps the size part as it is, so for a line the end point in the rectangle stays
        // where it was.
        bounds.moveLeft(value);
        break;
    case Y:
        bounds.moveTop(value);
        break;
    case Width:
    case Height: {
        const bool widthField = edge == Width;
        // Both sides must differ from 0, or the ratio would be 0 or infinite; such an object
        // changes only the side that was typed.
        if (!isLine(object) && object.shape && object.shape->constrainsProportions() && bounds.height() != 0
            && bounds.width() != 0) {
            // At 200 by 100 the ratio is 2: a width of 300 gives 300 by 150, a height of 50 gives
            // 100 by 50.
            const double ratio = bounds.width() / bounds.height();
            bounds.setSize(widthField ? QSizeF(value, value / ratio) : QSizeF(value * ratio, value));
        } else if (widthField) {
            bounds.setWidth(value);
        } else {
            bounds.setHeight(value);
        }
        break;
    }
    }
    return bounds;
}

// Takes the same numbers as withEdge, 0 to 3 for x, y, width and height, so that a step can start
// from each object's own value.
double edgeOf(const OVSelectableObject &object, int edge)
{
    const QRectF bounds = object.bounds();
    switch (edge) {
    case 0:
        return bounds.x();
    case 1:
        return bounds.y();
    case 2: return bounds.width();
    default: return bounds.height();
    }
}

} // namespace

// Gives every fitting object in the selection the same value, whatever it had before. Without
// object commands, or while ignoreContentsUpdate() holds, nothing is written.
void OVPlacementInspectorController::setEdge(Edge edge, double value)
{
    ObjectCommands *objectCommands = currentObjectCommands();
    if (!objectCommands || ignoreContentsUpdate())
        return;
    const bool size = edge == Edge::Width || edge == Edge::Height;
    const bool inspectedIsLine = isLine(inspectedObject().pageObject);
    for (const OVSelectableObject &object : selectedObjects()) {
        if (!answers(object, OVInspectorCapability::Bounds))
            continue;
        // Typed sizes keep lines and other objects apart: with a line
        // active only lines change, with another object only the others.
        if (size && isLine(object) != inspectedIsLine)
            continue;
        objectCommands->undoableSetBoundsOfObject(withEdge(object, int(edge), value), object);
    }
}

void OVPlacementInspectorController::stepEdge(Edge edge, OVInspectorStepper *stepper, MetricsField *field)
{
    ObjectCommands *objectCommands = currentObjectCommands();
    if (!objectCommands || ignoreContentsUpdate())
        return;
    // With the placeholder showing, the stepper's value is no coordinate, only a direction
    // measured against 1. With x at 10 and 20, a step up makes them 11 and 21. When a value is
    // shown, the stepper already holds the new one for all.
    const bool mixed = field->showsPlaceholder();
    const double offset = stepper->value() >= 1.0 ? 1.0 : -1.0;
    for (const OVSelectableObject &object : selectedObjects()) {
        if (!answers(object, OVInspectorCapability::Bounds))
            continue;
        const double value = mixed ? edgeOf(object, int(edge)) + offset : stepper->value();
        objectCommands->undoableSetBoundsOfObject(withEdge(object, int(edge), value), object);
    }
    // Back to the mark, so that the next click is again read as a direction from 1.
    if (mixed)
        stepper->setValue(1.0);
}

// Leaves before naming a step when the inspected object already has this angle, as after
// committing an unchanged field. The value is narrowed first because rotations are floats: 0.1 as
// a double would not equal 0.1f.
void OVPlacementInspectorController::setRotation(double degrees)
{
    const OVSelectableObject &inspected = inspectedObject().pageObject;
    if (answers(inspected, OVInspectorCapability::Rotation) && rotationOf(inspected) == float(degrees))
        return;
    rotateSelection(float(degrees));
}

void OVPlacementInspectorController::stepRotation()
{
    const OVSelectableObject &inspected = inspectedObject().pageObject;
    if (areRotationsEqual()) {
        setRotation(m_rotationStepper->value());
        return;
    }
    rotateSelection(rotationOf(inspected) + (m_rotationStepper->value() >= 1.0 ? 1.0f : -1.0f));
}

// undoableSetRotation names no step, so it is named here, once for the whole selection.
void OVPlacementInspectorController::rotateSelection(float degrees)
{
    nameStep("Set rotation");
    for (const OVSelectableObject &object : selectedObjects()) {
        if (answers(object, OVInspectorCapability::Rotation) && !isGrouped(object))
            undoableSetRotation(object, degrees);
    }
}

void OVPlacementInspectorController::setConstrainsProportions(bool constrains)
{
    nameStep(constrains ? "Turn on proportion constraint" : "Turn off proportion constraint");
    for (const OVSelectableObject &object : selectedObjects()) {
        if (answers(object, OVInspectorCapability::ConstrainsProportions))
            object.shape->undoableSetConstrainsProportions(constrains);
    }
}

// Objects already in the wanted state are skipped, so only real changes are recorded.
void OVPlacementInspectorController::changeLockedState(bool locked)
{
    const QList<OVSelectableObject> selection = selectedObjects();
    const bool one = selection.size() == 1;
    nameStep(locked ? (one ? "Lock object" : "Lock objects") : (one ? "Unlock object" : "Unlock objects"));
    for (const OVSelectableObject &object : selection) {
        if (answers(object, OVInspectorCapability::Lock) && object.shape->isLocked() != locked)
            object.shape->undoableSetLockedState(locked);
    }
}

void OVPlacementInspectorController::centerOnPage(bool horizontallyOnly)
{
    const QList<OVSelectableObject> selection = selectedObjects();
    nameStep(selection.size() == 1 ? "Center object on page" : "Center objects on page");
    for (const OVSelectableObject &object : selection) {
        if (answers(object, OVInspectorCapability::CenterOnPage))
            undoableCenterOnPage(object, horizontallyOnly);
    }
}

// Keeps the origin and puts back the size. The test for an empty original comes before the shape
// is used, as objects without an original size end there.
void OVPlacementInspectorController::restoreOriginalBounds()
{
    const OVSelectableObject &object = inspectedObject().pageObject;
    const QSizeF original = originalSizeOf(object);
    if (original.isEmpty())
        return;
    QRectF bounds = object.bounds();
    // A line needs an end point in place of a size: from a start at 100, 700 an original of 50 by
    // 20 gives the end point 150, 680.
    if (typeid(*object.shape) == typeid(OVLine))
        bounds.setSize(QSizeF(bounds.x() + original.width(), bounds.y() - original.height()));
    else
        bounds.setSize(original);
    // Named, so that the Edit menu says what it undoes.
    nameStep("Restore original size");
    object.shape->undoableSetBounds(bounds);
}
