/*
 * Gives scripts their view of annotations: enumerations become number codes, pages of go-to and
 * remote actions are set by numbers from 1, and the parts of the mouse-up action appear as
 * properties of the annotation. Border readers give defaults when there is no border, and border
 * writers create one. Action accessors first check the action's kind, so setActionType has to
 * install the right kind before a page, point, URL or name can be set. Action changes then go
 * through replaceAction. Apart from setScriptingBounds, the writers call the objects' own setters,
 * not the undoable ones.
 */
#include "PDFAnnotation_Scripting.h"

#include "PDFAnnotationScriptingCodes.h"
#include "PDFAnnotation_Extensions.h"
#include "PDFAction_Scripting.h"
#include "foundation/OVNotFound.h"
#include "model/pages/OVPDFPage.h"
#include "platform/pdf/PDFActionGoTo.h"
#include "platform/pdf/PDFActionNamed.h"
#include "platform/pdf/PDFActionRemoteGoTo.h"
#include "platform/pdf/PDFActionResetForm.h"
#include "platform/pdf/PDFActionURL.h"
#include "platform/pdf/PDFAnnotation.h"
#include "platform/pdf/PDFAnnotationButtonWidget.h"
#include "platform/pdf/PDFAnnotationLine.h"
#include "platform/pdf/PDFAnnotationText.h"
#include "platform/pdf/PDFAnnotationTextWidget.h"
#include "platform/pdf/PDFDestination.h"
#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFPage.h"
#include "platform/scripting/ScriptCommandErrors.h"

#include <QCoreApplication>
#include <QFontDatabase>

namespace {

// The message is also the key for its translation, so rewording it at a caller loses the
// translated text. Callers then return an empty result or leave the annotation as it was.
void reportError(const char *message)
{
    ScriptCommandErrors::report(ScriptCommandErrors::CommandFailed,
                                QCoreApplication::translate("PDFAnnotation_Scripting", message));
}

// For writers only: it gives a borderless annotation a default border, so a reader using it would
// change what it reads. Setting one border property on such an annotation therefore brings in the
// defaults of the others.
PDFBorder &borderOf(PDFAnnotation &annotation)
{
    if (!annotation.border())
        annotation.setBorder(std::make_shared<PDFBorder>());
    return *annotation.border();
}

// The mouse-up action when it is of kind Action, else null.
template <class Action>
std::shared_ptr<Action> actionOf(const PDFAnnotation &annotation, PDFAction::Kind kind)
{
    // The static cast checks nothing, so Action must be the class that belongs to kind; the
    // comparison is the sole guard against a wrong type.
    const auto action = annotation.mouseUpAction();
    return action && action->kind() == kind ? std::static_pointer_cast<Action>(action) : nullptr;
}

std::shared_ptr<PDFActionGoTo> goTo(const PDFAnnotation &annotation)
{
    return actionOf<PDFActionGoTo>(annotation, PDFAction::Kind::GoTo);
}

std::shared_ptr<PDFActionRemoteGoTo> remoteGoTo(const PDFAnnotation &annotation)
{
    return actionOf<PDFActionRemoteGoTo>(annotation, PDFAction::Kind::RemoteGoTo);
}

// Actions are changed as copies put in place of the annotation's own, so
// the annotation knows it changed.
template <class Action, class Change>
void replaceAction(PDFAnnotation &annotation, const std::shared_ptr<Action> &action, Change &&change)
{
    // The copy is changed completely before it is handed over, so the annotation receives a
    // finished action. The cast relies on copy() keeping the action's class.
    auto changed = std::static_pointer_cast<Action>(action->copy());
    change(*changed);
    annotation.setMouseUpAction(changed);
}

// Stands for a destination that names a page but no position; also given when a go-to action has
// no destination.
const QPointF unspecifiedPoint(kPDFDestinationUnspecifiedValue, kPDFDestinationUnspecifiedValue);

// Starting values for an action whose kind was just chosen. A go-to leads to the annotation's own
// page, or to no page when it lies on none; a remote go-to has OVNotFound as its page, which
// remotePageNumber reports as not found. shared_from_this requires the page to be owned by a
// shared pointer.
std::shared_ptr<PDFAction> newAction(const PDFAnnotation &annotation, PDFAction::Kind kind)
{
    switch (kind) {
    case PDFAction::Kind::GoTo: {
        PDFPage *page = annotation.page();
        return std::make_shared<PDFActionGoTo>(
            std::make_shared<PDFDestination>(page ? page->shared_from_this() : nullptr, unspecifiedPoint));
    }
    case PDFAction::Kind::RemoteGoTo:
        return std::make_shared<PDFActionRemoteGoTo>(OVNotFound, unspecifiedPoint, QUrl());
    case PDFAction::Kind::URL:
        return std::make_shared<PDFActionURL>(QUrl());
    case PDFAction::Kind::Named:
        return std::make_shared<PDFActionNamed>(kPDFActionNamedNone);
    case PDFAction::Kind::ResetForm:
        return std::make_shared<PDFActionResetForm>();
    }
    return nullptr;
}

// A go-to action's destination moved to page or point.
void setDestination(PDFAnnotation &annotation, const std::shared_ptr<PDFActionGoTo> &action,
                    const std::shared_ptr<PDFPage> &page, const QPointF &point)
{
    // Builds a new destination instead of altering the present one, so the old action keeps its
    // target even if the copy shares it.
    replaceAction(annotation, action, [&](PDFActionGoTo &changed) {
        changed.setDestination(std::make_shared<PDFDestination>(page, point));
    });
}

QPointF destinationPoint(const PDFActionGoTo &action)
{
    return action.destination() ? action.destination()->point() : unspecifiedPoint;
}

std::shared_ptr<PDFPage> destinationPage(const PDFActionGoTo &action)
{
    return action.destination() ? action.destination()->page() : nullptr;
}

// The page number, from 1, of another file's page; not found while the
// action names no page.
int remotePageNumber(const PDFActionRemoteGoTo &action)
{
    const int index = action.pageIndex();
    // Index 4 gives 5, while -1 and OVNotFound both give OVNotFound. The upper test also keeps the
    // addition from overflowing, since the result cannot exceed OVNotFound.
    return index >= 0 && index < OVNotFound ? index + 1 : OVNotFound;
}

} // namespace

QRectF scriptingBounds(const PDFAnnotation &annotation)
{
    return annotation.bounds();
}

void setScriptingBounds(const std::shared_ptr<PDFAnnotation> &annotation, const QRectF &bounds)
{
    // Passes through the undoable setter, so a move by script can be undone and lines are refitted
    // to their new bounds.
    undoableSetBounds(annotation, bounds);
}

float scriptingLineWidth(const PDFAnnotation &annotation)
{
    // A missing border reads as width 0 and is not created by asking.
    return annotation.border() ? float(annotation.border()->lineWidth()) : 0.0f;
}

void setScriptingLineWidth(PDFAnnotation &annotation, float width)
{
    borderOf(annotation).setLineWidth(width);
}

quint32 scriptingBorderStyle(const PDFAnnotation &annotation)
{
    const int style = annotation.border() ? annotation.border()->style() : PDFBorder::Solid;
    // A style without a code reads as solid. The fallback is worked out on each call, needed or
    // not, so the code table must contain Solid.
    return numberForBorderStyle(style).value_or(*numberForBorderStyle(PDFBorder::Solid));
}

void setScriptingBorderStyle(PDFAnnotation &annotation, quint32 code)
{
    // The code is translated before it is stored; the border holds the style, not the script's
    // number.
    borderOf(annotation).setStyle(borderStyleForNumber(code));
}

QList<double> dashPattern(const PDFAnnotation &annotation)
{
    // No border and a border with an empty pattern look alike to the caller.
    return annotation.border() ? annotation.border()->dashPattern() : QList<double>();
}

void setDashPattern(PDFAnnotation &annotation, const QList<double> &pattern)
{
    borderOf(annotation).setDashPattern(pattern);
}

float horizontalCornerRadius(const PDFAnnotation &annotation)
{
    return annotation.border() ? float(annotation.border()->horizontalCornerRadius()) : 0.0f;
}

void setHorizontalCornerRadius(PDFAnnotation &annotation, float radius)
{
    borderOf(annotation).setHorizontalCornerRadius(radius);
}

float verticalCornerRadius(const PDFAnnotation &annotation)
{
    return annotation.border() ? float(annotation.border()->verticalCornerRadius()) : 0.0f;
}

void setVerticalCornerRadius(PDFAnnotation &annotation, float radius)
{
    borderOf(annotation).setVerticalCornerRadius(radius);
}

// Gives nothing, without an error, when the action is not a go-to; actionPage and actionPoint
// report that case instead.
std::optional<ScriptingDestination> scriptingDestination(const PDFAnnotation &annotation)
{
    const auto action = goTo(annotation);
    if (!action)
        return std::nullopt;
    return ScriptingDestination{destinationPage(*action), destinationPoint(*action)};
}

std::optional<ScriptingRemoteDestination> scriptingRemoteDestination(const PDFAnnotation &annotation)
{
    const auto action = remoteGoTo(annotation);
    if (!action)
        return std::nullopt;
    // The page is turned into a number from 1 here, whereas the action itself counts from 0.
    return ScriptingRemoteDestination{remotePageNumber(*action), scriptingPoint(*action)};
}

std::optional<QString> scriptingURL(const PDFAnnotation &annotation)
{
    const QString url = actionUrl(annotation);
    // Tests for null, not for empty: actionUrl returns a null string when the action has no URL to
    // offer, and a string that is merely empty still counts as a value.
    return url.isNull() ? std::nullopt : std::optional(url);
}

std::optional<quint32> actionType(const PDFAnnotation &annotation)
{
    const auto action = annotation.mouseUpAction();
    // Empty both without an action and for a kind that has no code.
    return action ? numberForActionKind(action->kind()) : std::nullopt;
}

void setActionType(PDFAnnotation &annotation, quint32 code)
{
    const auto kind = actionKindForNumber(code);
    // Replaces the action even when the kind stays the same, which resets its page, point, URL or
    // name to the starting values. A code that matches no kind removes the action.
    annotation.setMouseUpAction(kind ? newAction(annotation, *kind) : nullptr);
}

std::shared_ptr<PDFPage> actionPage(const PDFAnnotation &annotation)
{
    const auto action = goTo(annotation);
    if (!action) {
        reportError("Attempt to request the action page of an object that has no action page property.");
        return nullptr;
    }
    // May be null without an error, when the go-to action has no destination or its destination
    // has no page.
    return destinationPage(*action);
}

void setActionPage(PDFAnnotation &annotation, const std::shared_ptr<PDFPage> &page)
{
    const auto action = goTo(annotation);
    if (!action) {
        reportError("Attempt to set the action page of an object that has no action page property.");
        return;
    }
    // Only the page changes; the point of the old destination is carried over.
    setDestination(annotation, action, page, destinationPoint(*action));
}

std::optional<QPointF> actionPoint(const PDFAnnotation &annotation)
{
    // An action has one kind, so at most one of these branches applies and their order does not
    // affect the result.
    if (const auto action = goTo(annotation))
        return destinationPoint(*action);
    if (const auto action = remoteGoTo(annotation))
        return scriptingPoint(*action);
    reportError("Attempt to request the action point of an object that has no action point property.");
    return std::nullopt;
}

void setActionPoint(PDFAnnotation &annotation, const QPointF &point)
{
    if (const auto action = goTo(annotation))
        setDestination(annotation, action, destinationPage(*action), point);
    else if (const auto remote = remoteGoTo(annotation))
        replaceAction(annotation, remote, [&](PDFActionRemoteGoTo &changed) { setScriptingPoint(changed, point); });
    else
        reportError("Attempt to set the action point of an object that has no action point property.");
}

QString actionUrl(const PDFAnnotation &annotation)
{
    if (const auto action = actionOf<PDFActionURL>(annotation, PDFAction::Kind::URL))
        return scriptingURL(*action);
    if (const auto action = remoteGoTo(annotation))
        return scriptingURL(*action);
    // No error is reported here, unlike in setActionUrl, because scriptingURL uses the null string
    // to tell that there is no URL.
    return QString();
}

void setActionUrl(PDFAnnotation &annotation, const QString &text)
{
    // A remote go-to also holds a URL, that of the other file, so both kinds are accepted.
    if (const auto action = actionOf<PDFActionURL>(annotation, PDFAction::Kind::URL))
        replaceAction(annotation, action, [&](PDFActionURL &changed) { changed.setURL(urlFromScriptText(text)); });
    else if (const auto remote = remoteGoTo(annotation))
        replaceAction(annotation, remote, [&](PDFActionRemoteGoTo &changed) { setScriptingURL(changed, text); });
    else
        reportError("Attempt to set the URL of an object that has no URL property.");
}

std::optional<quint32> actionName(const PDFAnnotation &annotation)
{
    const auto action = actionOf<PDFActionNamed>(annotation, PDFAction::Kind::Named);
    if (!action) {
        reportError("Attempt to request the action name of an object that is not a named action.");
        return std::nullopt;
    }
    // A second way to fail: the action is a named one, but its name has no code. That is reported
    // too, and the result is empty.
    const auto code = numberForActionName(action->name());
    if (!code)
        reportError("This outline has a named action set to an unknown name.");
    return code;
}

void setActionName(PDFAnnotation &annotation, quint32 code)
{
    const auto action = actionOf<PDFActionNamed>(annotation, PDFAction::Kind::Named);
    if (!action) {
        reportError("Attempt to set the action name of an object that is not a named action.");
        return;
    }
    const auto name = actionNameForNumber(code);
    // An unknown code leaves the present name alone, in contrast to setActionType, where one
    // removes the action.
    if (!name) {
        reportError("There is no named action by this name.");
        return;
    }
    replaceAction(annotation, action, [&](PDFActionNamed &changed) { changed.setName(*name); });
}

int actionPageIndex(const PDFAnnotation &annotation)
{
    if (const auto action = goTo(annotation)) {
        // The user's index is known only to OVPDFPage. A missing page or a page of another class
        // gives null from the cast and so OVNotFound, with no error reported.
        const auto page = std::dynamic_pointer_cast<OVPDFPage>(destinationPage(*action));
        return page ? page->userIndexInDocument() : OVNotFound;
    }
    if (const auto action = remoteGoTo(annotation))
        return remotePageNumber(*action);
    reportError("You can only request the page index of \"Go To\" and \"Remote Go To\" actions.");
    return OVNotFound;
}

void setActionPageIndex(PDFAnnotation &annotation, int pageNumber)
{
    const auto action = goTo(annotation);
    const auto remote = remoteGoTo(annotation);
    if (!action && !remote) {
        reportError("You can only set the page index of \"Go To\" and \"Remote Go To\" actions.");
        return;
    }
    if (remote) {
        // Only the lower limit is checked, as the other file's page count is not consulted here.
        // Number 1 becomes index 0.
        if (pageNumber < 1)
            reportError("The page number is out of range.");
        else
            replaceAction(annotation, remote, [&](PDFActionRemoteGoTo &changed) { changed.setPageIndex(pageNumber - 1); });
        // Must leave here in both cases: for a remote action the go-to pointer used further down
        // is null.
        return;
    }
    const PDFDocument *document = annotation.page() ? annotation.page()->document() : nullptr;
    // Number 3 asks for index 2, and numbers below 1 are stopped before the subtraction. The upper
    // limit is left to pageAtIndex, whose null counts as out of range. An annotation outside a
    // document has no pages to choose from and ends in the same error.
    const auto page = document && pageNumber >= 1 ? document->pageAtIndex(pageNumber - 1) : nullptr;
    if (!page) {
        reportError("The page number is out of range.");
        return;
    }
    setDestination(annotation, action, page, destinationPoint(*action));
}

std::optional<quint32> scriptingStartLineShape(const PDFAnnotationLine &line)
{
    // Empty when the line style has no code.
    return numberForLineStyle(line.startLineStyle());
}

void setScriptingStartLineShape(PDFAnnotationLine &line, quint32 code)
{
    line.setStartLineStyle(lineStyleForNumber(code));
}

std::optional<quint32> scriptingEndLineShape(const PDFAnnotationLine &line)
{
    return numberForLineStyle(line.endLineStyle());
}

void setScriptingEndLineShape(PDFAnnotationLine &line, quint32 code)
{
    line.setEndLineStyle(lineStyleForNumber(code));
}

std::optional<quint32> scriptingIconType(const PDFAnnotationText &note)
{
    return numberForIconType(note.iconType());
}

void setScriptingIconType(PDFAnnotationText &note, quint32 code)
{
    note.setIconType(iconTypeForNumber(code));
}

quint32 scriptingControlType(const PDFAnnotationButtonWidget &button)
{
    // Unlike the line shape and icon readers, this has no empty result: a plain code comes back.
    return numberForControlType(button.controlType());
}

void setScriptingControlType(PDFAnnotationButtonWidget &button, quint32 code)
{
    button.setControlType(controlTypeForNumber(code));
}

void setFontName(PDFAnnotationTextWidget &widget, const QString &family)
{
    // The name must match an installed family exactly, case included. An unknown one is ignored
    // without an error, since Qt would otherwise substitute some other font.
    if (!QFontDatabase::families().contains(family))
        return;
    QFont font(family);
    const double size = widget.font().pointSizeF();
    // pointSizeF is -1 for a font sized in pixels, hence the fallback to 12. Of the old font only
    // the size is carried over.
    font.setPointSizeF(size > 0 ? size : 12);
    widget.setFont(font);
}

void setFontSize(PDFAnnotationTextWidget &widget, float size)
{
    // Written as a negation so that NaN is turned away along with zero and negative sizes; size <=
    // 0 would let NaN through.
    if (!(size > 0))
        return;
    // Works on a copy of the widget's font, so family and style stay as they are.
    QFont font = widget.font();
    font.setPointSizeF(size);
    widget.setFont(font);
}
