/*
 * Implements the undoable property setters of the single annotation kinds. Nearly all hand their
 * work to AnnotationChange::change, passing the annotation, the setter itself, the property's
 * getter and setter, and the new value. The getter supplies the old value, and the free function
 * is what the inverse calls with it, so undo and redo come back through the same path.
 * undoableSetRotation spells the steps out by hand, and undoableRedirectLink combines two setters.
 */
#include "PDFAnnotation_KindExtensions.h"

#include "AnnotationChange.h"
#include "PDFAnnotation_Extensions.h"
#include "platform/pdf/PDFActionGoTo.h"
#include "platform/pdf/PDFAnnotationChoiceWidget.h"
#include "platform/pdf/PDFAnnotationCircle.h"
#include "platform/pdf/PDFAnnotationFreeText.h"
#include "platform/pdf/PDFAnnotationLink.h"
#include "platform/pdf/PDFAnnotationPopup.h"
#include "platform/pdf/PDFAnnotationSquare.h"
#include "platform/pdf/PDFAnnotationTextWidget.h"

using AnnotationChange::change;
using Line = PDFAnnotationLine;
using FreeText = PDFAnnotationFreeText;
using TextWidget = PDFAnnotationTextWidget;
using Button = PDFAnnotationButtonWidget;
using Choice = PDFAnnotationChoiceWidget;

void undoableSetStartPoint(const std::shared_ptr<Line> &line, const QPointF &point)
{
    // The getter and the setter must name the same property: the old value is read through the one
    // and put back through the other, so a mismatched pair would make undo write a wrong value.
    // The function's own address is what makes the inverse undoable in turn, which gives redo.
    change(line, &undoableSetStartPoint, &Line::startPoint, &Line::setStartPoint, point);
}

// The two ends are separate changes with separate inverses. Neither is compared with the bounds
// here, and the bounds are not adjusted to the new point.
void undoableSetEndPoint(const std::shared_ptr<Line> &line, const QPointF &point)
{
    change(line, &undoableSetEndPoint, &Line::endPoint, &Line::setEndPoint, point);
}

void undoableSetStartLineStyle(const std::shared_ptr<Line> &line, Line::LineStyle style)
{
    change(line, &undoableSetStartLineStyle, &Line::startLineStyle, &Line::setStartLineStyle, style);
}

void undoableSetEndLineStyle(const std::shared_ptr<Line> &line, Line::LineStyle style)
{
    change(line, &undoableSetEndLineStyle, &Line::endLineStyle, &Line::setEndLineStyle, style);
}

void undoableSetInteriorColor(const std::shared_ptr<Line> &line, const QColor &color)
{
    // The template arguments are spelled out because undoableSetInteriorColor is overloaded for
    // lines, circles and squares, so its bare address is ambiguous. They pick the overload, and
    // the second must match the setter's parameter exactly, reference included.
    change<Line, const QColor &>(line, &undoableSetInteriorColor, &Line::interiorColor, &Line::setInteriorColor,
                                 color);
}

void undoableSetFont(const std::shared_ptr<FreeText> &text, const QFont &font)
{
    change(text, &undoableSetFont, &FreeText::font, &FreeText::setFont, font);
}

void undoableSetFontColor(const std::shared_ptr<FreeText> &text, const QColor &color)
{
    // Overloaded for free text and text fields, so the kind is named here to choose the right
    // address.
    change<FreeText, const QColor &>(text, &undoableSetFontColor, &FreeText::fontColor, &FreeText::setFontColor,
                                     color);
}

void undoableSetAlignment(const std::shared_ptr<FreeText> &text, PDFTextAlignment alignment)
{
    // Alignment is passed by value, so the second template argument has no reference, unlike the
    // one for colours.
    change<FreeText, PDFTextAlignment>(text, &undoableSetAlignment, &FreeText::alignment, &FreeText::setAlignment,
                                       alignment);
}

void undoableSetStringValue(const std::shared_ptr<TextWidget> &widget, const QString &value)
{
    change(widget, &undoableSetStringValue, &TextWidget::stringValue, &TextWidget::setStringValue, value);
}

void undoableSetBackgroundColor(const std::shared_ptr<TextWidget> &widget, const QColor &color)
{
    change(widget, &undoableSetBackgroundColor, &TextWidget::backgroundColor, &TextWidget::setBackgroundColor, color);
}

// Written out instead of using change because the value is a float here but the widget is given an
// int. 90.7 is stored as 90 and -45.9 as -45. Undoing registers the stored whole number as the
// next inverse, so a redo sets 90, not 90.7. The widget must not be null.
void undoableSetRotation(const std::shared_ptr<TextWidget> &widget, float degrees)
{
    // Read before the widget is changed; afterwards the old angle would be gone.
    const float old = float(widget->rotation());
    // The captured shared pointer keeps the widget alive for as long as the undo step exists, even
    // if its page has let go of it.
    AnnotationChange::registerInverse(*widget, [widget, old] { undoableSetRotation(widget, old); });
    widget->setRotation(int(degrees));
    // Comes last, so that what follows a change sees the new rotation.
    AnnotationChange::finish(widget);
}

// Has a name of its own instead of overloading the free text's undoableSetFont, so change can
// deduce its types without help.
void undoableSetTextWidgetFont(const std::shared_ptr<TextWidget> &widget, const QFont &font)
{
    change(widget, &undoableSetTextWidgetFont, &TextWidget::font, &TextWidget::setFont, font);
}

void undoableSetFontColor(const std::shared_ptr<TextWidget> &widget, const QColor &color)
{
    // Without the explicit kind this address could also mean the free text overload.
    change<TextWidget, const QColor &>(widget, &undoableSetFontColor, &TextWidget::fontColor,
                                       &TextWidget::setFontColor, color);
}

void undoableSetAlignment(const std::shared_ptr<TextWidget> &widget, PDFTextAlignment alignment)
{
    change<TextWidget, PDFTextAlignment>(widget, &undoableSetAlignment, &TextWidget::alignment,
                                         &TextWidget::setAlignment, alignment);
}

void undoableSetMaximumLength(const std::shared_ptr<TextWidget> &widget, unsigned length)
{
    change(widget, &undoableSetMaximumLength, &TextWidget::maximumLength, &TextWidget::setMaximumLength, length);
}

void undoableSetFieldName(const std::shared_ptr<TextWidget> &widget, const QString &name)
{
    change(widget, &undoableSetFieldName, &TextWidget::fieldName, &TextWidget::setFieldName, name);
}

void undoableSetIconType(const std::shared_ptr<PDFAnnotationText> &note, PDFAnnotationText::IconType type)
{
    change(note, &undoableSetIconType, &PDFAnnotationText::iconType, &PDFAnnotationText::setIconType, type);
}

void undoableSetIsOpen(const std::shared_ptr<PDFAnnotationPopup> &popup, bool open)
{
    change(popup, &undoableSetIsOpen, &PDFAnnotationPopup::isOpen, &PDFAnnotationPopup::setIsOpen, open);
}

void undoableSetMarkupType(const std::shared_ptr<PDFAnnotationMarkup> &markup, PDFAnnotationMarkup::MarkupType type)
{
    change(markup, &undoableSetMarkupType, &PDFAnnotationMarkup::markupType, &PDFAnnotationMarkup::setMarkupType,
           type);
}

// The list replaces the former points as a whole, and the inverse carries the whole old list. To
// move a single corner, pass a full list with that corner changed.
void undoableSetQuadrilateralPoints(const std::shared_ptr<PDFAnnotationMarkup> &markup, const QList<QPointF> &points)
{
    change(markup, &undoableSetQuadrilateralPoints, &PDFAnnotationMarkup::quadrilateralPoints,
           &PDFAnnotationMarkup::setQuadrilateralPoints, points);
}

// Changes the link's own destination and builds no action. For a link that also has a go-to
// action, undoableRedirectLink changes both.
void undoableSetDestination(const std::shared_ptr<PDFAnnotationLink> &link,
                            const std::shared_ptr<PDFDestination> &destination)
{
    change(link, &undoableSetDestination, &PDFAnnotationLink::destination, &PDFAnnotationLink::setDestination,
           destination);
}

// Goes through the link's URL property; no URL action is built here.
void undoableSetURL(const std::shared_ptr<PDFAnnotationLink> &link, const QUrl &url)
{
    change(link, &undoableSetURL, &PDFAnnotationLink::URL, &PDFAnnotationLink::setURL, url);
}

void undoableRedirectLink(const std::shared_ptr<PDFAnnotationLink> &link,
                          const std::shared_ptr<PDFDestination> &destination)
{
    // A fresh action is put in place instead of changing the present one, so the old action object
    // is left as it was for undo to restore. A link with no action, or with one of another kind,
    // keeps what it has and gets only the new destination.
    if (const auto action = link->mouseUpAction(); action && action->kind() == PDFAction::Kind::GoTo)
        undoableSetMouseUpAction(link, std::make_shared<PDFActionGoTo>(destination));
    // Runs in both cases, so action and link lead to the same place. A link with a go-to action
    // has then gone through two undoable changes, and undo takes them back in reverse order: the
    // destination first, then the action.
    undoableSetDestination(link, destination);
}

void undoableSetInteriorColor(const std::shared_ptr<PDFAnnotationCircle> &circle, const QColor &color)
{
    // The circle's overload; adding another kind with this name needs the same explicit arguments.
    change<PDFAnnotationCircle, const QColor &>(circle, &undoableSetInteriorColor, &PDFAnnotationCircle::interiorColor,
                                                &PDFAnnotationCircle::setInteriorColor, color);
}

void undoableSetInteriorColor(const std::shared_ptr<PDFAnnotationSquare> &square, const QColor &color)
{
    change<PDFAnnotationSquare, const QColor &>(square, &undoableSetInteriorColor, &PDFAnnotationSquare::interiorColor,
                                                &PDFAnnotationSquare::setInteriorColor, color);
}

// The button setters carry the kind in their names, so none of them is an overload and the types
// can be deduced.
void undoableSetButtonWidgetType(const std::shared_ptr<Button> &button, Button::ControlType type)
{
    change(button, &undoableSetButtonWidgetType, &Button::controlType, &Button::setControlType, type);
}

// The state goes to the button as given, with no range check on the way.
void undoableSetButtonWidgetState(const std::shared_ptr<Button> &button, int state)
{
    change(button, &undoableSetButtonWidgetState, &Button::state, &Button::setState, state);
}

void undoableSetButtonWidgetBackgroundColor(const std::shared_ptr<Button> &button, const QColor &color)
{
    change(button, &undoableSetButtonWidgetBackgroundColor, &Button::backgroundColor, &Button::setBackgroundColor,
           color);
}

void undoableSetButtonWidgetFont(const std::shared_ptr<Button> &button, const QFont &font)
{
    change(button, &undoableSetButtonWidgetFont, &Button::font, &Button::setFont, font);
}

void undoableSetButtonWidgetFontColor(const std::shared_ptr<Button> &button, const QColor &color)
{
    change(button, &undoableSetButtonWidgetFontColor, &Button::fontColor, &Button::setFontColor, color);
}

void undoableSetButtonWidgetCaption(const std::shared_ptr<Button> &button, const QString &caption)
{
    change(button, &undoableSetButtonWidgetCaption, &Button::caption, &Button::setCaption, caption);
}

void undoableSetButtonWidgetFieldName(const std::shared_ptr<Button> &button, const QString &name)
{
    change(button, &undoableSetButtonWidgetFieldName, &Button::fieldName, &Button::setFieldName, name);
}

void undoableSetButtonWidgetOnStateValue(const std::shared_ptr<Button> &button, const QString &value)
{
    change(button, &undoableSetButtonWidgetOnStateValue, &Button::onStateValue, &Button::setOnStateValue, value);
}

void undoableSetChoiceWidgetStringValue(const std::shared_ptr<Choice> &widget, const QString &value)
{
    change(widget, &undoableSetChoiceWidgetStringValue, &Choice::stringValue, &Choice::setStringValue, value);
}

void undoableSetChoiceWidgetBackgroundColor(const std::shared_ptr<Choice> &widget, const QColor &color)
{
    // Uses color, where text fields and buttons have a backgroundColor. An undoable change of the
    // annotation-wide colour therefore concerns this same background.
    change(widget, &undoableSetChoiceWidgetBackgroundColor, &Choice::color, &Choice::setColor, color);
}

void undoableSetChoiceWidgetFont(const std::shared_ptr<Choice> &widget, const QFont &font)
{
    change(widget, &undoableSetChoiceWidgetFont, &Choice::font, &Choice::setFont, font);
}

void undoableSetChoiceWidgetFontColor(const std::shared_ptr<Choice> &widget, const QColor &color)
{
    change(widget, &undoableSetChoiceWidgetFontColor, &Choice::fontColor, &Choice::setFontColor, color);
}

void undoableSetChoiceWidgetFieldName(const std::shared_ptr<Choice> &widget, const QString &name)
{
    change(widget, &undoableSetChoiceWidgetFieldName, &Choice::fieldName, &Choice::setFieldName, name);
}

void undoableSetChoiceWidgetIsListChoice(const std::shared_ptr<Choice> &widget, bool list)
{
    change(widget, &undoableSetChoiceWidgetIsListChoice, &Choice::isListChoice, &Choice::setIsListChoice, list);
}

// The string value is a property of its own and is not compared with the new list here. When the
// current value is dropped from the choices, change it through undoableSetChoiceWidgetStringValue,
// which registers its own inverse.
void undoableSetChoiceWidgetChoices(const std::shared_ptr<Choice> &widget, const QStringList &choices)
{
    change(widget, &undoableSetChoiceWidgetChoices, &Choice::choices, &Choice::setChoices, choices);
}
