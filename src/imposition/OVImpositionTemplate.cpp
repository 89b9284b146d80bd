/*
 * Keeps a template's four per-slot lists in step with its grid, compares layouts, and writes and
 * reads the template through a keyed archive. Grid changes cut or extend the lists to exactly one
 * entry per slot, while the list setters and decoding only extend them, so a list may be longer
 * than the grid until the next change. Encoding and decoding walk the same flag and setting
 * tables, and decoding limits the grid before it fills the lists.
 */
#include "imposition/OVImpositionTemplate.h"
#include "imposition/OVImpositionTemplateKeys.h"

#include "platform/core/KeyedArchiver.h"
#include "platform/core/KeyedUnarchiver.h"
#include "platform/core/Uuid.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

using namespace OVImpositionTemplateKeys;

// New entries are T(), which is 0 for a page sequence and so an empty slot. Entries are added and
// removed only at the end, so the others keep their index but may land in another row when the
// column count changes.
template<class T>
void resizeList(QList<T> &list, qsizetype count)
{
    while (list.size() < count)
        list.append(T());
    while (list.size() > count)
        list.removeLast();
}

// Only lengthens: surplus entries stay, unlike in resizeList.
template<class T>
void fillList(QList<T> &list, qsizetype count)
{
    if (list.size() < count)
        resizeList(list, count);
}

// Driven by the setting table, so a setting is archived only if it has a row there.
void encodeSettings(const OVImpositionSettings &settings, KeyedArchiver &coder)
{
    for (const OVImpositionSettingKeys &entry : OVImpositionSettingTable) {
        const QString key = QString::fromLatin1(entry.archiveKey);
        // The visitor is compiled once for each member type, and the value's type picks the
        // archive call. The final branch takes both int and unsigned, which are stored alike as
        // int.
        std::visit(
            [&](auto member) {
                const auto &value = settings.*member;
                using Value = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<Value, QSizeF>)
                    coder.encodeSizeForKey(value, key);
                else if constexpr (std::is_same_v<Value, QRectF>)
                    coder.encodeRectForKey(value, key);
                else if constexpr (std::is_same_v<Value, QPointF>)
                    coder.encodePointForKey(value, key);
                else if constexpr (std::is_same_v<Value, float>)
                    coder.encodeFloatForKey(value, key);
                else
                    coder.encodeIntForKey(int(value), key);
            },
            entry.member);
    }
}

// Must mirror encodeSettings branch by branch, since each value is read back as the type it was
// written with. Values are not limited here; initWithCoder does that afterwards where needed.
void decodeSettings(OVImpositionSettings &settings, KeyedUnarchiver &coder)
{
    for (const OVImpositionSettingKeys &entry : OVImpositionSettingTable) {
        const QString key = QString::fromLatin1(entry.archiveKey);
        std::visit(
            [&](auto member) {
                auto &value = settings.*member;
                using Value = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<Value, QSizeF>)
                    value = coder.decodeSizeForKey(key);
                else if constexpr (std::is_same_v<Value, QRectF>)
                    value = coder.decodeRectForKey(key);
                else if constexpr (std::is_same_v<Value, QPointF>)
                    value = coder.decodePointForKey(key);
                else if constexpr (std::is_same_v<Value, float>)
                    value = coder.decodeFloatForKey(key);
                else
                    value = Value(coder.decodeIntForKey(key));
            },
            entry.member);
    }
}

// Exact comparison, as the layout must come out the same: a NaN matches nothing.
bool settingsAreEqual(const OVImpositionSettings &a, const OVImpositionSettings &b)
{
    return std::all_of(OVImpositionSettingTable.begin(), OVImpositionSettingTable.end(),
                       [&](const OVImpositionSettingKeys &entry) {
                           return std::visit([&](auto member) { return a.*member == b.*member; }, entry.member);
                       });
}

} // namespace

// The name is translated once, here, and then stays as plain text. The generated ID also serves a
// template about to be decoded: initWithCoder keeps it when the archive has none.
OVImpositionTemplate::OVImpositionTemplate(const QString &uniqueID, const QString &name)
    : m_name(name.isEmpty() ? QCoreApplication::translate("Localizable", "New Imposition Template") : name),
      m_uniqueID(uniqueID.isEmpty() ? uuidString() : uniqueID)
{
}

QString OVImpositionTemplate::resetUniqueID()
{
    m_uniqueID = uuidString();
    return m_uniqueID;
}

// Rows and columns change one at a time, and the lists follow each step, so order matters. Going
// from 2 × 3 to 3 × 2, setting rows first passes through 9 slots and keeps all 6 entries; setting
// columns first passes through 4 and loses the last two. Passing through 0 empties the lists.
void OVImpositionTemplate::setRows(unsigned rows)
{
    rows = std::min(rows, MaximumGridDimension);
    // An unchanged value returns before the lists are touched, so surplus entries survive it.
    if (rows == m_rows)
        return;
    m_rows = rows;
    synchroniseListsWithGrid();
}

void OVImpositionTemplate::setColumns(unsigned columns)
{
    columns = std::min(columns, MaximumGridDimension);
    if (columns == m_columns)
        return;
    m_columns = columns;
    synchroniseListsWithGrid();
}

void OVImpositionTemplate::synchroniseListsWithGrid()
{
    // With both dimensions limited to 100, this is at most 10000 and the product cannot overflow.
    const qsizetype count = slotCount();
    resizeList(m_pageSequenceFront, count);
    resizeList(m_pageSequenceBack, count);
    resizeList(m_creepFront, count);
    resizeList(m_creepBack, count);
}

void OVImpositionTemplate::fillListsToGrid()
{
    const qsizetype count = slotCount();
    fillList(m_pageSequenceFront, count);
    fillList(m_pageSequenceBack, count);
    fillList(m_creepFront, count);
    fillList(m_creepBack, count);
}

// Set the grid before the lists. A 1 × 1 template keeps (1, 2, 3, 4) whole, but a later setRows(2)
// makes 2 slots and cuts it to (1, 2).
void OVImpositionTemplate::setPageSequenceFrontSide(const QList<int> &sequence)
{
    m_pageSequenceFront = sequence;
    fillList(m_pageSequenceFront, slotCount());
}

void OVImpositionTemplate::setPageSequenceBackSide(const QList<int> &sequence)
{
    m_pageSequenceBack = sequence;
    fillList(m_pageSequenceBack, slotCount());
}

void OVImpositionTemplate::setSlotCreepIndexesFrontSide(const QList<OVIntegerPoint> &creep)
{
    m_creepFront = creep;
    fillList(m_creepFront, slotCount());
}

void OVImpositionTemplate::setSlotCreepIndexesBackSide(const QList<OVIntegerPoint> &creep)
{
    m_creepBack = creep;
    fillList(m_creepBack, slotCount());
}

bool OVImpositionTemplate::layoutIsEqualToTemplate(const OVImpositionTemplate &other) const
{
    // Starts from all flags and clears the exception, so a newly added flag counts towards the
    // layout unless it is cleared here too.
    std::bitset<OVImpositionFlagCount> layoutFlags;
    layoutFlags.set();
    layoutFlags.reset(size_t(OVImpositionFlag::drawsCMYKPlateIdentifier));
    return settingsAreEqual(settings, other.settings) && m_rows == other.m_rows && m_columns == other.m_columns
           && (m_flags & layoutFlags) == (other.m_flags & layoutFlags)
           && m_pageSequenceFront == other.m_pageSequenceFront && m_pageSequenceBack == other.m_pageSequenceBack
           && pageFrameColor == other.pageFrameColor && slotFrameColor == other.slotFrameColor
           && stepAndRepeatRules == other.stepAndRepeatRules;
}

std::optional<QPoint> OVImpositionTemplate::slotIndexForPageIndex(int page) const
{
    const qsizetype index = m_pageSequenceFront.indexOf(page);
    // The column check prevents a division by zero: a list longer than the grid can hold the page
    // even when there are no columns.
    if (index < 0 || m_columns == 0)
        return std::nullopt;
    // With 3 columns and the sequence (1, 2, 3, 4, 5, 6), page 5 is at index 4, which gives column
    // 4 % 3 = 1 and row 4 / 3 = 1.
    return QPoint(int(index % m_columns), int(index / m_columns));
}

QStringList OVImpositionTemplate::archiveClassNames() const
{
    // The class comes first, then its base. The first name must agree with the one
    // OVRegisterImpositionArchiveClasses registers.
    return {QStringLiteral("OVImpositionTemplate"), QStringLiteral("NSObject")};
}

void OVImpositionTemplate::encodeWithCoder(KeyedArchiver &coder) const
{
    for (const OVImpositionFlagKeys &entry : OVImpositionFlagTable)
        coder.encodeBoolForKey(flag(entry.flag), QString::fromLatin1(entry.archiveKey));
    coder.encodeStringForKey(m_name, kName);
    coder.encodeStringForKey(m_uniqueID, kUniqueID);
    encodeSettings(settings, coder);
    coder.encodeIntForKey(int(m_rows), kRows);
    coder.encodeIntForKey(int(m_columns), kColumns);
    const auto numbers = [](const QList<int> &sequence) {
        QVariantList list;
        for (int entry : sequence)
            list.append(entry);
        return list;
    };
    coder.encodeObjectForKey(numbers(m_pageSequenceFront), kSequenceFront);
    coder.encodeObjectForKey(numbers(m_pageSequenceBack), kSequenceBack);
    const auto points = [](const QList<OVIntegerPoint> &creep) {
        QVariantList list;
        for (const OVIntegerPoint &point : creep)
            list.append(KeyedArchiver::objectVariant(point.copy()));
        return list;
    };
    coder.encodeObjectForKey(points(m_creepFront), kCreepFront);
    coder.encodeObjectForKey(points(m_creepBack), kCreepBack);
    // Each rule is archived as a copy of its own, so the archiver shares no object with this
    // template.
    QVariantList rules;
    for (const OVStepRepeatRule &rule : stepAndRepeatRules)
        rules.append(KeyedArchiver::objectVariant(std::make_shared<OVStepRepeatRule>(rule)));
    coder.encodeObjectForKey(rules, kRules);
    coder.encodeIntForKey(int(m_sortID), kSortID);
    // An unset colour leaves its key out; decoding tells unset from set by that.
    if (pageFrameColor)
        coder.encodeObjectForKey(QVariant(*pageFrameColor), kPageFrameColor);
    if (slotFrameColor)
        coder.encodeObjectForKey(QVariant(*slotFrameColor), kSlotFrameColor);
}

void OVImpositionTemplate::initWithCoder(KeyedUnarchiver &coder)
{
    for (const OVImpositionFlagKeys &entry : OVImpositionFlagTable)
        setFlag(entry.flag, coder.decodeBoolForKey(QString::fromLatin1(entry.archiveKey)));
    // Older archives kept one flag for both kinds of mark.
    if (coder.decodeBoolForKey(QStringLiteral("forcesInnerMarks"))) {
        // Has to follow the loop above, which sets every flag from its own key and would overwrite
        // these. The old key only switches flags on; when it is false, the values just read stand.
        setFlag(OVImpositionFlag::forcesInnerBleedMarks, true);
        setFlag(OVImpositionFlag::forcesInnerTrimMarks, true);
    }
    if (coder.decodeBoolForKey(QStringLiteral("drawsCenterMarks"))) {
        setFlag(OVImpositionFlag::drawsCenterBleedMarks, true);
        setFlag(OVImpositionFlag::drawsCenterTrimMarks, true);
    }
    m_name = coder.decodeStringForKey(kName);
    if (const QString uniqueID = coder.decodeStringForKey(kUniqueID); !uniqueID.isEmpty())
        m_uniqueID = uniqueID;
    decodeSettings(settings, coder);
    // A negative number in the archive has become a huge unsigned one by now, so it ends up at the
    // maximum as well.
    settings.suggestedSheetsPerSignature = std::min(settings.suggestedSheetsPerSignature, MaximumSheetsPerSignature);
    // Negative values are raised to 0 before the conversion to unsigned: -1 gives 0, where
    // converting first would give the maximum of 100. A stored 250 gives 100.
    m_rows = std::min(unsigned(std::max(0, coder.decodeIntForKey(kRows))), MaximumGridDimension);
    m_columns = std::min(unsigned(std::max(0, coder.decodeIntForKey(kColumns))), MaximumGridDimension);
    const auto numbers = [&](const QString &key) {
        QList<int> sequence;
        // An entry that is no number reads as 0, an empty slot.
        for (const QVariant &entry : coder.decodeArrayForKey(key))
            sequence.append(entry.toInt());
        return sequence;
    };
    m_pageSequenceFront = numbers(kSequenceFront);
    m_pageSequenceBack = numbers(kSequenceBack);
    const auto points = [&](const QString &key) {
        QList<OVIntegerPoint> creep;
        for (const auto &point : coder.decodeArrayOfClassForKey<OVIntegerPoint>(key))
            creep.append(*point);
        return creep;
    };
    m_creepFront = points(kCreepFront);
    m_creepBack = points(kCreepBack);
    // Needs the rows, columns and all four lists read above. In a 2 × 2 grid, a stored sequence
    // (1, 2) becomes (1, 2, 0, 0).
    fillListsToGrid();
    // The rules are appended, so any the template already held must go first.
    stepAndRepeatRules.clear();
    for (const auto &rule : coder.decodeArrayOfClassForKey<OVStepRepeatRule>(kRules))
        stepAndRepeatRules.append(*rule);
    m_sortID = unsigned(std::max(0, coder.decodeIntForKey(kSortID)));
    const auto color = [&](const QString &key) -> std::optional<QColor> {
        if (!coder.containsValueForKey(key))
            return std::nullopt;
        return coder.decodeColorForKey(key);
    };
    pageFrameColor = color(kPageFrameColor);
    slotFrameColor = color(kSlotFrameColor);
}
