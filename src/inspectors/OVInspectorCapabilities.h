#pragma once

#include "document/OVSelectableObject.h"

#include <QColor>

#include <optional>

// What each kind of page object lets the inspector's panes show and change.
// A pane edits every selected object that has the capability of the edit
// and passes over the others without a word.
enum class OVInspectorCapability {
    Bounds,
    Rotation,
    // A polyline's rotation from before its points were laid out again.
    SavedRotation,
    OriginalSize,
    ConstrainsProportions,
    Lock,
    CenterOnPage,
    // A drawing object's stroke and fill: style, width, dash, colours, joins,
    // caps, opacity, blend mode and winding rule.
    ShapeStroke,
    CornerRadii,
    LineEnds,
    PolygonSides,
    ClosesPath,
    Callout,
    // An annotation's colour, border, and fill colours.
    AnnotationColor,
    AnnotationBorder,
    InteriorColor,
    BackgroundColor,
    LineStyles,
};

bool answers(const OVSelectableObject &object, OVInspectorCapability capability);

// The fill colour of an annotation that has an interior colour, and its
// undoable setter (the caller names the step); nothing for other kinds.
std::optional<QColor> interiorColor(const PDFAnnotation &annotation);
void undoableSetInteriorColor(const std::shared_ptr<PDFAnnotation> &annotation, const QColor &color);
// The same for the background of form fields.
void undoableSetBackgroundColor(const std::shared_ptr<PDFAnnotation> &annotation, const QColor &color);
