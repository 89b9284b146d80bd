/*
 * Builds a new shape from a class name and a script object of properties. The name leads through
 * OVShapeKind to a row of makers, the keys are checked, the bounds are read, and the maker
 * constructs the shape with what only its kind needs. The recently used attributes are then laid
 * on, and the script's own values over them, in the order of kShapeProperties. When a value is
 * refused the error is reported and the unfinished shape is dropped, so a caller gets a complete
 * shape or null.
 */
#include "model/shapes/OVShapeScriptMaker.h"

#include "model/pages/OVPDFPage.h"
#include "model/pages/OVLastUsedDrawingAttributes.h"
#include "model/pages/PDFOrvelDocumentServices.h"
#include "model/shapes/OVLine.h"
#include "model/shapes/OVOval.h"
#include "model/shapes/OVPolygon.h"
#include "model/shapes/OVRectangle.h"
#include "model/shapes/OVShape.h"
#include "model/shapes/OVShapeKind.h"
#include "model/shapes/OVShapeScriptingCodes.h"
#include "model/shapes/OVTextBox.h"
#include "platform/scripting/ScriptColor.h"
#include "platform/scripting/ScriptCommandErrors.h"
#include "platform/scripting/ScriptFourCharCode.h"
#include "platform/scripting/ScriptValueTypes.h"

#include <QCoreApplication>
#include <QJSValueIterator>
#include <QTextDocument>

#include <algorithm>
#include <typeindex>

namespace {

QString tr(const char *text) { return QCoreApplication::translate("Scripting", text); }

// Sets one property; false when the value is not of its type.
using Setter = bool (*)(OVShape &, const QJSValue &);

// Takes real numbers only: the string "5" is refused, not converted. The value is narrowed to
// float before it is set.
bool setNumber(const QJSValue &value, const std::function<void(float)> &set)
{
    if (!value.isNumber())
        return false;
    set(float(value.toNumber()));
    return true;
}

bool setFlag(const QJSValue &value, const std::function<void(bool)> &set)
{
    if (!value.isBool())
        return false;
    set(value.toBool());
    return true;
}

// An unreadable colour leaves the shape untouched and yields false, which the caller turns into
// the script error.
bool setColor(const QJSValue &value, const std::function<void(const QColor &)> &set)
{
    const auto color = colorFromScript(value);
    if (color)
        set(*color);
    return color.has_value();
}

// In the order they are applied: the stroke style before the dash pattern
// it presets.
const std::pair<const char *, Setter> kShapeProperties[] = {
    {"rotation", [](OVShape &s, const QJSValue &v) { return setNumber(v, [&](float x) { s.setRotation(x); }); }},
    {"lineWidth", [](OVShape &s, const QJSValue &v) { return setNumber(v, [&](float x) { s.setLineWidth(x); }); }},
    {"opacity", [](OVShape &s, const QJSValue &v) { return setNumber(v, [&](float x) { s.setOpacity(x); }); }},
    {"drawsFill", [](OVShape &s, const QJSValue &v) { return setFlag(v, [&](bool b) { s.setDrawsFill(b); }); }},
    {"strokeStyle",
     [](OVShape &s, const QJSValue &v) {
         const auto code = fourCharCodeFromScript(v);
         // The code is turned into a style and back: unless the same code comes out, it isn't the
         // code of a style, and the value is refused before anything is set.
         if (!code || OVScriptingCodeForStrokeStyle(OVStrokeStyleForScriptingCode(*code)) != *code)
             return false;
         const unsigned style = OVStrokeStyleForScriptingCode(*code);
         s.setStrokeStyle(style);
         // Styles 2 to 7 pick presets 0 to 5, so style 4 takes the preset at index 2. Any other
         // style clears the pattern.
         s.setDashPattern(style >= 2 && style <= 7 ? OVShape::dashPatterns().at(style - 2) : QList<double>());
         return true;
     }},
    {"dashPattern",
     [](OVShape &s, const QJSValue &v) {
         if (!v.isArray())
             return false;
         QList<double> pattern;
         for (const QVariant &item : numberListFromScript(v))
             pattern.append(item.toDouble());
         s.setDashPattern(pattern);
         return true;
     }},
    {"constrainsProportions",
     [](OVShape &s, const QJSValue &v) { return setFlag(v, [&](bool b) { s.setConstrainsProportions(b); }); }},
    {"usesEvenOddRule", [](OVShape &s, const QJSValue &v) { return setFlag(v, [&](bool b) { s.setUsesEvenOddRule(b); }); }},
    {"locked", [](OVShape &s, const QJSValue &v) { return setFlag(v, [&](bool b) { s.setLocked(b); }); }},
    {"linkStrokePatternToLineWidth",
     [](OVShape &s, const QJSValue &v) { return setFlag(v, [&](bool b) { s.setLinkStrokePatternToLineWidth(b); }); }},
    {"fillColor", [](OVShape &s, const QJSValue &v) { return setColor(v, [&](const QColor &c) { s.setFillColor(c); }); }},
    {"strokeColor",
     [](OVShape &s, const QJSValue &v) { return setColor(v, [&](const QColor &c) { s.setStrokeColor(c); }); }},
    {"horizontalCornerRadius",
     [](OVShape &s, const QJSValue &v) { return setNumber(v, [&](float x) { s.setHorizontalCornerRadius(x); }); }},
    {"verticalCornerRadius",
     [](OVShape &s, const QJSValue &v) { return setNumber(v, [&](float x) { s.setVerticalCornerRadius(x); }); }},
    {"fillBlendMode",
     [](OVShape &s, const QJSValue &v) {
         const auto code = fourCharCodeFromScript(v);
         if (!code || OVScriptingCodeForBlendMode(OVBlendModeForScriptingCode(*code)) != *code)
             return false;
         s.setFillBlendMode(OVBlendModeForScriptingCode(*code));
         return true;
     }},
};

// Read by the construction itself.
const QStringList &constructionKeys()
{
    // These keys have no setter in kShapeProperties, so knowsEveryKey() must learn of them here or
    // it would refuse them. They pass for every class; a maker that has no use for one doesn't
    // read it.
    static const QStringList keys {QStringLiteral("bounds"), QStringLiteral("numberOfSides"), QStringLiteral("text"),
                                   QStringLiteral("fixedSize")};
    return keys;
}

// The result is false in every case, so that a check can report and leave in one statement.
bool fail(const QString &message)
{
    ScriptCommandErrors::report(ScriptCommandErrors::CommandFailed, message);
    return false;
}

// Makes a shape of one kind, reading the properties only it has
// ("numberOfSides", "text"); null, with the script error reported, when one
// of them is wrong.
using KindMaker = std::shared_ptr<OVShape> (*)(const QJSValue &properties, OVPDFPage *page, const QRectF &bounds);

template <typename Shape>
std::shared_ptr<OVShape> makeInBounds(const QJSValue &, OVPDFPage *page, const QRectF &bounds)
{
    return std::make_shared<Shape>(page, bounds);
}

std::shared_ptr<OVShape> makePolygon(const QJSValue &properties, OVPDFPage *page, const QRectF &bounds)
{
    const QJSValue sides = properties.property(QStringLiteral("numberOfSides"));
    // toInt() drops the fraction before the test: 3.7 counts as 3 and passes, 2.9 counts as 2 and
    // is refused.
    if (!sides.isUndefined() && (!sides.isNumber() || sides.toInt() < 3)) {
        fail(tr("A polygon has at least 3 sides."));
        return nullptr;
    }
    unsigned lastSides = 3;
    // Without a number from the script, the polygon takes the last used count, raised to 3 if it
    // is lower. A page without document services leaves the count at 3.
    if (PDFOrvelDocumentServices *services = page ? page->services() : nullptr)
        lastSides = std::max(3u, services->lastUsedDrawingAttributes().lastNumberOfPolygonSides);
    return std::make_shared<OVPolygon>(page, bounds, sides.isUndefined() ? lastSides : unsigned(sides.toInt()));
}

std::shared_ptr<OVShape> makeTextBox(const QJSValue &properties, OVPDFPage *page, const QRectF &bounds)
{
    // Text that isn't a string is converted, so the number 12 becomes "12"; a missing one gives an
    // empty box.
    const QJSValue text = properties.property(QStringLiteral("text"));
    const QJSValue fixed = properties.property(QStringLiteral("fixedSize"));
    if (!fixed.isUndefined() && !fixed.isBool()) {
        fail(tr("The value of fixedSize must be true or false."));
        return nullptr;
    }
    auto box =
        std::make_shared<OVTextBox>(page, bounds, QTextDocument(text.isUndefined() ? QString() : text.toString()));
    // Set only when the script gave it, so that otherwise the box keeps the state it was
    // constructed with.
    if (fixed.isBool())
        box->setFixedSize(fixed.toBool());
    return box;
}

// A line from the bounds' corner to the opposite one.
std::shared_ptr<OVShape> makeLine(const QJSValue &, OVPDFPage *page, const QRectF &bounds)
{
    // With y growing upwards, topLeft() is the corner at x and y, the lower left. For bounds 10,
    // 20 of size 30 by 40 the line runs from 10, 20 to 40, 60.
    const QPointF farCorner(bounds.x() + bounds.width(), bounds.y() + bounds.height());
    return std::make_shared<OVLine>(page, OVLine::boundsForPoints(bounds.topLeft(), farCorner));
}

// Joined to the OVShapeKind table by type. boundsMayBeFlat lets the bounds have no width or
// height, which a vertical or horizontal line needs.
struct KindMakerRow {
    std::type_index type;
    KindMaker make;
    bool boundsMayBeFlat = false;
};

// The kinds scripts can make (OVShapeKind::all() lists every kind).
const KindMakerRow kKindMakers[] = {
    {typeid(OVTextBox), makeTextBox},       {typeid(OVRectangle), makeInBounds<OVRectangle>},
    {typeid(OVOval), makeInBounds<OVOval>}, {typeid(OVPolygon), makePolygon},
    {typeid(OVLine), makeLine, true},
};

// Null both for a name no kind has and for a kind without a maker: "group" is found in the first
// table but not in the second.
const KindMakerRow *makerOfClass(const QString &className)
{
    const OVShapeKind *kind = OVShapeKind::withScriptName(className);
    if (!kind)
        return nullptr;
    const auto found = std::find_if(std::begin(kKindMakers), std::end(kKindMakers),
                                    [kind](const auto &row) { return row.type == kind->type; });
    return found == std::end(kKindMakers) ? nullptr : found;
}

// Runs before anything is built, and reports only the first key it doesn't know.
bool knowsEveryKey(const QJSValue &properties)
{
    for (QJSValueIterator it(properties); it.hasNext();) {
        // The iterator starts before the first property, so next() must come before name().
        it.next();
        const bool applied = std::any_of(std::begin(kShapeProperties), std::end(kShapeProperties),
                                         [&](const auto &row) { return it.name() == QLatin1String(row.first); });
        if (!applied && !constructionKeys().contains(it.name()))
            return fail(tr("Unknown property: %1.").arg(it.name()));
    }
    return true;
}

// An empty result means that the error has already been reported.
std::optional<QRectF> boundsFrom(const QJSValue &properties, const OVPDFPage &page, bool mayBeFlat)
{
    const QJSValue value = properties.property(QStringLiteral("bounds"));
    if (value.isUndefined()) {
        // On a media box of 612 by 792 at the origin the centre is 306, 396, and the square starts
        // at 301, 391.
        const QPointF centre = page.boundsForBox(PDFDisplayBox::Media).center();
        return QRectF(centre - QPointF(5, 5), QSizeF(10, 10));
    }
    QString problem;
    const auto bounds = boundsFromScript(value, &problem, mayBeFlat);
    if (!bounds)
        fail(problem);
    return bounds;
}

} // namespace

bool isScriptShapeClass(const QString &className)
{
    return makerOfClass(className) != nullptr;
}

std::shared_ptr<OVShape> makeShapeFromScript(const QString &className, const QJSValue &properties,
                                             const std::shared_ptr<OVPDFPage> &page)
{
    const KindMakerRow *maker = makerOfClass(className);
    if (!maker) {
        fail(tr("There is no object class by the name %1.").arg(className));
        return nullptr;
    }
    // A missing page gives null without a script error; an unknown key has been reported by the
    // check itself.
    if (!page || !knowsEveryKey(properties))
        return nullptr;
    // The maker's row decides whether flat bounds pass, so the class must be resolved before the
    // bounds are read.
    const auto bounds = boundsFrom(properties, *page, maker->boundsMayBeFlat);
    auto shape = bounds ? maker->make(properties, page.get(), *bounds) : nullptr;
    if (!shape)
        return nullptr;
    // Comes before the script's properties, so that a value the script names wins over the recent
    // one.
    if (PDFOrvelDocumentServices *services = page->services())
        shape->useCommonRecentValues(services->lastUsedDrawingAttributes());
    // The table sets the order, not the script: with both strokeStyle and dashPattern given, the
    // pattern is applied last and replaces the preset. Missing properties are skipped.
    for (const auto &[key, set] : kShapeProperties) {
        const QJSValue value = properties.property(QLatin1String(key));
        if (!value.isUndefined() && !set(*shape, value)) {
            fail(tr("The value of %1 is not one it can take.").arg(QLatin1String(key)));
            return nullptr;
        }
    }
    // Called once, after the last property, when the shape has all its values.
    shape->refresh();
    return shape;
}
