/*
 * Lets scripts read and change one imposition template through properties. The object holds no
 * template: each access asks m_lookup for it, and without one a getter returns an empty value and
 * a setter does nothing. Setters first bring the script's value into range or refuse it, then go
 * through change(), which edits the template and afterwards calls m_changed. Most accessor pairs
 * are generated by macros, one for each kind of value: plain numbers, lists, geometry and codes.
 */
#include "imposition/OVImpositionTemplateScriptObject.h"

#include "imposition/OVImpositionScriptingCodes.h"
#include "imposition/OVImpositionTemplate.h"
#include "imposition/OVSheetGeometry.h"
#include "platform/scripting/ScriptValueTypes.h"

#include <QJSEngine>
#include <QPoint>

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

namespace Codes = OVImpositionScriptingCodes;
using Codes::codeOf;
using Codes::valueOf;

namespace {

// Clamps while the value is still a double, because casting one outside the range of int is
// undefined: 3.7 gives 3 and 1e10 gives 2147483647. NaN would pass through the clamp, so callers
// must test for finite numbers first, as both list readers do.
int heldInteger(double value, double lowest)
{
    return int(std::clamp(value, lowest, double(INT_MAX)));
}

using OVSheetGeometry::heldLength;
using OVSheetGeometry::heldPoint;
using OVSheetGeometry::heldSize;
// The rectangles in the settings hold four margins, so they are bounded by the rule for margins. A
// using-declaration cannot give a new name, hence the function pointer.
constexpr auto heldRectangle = OVSheetGeometry::heldMargins;

// Every item a finite number, else nothing.
std::optional<QList<int>> pageSequenceFromScript(const QJSValue &value)
{
    // An empty array is accepted and gives an empty sequence, which the setter does apply; the
    // empty optional stands for a refusal.
    if (!value.isArray())
        return std::nullopt;
    QList<int> sequence;
    for (const QVariant &item : numberListFromScript(value)) {
        // One bad item refuses the whole list, since skipping it would move the later pages to
        // other slots. A number out of range is no reason to refuse: 1, -2, 3.9 is taken as 1, 0,
        // 3.
        if (item.typeId() != QMetaType::Double || !std::isfinite(item.toDouble()))
            return std::nullopt;
        sequence.append(heldInteger(item.toDouble(), 0));
    }
    return sequence;
}

// Every item a list of exactly two finite numbers, else nothing.
std::optional<QList<OVIntegerPoint>> creepFromScript(const QJSValue &value)
{
    if (!value.isArray())
        return std::nullopt;
    QList<OVIntegerPoint> creep;
    for (const QVariant &item : numberListFromScript(value)) {
        const QVariantList pair = item.toList();
        // toList() gives an empty list for an item that is no list, so it can be called ahead of
        // the type test. The size test must come before pair[0] and pair[1] are read.
        if (item.typeId() != QMetaType::QVariantList || pair.size() != 2)
            return std::nullopt;
        for (const QVariant &number : pair) {
            if (number.typeId() != QMetaType::Double || !std::isfinite(number.toDouble()))
                return std::nullopt;
        }
        // The lowest value is INT_MIN and not 0 as for page numbers, so negative indexes are kept:
        // the pair -1.5, 2 becomes -1, 2.
        creep.append(OVIntegerPoint(heldInteger(pair[0].toDouble(), INT_MIN), heldInteger(pair[1].toDouble(), INT_MIN)));
    }
    return creep;
}

QVariantList numbersOf(const QList<int> &sequence)
{
    QVariantList list;
    for (const int entry : sequence)
        list.append(entry);
    return list;
}

// OVIntegerPoint is turned into QPoint, a type that QVariant holds natively.
QVariantList pointsOf(const QList<OVIntegerPoint> &creep)
{
    QVariantList list;
    for (const OVIntegerPoint &point : creep)
        list.append(QPoint(point.x(), point.y()));
    return list;
}

} // namespace

// lookup must be callable, since it is called without a test. changed may be empty.
OVImpositionTemplateScriptObject::OVImpositionTemplateScriptObject(Lookup lookup, std::function<void()> changed)
    : m_lookup(std::move(lookup)), m_changed(std::move(changed))
{
}

// The parameter hides the method of the same name, so change(*imposition) below runs the function
// passed in and does not recurse. That function runs before this method returns, which is why the
// setters can capture their arguments by reference. The shared pointer keeps the template alive
// throughout. m_changed follows each edit, even one that stores the value already there, and is
// not called when there is no template.
void OVImpositionTemplateScriptObject::change(const std::function<void(OVImpositionTemplate &)> &change)
{
    const std::shared_ptr<OVImpositionTemplate> imposition = m_lookup();
    if (!imposition)
        return;
    change(*imposition);
    if (m_changed)
        m_changed();
}

// False means either that the flag is off or that there is no template.
bool OVImpositionTemplateScriptObject::flag(OVImpositionFlag flag) const
{
    const std::shared_ptr<OVImpositionTemplate> imposition = m_lookup();
    return imposition && imposition->flag(flag);
}

void OVImpositionTemplateScriptObject::setFlag(OVImpositionFlag flag, bool on)
{
    change([&](OVImpositionTemplate &imposition) { imposition.setFlag(flag, on); });
}

// A read of the template; undefined without one.
#define OV_READ(type, empty, expression)                                                                               \
    const std::shared_ptr<OVImpositionTemplate> imposition = m_lookup();                                            \
    if (!imposition)                                                                                                   \
        return empty;                                                                                                  \
    [[maybe_unused]] const OVImpositionSettings &settings = imposition->settings;                                   \
    [[maybe_unused]] QJSEngine *engine = qjsEngine(this);                                                          \
    return type(expression);

// The argument held is an expression pasted into the setter, so it can use the setter's parameter
// value and must keep that name. The getter converts the stored member to the script's type, an
// unsigned to int or a float to double. No test for an unchanged value is made, so m_changed runs
// on each assignment that finds a template.
#define OV_PLAIN_ACCESSORS(type, getter, setter, member, held)                                                        \
    type OVImpositionTemplateScriptObject::getter() const { OV_READ(type, type(), settings.member) }                  \
    void OVImpositionTemplateScriptObject::setter(type value)                                                         \
    {                                                                                                                  \
        change([&](OVImpositionTemplate &imposition) { imposition.settings.member = held; });                        \
    }

// OV_READ contains the return statements, which is why these bodies show none. uniqueID and sortID
// get no setter here: the library settles both when it reads or imports templates.
QString OVImpositionTemplateScriptObject::uniqueID() const { OV_READ(QString, QString(), imposition->uniqueID()) }
QString OVImpositionTemplateScriptObject::name() const { OV_READ(QString, QString(), imposition->name()) }
int OVImpositionTemplateScriptObject::sortID() const { OV_READ(int, 0, imposition->sortID()) }
int OVImpositionTemplateScriptObject::rows() const { OV_READ(int, 0, imposition->rows()) }
int OVImpositionTemplateScriptObject::columns() const { OV_READ(int, 0, imposition->columns()) }

void OVImpositionTemplateScriptObject::setName(const QString &name)
{
    change([&](OVImpositionTemplate &imposition) { imposition.setName(name); });
}

// The limit at 0 comes before the cast, since -1 would turn into 4294967295 rows.
void OVImpositionTemplateScriptObject::setRows(int rows)
{
    change([&](OVImpositionTemplate &imposition) { imposition.setRows(unsigned(std::max(rows, 0))); });
}

// Negative counts become 0 for the same reason as in setRows.
void OVImpositionTemplateScriptObject::setColumns(int columns)
{
    change([&](OVImpositionTemplate &imposition) { imposition.setColumns(unsigned(std::max(columns, 0))); });
}

// The limit on sheets is the one that reading a library file applies, so a value set by a script
// is not reduced on the next load. Counts are bounded as int before they are cast to unsigned.
// Lengths are narrowed to float after heldLength, so a script may not read back exactly what it
// wrote: 0.1 as a float comes back as 0.10000000149011612.
OV_PLAIN_ACCESSORS(int, suggestedSheetsPerSignature, setSuggestedSheetsPerSignature, suggestedSheetsPerSignature,
                   unsigned(std::clamp(value, 0, int(OVImpositionTemplate::MaximumSheetsPerSignature))))
OV_PLAIN_ACCESSORS(int, columnGroupingBy, setColumnGroupingBy, columnGroupingBy, unsigned(std::max(value, 0)))
OV_PLAIN_ACCESSORS(int, rowGroupingBy, setRowGroupingBy, rowGroupingBy, unsigned(std::max(value, 0)))
OV_PLAIN_ACCESSORS(double, sheetThickness, setSheetThickness, sheetThickness,
                   float(heldLength(value)))
OV_PLAIN_ACCESSORS(double, horizontalInterGroupGutter, setHorizontalInterGroupGutter, horizontalInterGroupGutter,
                   float(heldLength(value)))
OV_PLAIN_ACCESSORS(double, verticalInterGroupGutter, setVerticalInterGroupGutter, verticalInterGroupGutter,
                   float(heldLength(value)))
OV_PLAIN_ACCESSORS(double, pageFrameThickness, setPageFrameThickness, pageFrameThickness,
                   float(heldLength(value)))
OV_PLAIN_ACCESSORS(double, slotFrameThickness, setSlotFrameThickness, slotFrameThickness,
                   float(heldLength(value)))

// A list of one entry per slot: refused whole when an item is of the wrong
// kind.
#define OV_LIST_ACCESSORS(getter, setter, fromScript, listOf)                                                         \
    QJSValue OVImpositionTemplateScriptObject::getter() const                                                         \
    {                                                                                                                  \
        OV_READ(QJSValue, QJSValue(), scriptValueForNumberList(*engine, listOf(imposition->getter())))               \
    }                                                                                                                  \
    void OVImpositionTemplateScriptObject::setter(const QJSValue &value)                                              \
    {                                                                                                                  \
        if (const auto given = fromScript(value))                                                                      \
            change([&](OVImpositionTemplate &imposition) { imposition.setter(*given); });                            \
    }

OV_LIST_ACCESSORS(pageSequenceFrontSide, setPageSequenceFrontSide, pageSequenceFromScript, numbersOf)
OV_LIST_ACCESSORS(pageSequenceBackSide, setPageSequenceBackSide, pageSequenceFromScript, numbersOf)
OV_LIST_ACCESSORS(slotCreepIndexesFrontSide, setSlotCreepIndexesFrontSide, creepFromScript, pointsOf)
OV_LIST_ACCESSORS(slotCreepIndexesBackSide, setSlotCreepIndexesBackSide, creepFromScript, pointsOf)

// Geometry: a value of the wrong kind changes nothing.
#define OV_GEOMETRY_ACCESSORS(getter, setter, member, fromScript, toScript, held)                                    \
    QJSValue OVImpositionTemplateScriptObject::getter() const                                                         \
    {                                                                                                                  \
        OV_READ(QJSValue, QJSValue(), toScript(*engine, settings.member))                                            \
    }                                                                                                                  \
    void OVImpositionTemplateScriptObject::setter(const QJSValue &value)                                              \
    {                                                                                                                  \
        if (const auto given = fromScript(value))                                                                      \
            change([&](OVImpositionTemplate &imposition) { imposition.settings.member = held(*given); });             \
    }

OV_GEOMETRY_ACCESSORS(contentScale, setContentScale, contentScaling, pointFromScript, scriptValueForPoint, heldPoint)
OV_GEOMETRY_ACCESSORS(evenSheetMargins, setEvenSheetMargins, sheetMarginsEven, rectangleFromScript,
                      scriptValueForRectangle, heldRectangle)
OV_GEOMETRY_ACCESSORS(oddSheetMargins, setOddSheetMargins, sheetMarginsOdd, rectangleFromScript,
                      scriptValueForRectangle, heldRectangle)
OV_GEOMETRY_ACCESSORS(cropBoxBounds, setCropBoxBounds, cropBoxBounds, rectangleFromScript, scriptValueForRectangle,
                      heldRectangle)
OV_GEOMETRY_ACCESSORS(bleedBoxBounds, setBleedBoxBounds, bleedBoxBounds, rectangleFromScript,
                      scriptValueForRectangle, heldRectangle)
OV_GEOMETRY_ACCESSORS(trimBoxBounds, setTrimBoxBounds, trimBoxBounds, rectangleFromScript, scriptValueForRectangle,
                      heldRectangle)
OV_GEOMETRY_ACCESSORS(artBoxBounds, setArtBoxBounds, artBoxBounds, rectangleFromScript, scriptValueForRectangle,
                      heldRectangle)
OV_GEOMETRY_ACCESSORS(fixedSlotSize, setFixedSlotSize, fixedSlotSize, sizeFromScript, scriptValueForSize, heldSize)
OV_GEOMETRY_ACCESSORS(sheetSize, setSheetSize, sheetSize, sizeFromScript, scriptValueForSize, heldSize)

// Codes: read through the table, a value outside it as 0; written by
// setValue, which decides what an unknown code does.
#define OV_CODED_ACCESSORS(getter, setter, member, readTable, setValue)                                                \
    QJSValue OVImpositionTemplateScriptObject::getter() const                                                         \
    {                                                                                                                  \
        OV_READ(QJSValue, QJSValue(), codeOf(readTable, settings.member))                                            \
    }                                                                                                                  \
    void OVImpositionTemplateScriptObject::setter(const QJSValue &code)                                               \
    {                                                                                                                  \
        if (const std::optional<int> value = setValue(code))                                                           \
            change([&](OVImpositionTemplate &imposition) { imposition.settings.member = *value; });                  \
    }

namespace {

// An unknown code gives nothing, and the setter then leaves the template alone and does not call
// m_changed. Writing goes through contentFit() but reading through templateContentFitRead(), so a
// change to one table has to be weighed against the other.
std::optional<int> knownContentFit(const QJSValue &code) { return valueOf(Codes::contentFit(), code); }
// Unknown codes are refused, as for the content fit, so the earlier mode stays.
std::optional<int> knownSlotSizeMode(const QJSValue &code) { return valueOf(Codes::slotSizeMode(), code); }
std::optional<int> knownAlignment(const QJSValue &code) { return valueOf(Codes::alignment(), code); }
// Unlike the three above, this one does not refuse: an unknown code stores 0, replaces the earlier
// box type and counts as a change.
std::optional<int> anyBoxType(const QJSValue &code) { return valueOf(Codes::boxType(), code).value_or(0); }
// The result is filled for any code, because value_or supplies the document's display box when the
// table has no match. setDefaultDisplayBox relies on this.
std::optional<int> anyDisplayBox(const QJSValue &code)
{
    return valueOf(Codes::displayBox(), code).value_or(OVImpositionSettings::DocumentDisplayBox);
}

// A code of 0 from the table lookup is taken as no entry, and the code for the document's display
// box goes out in its place. The general macro would answer 0 there, which is why the display box
// has accessors of its own.
QJSValue displayBoxCode(int box)
{
    const quint32 code = scriptCodeForValue(Codes::displayBox(), box);
    return scriptValueForCode(code ? code : Codes::documentDisplayBoxCode);
}

} // namespace

// The last argument decides what an unknown code does: content fit, slot size mode and alignment
// keep their value, while the four box types fall back to 0. The property and the member can
// differ in name, as slotPageAlignment does from alignmentWithinSlot.
OV_CODED_ACCESSORS(contentFit, setContentFit, contentFit, Codes::templateContentFitRead(), knownContentFit)
OV_CODED_ACCESSORS(slotSizeMode, setSlotSizeMode, slotSizeMode, Codes::slotSizeMode(), knownSlotSizeMode)
OV_CODED_ACCESSORS(slotPageAlignment, setSlotPageAlignment, alignmentWithinSlot, Codes::alignment(), knownAlignment)
OV_CODED_ACCESSORS(cropBoxType, setCropBoxType, cropBoxType, Codes::boxType(), anyBoxType)
OV_CODED_ACCESSORS(bleedBoxType, setBleedBoxType, bleedBoxType, Codes::boxType(), anyBoxType)
OV_CODED_ACCESSORS(trimBoxType, setTrimBoxType, trimBoxType, Codes::boxType(), anyBoxType)
OV_CODED_ACCESSORS(artBoxType, setArtBoxType, artBoxType, Codes::boxType(), anyBoxType)

QJSValue OVImpositionTemplateScriptObject::defaultDisplayBox() const
{
    // Goes through displayBoxCode, so a stored number outside the table reads as the document's
    // display box and not as 0.
    OV_READ(QJSValue, QJSValue(), displayBoxCode(settings.displayBoxForDrawingPages))
}

void OVImpositionTemplateScriptObject::setDefaultDisplayBox(const QJSValue &code)
{
    // Dereferenced without a test, which holds as long as anyDisplayBox ends in value_or. If it
    // ever refuses a code, this needs the check that the macro's setters make. As it stands, an
    // unknown code still changes the template and calls m_changed.
    const int box = *anyDisplayBox(code);
    change([&](OVImpositionTemplate &imposition) { imposition.settings.displayBoxForDrawingPages = box; });
}
