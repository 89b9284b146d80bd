/*
 * Gives the inspectors one set of geometry calls for a selected object, whether it holds a shape
 * or an annotation. Each call that handles both asks the shape first and turns to the annotation
 * only without one. Rotation reaches only text widget annotations, while centring takes any
 * annotation.
 */
#include "inspectors/OVObjectGeometry.h"

#include "inspectors/OVInspectorCapabilities.h"
#include "model/annotations/PDFAnnotation_Extensions.h"
#include "model/annotations/PDFAnnotation_KindExtensions.h"
#include "model/shapes/OVLine.h"
#include "model/shapes/OVPolyLine.h"
#include "platform/pdf/PDFAnnotationTextWidget.h"

namespace {

std::shared_ptr<PDFAnnotationTextWidget> textWidget(const OVSelectableObject &object)
{
    // The kind is tested first because the static cast below checks nothing itself.
    if (!object.annotation || object.annotation->kind() != PDFAnnotation::Kind::TextWidget)
        return nullptr;
    return std::static_pointer_cast<PDFAnnotationTextWidget>(object.annotation);
}

} // namespace

bool isLine(const OVSelectableObject &object)
{
    // A null shape casts to null too, so an annotation or an empty selection is no line.
    return std::dynamic_pointer_cast<OVLine>(object.shape) != nullptr;
}

float rotationOf(const OVSelectableObject &object)
{
    if (object.shape)
        return object.shape->rotation();
    if (auto widget = textWidget(object))
        return float(widget->rotation());
    return 0;
}

float shownRotationOf(const OVSelectableObject &object)
{
    if (auto polyline = std::dynamic_pointer_cast<OVPolyLine>(object.shape)) {
        // A saved rotation of -1 means there is none. With 30 saved, 30 is shown whatever
        // rotation() returns; with -1, rotation() is shown.
        if (polyline->savedRotation() != -1)
            return polyline->savedRotation();
    }
    return rotationOf(object);
}

QSizeF originalSizeOf(const OVSelectableObject &object)
{
    // The shape is used without a null test, so the capability must be answered only for objects
    // that have one. Otherwise the result is an invalid size, -1 by -1, not an empty one.
    return answers(object, OVInspectorCapability::OriginalSize) ? object.shape->originalSize() : QSizeF();
}

void undoableSetRotation(const OVSelectableObject &object, float degrees)
{
    // An object with neither a shape nor a text widget is left as it is. The call with the widget
    // goes to another overload, not back here.
    if (object.shape)
        object.shape->undoableSetRotation(degrees);
    else if (auto widget = textWidget(object))
        undoableSetRotation(widget, degrees);
}

void undoableCenterOnPage(const OVSelectableObject &object, bool horizontallyOnly)
{
    if (object.shape) {
        if (horizontallyOnly)
            object.shape->undoableCenterOnPageHorizontally();
        else
            object.shape->undoableCenterOnPage();
    } else if (object.annotation) {
        if (horizontallyOnly)
            undoableCenterOnPageHorizontally(object.annotation);
        else
            undoableCenterOnPage(object.annotation);
    }
}

bool isGrouped(const OVSelectableObject &object)
{
    return object.shape && object.shape->group();
}
