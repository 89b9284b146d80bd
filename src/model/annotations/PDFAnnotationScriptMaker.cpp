/*
 * Builds a new annotation from a class name and a script object of properties, or reports a script
 * error and returns null. The class name picks a maker from one table, and the properties are then
 * applied through a second table of setters. A link's url and destinations are handled together at
 * the end, because which of them counts depends on the others. The annotation stays private to the
 * call until everything has succeeded, so a setter may leave it half changed when it refuses a
 * value. Helpers in the link part report their own errors, while the table's setters just return
 * false.
 */
#include "model/annotations/PDFAnnotationScriptMaker.h"

#include "model/annotations/PDFAction_Scripting.h"
#include "model/annotations/PDFAnnotationScriptingCodes.h"
#include "model/annotations/PDFAnnotation_Scripting.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVLastUsedDrawingAttributes.h"
#include "model/pages/OVPDFPage.h"
#include "model/pages/PDFOrvelDocumentServices.h"
#include "platform/pdf/PDFActionGoTo.h"
#include "platform/pdf/PDFActionRemoteGoTo.h"
#include "platform/pdf/PDFActionURL.h"
#include "platform/pdf/PDFAnnotationButtonWidget.h"
#include "platform/pdf/PDFAnnotationChoiceWidget.h"
#include "platform/pdf/PDFAnnotationCircle.h"
#include "platform/pdf/PDFAnnotationFreeText.h"
#include "platform/pdf/PDFAnnotationInk.h"
#include "platform/pdf/PDFAnnotationLine.h"
#include "platform/pdf/PDFAnnotationLink.h"
#include "platform/pdf/PDFAnnotationSquare.h"
#include "platform/pdf/PDFAnnotationStamp.h"
#include "platform/pdf/PDFAnnotationText.h"
#include "platform/pdf/PDFAnnotationTextWidget.h"
#include "platform/pdf/PDFAnnotationWidget.h"
#include "platform/pdf/PDFDestination.h"
#include "platform/scripting/ScriptColor.h"
#include "platform/scripting/ScriptCommandErrors.h"
#include "platform/scripting/ScriptFourCharCode.h"
#include "platform/scripting/ScriptValueTypes.h"

#include <QCoreApplication>
#include <algorithm>
#include <functional>
#include <QJSValueIterator>
#include <QPainterPath>
#include <QUrl>

namespace {

QString tr(const char *text) { return QCoreApplication::translate("Scripting", text); }

// Returns false so that a bool function can report and leave in one statement; functions that
// return a pointer call it and then return null themselves.
bool fail(const QString &message)
{
    ScriptCommandErrors::report(ScriptCommandErrors::CommandFailed, message);
    return false;
}

template <class Kind>
std::shared_ptr<PDFAnnotation> made(const QRectF &bounds)
{
    return std::make_shared<Kind>(bounds);
}

using Maker = std::shared_ptr<PDFAnnotation> (*)(const QRectF &);

// Class names as scripts write them, matched case-sensitively. The lambdas capture nothing, so
// they convert to the plain function pointer that Maker is. Defaults set here come before the
// script's properties, which can therefore replace them: a note is yellow until "color" says
// otherwise.
const std::pair<const char *, Maker> kClasses[] = {
    {"note",
     [](const QRectF &bounds) -> std::shared_ptr<PDFAnnotation> {
         auto note = std::make_shared<PDFAnnotationText>(bounds);
         note->setColor(Qt::yellow);
         return note;
     }},
    {"freeText", made<PDFAnnotationFreeText>},
    {"link", made<PDFAnnotationLink>},
    {"square", made<PDFAnnotationSquare>},
    {"circle", made<PDFAnnotationCircle>},
    {"lineAnnotation",
     [](const QRectF &bounds) -> std::shared_ptr<PDFAnnotation> {
         auto line = std::make_shared<PDFAnnotationLine>(bounds);
         // The end point is relative to the bounds' origin, so it is the size and not the far
         // corner in page coordinates: bounds at (100, 200) of 50 by 20 give (50, 20).
         line->setEndPoint(QPointF(bounds.width(), bounds.height()));
         return line;
     }},
    {"stamp", made<PDFAnnotationStamp>},
    {"ink", made<PDFAnnotationInk>},
    {"textWidget", made<PDFAnnotationTextWidget>},
    {"buttonWidget", made<PDFAnnotationButtonWidget>},
    {"choiceWidget", made<PDFAnnotationChoiceWidget>},
};

// What makes an annotation of the class; null for no such class.
Maker makerOf(const QString &className)
{
    for (const auto &[name, make] : kClasses) {
        if (className == QLatin1String(name))
            return make;
    }
    return nullptr;
}

using Setter = bool (*)(PDFAnnotation &, const QJSValue &);

// Null when the annotation is of another class. The dynamic cast also accepts subclasses, which
// lets the widget properties below be written once for the base class.
template <class Kind>
Kind *as(PDFAnnotation &annotation)
{
    return dynamic_cast<Kind *>(&annotation);
}

std::optional<QString> textFromScript(const QJSValue &v)
{
    return v.isString() ? std::optional<QString>(v.toString()) : std::nullopt;
}

std::optional<bool> boolFromScript(const QJSValue &v)
{
    return v.isBool() ? std::optional<bool>(v.toBool()) : std::nullopt;
}

// A fraction is cut off rather than refused, so 1.7 gives 1; wholeNumberFromScript is the strict
// counterpart.
std::optional<int> integerFromScript(const QJSValue &v)
{
    return v.isNumber() ? std::optional<int>(v.toInt()) : std::nullopt;
}

std::optional<unsigned> countFromScript(const QJSValue &v)
{
    return v.isNumber() && v.toNumber() >= 0 ? std::optional<unsigned>(v.toUInt()) : std::nullopt;
}

// Zero is refused here, unlike in countFromScript, and so is NaN, since it compares false with
// everything.
std::optional<float> sizeFromScript(const QJSValue &v)
{
    return v.isNumber() && v.toNumber() > 0 ? std::optional<float>(float(v.toNumber())) : std::nullopt;
}

std::optional<QStringList> textsFromScript(const QJSValue &v)
{
    return v.isArray() ? std::optional<QStringList>(v.toVariant().toStringList()) : std::nullopt;
}

// A property of one kind of annotation (and its subclasses), set with what
// read makes of the script's value; false for another kind or no value.
template <class Kind, auto set, auto read>
bool setOf(PDFAnnotation &a, const QJSValue &v)
{
    Kind *annotation = as<Kind>(a);
    const auto value = read(v);
    if (!annotation || !value)
        return false;
    // std::invoke lets set be either a member function of Kind or a free function taking the
    // annotation first, as setFontName does.
    std::invoke(set, *annotation, *value);
    return true;
}

// Converts the code to a line style and back, and takes it only if the same code returns. That
// refuses a code that the conversion would turn into some other style, instead of quietly drawing
// a different line end.
template <void (*set)(PDFAnnotationLine &, quint32)>
bool setLineShape(PDFAnnotation &a, const QJSValue &v)
{
    const auto code = fourCharCodeFromScript(v);
    auto *line = as<PDFAnnotationLine>(a);
    if (!line || !code || numberForLineStyle(lineStyleForNumber(*code)) != code)
        return false;
    set(*line, *code);
    return true;
}

// Strokes as [[x, y], [x, y] …], each of one point at least.
bool setInkPaths(PDFAnnotation &a, const QJSValue &v)
{
    auto *ink = as<PDFAnnotationInk>(a);
    const int strokes = v.property(QStringLiteral("length")).toInt();
    if (!ink || !v.isArray())
        return false;
    // Strokes are added as they are read, so a bad third stroke leaves two on the annotation; the
    // caller then drops the whole annotation. An empty list is accepted and adds nothing.
    for (int i = 0; i < strokes; ++i) {
        const QJSValue stroke = v.property(quint32(i));
        const int points = stroke.property(QStringLiteral("length")).toInt();
        if (!stroke.isArray() || points < 1)
            return false;
        // The first point starts the path and the others extend it: [[0, 0], [5, 0], [5, 5]] gives
        // one move and two lines. A single point gives just the move.
        QPainterPath path;
        for (int j = 0; j < points; ++j) {
            const auto point = pointFromScript(stroke.property(quint32(j)));
            if (!point)
                return false;
            if (j == 0)
                path.moveTo(*point);
            else
                path.lineTo(*point);
        }
        ink->addBezierPath(path);
    }
    return true;
}

// Properties are applied in this table's order, whatever order the script wrote them in, so
// "choices" are set before "choice" and "controlType" before "state". Several setters write first
// and judge the value afterwards, so use them only on an annotation that is thrown away on
// failure. A new row is also accepted by isKnownKey without further work.
const std::pair<const char *, Setter> kProperties[] = {
    {"shouldDisplay",
     [](PDFAnnotation &a, const QJSValue &v) {
         a.setShouldDisplay(v.toBool());
         return v.isBool();
     }},
    {"shouldPrint",
     [](PDFAnnotation &a, const QJSValue &v) {
         a.setShouldPrint(v.toBool());
         return v.isBool();
     }},
    {"color",
     [](PDFAnnotation &a, const QJSValue &v) {
         const auto color = colorFromScript(v);
         if (color)
             a.setColor(*color);
         return color.has_value();
     }},
    {"contents",
     [](PDFAnnotation &a, const QJSValue &v) {
         a.setContents(v.toString());
         return v.isString();
     }},
    {"lineWidth",
     [](PDFAnnotation &a, const QJSValue &v) {
         // A negative width is written and then refused by the return value; zero is allowed.
         if (v.isNumber())
             setScriptingLineWidth(a, float(v.toNumber()));
         return v.isNumber() && v.toNumber() >= 0;
     }},
    {"iconType",
     [](PDFAnnotation &a, const QJSValue &v) {
         const auto code = fourCharCodeFromScript(v);
         // The kind is checked before the static cast further down, which relies on it.
         if (a.kind() != PDFAnnotation::Kind::Text || !code || !numberForIconType(iconTypeForNumber(*code)))
             return false;
         static_cast<PDFAnnotationText &>(a).setIconType(iconTypeForNumber(*code));
         // The icon is set already; this last comparison refuses a code that iconTypeForNumber
         // turned into an icon with a different code.
         return numberForIconType(iconTypeForNumber(*code)) == code;
     }},
    {"startPoint", setOf<PDFAnnotationLine, &PDFAnnotationLine::setStartPoint, pointFromScript>},
    {"endPoint", setOf<PDFAnnotationLine, &PDFAnnotationLine::setEndPoint, pointFromScript>},
    {"startLineShape", setLineShape<setScriptingStartLineShape>},
    {"endLineShape", setLineShape<setScriptingEndLineShape>},
    {"interiorColor", setOf<PDFAnnotationLine, &PDFAnnotationLine::setInteriorColor, colorFromScript>},
    {"name", setOf<PDFAnnotationStamp, &PDFAnnotationStamp::setName, textFromScript>},
    {"paths", setInkPaths},
    {"fieldName", setOf<PDFAnnotationWidget, &PDFAnnotationWidget::setFieldName, textFromScript>},
    {"backgroundColor", setOf<PDFAnnotationWidget, &PDFAnnotationWidget::setBackgroundColor, colorFromScript>},
    {"fontColor", setOf<PDFAnnotationWidget, &PDFAnnotationWidget::setFontColor, colorFromScript>},
    {"fontName", setOf<PDFAnnotationTextWidget, setFontName, textFromScript>},
    {"fontSize", setOf<PDFAnnotationTextWidget, setFontSize, sizeFromScript>},
    {"stringValue", setOf<PDFAnnotationTextWidget, &PDFAnnotationTextWidget::setStringValue, textFromScript>},
    {"maximumLength", setOf<PDFAnnotationTextWidget, &PDFAnnotationTextWidget::setMaximumLength, countFromScript>},
    {"controlType",
     [](PDFAnnotation &a, const QJSValue &v) {
         const auto code = fourCharCodeFromScript(v);
         auto *button = as<PDFAnnotationButtonWidget>(a);
         if (!button || !code || numberForControlType(controlTypeForNumber(*code)) != *code)
             return false;
         setScriptingControlType(*button, *code);
         return true;
     }},
    {"caption", setOf<PDFAnnotationButtonWidget, &PDFAnnotationButtonWidget::setCaption, textFromScript>},
    {"onStateValue", setOf<PDFAnnotationButtonWidget, &PDFAnnotationButtonWidget::setOnStateValue, textFromScript>},
    {"state", setOf<PDFAnnotationButtonWidget, &PDFAnnotationButtonWidget::setState, integerFromScript>},
    {"choices", setOf<PDFAnnotationChoiceWidget, &PDFAnnotationChoiceWidget::setChoices, textsFromScript>},
    {"choice", setOf<PDFAnnotationChoiceWidget, &PDFAnnotationChoiceWidget::setStringValue, textFromScript>},
    {"showAsList", setOf<PDFAnnotationChoiceWidget, &PDFAnnotationChoiceWidget::setIsListChoice, boolFromScript>},
};

// Kept out of kProperties because these keys cannot be set one by one: setLinkAction needs all
// three to choose the action. They are listed so that isKnownKey accepts them.
const char *const kLinkKeys[] = {"url", "destination", "remoteDestination"};

bool isKnownKey(const QString &key)
{
    const auto named = [&](const char *name) { return key == QLatin1String(name); };
    return key == QLatin1String("bounds")
        || std::any_of(std::begin(kProperties), std::end(kProperties), [&](const auto &row) { return named(row.first); })
        || std::any_of(std::begin(kLinkKeys), std::end(kLinkKeys), named);
}

bool failValue(const char *key) { return fail(tr("The value of %1 is not one it can take.").arg(QLatin1String(key))); }

// Needs a scheme, unlike urlFromScriptText: "report.pdf" is a valid relative URL but gives no
// value here.
std::optional<QUrl> urlFromScript(const QJSValue &v)
{
    const QUrl url(v.toString());
    return v.isString() && url.isValid() && !url.scheme().isEmpty() ? std::optional<QUrl>(url) : std::nullopt;
}

// A destination's "targetPoint", the origin without one.
std::optional<QPointF> targetPointFromScript(const QJSValue &destination)
{
    const QJSValue point = destination.property(QStringLiteral("targetPoint"));
    // Only a missing point falls back to the origin. One that is present but unreadable gives no
    // value, and the destination is refused.
    return point.isUndefined() ? std::optional<QPointF>(QPointF()) : pointFromScript(point);
}

std::optional<int> wholeNumberFromScript(const QJSValue &v)
{
    // Compares the number with its integer conversion: 2 passes, 2.5 becomes 2 and is refused. A
    // number beyond the int range wraps in toInt and so differs as well, and NaN equals nothing.
    return v.isNumber() && v.toNumber() == double(v.toInt()) ? std::optional<int>(v.toInt()) : std::nullopt;
}

// {page: index from 0 in page's document, targetPoint}.
std::shared_ptr<PDFAction> goToFromScript(const QJSValue &destination, const OVPDFPage &page)
{
    const auto index = wholeNumberFromScript(destination.property(QStringLiteral("page")));
    const auto point = targetPointFromScript(destination);
    // Reading properties of something that is not an object yields undefined, so the lines above
    // can run before this check.
    if (!destination.isObject() || !index || !point) {
        failValue("destination");
        return nullptr;
    }
    // A page outside a document has no pages to lead to, and ends in the same error as an index
    // without a page.
    const OVPDFDocument *document = page.orvelDocument();
    const auto target = document ? document->orvelPageAtIndex(*index) : nullptr;
    if (!target) {
        fail(tr("There is no page with this index."));
        return nullptr;
    }
    return std::make_shared<PDFActionGoTo>(std::make_shared<PDFDestination>(target, *point));
}

// {pageIndex from 1, targetPoint} in the file at url.
std::shared_ptr<PDFAction> remoteGoToFromScript(const QJSValue &destination, const QUrl &url)
{
    const auto number = wholeNumberFromScript(destination.property(QStringLiteral("pageIndex")));
    const auto point = targetPointFromScript(destination);
    if (!destination.isObject() || !number || *number < 1 || !point) {
        failValue("remoteDestination");
        return nullptr;
    }
    // Scripts count pages of the other file from 1 and the action from 0, so pageIndex 1 is stored
    // as 0. The point goes through storedScriptingPoint, so a missing targetPoint, read as (0, 0),
    // is stored with both coordinates unspecified. goToFromScript passes its point on unchanged.
    return std::make_shared<PDFActionRemoteGoTo>(*number - 1, storedScriptingPoint(*point), url);
}

// A link leads into another file with a remote destination and a url, else
// to its destination, else to its url. A remote destination without a url
// has nowhere to lead and is refused rather than dropped.
bool setLinkAction(PDFAnnotation &annotation, const QJSValue &properties, const OVPDFPage &page)
{
    const QJSValue urlValue = properties.property(QStringLiteral("url"));
    const QJSValue destination = properties.property(QStringLiteral("destination"));
    const QJSValue remote = properties.property(QStringLiteral("remoteDestination"));
    // With none of the three keys there is nothing to do, and this succeeds for every kind of
    // annotation; the kind matters only once one is given.
    if (urlValue.isUndefined() && destination.isUndefined() && remote.isUndefined())
        return true;
    if (annotation.kind() != PDFAnnotation::Kind::Link)
        return fail(tr("Only a link has a url or a destination."));
    const auto url = urlValue.isUndefined() ? std::optional<QUrl>() : urlFromScript(urlValue);
    // The url is checked even when a destination will win over it, so a malformed url fails the
    // call although the action would not have used it.
    if (!urlValue.isUndefined() && !url)
        return failValue("url");
    if (!remote.isUndefined() && !url)
        return fail(tr("A remote destination needs the url of its file."));
    // Reaching the last branch means that neither destination was given, so the url was, and the
    // check above proved it has a value. The remote branch is covered by the check just before.
    std::shared_ptr<PDFAction> action;
    if (!remote.isUndefined())
        action = remoteGoToFromScript(remote, *url);
    else if (!destination.isUndefined())
        action = goToFromScript(destination, page);
    else
        action = std::make_shared<PDFActionURL>(*url);
    if (action)
        annotation.setMouseUpAction(action);
    // A null action comes from a helper that has already reported why, so nothing is reported
    // again here.
    return action != nullptr;
}

bool knowsEveryKey(const QJSValue &properties)
{
    // Looks for misspelt keys, which the table loop would never notice because it asks only for
    // names it knows.
    for (QJSValueIterator it(properties); it.hasNext();) {
        it.next();
        if (!isKnownKey(it.name()))
            return fail(tr("Unknown property: %1.").arg(it.name()));
    }
    return true;
}

// A new form field starts in the font last chosen for one.
void useRecentFormFieldFont(PDFAnnotation &annotation, const OVPDFPage &page)
{
    auto *widget = dynamic_cast<PDFAnnotationWidget *>(&annotation);
    PDFOrvelDocumentServices *services = page.services();
    // Does nothing for annotations that are not widgets, for a page without services, or before a
    // font has been remembered.
    if (widget && services && services->lastUsedDrawingAttributes().lastFormFieldFont)
        widget->setFont(*services->lastUsedDrawingAttributes().lastFormFieldFont);
}

} // namespace

std::shared_ptr<PDFAnnotation> makeAnnotationFromScript(const QString &className, const QJSValue &properties,
                                                        const OVPDFPage &page)
{
    const QRectF pageBounds = page.boundsForBox(PDFDisplayBox::Media);
    const Maker make = makerOf(className);
    if (!make) {
        fail(tr("There is no object class by the name %1.").arg(className));
        return nullptr;
    }
    if (!knowsEveryKey(properties))
        return nullptr;
    // The default square is centred by stepping back half its size: a media box of 612 by 792 at
    // the origin has its centre at (306, 396), so the bounds start at (301, 391).
    QRectF bounds(pageBounds.center() - QPointF(5, 5), QSizeF(10, 10));
    const QJSValue boundsValue = properties.property(QStringLiteral("bounds"));
    if (!boundsValue.isUndefined()) {
        QString problem;
        const auto given = boundsFromScript(boundsValue, &problem);
        if (!given) {
            fail(problem);
            return nullptr;
        }
        bounds = *given;
    }
    auto annotation = make(bounds);
    // Must come before the properties, so that a "fontName" or "fontSize" from the script changes
    // the remembered font instead of being overwritten by it.
    useRecentFormFieldFont(*annotation, page);
    for (const auto &[key, set] : kProperties) {
        const QJSValue value = properties.property(QLatin1String(key));
        // A key present with the value undefined counts as not given. The setters return false
        // without a message, so the error naming the key is reported here.
        if (!value.isUndefined() && !set(*annotation, value)) {
            failValue(key);
            return nullptr;
        }
    }
    if (!setLinkAction(*annotation, properties, page))
        return nullptr;
    return annotation;
}
