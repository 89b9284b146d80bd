/*
 * Declares free functions that change one property of one kind of annotation so that it can be
 * undone, taking the annotation by shared pointer along with the new value. The functions hold no
 * state of their own. Where a name serves several kinds, as with the interior colour, font colour
 * and alignment, the static type of the pointer selects the function; buttons and choice fields
 * have their kind in the name instead. Setting several properties means several calls, with an
 * inverse registered by each.
 */
#pragma once

#include "platform/pdf/PDFAnnotationButtonWidget.h"
#include "platform/pdf/PDFAnnotationLine.h"
#include "platform/pdf/PDFAnnotationMarkup.h"
#include "platform/pdf/PDFAnnotationText.h"
#include "platform/pdf/PDFTextAlignment.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>

// These kinds are named only inside shared pointers, so declaring them is enough. Buttons, lines,
// markup and notes need their full headers above because their nested enumerations appear in the
// signatures. A caller that passes one of the declared kinds to an annotation-wide setter has to
// include its header, since converting the pointer to PDFAnnotation needs the complete type.
class PDFAnnotationChoiceWidget;
class PDFAnnotationCircle;
class PDFAnnotationFreeText;
class PDFAnnotationLink;
class PDFAnnotationPopup;
class PDFAnnotationSquare;
class PDFAnnotationTextWidget;
class PDFDestination;

// Undoable changes of the properties of each kind of annotation. Each takes
// the same steps as the annotation-wide setters (PDFAnnotation_Extensions.h):
// the inverse on the annotation's document's undo manager, stamping, the
// dirty mark and the two notifications.

// Lines; the ends are relative to the bounds' origin.
void undoableSetStartPoint(const std::shared_ptr<PDFAnnotationLine> &line, const QPointF &point);
// Setting both ends takes two calls, and undo needs both inverses to bring the old line back.
void undoableSetEndPoint(const std::shared_ptr<PDFAnnotationLine> &line, const QPointF &point);
void undoableSetStartLineStyle(const std::shared_ptr<PDFAnnotationLine> &line, PDFAnnotationLine::LineStyle style);
void undoableSetEndLineStyle(const std::shared_ptr<PDFAnnotationLine> &line, PDFAnnotationLine::LineStyle style);
// Shares its name with the circle and square forms below. A shared_ptr<PDFAnnotation> fits none of
// them, so cast to the kind first.
void undoableSetInteriorColor(const std::shared_ptr<PDFAnnotationLine> &line, const QColor &color);

// Free text.
void undoableSetFont(const std::shared_ptr<PDFAnnotationFreeText> &text, const QFont &font);
void undoableSetFontColor(const std::shared_ptr<PDFAnnotationFreeText> &text, const QColor &color);
// The text field form below has the same name and differs in the pointer's type.
void undoableSetAlignment(const std::shared_ptr<PDFAnnotationFreeText> &text, PDFTextAlignment alignment);

// Text fields. A rotation is cut to whole degrees toward zero.
void undoableSetStringValue(const std::shared_ptr<PDFAnnotationTextWidget> &widget, const QString &value);
void undoableSetBackgroundColor(const std::shared_ptr<PDFAnnotationTextWidget> &widget, const QColor &color);
// Takes a float, but reading the widget back gives the whole number: after 45.9 it reports 45.
void undoableSetRotation(const std::shared_ptr<PDFAnnotationTextWidget> &widget, float degrees);
// Named apart from the free text's undoableSetFont; that one does not accept a text field.
void undoableSetTextWidgetFont(const std::shared_ptr<PDFAnnotationTextWidget> &widget, const QFont &font);
void undoableSetFontColor(const std::shared_ptr<PDFAnnotationTextWidget> &widget, const QColor &color);
void undoableSetAlignment(const std::shared_ptr<PDFAnnotationTextWidget> &widget, PDFTextAlignment alignment);
void undoableSetMaximumLength(const std::shared_ptr<PDFAnnotationTextWidget> &widget, unsigned length);
void undoableSetFieldName(const std::shared_ptr<PDFAnnotationTextWidget> &widget, const QString &name);

// Notes, popups, markup.
void undoableSetIconType(const std::shared_ptr<PDFAnnotationText> &note, PDFAnnotationText::IconType type);
void undoableSetIsOpen(const std::shared_ptr<PDFAnnotationPopup> &popup, bool open);
void undoableSetMarkupType(const std::shared_ptr<PDFAnnotationMarkup> &markup, PDFAnnotationMarkup::MarkupType type);
// Expects the complete list of points, not an addition to those already there.
void undoableSetQuadrilateralPoints(const std::shared_ptr<PDFAnnotationMarkup> &markup, const QList<QPointF> &points);

// Links.
void undoableSetDestination(const std::shared_ptr<PDFAnnotationLink> &link,
                            const std::shared_ptr<PDFDestination> &destination);
// Does not look at the link's mouse-up action, nor does undoableSetDestination; of the link
// functions only undoableRedirectLink does.
void undoableSetURL(const std::shared_ptr<PDFAnnotationLink> &link, const QUrl &url);
// Leads the link to destination, through its go-to action when it has one,
// which is what the file it came from keeps.
void undoableRedirectLink(const std::shared_ptr<PDFAnnotationLink> &link,
                          const std::shared_ptr<PDFDestination> &destination);

// Circles and squares: the fill.
void undoableSetInteriorColor(const std::shared_ptr<PDFAnnotationCircle> &circle, const QColor &color);
// Apart from the kind it works on, the same change as for circles.
void undoableSetInteriorColor(const std::shared_ptr<PDFAnnotationSquare> &square, const QColor &color);

// Buttons.
void undoableSetButtonWidgetType(const std::shared_ptr<PDFAnnotationButtonWidget> &button,
                                 PDFAnnotationButtonWidget::ControlType type);
// The plain int is not checked against the control type; set the type separately through
// undoableSetButtonWidgetType.
void undoableSetButtonWidgetState(const std::shared_ptr<PDFAnnotationButtonWidget> &button, int state);
void undoableSetButtonWidgetBackgroundColor(const std::shared_ptr<PDFAnnotationButtonWidget> &button,
                                            const QColor &color);
void undoableSetButtonWidgetFont(const std::shared_ptr<PDFAnnotationButtonWidget> &button, const QFont &font);
void undoableSetButtonWidgetFontColor(const std::shared_ptr<PDFAnnotationButtonWidget> &button, const QColor &color);
void undoableSetButtonWidgetCaption(const std::shared_ptr<PDFAnnotationButtonWidget> &button, const QString &caption);
void undoableSetButtonWidgetFieldName(const std::shared_ptr<PDFAnnotationButtonWidget> &button, const QString &name);
void undoableSetButtonWidgetOnStateValue(const std::shared_ptr<PDFAnnotationButtonWidget> &button,
                                         const QString &value);

// Choice fields. Their background is the annotation's colour.
void undoableSetChoiceWidgetStringValue(const std::shared_ptr<PDFAnnotationChoiceWidget> &widget, const QString &value);
// Affects the same property as the annotation-wide undoableSetColor, so the later of two such
// calls wins.
void undoableSetChoiceWidgetBackgroundColor(const std::shared_ptr<PDFAnnotationChoiceWidget> &widget,
                                            const QColor &color);
void undoableSetChoiceWidgetFont(const std::shared_ptr<PDFAnnotationChoiceWidget> &widget, const QFont &font);
void undoableSetChoiceWidgetFontColor(const std::shared_ptr<PDFAnnotationChoiceWidget> &widget, const QColor &color);
void undoableSetChoiceWidgetFieldName(const std::shared_ptr<PDFAnnotationChoiceWidget> &widget, const QString &name);
void undoableSetChoiceWidgetIsListChoice(const std::shared_ptr<PDFAnnotationChoiceWidget> &widget, bool list);
// Replaces the whole list and leaves the string value to its own setter.
void undoableSetChoiceWidgetChoices(const std::shared_ptr<PDFAnnotationChoiceWidget> &widget,
                                    const QStringList &choices);
