/*
 * Decides from fixed tables which inspector edits an object supports, and passes fill colour calls
 * on to the concrete annotation class. A query looks first at the set shared by all shapes or all
 * annotations, then at the row for the object's own kind. The colour functions repeat the kinds of
 * the annotation table in their own branches, so the two have to be changed together.
 */
#include "inspectors/OVInspectorCapabilities.h"

#include "model/annotations/PDFAnnotation_KindExtensions.h"
#include "model/shapes/OVFreehandSketch.h"
#include "model/shapes/OVLine.h"
#include "model/shapes/OVPolyLine.h"
#include "model/shapes/OVPolygon.h"
#include "model/shapes/OVRectangle.h"
#include "model/shapes/OVTextBox.h"
#include "platform/pdf/PDFAnnotationChoiceWidget.h"
#include "platform/pdf/PDFAnnotationCircle.h"
#include "platform/pdf/PDFAnnotationSquare.h"
#include "platform/pdf/PDFAnnotationTextWidget.h"

#include <initializer_list>
#include <typeindex>

namespace {

using Capability = OVInspectorCapability;

// A set of capabilities with one bit for each, at the enumerator's value: Rotation is 1 and
// BackgroundColor 16, so the pair gives 2 + 65536 = 65538. The enumerators have to stay below 32,
// the width of bits.
struct Capabilities {
    quint32 bits = 0;
    Capabilities(std::initializer_list<Capability> list)
    {
        for (Capability capability : list)
            bits |= 1u << unsigned(capability);
    }
    bool has(Capability capability) const { return bits & (1u << unsigned(capability)); }
};

const Capabilities everyShape = {Capability::Bounds,       Capability::Rotation, Capability::OriginalSize,
                                 Capability::ConstrainsProportions, Capability::Lock, Capability::CenterOnPage,
                                 Capability::ShapeStroke};
const Capabilities everyAnnotation = {Capability::Bounds, Capability::CenterOnPage, Capability::AnnotationColor,
                                      Capability::AnnotationBorder};

struct ShapeRow {
    std::type_index kind;
    Capabilities extra;
};

// By the object's own class: a kind derived from one of these has only
// what every shape has.
const ShapeRow shapeRows[] = {
    {typeid(OVRectangle), {Capability::CornerRadii, Capability::Callout}},
    {typeid(OVTextBox), {Capability::CornerRadii, Capability::Callout}},
    {typeid(OVLine), {Capability::LineEnds}},
    {typeid(OVPolygon), {Capability::PolygonSides}},
    {typeid(OVPolyLine), {Capability::ClosesPath, Capability::SavedRotation}},
    {typeid(OVFreehandSketch), {Capability::ClosesPath}},
};

struct AnnotationRow {
    PDFAnnotation::Kind kind;
    Capabilities extra;
};

// Matched by kind(), not by C++ class as the shapes are. A kind without a row has just what
// everyAnnotation holds.
const AnnotationRow annotationRows[] = {
    {PDFAnnotation::Kind::Line, {Capability::InteriorColor, Capability::LineStyles}},
    {PDFAnnotation::Kind::Square, {Capability::InteriorColor}},
    {PDFAnnotation::Kind::Circle, {Capability::InteriorColor}},
    {PDFAnnotation::Kind::TextWidget, {Capability::Rotation, Capability::BackgroundColor}},
    {PDFAnnotation::Kind::ChoiceWidget, {Capability::BackgroundColor}},
};

} // namespace

bool answers(const OVSelectableObject &object, OVInspectorCapability capability)
{
    if (object.shape) {
        if (everyShape.has(capability))
            return true;
        // typeid of the dereferenced pointer gives the object's dynamic class, which is what the
        // rows are keyed by.
        const std::type_index kind = typeid(*object.shape);
        for (const ShapeRow &row : shapeRows) {
            if (row.kind == kind)
                return row.extra.has(capability);
        }
        return false;
    }
    if (object.annotation) {
        if (everyAnnotation.has(capability))
            return true;
        // A square asked for InteriorColor misses the common set, finds its row and gets true;
        // asked for LineStyles it finds the same row and gets false.
        for (const AnnotationRow &row : annotationRows) {
            if (row.kind == object.annotation->kind())
                return row.extra.has(capability);
        }
    }
    return false;
}

// The cases are the kinds with InteriorColor in annotationRows. A kind added there needs a case
// here and in the setter below, or its colour reads as nothing and edits to it are dropped.
std::optional<QColor> interiorColor(const PDFAnnotation &annotation)
{
    switch (annotation.kind()) {
    case PDFAnnotation::Kind::Line:
        return static_cast<const PDFAnnotationLine &>(annotation).interiorColor();
    case PDFAnnotation::Kind::Square:
        return static_cast<const PDFAnnotationSquare &>(annotation).interiorColor();
    case PDFAnnotation::Kind::Circle:
        return static_cast<const PDFAnnotationCircle &>(annotation).interiorColor();
    default:
        return std::nullopt;
    }
}

// The annotation must not be null. The cast to the concrete pointer type selects the overload for
// that class; passing the annotation on as it is would call this function again without end.
void undoableSetInteriorColor(const std::shared_ptr<PDFAnnotation> &annotation, const QColor &color)
{
    switch (annotation->kind()) {
    case PDFAnnotation::Kind::Line:
        undoableSetInteriorColor(std::static_pointer_cast<PDFAnnotationLine>(annotation), color);
        break;
    case PDFAnnotation::Kind::Square:
        undoableSetInteriorColor(std::static_pointer_cast<PDFAnnotationSquare>(annotation), color);
        break;
    case PDFAnnotation::Kind::Circle:
        undoableSetInteriorColor(std::static_pointer_cast<PDFAnnotationCircle>(annotation), color);
        break;
    default:
        break;
    }
}

// Other kinds are left unchanged. As with the interior colour, the cast for a text widget keeps
// the call from coming back to this function.
void undoableSetBackgroundColor(const std::shared_ptr<PDFAnnotation> &annotation, const QColor &color)
{
    if (annotation->kind() == PDFAnnotation::Kind::TextWidget)
        undoableSetBackgroundColor(std::static_pointer_cast<PDFAnnotationTextWidget>(annotation), color);
    else if (annotation->kind() == PDFAnnotation::Kind::ChoiceWidget)
        undoableSetChoiceWidgetBackgroundColor(std::static_pointer_cast<PDFAnnotationChoiceWidget>(annotation), color);
}
