/*
 * Presents one annotation to scripts as an object whose properties can be read and set. Getters
 * turn the annotation's values into script values, mostly giving null where a property does not
 * apply. Setters check the script's value, in most cases stop if it equals the current one, and
 * then go through change, changeBorder or changeAction, which run the edit inside a ScriptCommand
 * tied to the document's undo manager. Borders and actions are edited on a copy and swapped in as
 * a whole, so that undo has the untouched original to return to. Without an undo manager these
 * edits do nothing.
 */
#include "model/annotations/PDFAnnotationScriptObject.h"

#include "foundation/OVNotFound.h"
#include "model/annotations/PDFAnnotationScriptingCodes.h"
#include "model/annotations/PDFAnnotation_Extensions.h"
#include "model/annotations/PDFAnnotation_KindExtensions.h"
#include "model/annotations/PDFAnnotation_Scripting.h"
#include "platform/core/UndoManager.h"
#include "platform/pdf/PDFAnnotation.h"
#include "model/pages/OVPDFPage.h"
#include "model/pages/OVPDFPageScriptObject.h"
#include "platform/pdf/PDFAnnotationButtonWidget.h"
#include "platform/pdf/PDFAnnotationCircle.h"
#include "platform/pdf/PDFAnnotationSquare.h"
#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFAnnotationLine.h"
#include "platform/pdf/PDFAnnotationText.h"
#include "platform/pdf/PDFBorder.h"
#include "platform/scripting/ScriptColor.h"
#include "platform/scripting/ScriptCommand.h"
#include "platform/scripting/ScriptFourCharCode.h"
#include "platform/scripting/ScriptCodeTable.h"
#include "platform/scripting/ScriptValueTypes.h"

#include <QCoreApplication>
#include <QJSEngine>

namespace {

using Kind = PDFAnnotation::Kind;

constexpr std::pair<Kind, const char *> kKindNames[] = {
    {Kind::Text, "text"},     {Kind::FreeText, "freeText"},     {Kind::Link, "link"},
    {Kind::Markup, "markup"}, {Kind::Line, "line"},             {Kind::Square, "square"},
    {Kind::Circle, "circle"}, {Kind::Stamp, "stamp"},           {Kind::Ink, "ink"},
    {Kind::Popup, "popup"},   {Kind::TextWidget, "textWidget"}, {Kind::ButtonWidget, "buttonWidget"},
    {Kind::ChoiceWidget, "choiceWidget"},
};

// Declared without a body on purpose of use: as() works only for classes with a specialisation
// below, so a new class asked for through as() needs one too.
template <typename K>
constexpr Kind kindOf();
template <>
constexpr Kind kindOf<PDFAnnotationText>() { return Kind::Text; }
template <>
constexpr Kind kindOf<PDFAnnotationLine>() { return Kind::Line; }
template <>
constexpr Kind kindOf<PDFAnnotationButtonWidget>() { return Kind::ButtonWidget; }

// Colours read as "#AARRGGBB" with alpha first, so opaque red is "#ffff0000". An invalid QColor,
// meaning no colour, reads as null.
QJSValue colorValue(const QColor &color)
{
    return color.isValid() ? QJSValue(color.name(QColor::HexArgb)) : QJSValue(QJSValue::NullValue);
}

// A value that has no code is shown as code 0, not as null; null is left to mean that the property
// does not apply.
QJSValue codeValue(std::optional<quint32> code) { return scriptValueForCode(code.value_or(0)); }

// Reports the error itself, so callers only need to stop on an empty result. It has no command at
// hand to report to, which is why the setters open a ScriptCommand before calling it.
std::optional<quint32> codeOf(const QJSValue &value)
{
    const auto code = fourCharCodeFromScript(value);
    if (!code)
        ScriptCommandErrors::report(ScriptCommandErrors::CommandFailed,
                                    QCoreApplication::translate("Scripting", "Expected a four-character code."));
    return code;
}

} // namespace

PDFAnnotationScriptObject::PDFAnnotationScriptObject(std::shared_ptr<PDFAnnotation> annotation,
                                                     std::shared_ptr<OVPageScriptingHost> host)
    : m_annotation(std::move(annotation)), m_host(std::move(host))
{
}

PDFAnnotationScriptObject::~PDFAnnotationScriptObject() = default;

QJSValue PDFAnnotationScriptObject::scriptValue(QJSEngine &engine, const std::shared_ptr<PDFAnnotation> &annotation,
                                                const std::shared_ptr<OVPageScriptingHost> &host)
{
    // The wrapper gets no parent, so the engine owns it and deletes it when collected; the shared
    // pointer inside keeps the annotation alive until then. Each call makes a new wrapper, so two
    // reads of one annotation are not the same object to a script.
    return annotation ? engine.newQObject(new PDFAnnotationScriptObject(annotation, host))
                      : QJSValue(QJSValue::NullValue);
}

QString PDFAnnotationScriptObject::kindName(const PDFAnnotation &annotation)
{
    for (const auto &[kind, name] : kKindNames) {
        if (kind == annotation.kind())
            return QString::fromLatin1(name);
    }
    // Reached by a kind that has no row in kKindNames.
    return QStringLiteral("unknown");
}

// Matches the exact kind and then casts statically, relying on kind() to agree with the object's
// class. Getters pass false and answer null quietly; setters pass true, so that the script learns
// the property does not apply.
template <typename K>
std::shared_ptr<K> PDFAnnotationScriptObject::as(bool report) const
{
    if (m_annotation->kind() == kindOf<K>())
        return std::static_pointer_cast<K>(m_annotation);
    if (report)
        reportNotApplicable();
    return nullptr;
}

void PDFAnnotationScriptObject::reportNotApplicable() const
{
    ScriptCommandErrors::report(ScriptCommandErrors::CommandFailed,
                                tr("This property does not apply to a %1 annotation.").arg(kind()));
}

// Common path for undoable edits: apply runs while the command is open and is expected to register
// its own undo step, and the change is announced afterwards, still inside the command. Setters
// compare values before calling this, which avoids undo steps that change nothing.
void PDFAnnotationScriptObject::change(const std::function<void()> &apply)
{
    UndoManager *undo = undoManager(*m_annotation);
    if (!undo)
        return;
    ScriptCommand command(qjsEngine(this), undo);
    apply();
    propagateChangesWithRect(m_annotation);
}

// The scripting setters alter a border in place and know nothing of undo. So they work on a copy,
// the original goes back, and one undoable step then replaces the original with the copy. Going
// from width 1 to 3, the copy becomes 3 while the original keeps 1 for undo.
void PDFAnnotationScriptObject::changeBorder(const std::function<void(PDFAnnotation &)> &apply)
{
    const auto before = m_annotation->border();
    change([&] {
        // Without the copy, apply would alter the very object that before points to, and undo
        // would restore the new values. An annotation without a border starts from null, and apply
        // may give it one.
        m_annotation->setBorder(before ? before->copy() : nullptr);
        apply(*m_annotation);
        const auto after = m_annotation->border();
        // The original has to be back in place before the undoable call, so that the change is
        // recorded as going from the old border to the new one.
        m_annotation->setBorder(before);
        undoableSetBorder(m_annotation, after);
    });
}

// Works on a copy as changeBorder does, but opens the command itself instead of using change,
// because it must ask afterwards whether apply reported an error.
void PDFAnnotationScriptObject::changeAction(const std::function<void(PDFAnnotation &)> &apply)
{
    UndoManager *undo = undoManager(*m_annotation);
    if (!undo)
        return;
    ScriptCommand command(qjsEngine(this), undo);
    const auto before = m_annotation->mouseUpAction();
    m_annotation->setMouseUpAction(before ? before->copy() : nullptr);
    apply(*m_annotation);
    const auto after = m_annotation->mouseUpAction();
    // Put back whether or not apply succeeded. After a failure this is all that happens: the
    // half-edited copy is dropped and no undo step is made.
    m_annotation->setMouseUpAction(before);
    if (!command.failed())
        undoableSetMouseUpAction(m_annotation, after);
}

QJSValue PDFAnnotationScriptObject::bounds() const
{
    QJSEngine *engine = qjsEngine(this);
    // Without an engine no rectangle object can be built, and the result is undefined.
    return engine ? scriptValueForRectangle(*engine, scriptingBounds(*m_annotation)) : QJSValue();
}

void PDFAnnotationScriptObject::setBounds(const QJSValue &rectangle)
{
    QString problem;
    const auto bounds = boundsFromScript(rectangle, &problem);
    if (!bounds) {
        ScriptCommand(qjsEngine(this)).setScriptError(ScriptCommandErrors::CommandFailed, problem);
        return;
    }
    if (*bounds != m_annotation->bounds())
        change([&] { setScriptingBounds(m_annotation, *bounds); });
}

QString PDFAnnotationScriptObject::contents() const { return m_annotation->contents(); }

void PDFAnnotationScriptObject::setContents(const QString &contents)
{
    if (contents != m_annotation->contents())
        change([&] { undoableSetContents(m_annotation, contents); });
}

QJSValue PDFAnnotationScriptObject::color() const
{
    return colorValue(m_annotation->color());
}

void PDFAnnotationScriptObject::setColor(const QJSValue &color)
{
    const auto value = colorFromScript(color);
    if (value && *value != m_annotation->color())
        change([&] { undoableSetColor(m_annotation, *value); });
}

bool PDFAnnotationScriptObject::shouldDisplay() const { return m_annotation->shouldDisplay(); }

void PDFAnnotationScriptObject::setShouldDisplay(bool display)
{
    if (display != m_annotation->shouldDisplay())
        change([&] { undoableSetShouldDisplay(m_annotation, display); });
}

bool PDFAnnotationScriptObject::shouldPrint() const { return m_annotation->shouldPrint(); }

void PDFAnnotationScriptObject::setShouldPrint(bool print)
{
    if (print != m_annotation->shouldPrint())
        change([&] { undoableSetShouldPrint(m_annotation, print); });
}

double PDFAnnotationScriptObject::lineWidth() const { return scriptingLineWidth(*m_annotation); }

void PDFAnnotationScriptObject::setLineWidth(double width)
{
    // Compared as float because that is what the setter is given: 0.1 as a double differs from 0.1
    // as a float, so setting the same width again could look like a change. An annotation without
    // a border goes ahead even when the width matches, which lets a script ask for the value it
    // already reads.
    if (float(width) != scriptingLineWidth(*m_annotation) || !m_annotation->border())
        changeBorder([&](PDFAnnotation &a) { setScriptingLineWidth(a, float(width)); });
}

QJSValue PDFAnnotationScriptObject::borderStyle() const { return scriptValueForCode(scriptingBorderStyle(*m_annotation)); }

void PDFAnnotationScriptObject::setBorderStyle(const QJSValue &code)
{
    // Open before codeOf, so that a bad code is reported within this command. The edit itself
    // opens a second one, with the undo manager, in changeBorder.
    ScriptCommand command(qjsEngine(this));
    const auto value = codeOf(code);
    if (value && (*value != scriptingBorderStyle(*m_annotation) || !m_annotation->border()))
        changeBorder([&](PDFAnnotation &a) { setScriptingBorderStyle(a, *value); });
}

QJSValue PDFAnnotationScriptObject::iconType() const
{
    const auto note = as<PDFAnnotationText>(false);
    return note ? codeValue(scriptingIconType(*note)) : QJSValue(QJSValue::NullValue);
}

void PDFAnnotationScriptObject::setIconType(const QJSValue &code)
{
    ScriptCommand command(qjsEngine(this));
    const auto note = as<PDFAnnotationText>(true);
    // For another kind of annotation the code is not even read, so the script gets one error and
    // not two. A value therefore also proves that note is not null, which the next line relies on.
    const auto value = note ? codeOf(code) : std::nullopt;
    if (value && iconTypeForNumber(*value) != note->iconType())
        change([&] { undoableSetIconType(note, iconTypeForNumber(*value)); });
}

// Shared by the properties for both ends of the line; start chooses the end.
QJSValue PDFAnnotationScriptObject::lineShape(bool start) const
{
    const auto line = as<PDFAnnotationLine>(false);
    if (!line)
        return QJSValue(QJSValue::NullValue);
    return codeValue(start ? scriptingStartLineShape(*line) : scriptingEndLineShape(*line));
}

void PDFAnnotationScriptObject::setLineShape(bool start, const QJSValue &code)
{
    ScriptCommand command(qjsEngine(this));
    const auto line = as<PDFAnnotationLine>(true);
    const auto value = line ? codeOf(code) : std::nullopt;
    if (!value)
        return;
    const auto style = lineStyleForNumber(*value);
    // Compares styles and not codes, so a code that maps to the style already in use changes
    // nothing.
    if (style == (start ? line->startLineStyle() : line->endLineStyle()))
        return;
    change([&] { start ? undoableSetStartLineStyle(line, style) : undoableSetEndLineStyle(line, style); });
}

QJSValue PDFAnnotationScriptObject::controlType() const
{
    const auto button = as<PDFAnnotationButtonWidget>(false);
    return button ? scriptValueForCode(scriptingControlType(*button)) : QJSValue(QJSValue::NullValue);
}

void PDFAnnotationScriptObject::setControlType(const QJSValue &code)
{
    ScriptCommand command(qjsEngine(this));
    const auto button = as<PDFAnnotationButtonWidget>(true);
    const auto value = button ? codeOf(code) : std::nullopt;
    if (value && controlTypeForNumber(*value) != button->controlType())
        change([&] { undoableSetButtonWidgetType(button, controlTypeForNumber(*value)); });
}

QJSValue PDFAnnotationScriptObject::actionType() const
{
    // The leading :: is needed here and in the methods that follow: a member of the same name
    // hides the free function that does the work.
    const auto type = ::actionType(*m_annotation);
    return type ? scriptValueForCode(*type) : QJSValue(QJSValue::NullValue);
}

void PDFAnnotationScriptObject::setActionType(const QJSValue &code)
{
    ScriptCommand command(qjsEngine(this));
    const auto value = codeOf(code);
    // An annotation whose type is absent compares unequal to every code, so the setter runs for
    // it.
    if (value && ::actionType(*m_annotation) != value)
        changeAction([&](PDFAnnotation &a) { ::setActionType(a, *value); });
}

QJSValue PDFAnnotationScriptObject::actionUrl() const
{
    const QString url = ::actionUrl(*m_annotation);
    // A null string means there is no URL and reads as null; an empty but non-null string is
    // passed on as text.
    return url.isNull() ? QJSValue(QJSValue::NullValue) : QJSValue(url);
}

void PDFAnnotationScriptObject::setActionUrl(const QJSValue &url)
{
    if (url.toString() != ::actionUrl(*m_annotation))
        changeAction([&](PDFAnnotation &a) { ::setActionUrl(a, url.toString()); });
}

QJSValue PDFAnnotationScriptObject::actionPageIndex() const
{
    ScriptCommand command(qjsEngine(this));
    const int page = ::actionPageIndex(*m_annotation);
    // OVNotFound is narrowed to int to match what the function returns, and marks that there is no
    // page to report.
    return page == int(OVNotFound) ? QJSValue(QJSValue::NullValue) : QJSValue(page);
}

void PDFAnnotationScriptObject::setActionPageIndex(const QJSValue &pageNumber)
{
    const int page = pageNumber.toInt();
    if (page != ::actionPageIndex(*m_annotation))
        changeAction([&](PDFAnnotation &a) { ::setActionPageIndex(a, page); });
}

QJSValue PDFAnnotationScriptObject::actionPage() const
{
    ScriptCommand command(qjsEngine(this));
    const auto page = std::dynamic_pointer_cast<OVPDFPage>(::actionPage(*m_annotation));
    // The page object needs the host as well as the page, so without a host the result is null
    // even if the action leads to a page.
    if (!page || !m_host)
        return QJSValue(QJSValue::NullValue);
    return OVPDFPageScriptObject::scriptValue(*qjsEngine(this), page, m_host);
}

void PDFAnnotationScriptObject::setActionPage(const QJSValue &page)
{
    ScriptCommand command(qjsEngine(this));
    // Stays null for an annotation that is not on a page; a number then finds no target and ends
    // in the error below.
    const PDFDocument *document = m_annotation->page() ? m_annotation->page()->document() : nullptr;
    std::shared_ptr<PDFPage> target;
    // Takes a page object or a page's index. A page object counts only if it belongs to the
    // annotation's own document, since this kind of action cannot lead into another one.
    if (const auto *object = qobject_cast<OVPDFPageScriptObject *>(page.toQObject()))
        target = object->page() && object->page()->document() == document ? object->page() : nullptr;
    else if (page.isNumber() && document)
        target = document->pageAtIndex(page.toInt());
    if (!target) {
        command.setScriptError(ScriptCommandErrors::CommandFailed, tr("There is no page with this index."));
        return;
    }
    const auto destination = scriptingDestination(*m_annotation);
    // An action without a destination cannot be compared and goes on to the setter. Otherwise
    // setting the page it already leads to makes no undo step.
    if (!destination || destination->page != target)
        changeAction([&](PDFAnnotation &a) { ::setActionPage(a, target); });
}

QJSValue PDFAnnotationScriptObject::actionPoint() const
{
    QJSEngine *engine = qjsEngine(this);
    ScriptCommand command(engine);
    const auto point = ::actionPoint(*m_annotation);
    return point && engine ? scriptValueForPoint(*engine, *point) : QJSValue(QJSValue::NullValue);
}

void PDFAnnotationScriptObject::setActionPoint(const QJSValue &point)
{
    ScriptCommand command(qjsEngine(this));
    const auto at = pointFromScript(point);
    if (!at) {
        command.setScriptError(ScriptCommandErrors::CommandFailed, tr("Expected a point."));
        return;
    }
    // The point is not compared with the current one, so setting the same point again still goes
    // through changeAction.
    changeAction([&](PDFAnnotation &a) { ::setActionPoint(a, *at); });
}

QJSValue PDFAnnotationScriptObject::actionName() const
{
    // Reading the name of an action that is not a named one reports an error, so the getter needs
    // an open command too.
    ScriptCommand command(qjsEngine(this));
    const auto code = ::actionName(*m_annotation);
    return code ? scriptValueForCode(*code) : QJSValue(QJSValue::NullValue);
}

void PDFAnnotationScriptObject::setActionName(const QJSValue &code)
{
    ScriptCommand command(qjsEngine(this));
    const auto value = codeOf(code);
    if (!value)
        return;
    // Only a named action has a name to compare; any other reports its error.
    const bool named = ::actionType(*m_annotation) == scriptCode("Namd");
    if (!named || ::actionName(*m_annotation) != value)
        changeAction([&](PDFAnnotation &a) { ::setActionName(a, *value); });
}

QJSValue PDFAnnotationScriptObject::dashPattern() const
{
    QJSEngine *engine = qjsEngine(this);
    if (!engine)
        return {};
    QVariantList pattern;
    for (double dash : ::dashPattern(*m_annotation))
        pattern.append(dash);
    return scriptValueForNumberList(*engine, pattern);
}

void PDFAnnotationScriptObject::setDashPattern(const QJSValue &pattern)
{
    // Collected in a local list first: with [3, -1] the second entry fails and the 3 is never
    // applied.
    QList<double> dashes;
    for (const QVariant &dash : numberListFromScript(pattern)) {
        if (!dash.canConvert<double>() || dash.isNull() || dash.toDouble() < 0) {
            ScriptCommand(qjsEngine(this))
                .setScriptError(ScriptCommandErrors::CommandFailed, tr("Expected a list of dash lengths."));
            return;
        }
        dashes.append(dash.toDouble());
    }
    // As with the line width, a missing border lets an unchanged pattern through, so that a border
    // can be made.
    if (dashes != ::dashPattern(*m_annotation) || !m_annotation->border())
        changeBorder([&](PDFAnnotation &a) { ::setDashPattern(a, dashes); });
}

double PDFAnnotationScriptObject::horizontalCornerRadius() const { return ::horizontalCornerRadius(*m_annotation); }

void PDFAnnotationScriptObject::setHorizontalCornerRadius(double radius)
{
    if (float(radius) != ::horizontalCornerRadius(*m_annotation) || !m_annotation->border())
        changeBorder([&](PDFAnnotation &a) { ::setHorizontalCornerRadius(a, float(radius)); });
}

double PDFAnnotationScriptObject::verticalCornerRadius() const { return ::verticalCornerRadius(*m_annotation); }

void PDFAnnotationScriptObject::setVerticalCornerRadius(double radius)
{
    if (float(radius) != ::verticalCornerRadius(*m_annotation) || !m_annotation->border())
        changeBorder([&](PDFAnnotation &a) { ::setVerticalCornerRadius(a, float(radius)); });
}

QJSValue PDFAnnotationScriptObject::interiorColor() const
{
    // The kind decides which static cast is valid. Kinds other than these three read as null, and
    // setInteriorColor refuses the same ones with an error.
    switch (m_annotation->kind()) {
    case Kind::Line:
        return colorValue(std::static_pointer_cast<PDFAnnotationLine>(m_annotation)->interiorColor());
    case Kind::Square:
        return colorValue(std::static_pointer_cast<PDFAnnotationSquare>(m_annotation)->interiorColor());
    case Kind::Circle:
        return colorValue(std::static_pointer_cast<PDFAnnotationCircle>(m_annotation)->interiorColor());
    default:
        return QJSValue(QJSValue::NullValue);
    }
}

void PDFAnnotationScriptObject::setInteriorColor(const QJSValue &color)
{
    ScriptCommand command(qjsEngine(this));
    const Kind kind = m_annotation->kind();
    if (kind != Kind::Line && kind != Kind::Square && kind != Kind::Circle) {
        reportNotApplicable();
        return;
    }
    const auto value = colorFromScript(color);
    if (!value) {
        command.setScriptError(ScriptCommandErrors::CommandFailed, tr("Expected a colour."));
        return;
    }
    // Compares the "#AARRGGBB" texts, so colours that differ by less than 8 bits per channel can
    // show count as equal. A line or shape without an interior colour reads as null, whose text
    // "null" matches no colour, and so the change goes ahead.
    if (interiorColor().toString() == value->name(QColor::HexArgb))
        return;
    change([&] {
        // The casts choose the overload of undoableSetInteriorColor. The last branch can assume a
        // circle because other kinds were turned away above.
        if (kind == Kind::Line)
            undoableSetInteriorColor(std::static_pointer_cast<PDFAnnotationLine>(m_annotation), *value);
        else if (kind == Kind::Square)
            undoableSetInteriorColor(std::static_pointer_cast<PDFAnnotationSquare>(m_annotation), *value);
        else
            undoableSetInteriorColor(std::static_pointer_cast<PDFAnnotationCircle>(m_annotation), *value);
    });
}
