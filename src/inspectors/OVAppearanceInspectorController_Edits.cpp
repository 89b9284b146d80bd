/*
 * Carries edits from the appearance controls to the selected shapes and annotations as undoable
 * changes. Handlers that serve both sorts use the inspected object to choose between them, then
 * walk selectedObjects() and change those objects that answer for the needed capability. Some
 * annotation edits, such as colour, dash pattern and corner radius, stop at the inspected
 * annotation, while border style, border width and fill colour reach the whole selection.
 * Annotation border edits first pass through borderMadeIfNeeded(), so that there is a border to
 * change. nameStep() gives the undo step its title.
 */
#include "inspectors/OVAppearanceInspectorController.h"

#include "inspectors/OVInspectedObject.h"
#include "inspectors/OVInspectorCapabilities.h"
#include "model/annotations/PDFAnnotation_Extensions.h"
#include "model/annotations/PDFAnnotation_KindExtensions.h"
#include "model/annotations/PDFBorder_Extensions.h"
#include "model/shapes/OVFreehandSketch.h"
#include "model/shapes/OVLine.h"
#include "model/shapes/OVPolyLine.h"
#include "model/shapes/OVPolygon.h"
#include "platform/pdf/PDFAnnotationButtonWidget.h"
#include "platform/pdf/PDFAnnotationLine.h"

#include <QSignalBlocker>
#include <QSpinBox>

namespace {

using Capability = OVInspectorCapability;

// The gate for shape edits in general, not for strokes alone: fill, opacity, line joins and the
// even-odd rule ask it too. Callers use object.shape straight after a true answer without a null
// test, so the capability must only be answered by objects that have a shape.
bool strokes(const OVSelectableObject &object)
{
    return answers(object, Capability::ShapeStroke);
}

// The static cast relies on LineEnds being answered by no shape other than an OVLine. An object
// without a shape gives null as well, since a null pointer stays null through the cast, so callers
// can test and use the result in one condition.
std::shared_ptr<OVLine> lineOf(const OVSelectableObject &object)
{
    return answers(object, Capability::LineEnds) ? std::static_pointer_cast<OVLine>(object.shape) : nullptr;
}

} // namespace

bool OVAppearanceInspectorController::inspectsAnnotation() const
{
    return inspectedObject().annotation() != nullptr;
}

// changeLineEnd() depends on this kind test before it casts the annotation to PDFAnnotationLine
// without a check of its own.
bool OVAppearanceInspectorController::inspectsLineAnnotation() const
{
    const std::shared_ptr<PDFAnnotation> &annotation = inspectedObject().annotation();
    return annotation && annotation->kind() == PDFAnnotation::Kind::Line;
}

// Making the border is an undoable change of its own, so undoing the edit can also take the new
// border away. The border is read back from the annotation at the end, so that callers change the
// one it holds.
std::shared_ptr<PDFBorder> OVAppearanceInspectorController::borderMadeIfNeeded(
    const std::shared_ptr<PDFAnnotation> &annotation)
{
    if (!annotation->border())
        undoableSetBorder(annotation, std::make_shared<PDFBorder>());
    return annotation->border();
}

void OVAppearanceInspectorController::changeStrokePattern(int index)
{
    // The menu holds the shapes' styles while a shape is inspected and the
    // border styles while an annotation is: an index means a style of the
    // inspected object's own sort only.
    const bool borders = inspectsAnnotation();
    // Stays false when no selected object takes a stroke style, and then no step is named.
    bool changed = false;
    for (const OVSelectableObject &object : selectedObjects()) {
        if (!borders && strokes(object)) {
            // Indexes 2 to 7 pick entries 0 to 5 of dashPatterns(), so index 4 takes entry 2, and
            // the list must have at least six entries. The solid style clears the dashes, as a
            // pattern left over from before would contradict it. Any other index leaves the dash
            // pattern alone.
            object.shape->undoableSetStrokeStyle(unsigned(index));
            if (index == OVShape::SolidStroke)
                object.shape->undoableSetDashPattern({});
            else if (index >= 2 && index <= 7)
                object.shape->undoableSetDashPattern(OVShape::dashPatterns().at(index - 2));
            changed = true;
        } else if (borders && answers(object, Capability::AnnotationBorder)) {
            // The first menu row means no border and removes it. The rows after it are one ahead
            // of the enum, so index 1 becomes PDFBorder::Style(0) and index 3 becomes
            // PDFBorder::Style(2).
            if (index == 0)
                undoableSetBorder(object.annotation, nullptr);
            else
                undoableSetStyle(borderMadeIfNeeded(object.annotation), PDFBorder::Style(index - 1), object.annotation);
            changed = true;
        }
    }
    if (changed)
        nameStep("Change stroke style");
}

void OVAppearanceInspectorController::changeStrokeDashPattern(const QString &text)
{
    // Whole numbers separated by single spaces: "4 2" gives 4 and 2. A part that does not read as
    // a whole number counts as 0, which includes the empty part between two neighbouring spaces.
    QList<double> pattern;
    for (const QString &part : text.split(QLatin1Char(' ')))
        pattern.append(part.toInt());
    // Only the inspected annotation gets the pattern, even when more annotations are selected. The
    // shape branch below changes every selected shape that strokes.
    if (const std::shared_ptr<PDFAnnotation> &annotation = inspectedObject().annotation()) {
        nameStep("Set annotation custom dash pattern");
        undoableSetDashPattern(borderMadeIfNeeded(annotation), pattern, annotation);
        return;
    }
    nameStep("Change stroke custom dash pattern");
    for (const OVSelectableObject &object : selectedObjects()) {
        if (strokes(object))
            object.shape->undoableSetDashPattern(pattern);
    }
}

// A width means the same for shapes and annotation borders, unlike a style index, so there is no
// test of the inspected object and a mixed selection changes as a whole. An annotation without a
// border gets one first.
void OVAppearanceInspectorController::changeStrokeWidth(double width)
{
    bool changed = false;
    for (const OVSelectableObject &object : selectedObjects()) {
        if (strokes(object)) {
            object.shape->undoableSetLineWidth(float(width));
            changed = true;
        } else if (answers(object, Capability::AnnotationBorder)) {
            undoableSetLineWidth(borderMadeIfNeeded(object.annotation), float(width), object.annotation);
            changed = true;
        }
    }
    if (changed)
        nameStep("Set line width");
}

// Applies to shapes only. While no shape is inspected it returns before naming a step, so the undo
// title of an earlier edit is not overwritten.
void OVAppearanceInspectorController::changeStrokeDashPatternLink(bool link)
{
    if (!inspectedObject().shape())
        return;
    nameStep(link ? "Link dash pattern to line width" : "Unlink dash pattern and line width");
    for (const OVSelectableObject &object : selectedObjects()) {
        if (strokes(object))
            object.shape->undoableLinkStrokePatternToLineWidth(link);
    }
}

void OVAppearanceInspectorController::changeStrokePatternPhase(double phase)
{
    if (!inspectedObject().shape())
        return;
    nameStep("Set stroke pattern phase");
    for (const OVSelectableObject &object : selectedObjects()) {
        if (strokes(object))
            object.shape->undoableSetStrokePatternPhase(float(phase));
    }
}

// An annotation has one colour here and takes it alone. For shapes this is the stroke colour,
// separate from the fill colour that changeFillColor() sets.
void OVAppearanceInspectorController::changeStrokeColor(const QColor &color)
{
    if (const std::shared_ptr<PDFAnnotation> &annotation = inspectedObject().annotation()) {
        nameStep("Set annotation color");
        undoableSetColor(annotation, color);
        return;
    }
    nameStep("Set color");
    for (const OVSelectableObject &object : selectedObjects()) {
        if (strokes(object))
            object.shape->undoableSetStrokeColor(color);
    }
}

void OVAppearanceInspectorController::changeHorizontalCornerRadius(double radius)
{
    changeCornerRadius(true, radius);
}

void OVAppearanceInspectorController::changeVerticalCornerRadius(double radius)
{
    changeCornerRadius(false, radius);
}

// Both corner radius controls end here, and the flag picks the getter, the setter and the step
// title together, so the three choices must stay in agreement.
void OVAppearanceInspectorController::changeCornerRadius(bool horizontal, double radius)
{
    if (const std::shared_ptr<PDFAnnotation> &annotation = inspectedObject().annotation()) {
        // A radius equal to the present one makes no undo step. An annotation without a border has
        // nothing to compare with, so it goes on and receives a border even for a radius of 0.
        const std::shared_ptr<PDFBorder> border = annotation->border();
        if (border && (horizontal ? border->horizontalCornerRadius() : border->verticalCornerRadius()) == radius)
            return;
        nameStep(horizontal ? "Set annotation border horizontal corner radius"
                            : "Set annotation border vertical corner radius");
        if (horizontal)
            undoableSetHorizontalCornerRadius(borderMadeIfNeeded(annotation), float(radius), annotation);
        else
            undoableSetVerticalCornerRadius(borderMadeIfNeeded(annotation), float(radius), annotation);
        return;
    }
    // The inspected shape alone decides whether there is a change: if it already has this radius,
    // the other selected shapes keep theirs. The radius is narrowed before the comparison because
    // the setters below receive a float, and 0.1 as a double is not equal to 0.1f.
    const std::shared_ptr<OVShape> &inspected = inspectedObject().shape();
    if (!inspected
        || (horizontal ? inspected->horizontalCornerRadius() : inspected->verticalCornerRadius()) == float(radius))
        return;
    nameStep(horizontal ? "Set horizontal corner radius" : "Set vertical corner radius");
    for (const OVSelectableObject &object : selectedObjects()) {
        // Narrower than strokes(): a selected shape without corner radii is passed over and the
        // rest still change.
        if (!answers(object, Capability::CornerRadii))
            continue;
        if (horizontal)
            object.shape->undoableSetHorizontalCornerRadius(float(radius));
        else
            object.shape->undoableSetVerticalCornerRadius(float(radius));
    }
}

void OVAppearanceInspectorController::changeStartShape(int index)
{
    changeLineEnd(true, index);
}

void OVAppearanceInspectorController::changeEndShape(int index)
{
    changeLineEnd(false, index);
}

void OVAppearanceInspectorController::changeLineEnd(bool start, int index)
{
    // The menu index becomes the LineStyle value unchanged, so the menu rows must follow the order
    // of that enum. For shapes the same index is passed on as the shape type number.
    if (inspectsLineAnnotation()) {
        const auto line = std::static_pointer_cast<PDFAnnotationLine>(inspectedObject().annotation());
        nameStep(start ? "Set dynamic line annotation start shape style"
                       : "Set dynamic line annotation end shape style");
        if (start)
            undoableSetStartLineStyle(line, PDFAnnotationLine::LineStyle(index));
        else
            undoableSetEndLineStyle(line, PDFAnnotationLine::LineStyle(index));
        return;
    }
    nameStep(start ? "Set static line annotation start shape style" : "Set static line annotation end shape style");
    for (const OVSelectableObject &object : selectedObjects()) {
        if (auto line = lineOf(object)) {
            if (start)
                line->undoableSetStartShapeType(quint32(index));
            else
                line->undoableSetEndShapeType(quint32(index));
        }
    }
}

// Works on line shapes only. A line annotation has no branch here, and lineOf() passes over
// objects that have no line shape.
void OVAppearanceInspectorController::changeStartShapeSize(double scale)
{
    nameStep("Set start shape size");
    for (const OVSelectableObject &object : selectedObjects()) {
        if (auto line = lineOf(object))
            line->undoableSetStartShapeScale(float(scale));
    }
}

void OVAppearanceInspectorController::changeEndShapeSize(double scale)
{
    nameStep("Set end shape size");
    for (const OVSelectableObject &object : selectedObjects()) {
        if (auto line = lineOf(object))
            line->undoableSetEndShapeScale(float(scale));
    }
}

void OVAppearanceInspectorController::changeStartShapeColor(const QColor &color)
{
    if (inspectsLineAnnotation()) {
        // One colour fills both ends of a line annotation.
        nameStep("Set annotation shape color");
        undoableSetInteriorColor(inspectedObject().annotation(), color);
        return;
    }
    nameStep("Set start shape color");
    for (const OVSelectableObject &object : selectedObjects()) {
        if (auto line = lineOf(object))
            line->undoableSetStartShapeFillColor(color);
    }
}

void OVAppearanceInspectorController::changeEndShapeColor(const QColor &color)
{
    // For a line annotation this does exactly what changeStartShapeColor() does, down to the step
    // title, so the two branches must change together. Line shapes keep separate colours for their
    // two ends.
    if (inspectsLineAnnotation()) {
        nameStep("Set annotation shape color");
        undoableSetInteriorColor(inspectedObject().annotation(), color);
        return;
    }
    nameStep("Set end shape color");
    for (const OVSelectableObject &object : selectedObjects()) {
        if (auto line = lineOf(object))
            line->undoableSetEndShapeFillColor(color);
    }
}

void OVAppearanceInspectorController::changeDrawsFill(bool fill)
{
    if (inspectedObject().shape()) {
        nameStep(fill ? "Set fill" : "Remove fill");
        // Only the flag changes, and no fill colour is set, so turning the fill off and on again
        // does not replace a shape's colour.
        for (const OVSelectableObject &object : selectedObjects()) {
            if (strokes(object))
                object.shape->undoableSetDrawsFill(fill);
        }
        return;
    }
    const std::shared_ptr<PDFAnnotation> &annotation = inspectedObject().annotation();
    // Three cases are told apart: no value means that there is no interior colour to edit, an
    // invalid colour means that the interior is not filled, and a valid colour means that it is.
    const std::optional<QColor> interior = annotation ? interiorColor(*annotation) : std::nullopt;
    // Leaves when the annotation is already as asked: a valid colour with fill true, or an invalid
    // one with fill false.
    if (!interior || interior->isValid() == fill)
        return;
    nameStep(fill ? "Set fill" : "Remove fill");
    // The absence of a fill is stored as an invalid colour, so no former colour remains to bring
    // back, and switching the fill on starts from white.
    undoableSetInteriorColor(annotation, fill ? QColor(Qt::white) : QColor());
}

void OVAppearanceInspectorController::changeFillColor(const QColor &color)
{
    if (inspectedObject().shape()) {
        nameStep("Set fill color");
        for (const OVSelectableObject &object : selectedObjects()) {
            if (strokes(object)) {
                // Choosing a colour also switches the fill on; otherwise the new colour would not
                // show in a shape that draws no fill.
                object.shape->undoableSetFillColor(color);
                object.shape->undoableSetDrawsFill(true);
            }
        }
        return;
    }
    if (!inspectsAnnotation())
        return;
    nameStep("Set annotation fill color");
    for (const OVSelectableObject &object : selectedObjects()) {
        const std::shared_ptr<PDFAnnotation> &annotation = object.annotation;
        if (!annotation)
            continue;
        // The order of these tests matters. Button widgets and free text are settled by kind
        // before any capability is asked, since their fill goes through other setters. An
        // annotation that answers for both InteriorColor and BackgroundColor has only its interior
        // changed.
        if (annotation->kind() == PDFAnnotation::Kind::ButtonWidget)
            undoableSetButtonWidgetBackgroundColor(std::static_pointer_cast<PDFAnnotationButtonWidget>(annotation),
                                                   color);
        else if (annotation->kind() == PDFAnnotation::Kind::FreeText)
            undoableSetColor(annotation, color);
        else if (answers(object, Capability::InteriorColor))
            undoableSetInteriorColor(annotation, color);
        else if (answers(object, Capability::BackgroundColor))
            undoableSetBackgroundColor(annotation, color);
    }
}

void OVAppearanceInspectorController::changeFillBlendMode(int mode)
{
    nameStep("Set fill blend mode");
    for (const OVSelectableObject &object : selectedObjects()) {
        if (strokes(object))
            object.shape->undoableSetFillBlendMode(mode);
    }
}

// Annotations have no branch here: an object that does not answer for ShapeStroke keeps its
// opacity.
void OVAppearanceInspectorController::changeOpacity(double opacity)
{
    nameStep("Set opacity");
    for (const OVSelectableObject &object : selectedObjects()) {
        if (strokes(object))
            object.shape->undoableSetOpacity(float(opacity));
    }
}

// The style is passed on as a plain number, so the control's values must match the shape's own
// numbering of join styles. The same holds for the cap styles in changeEndPoints().
void OVAppearanceInspectorController::changeCorners(int style)
{
    nameStep("Set corner style");
    for (const OVSelectableObject &object : selectedObjects()) {
        if (strokes(object))
            object.shape->undoableSetLineJoinStyle(unsigned(style));
    }
}

void OVAppearanceInspectorController::changeEndPoints(int style)
{
    nameStep("Set end point style");
    for (const OVSelectableObject &object : selectedObjects()) {
        if (strokes(object))
            object.shape->undoableSetLineCapStyle(unsigned(style));
    }
}

void OVAppearanceInspectorController::changeUsesEvenOddRule()
{
    nameStep("Toggle even-odd rule");
    for (const OVSelectableObject &object : selectedObjects()) {
        // Each shape flips its own flag instead of taking a common value, so in a selection with
        // one on and one off the two trade states.
        if (strokes(object))
            object.shape->undoableSetUsesEvenOddRule(!object.shape->usesEvenOddRule());
    }
}

void OVAppearanceInspectorController::changeNumberOfPolygonSides(int sides)
{
    // With nothing selected the number waits for the next polygon drawn.
    {
        // setValue() would otherwise emit valueChanged and could start this edit a second time.
        // The inner block ends the silence before any shape is changed.
        const QSignalBlocker quiet(m_polygonSides);
        m_polygonSides->setValue(sides);
    }
    const QList<OVSelectableObject> selection = selectedObjects();
    if (selection.isEmpty())
        return;
    nameStep("Set number of polygon sides");
    for (const OVSelectableObject &object : selection) {
        // The cast is unchecked and relies on PolygonSides being answered by OVPolygon shapes
        // only.
        if (answers(object, Capability::PolygonSides))
            std::static_pointer_cast<OVPolygon>(object.shape)->undoableSetNumberOfPolygonSides(unsigned(sides));
    }
}

void OVAppearanceInspectorController::changePathClosedState(bool closes)
{
    nameStep(closes ? "Close path" : "Don't Close path");
    for (const OVSelectableObject &object : selectedObjects()) {
        if (!answers(object, Capability::ClosesPath))
            continue;
        // Each of the two classes has its own undoableSetClosesPath(), so the class has to be
        // found out at run time. A shape of any other class is left unchanged even if it answers
        // for the capability.
        if (auto polyline = std::dynamic_pointer_cast<OVPolyLine>(object.shape))
            polyline->undoableSetClosesPath(closes);
        else if (auto sketch = std::dynamic_pointer_cast<OVFreehandSketch>(object.shape))
            sketch->undoableSetClosesPath(closes);
    }
}

void OVAppearanceInspectorController::changeHasCalloutState(bool hasCallout)
{
    nameStep(hasCallout ? "Set callout" : "Remove callout");
    for (const OVSelectableObject &object : selectedObjects()) {
        if (answers(object, Capability::Callout))
            object.shape->undoableSetHasCallout(hasCallout);
    }
}

void OVAppearanceInspectorController::changeHasCalloutKneeState(bool hasKnee)
{
    nameStep(hasKnee ? "Set callout" : "Remove callout");
    for (const OVSelectableObject &object : selectedObjects()) {
        // The test is whether the shape can have a callout, not whether it has one at present, so
        // the knee can be set while the callout is off.
        if (answers(object, Capability::Callout))
            object.shape->undoableSetHasCalloutKnee(hasKnee);
    }
}
