/*
 * Presents a shape to scripts as an object with readable and writable properties. Getters read the
 * shape and convert where a script needs another form. Setters convert the script's value, then
 * hand change() the current value, the new one and a function that applies it, mostly through one
 * of the shape's undoable setters. Bounds take a detour through two helpers, because a line stores
 * its ends where other shapes store a rectangle.
 */
#include "model/shapes/OVShapeScriptObject.h"

#include "model/pages/OVPDFPage.h"
#include "model/shapes/OVLine.h"
#include "model/shapes/OVPolygon.h"
#include "model/shapes/OVPolygonScriptObject.h"
#include "model/shapes/OVShape.h"
#include "model/shapes/OVShapeGeometry.h"
#include "model/shapes/OVShapeKind.h"
#include "model/shapes/OVShapeScriptingCodes.h"
#include "model/shapes/OVTextBox.h"
#include "model/shapes/OVTextBoxScriptObject.h"
#include "platform/core/UndoManager.h"
#include "platform/scripting/ScriptColor.h"
#include "platform/scripting/ScriptCommand.h"
#include "platform/scripting/ScriptFourCharCode.h"
#include "platform/scripting/ScriptCodeTable.h"
#include "platform/scripting/ScriptValueTypes.h"

#include <QJSEngine>

namespace {

// Alpha comes first in the text: opaque red is "#ffff0000". An invalid colour becomes null.
QJSValue colorValue(const QColor &color)
{
    return color.isValid() ? QJSValue(color.name(QColor::HexArgb)) : QJSValue(QJSValue::NullValue);
}

// A line keeps its start point in its bounds' origin and its end point in
// their size; scripts see its bounds as any shape's, the rectangle its two
// ends span, which arranging aligns.
QRectF scriptBoundsOf(const OVShape &shape)
{
    // A line from 10, 50 to 40, 20 is seen as the rectangle at 10, 20 with size 30 by 30.
    if (const auto *line = dynamic_cast<const OVLine *>(&shape))
        return OVRectFromPoints(line->startPoint(), line->endPoint());
    return shape.scriptingBounds();
}

// The bounds that give shape the script's bounds: a line keeps each end at
// the corner it had, and so its direction.
QRectF boundsForScriptBounds(const OVShape &shape, const QRectF &bounds)
{
    const auto *line = dynamic_cast<const OVLine *>(&shape);
    if (!line)
        return bounds;
    const QPointF start = line->startPoint();
    const QPointF end = line->endPoint();
    const double left = bounds.x();
    const double right = bounds.x() + bounds.width();
    const double bottom = bounds.y();
    const double top = bounds.y() + bounds.height();
    // Take a line from 10, 50 to 40, 20, given bounds 100, 200 of size 60 by 40. It starts left
    // and high, so it now runs from 100, 240 to 160, 200. Equal coordinates count as starting left
    // or low, so a flat line given a height rises from its start if that is on the left.
    const bool startsLeft = start.x() <= end.x();
    const bool startsLow = start.y() <= end.y();
    return OVLine::boundsForPoints(QPointF(startsLeft ? left : right, startsLow ? bottom : top),
                                   QPointF(startsLeft ? right : left, startsLow ? top : bottom));
}

QList<double> doublesOf(const QVariantList &list)
{
    QList<double> numbers;
    for (const QVariant &item : list)
        numbers.append(item.toDouble());
    return numbers;
}

} // namespace

// The shape must not be null, since its page is read at once. m_page is filled only when the owner
// is an OVPDFPage; with another owner or none it stays as constructed. The page must itself be
// held by a shared_ptr, or shared_from_this() throws.
OVShapeScriptObject::OVShapeScriptObject(std::shared_ptr<OVShape> shape) : m_shape(std::move(shape))
{
    if (auto *page = dynamic_cast<OVPDFPage *>(m_shape->page()))
        m_page = page->shared_from_this();
}

OVShapeScriptObject::~OVShapeScriptObject() = default;

// Polygons and text boxes get wrappers of their own, so they are tested before the general one.
// Each call makes a new wrapper: two for the same shape are different objects to a script. They
// have no parent, so the engine owns them and its garbage collector deletes them.
QJSValue OVShapeScriptObject::scriptValue(QJSEngine &engine, const std::shared_ptr<OVShape> &shape)
{
    if (!shape)
        return QJSValue(QJSValue::NullValue);
    if (auto polygon = std::dynamic_pointer_cast<OVPolygon>(shape))
        return engine.newQObject(new OVPolygonScriptObject(polygon));
    if (auto textBox = std::dynamic_pointer_cast<OVTextBox>(shape))
        return engine.newQObject(new OVTextBoxScriptObject(textBox));
    return engine.newQObject(new OVShapeScriptObject(shape));
}

// Empty for a shape that no row of OVShapeKind covers.
QString OVShapeScriptObject::kindName(const OVShape &shape)
{
    const OVShapeKind *kind = OVShapeKind::of(shape);
    return kind ? QString::fromLatin1(kind->scriptName) : QString();
}

// A shape counts as changeable only while it can reach an undo manager.
bool OVShapeScriptObject::canChange() const { return m_shape->undoManager() != nullptr; }

void OVShapeScriptObject::runCommand(const std::function<void()> &work)
{
    // The command lives until the end of this method, so the work runs entirely within it.
    ScriptCommand command(qjsEngine(this), m_shape->undoManager());
    work();
}

QJSValue OVShapeScriptObject::bounds() const
{
    QJSEngine *engine = qjsEngine(this);
    // qjsEngine() is null for an object that no engine has wrapped; the result is then undefined.
    return engine ? scriptValueForRectangle(*engine, scriptBoundsOf(*m_shape)) : QJSValue();
}

void OVShapeScriptObject::setBounds(const QJSValue &rectangle)
{
    QString problem;
    // Only a line may be given bounds without width or height.
    const bool isLine = dynamic_cast<const OVLine *>(m_shape.get()) != nullptr;
    const auto bounds = boundsFromScript(rectangle, &problem, isLine);
    if (!bounds) {
        // This command does no work and exists just to carry the error; the shape keeps its
        // bounds.
        ScriptCommand(qjsEngine(this)).setScriptError(ScriptCommandErrors::CommandFailed, problem);
        return;
    }
    // Old and new are both in the script's form, so they can be compared. The way back to a line's
    // stored form is taken inside the function, from the ends the line has at that moment.
    change(scriptBoundsOf(*m_shape), *bounds,
           [this](const QRectF &value) { m_shape->setScriptingBounds(boundsForScriptBounds(*m_shape, value)); });
}

double OVShapeScriptObject::rotation() const { return m_shape->rotation(); }

void OVShapeScriptObject::setRotation(double degrees)
{
    // Scripts deal in doubles; the new value is narrowed to float before change() sees it. The
    // other numeric setters do the same.
    change(m_shape->rotation(), float(degrees), [this](float value) { m_shape->undoableSetRotation(value); });
}

double OVShapeScriptObject::lineWidth() const { return m_shape->lineWidth(); }

void OVShapeScriptObject::setLineWidth(double width)
{
    change(m_shape->lineWidth(), float(width), [this](float value) { m_shape->undoableSetLineWidth(value); });
}

double OVShapeScriptObject::opacity() const { return m_shape->opacity(); }

void OVShapeScriptObject::setOpacity(double opacity)
{
    change(m_shape->opacity(), float(opacity), [this](float value) { m_shape->undoableSetOpacity(value); });
}

bool OVShapeScriptObject::drawsFill() const { return m_shape->drawsFill(); }

void OVShapeScriptObject::setDrawsFill(bool fill)
{
    change(m_shape->drawsFill(), fill, [this](bool value) { m_shape->undoableSetDrawsFill(value); });
}

QJSValue OVShapeScriptObject::strokeStyle() const { return scriptValueForCode(m_shape->scriptingStrokeStyle()); }

void OVShapeScriptObject::setStrokeStyle(const QJSValue &code)
{
    if (const auto value = fourCharCodeFromScript(code))
        change(m_shape->strokeStyle(), OVStrokeStyleForScriptingCode(*value),
               [&](unsigned) { m_shape->setScriptingStrokeStyle(*value); });
}

QJSValue OVShapeScriptObject::dashPattern() const
{
    QJSEngine *engine = qjsEngine(this);
    QVariantList list;
    for (double length : m_shape->dashPattern())
        list.append(length);
    return engine ? scriptValueForNumberList(*engine, list) : QJSValue();
}

void OVShapeScriptObject::setDashPattern(const QJSValue &pattern)
{
    // The list is converted to doubles first, so that it has the type of the shape's own pattern.
    change(m_shape->dashPattern(), doublesOf(numberListFromScript(pattern)),
           [this](const QList<double> &value) { m_shape->undoableSetDashPattern(value); });
}

bool OVShapeScriptObject::constrainsProportions() const { return m_shape->constrainsProportions(); }

void OVShapeScriptObject::setConstrainsProportions(bool constrains)
{
    change(m_shape->constrainsProportions(), constrains,
           [this](bool value) { m_shape->undoableSetConstrainsProportions(value); });
}

bool OVShapeScriptObject::usesEvenOddRule() const { return m_shape->usesEvenOddRule(); }

void OVShapeScriptObject::setUsesEvenOddRule(bool evenOdd)
{
    change(m_shape->usesEvenOddRule(), evenOdd, [this](bool value) { m_shape->undoableSetUsesEvenOddRule(value); });
}

bool OVShapeScriptObject::locked() const { return m_shape->isLocked(); }

void OVShapeScriptObject::setLocked(bool locked)
{
    change(m_shape->isLocked(), locked, [this](bool value) { m_shape->undoableSetLockedState(value); });
}

bool OVShapeScriptObject::linkStrokePatternToLineWidth() const { return m_shape->linkStrokePatternToLineWidth(); }

void OVShapeScriptObject::setLinkStrokePatternToLineWidth(bool link)
{
    change(m_shape->linkStrokePatternToLineWidth(), link,
           [this](bool value) { m_shape->undoableLinkStrokePatternToLineWidth(value); });
}

QJSValue OVShapeScriptObject::fillColor() const { return colorValue(m_shape->fillColor()); }

void OVShapeScriptObject::setFillColor(const QJSValue &color)
{
    // A value that can't be read as a colour leaves the fill as it was; setStrokeColor() treats
    // the stroke the same way.
    if (const auto value = colorFromScript(color))
        change(m_shape->fillColor(), *value, [this](const QColor &c) { m_shape->undoableSetFillColor(c); });
}

QJSValue OVShapeScriptObject::strokeColor() const { return colorValue(m_shape->strokeColor()); }

void OVShapeScriptObject::setStrokeColor(const QJSValue &color)
{
    if (const auto value = colorFromScript(color))
        change(m_shape->strokeColor(), *value, [this](const QColor &c) { m_shape->undoableSetStrokeColor(c); });
}

double OVShapeScriptObject::horizontalCornerRadius() const { return m_shape->horizontalCornerRadius(); }

void OVShapeScriptObject::setHorizontalCornerRadius(double radius)
{
    change(m_shape->horizontalCornerRadius(), float(radius),
           [this](float value) { m_shape->undoableSetHorizontalCornerRadius(value); });
}

double OVShapeScriptObject::verticalCornerRadius() const { return m_shape->verticalCornerRadius(); }

void OVShapeScriptObject::setVerticalCornerRadius(double radius)
{
    change(m_shape->verticalCornerRadius(), float(radius),
           [this](float value) { m_shape->undoableSetVerticalCornerRadius(value); });
}

QJSValue OVShapeScriptObject::fillBlendMode() const { return scriptValueForCode(m_shape->scriptingFillBlendMode()); }

void OVShapeScriptObject::setFillBlendMode(const QJSValue &code)
{
    // Unlike the stroke style, the converted mode is what gets applied, not the script's code.
    if (const auto value = fourCharCodeFromScript(code))
        change(m_shape->fillBlendMode(), OVBlendModeForScriptingCode(*value),
               [this](int mode) { m_shape->undoableSetFillBlendMode(mode); });
}

#include "moc_OVShapeScriptObject.cpp"
