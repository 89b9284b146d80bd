/*
 * Works out the text of the panel's summary button from the shown pane and the inspected object.
 * The placement, appearance and annotation panes name the object itself, through its annotation
 * kind, its page number or its shape class. The other panes, and those three when nothing is
 * inspected, get a text that depends on the pane alone or on the current page number.
 */
#include "inspectors/OVInspectorSummary.h"

#include "inspectors/OVInspectedObject.h"
#include "inspectors/OVInspectorPanelController.h"
#include "model/shapes/OVFreehandSketch.h"
#include "model/shapes/OVLine.h"
#include "model/shapes/OVOval.h"
#include "model/shapes/OVPolyLine.h"
#include "model/shapes/OVPolygon.h"
#include "model/shapes/OVRectangle.h"
#include "model/shapes/OVTextBox.h"
#include "platform/pdf/PDFAnnotationText.h"
#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFOutline.h"
#include "platform/pdf/PDFPage.h"

#include <QCoreApplication>

#include <typeindex>

namespace {

QString localized(const char *text)
{
    return QCoreApplication::translate("Localizable", text);
}

// An unknown kind ends in an empty title. The switch has no default, so a compiler that warns
// about unhandled enumerators can point at a kind added later.
QString annotationTitle(const PDFAnnotation &annotation)
{
    using Kind = PDFAnnotation::Kind;
    switch (annotation.kind()) {
    case Kind::Markup:
        return localized("Markup Annotation");
    case Kind::Link:
        return localized("Link Annotation");
    case Kind::FreeText:
        return localized("Free Text Annotation");
    case Kind::Line:
        return localized("Line Annotation");
    case Kind::Square:
        return localized("Square Annotation");
    case Kind::Circle:
        return localized("Circle Annotation");
    case Kind::Text:
        // The kit's own notes; kinds made from them are named apart.
        return typeid(annotation) == typeid(PDFAnnotationText) ? localized("Note Annotation")
                                                                 : localized("Text Annotation");
    case Kind::TextWidget:
        return localized("Form Field Annotation");
    case Kind::ButtonWidget:
        return localized("Button Annotation");
    case Kind::ChoiceWidget:
        return localized("Choice Annotation");
    case Kind::Ink:
        return localized("Freehand Drawing Annotation");
    case Kind::Popup:
        return localized("Popup Annotation");
    case Kind::Stamp:
        return localized("Stamp Annotation");
    case Kind::Unknown:
        break;
    }
    return QString();
}

// A type_index can be stored in a table and compared with a typeid, which a bare type_info cannot
// do by value.
struct ShapeTitle {
    std::type_index kind;
    const char *title;
};

// By the object's own class: images, groups and placed pages have none.
const ShapeTitle shapeTitles[] = {
    {typeid(OVTextBox), QT_TRANSLATE_NOOP("Localizable", "Text Box")},
    {typeid(OVOval), QT_TRANSLATE_NOOP("Localizable", "Oval")},
    {typeid(OVRectangle), QT_TRANSLATE_NOOP("Localizable", "Rectangle")},
    {typeid(OVLine), QT_TRANSLATE_NOOP("Localizable", "Line")},
    {typeid(OVPolygon), QT_TRANSLATE_NOOP("Localizable", "Polygon")},
    {typeid(OVFreehandSketch), QT_TRANSLATE_NOOP("Localizable", "Sketch")},
    {typeid(OVPolyLine), QT_TRANSLATE_NOOP("Localizable", "Polyline")},
};

// On a reference, typeid gives the object's real class, and the match is exact: a subclass of a
// listed shape does not inherit its title and gets an empty one until it has its own row.
QString shapeTitle(const OVShape &shape)
{
    for (const ShapeTitle &row : shapeTitles) {
        if (row.kind == typeid(shape))
            return localized(row.title);
    }
    return QString();
}

// The inspected page's own number, from 1.
int pageNumber(const PDFPage &page)
{
    // A page at index 4 is number 5; a page without a document, or not found in it, counts as 1.
    const PDFDocument *document = page.document();
    const int index = document ? document->indexForPage(&page) : -1;
    return index < 0 ? 1 : index + 1;
}

} // namespace

QString OVInspectorSummary::titleFor(const OVInspectedObject &object) const
{
    using Pane = OVInspectorPanelController::Pane;
    const bool namesObject = pane == Pane::Placement || pane == Pane::Appearance || pane == Pane::Annotation;
    if (namesObject && !object.isNull()) {
        // The order decides when more than one is set: annotation, then page, then shape.
        if (object.annotation())
            return annotationTitle(*object.annotation());
        if (object.page)
            return localized("Page %1").arg(pageNumber(*object.page));
        if (object.shape())
            return shapeTitle(*object.shape());
        // This relies on a non-null object holding an outline item once the three tests above have
        // failed.
        return localized("Outline: %1").arg(object.outline->label());
    }
    switch (pane) {
    case Pane::DisplayBoxes:
        if (currentPageNumber <= 0)
            return QString();
        return (imposed ? localized("Current Sheet: %1") : localized("Current Page: %1")).arg(currentPageNumber);
    case Pane::Fonts:
        return QString();
    case Pane::Security:
        return localized("Document");
    // Reached by the three object panes when nothing is inspected, and by a pane number outside
    // the enum.
    default:
        return localized("No selection");
    }
}
