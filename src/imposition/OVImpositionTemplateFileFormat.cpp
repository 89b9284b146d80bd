/*
 * Converts imposition templates to a property list and back. Reading starts at the root map,
 * builds one template per dictionary in the list, then makes unique IDs distinct, sorts by sort ID
 * and numbers again from 1. Each template is filled through shared tables that pair a file key
 * with a settings member or a flag, and the writing side walks the same tables, so an entry added
 * there is both read and written. The small value helpers turn a value of the wrong type into zero
 * or empty text, so one bad entry does not stop the rest. Keys of older files are applied last,
 * over what the tables gave.
 */
#include "imposition/OVImpositionTemplateFileFormat.h"
#include "imposition/OVImpositionTemplateKeys.h"

#include "imposition/OVImpositionTemplate.h"
#include "platform/core/ArchiveError.h"
#include "platform/core/GeometryStrings.h"
#include "platform/core/KeyedArchiver.h"
#include "platform/core/KeyedUnarchiver.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using namespace OVImpositionTemplateKeys;
const QString kVersion = QStringLiteral("version");
const QString kImpositions = QStringLiteral("impositions");

// Bool is in the list because flagValue also asks here, so a stored true counts as 1. Text does
// not count even when it looks like a number: "3" reads as 0 through realValue.
bool isNumber(const QVariant &value)
{
    const int type = value.typeId();
    return type == QMetaType::Double || type == QMetaType::LongLong || type == QMetaType::Int
           || type == QMetaType::Bool;
}

// NaN and infinity become 0 here because integerValue clamps and casts the result: std::clamp
// passes NaN through, and casting NaN to an integer is undefined.
double realValue(const QVariant &value)
{
    const double number = isNumber(value) ? value.toDouble() : 0;
    return std::isfinite(number) ? number : 0;
}

// Clamps first and then cuts off the fraction, so 2.9 gives 2 and 1e12 gives 2147483647. The
// result lies between -2147483647 and 2147483647, which lets callers cast it to int without
// overflow.
qint64 integerValue(const QVariant &value)
{
    constexpr double limit = double(std::numeric_limits<qint32>::max());
    return qint64(std::clamp(realValue(value), -limit, limit));
}

// Raises negatives to 0 before the cast, which would otherwise wrap: -3 would become 4294967293.
unsigned unsignedValue(const QVariant &value)
{
    return unsigned(std::max<qint64>(0, integerValue(value)));
}

// Tests the type first because QVariant::toString() would also turn a number into text. The
// geometry parsers therefore get empty text for a value that is no string.
QString stringValue(const QVariant &value)
{
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

// "2.10" is later than "2.5": versions compare by their parts.
bool versionIsBefore(const QString &version, int major, int minor)
{
    // "2.10" splits into 2 and 10, and since 10 is not below 5 it is not before 2.5. A part that
    // is absent or no number reads as 0, so "2" counts as 2.0, and parts after the second are
    // ignored.
    const QStringList parts = version.split(QLatin1Char('.'));
    const int fileMajor = parts.value(0).trimmed().toInt();
    const int fileMinor = parts.value(1).trimmed().toInt();
    return fileMajor < major || (fileMajor == major && fileMinor < minor);
}

// The number 2.5 becomes "2.5" and 2.0 becomes "2", which versionIsBefore reads as 2.0. A version
// that is neither number nor text gives empty text and so compares as 0.0.
QString versionText(const QVariant &version)
{
    // Some writers stored the version as a number.
    return isNumber(version) ? QString::number(version.toDouble()) : stringValue(version);
}

// The QRectF carries four margins, not a position and a size: y and height trade places while x
// and width stay. (1, 2, 3, 4) becomes (1, 4, 3, 2), and a second exchange restores the first
// value.
QRectF exchangedBottomAndTop(const QRectF &margins)
{
    return QRectF(margins.x(), margins.height(), margins.width(), margins.y());
}

// Assigns each member in the table whether or not its key is present. A missing number therefore
// becomes 0 and does not keep the default of a new template.
void readSettings(OVImpositionSettings &settings, const QVariantMap &dictionary, bool exchangesBoxMargins)
{
    for (const OVImpositionSettingKeys &entry : OVImpositionSettingTable) {
        const QVariant value = dictionary.value(QString::fromLatin1(entry.fileKey));
        // The table holds pointers to members of different types, and the visit picks the
        // conversion from the type of the field. The branches must stay "if constexpr": a plain if
        // would have to compile each assignment for each type, and a QSizeF does not fit in an
        // int.
        std::visit(
            [&](auto member) {
                auto &field = settings.*member;
                using Value = std::decay_t<decltype(field)>;
                if constexpr (std::is_same_v<Value, QSizeF>)
                    field = sizeFromString(stringValue(value));
                else if constexpr (std::is_same_v<Value, QRectF>)
                    field = rectFromString(stringValue(value));
                else if constexpr (std::is_same_v<Value, QPointF>)
                    field = pointFromString(stringValue(value));
                else if constexpr (std::is_same_v<Value, float>)
                    field = float(realValue(value));
                else if constexpr (std::is_same_v<Value, unsigned>)
                    field = unsignedValue(value);
                else
                    field = int(integerValue(value));
            },
            entry.member);
    }
    // Runs after the loop because it needs the parsed rectangles. Just the four page boxes are
    // exchanged; the sheet margins stay as read.
    if (exchangesBoxMargins) {
        for (QRectF *bounds : {&settings.cropBoxBounds, &settings.bleedBoxBounds, &settings.trimBoxBounds,
                               &settings.artBoxBounds})
            *bounds = exchangedBottomAndTop(*bounds);
    }
    // unsignedValue lets through numbers up to 2147483647, so the limit on sheets is applied
    // separately, once the table has filled the field.
    settings.suggestedSheetsPerSignature =
        std::min(settings.suggestedSheetsPerSignature, OVImpositionTemplate::MaximumSheetsPerSignature);
}

// The counterpart of readSettings. Floats are widened to double and integers to qlonglong because
// isNumber accepts those types; a variant holding a float or an unsigned would read back as 0.
QVariantMap settingsDictionary(const OVImpositionSettings &settings)
{
    QVariantMap dictionary;
    for (const OVImpositionSettingKeys &entry : OVImpositionSettingTable) {
        std::visit(
            [&](auto member) {
                const auto &field = settings.*member;
                using Value = std::decay_t<decltype(field)>;
                QVariant value;
                if constexpr (std::is_same_v<Value, QSizeF>)
                    value = stringFromSize(field);
                else if constexpr (std::is_same_v<Value, QRectF>)
                    value = stringFromRect(field);
                else if constexpr (std::is_same_v<Value, QPointF>)
                    value = stringFromPoint(field);
                else if constexpr (std::is_same_v<Value, float>)
                    value = double(field);
                else
                    value = qlonglong(field);
                dictionary.insert(QString::fromLatin1(entry.fileKey), value);
            },
            entry.member);
    }
    return dictionary;
}

// An entry of the wrong type becomes 0 but keeps its place, so later pages stay in their slots: 1,
// "x", 3 gives 1, 0, 3.
QList<int> sequenceFromList(const QVariantList &list)
{
    QList<int> sequence;
    for (const QVariant &entry : list)
        sequence.append(int(integerValue(entry)));
    return sequence;
}

// An entry that is no text is passed on as empty text and not skipped, so the points after it keep
// their index.
QList<OVIntegerPoint> creepFromList(const QVariantList &list)
{
    QList<OVIntegerPoint> creep;
    for (const QVariant &entry : list)
        creep.append(OVIntegerPoint(stringValue(entry)));
    return creep;
}

// A colour is stored as a keyed archive of its own inside a byte array. Other types, an archive
// that throws ArchiveError and an archive holding something else all give nothing, so a damaged
// colour costs the colour and not the whole template.
std::optional<QColor> colorFromData(const QVariant &value)
{
    if (value.typeId() != QMetaType::QByteArray)
        return std::nullopt;
    try {
        const QVariant color = KeyedUnarchiver::unarchiveObjectWithData(value.toByteArray());
        if (color.metaType() == QMetaType::fromType<QColor>())
            return color.value<QColor>();
    } catch (const ArchiveError &) {
    }
    return std::nullopt;
}

// Compares the number itself and not integerValue, which would cut 0.5 down to 0 and so to off.
bool flagValue(const QVariant &value)
{
    return isNumber(value) && value.toDouble() != 0;
}

// The keys of older files, which held one flag for both kinds of mark and
// one pair of margins for both sides.
void readOlderKeys(OVImpositionTemplate &imposition, const QVariantMap &dictionary)
{
    // An absent key must leave the flag as the table loop set it, whereas a key that is present
    // also switches it off when its value is 0. Hence the test with contains() before reading the
    // value.
    const auto apply = [&](const char *key, std::initializer_list<OVImpositionFlag> flags) {
        const QString name = QString::fromLatin1(key);
        if (!dictionary.contains(name))
            return;
        for (OVImpositionFlag flag : flags)
            imposition.setFlag(flag, flagValue(dictionary.value(name)));
    };
    apply("deriveMarksFromSourcePages", {OVImpositionFlag::derivesMarksFromSourcePages});
    apply("forceInnerBleedMarks", {OVImpositionFlag::forcesInnerBleedMarks});
    apply("forceInnerTrimMarks", {OVImpositionFlag::forcesInnerTrimMarks});
    apply("drawCenterBleedMarks", {OVImpositionFlag::drawsCenterBleedMarks});
    apply("drawCenterTrimMarks", {OVImpositionFlag::drawsCenterTrimMarks});
    // The combined keys come after the single ones, so in a file with both, the combined value
    // decides for the bleed and the trim flag.
    apply("forceInnerMarks", {OVImpositionFlag::forcesInnerBleedMarks, OVImpositionFlag::forcesInnerTrimMarks});
    apply("drawCenterMarks", {OVImpositionFlag::drawsCenterBleedMarks, OVImpositionFlag::drawsCenterTrimMarks});
    if (dictionary.contains(QStringLiteral("sheetMargins"))) {
        const QRectF margins = rectFromString(stringValue(dictionary.value(QStringLiteral("sheetMargins"))));
        imposition.settings.sheetMarginsEven = margins;
        imposition.settings.sheetMarginsOdd = margins;
    }
}

// Builds one template in a fixed order: the grid before the page sequences, and the flag table
// before the older keys. The unique ID is taken as the file has it; templatesFromPropertyList
// deals with repeats.
std::shared_ptr<OVImpositionTemplate> templateFromDictionary(const QVariantMap &dictionary,
                                                             bool exchangesBoxMargins)
{
    auto imposition = std::make_shared<OVImpositionTemplate>(stringValue(dictionary.value(kUniqueID)),
                                                             stringValue(dictionary.value(kName)));
    for (const QVariant &rule : dictionary.value(kRules).toList()) {
        // A rule that is no dictionary is dropped altogether, unlike a bad page number, which
        // stays as 0 to hold its slot.
        if (rule.typeId() == QMetaType::QVariantMap)
            imposition->stepAndRepeatRules.append(OVStepRepeatRule::fromDictionary(rule.toMap()));
    }
    imposition->setSortID(unsignedValue(dictionary.value(kSortID)));
    readSettings(imposition->settings, dictionary, exchangesBoxMargins);
    // Rows and columns must be set before the sequences, whose fallback below asks the template
    // for slotCount().
    imposition->setRows(unsignedValue(dictionary.value(kRows)));
    imposition->setColumns(unsignedValue(dictionary.value(kColumns)));
    // A missing sequence leaves every slot empty rather than keeping the
    // first entry of a new template.
    const auto sequence = [&](const QString &key) {
        // An empty list in the file is still a list and is handed over as it is; zeros are made up
        // just for a missing value or one of another type.
        return dictionary.value(key).typeId() == QMetaType::QVariantList
                   ? sequenceFromList(dictionary.value(key).toList())
                   : QList<int>(imposition->slotCount(), 0);
    };
    imposition->setPageSequenceFrontSide(sequence(kSequenceFront));
    imposition->setPageSequenceBackSide(sequence(kSequenceBack));
    imposition->pageFrameColor = colorFromData(dictionary.value(kPageFrameColor));
    imposition->slotFrameColor = colorFromData(dictionary.value(kSlotFrameColor));
    // A missing key reads as false, so each flag in the table is assigned here and defaults of a
    // new template do not survive.
    for (const OVImpositionFlagKeys &entry : OVImpositionFlagTable)
        imposition->setFlag(entry.flag, flagValue(dictionary.value(QString::fromLatin1(entry.fileKey))));
    imposition->setSlotCreepIndexesFrontSide(creepFromList(dictionary.value(kCreepFront).toList()));
    imposition->setSlotCreepIndexesBackSide(creepFromList(dictionary.value(kCreepBack).toList()));
    // Has to follow the flag loop. An older file lacks some of the current keys, and the loop
    // would switch off again what its older keys had switched on.
    readOlderKeys(*imposition, dictionary);
    return imposition;
}

QVariantList creepList(const QList<OVIntegerPoint> &creep)
{
    QVariantList list;
    for (const OVIntegerPoint &point : creep)
        list.append(point.string());
    return list;
}

QVariantList numberList(const QList<int> &sequence)
{
    QVariantList list;
    for (int entry : sequence)
        list.append(qlonglong(entry));
    return list;
}

// Starts from the settings and adds what the template keeps outside them. Colours are written when
// set and rules when there are some; reading takes their absence as no colour and no rules.
QVariantMap templateDictionary(const OVImpositionTemplate &imposition)
{
    QVariantMap dictionary = settingsDictionary(imposition.settings);
    dictionary.insert(kName, imposition.name());
    dictionary.insert(kUniqueID, imposition.uniqueID());
    dictionary.insert(kSortID, qlonglong(imposition.sortID()));
    dictionary.insert(kRows, qlonglong(imposition.rows()));
    dictionary.insert(kColumns, qlonglong(imposition.columns()));
    dictionary.insert(kSequenceFront, numberList(imposition.pageSequenceFrontSide()));
    dictionary.insert(kSequenceBack, numberList(imposition.pageSequenceBackSide()));
    dictionary.insert(kCreepFront, creepList(imposition.slotCreepIndexesFrontSide()));
    dictionary.insert(kCreepBack, creepList(imposition.slotCreepIndexesBackSide()));
    if (imposition.pageFrameColor)
        dictionary.insert(kPageFrameColor, KeyedArchiver::archivedDataWithRootObject(*imposition.pageFrameColor));
    if (imposition.slotFrameColor)
        dictionary.insert(kSlotFrameColor, KeyedArchiver::archivedDataWithRootObject(*imposition.slotFrameColor));
    // Flags are stored as numbers, which flagValue reads back by comparing with 0.
    for (const OVImpositionFlagKeys &entry : OVImpositionFlagTable)
        dictionary.insert(QString::fromLatin1(entry.fileKey), qlonglong(imposition.flag(entry.flag)));
    if (!imposition.stepAndRepeatRules.isEmpty()) {
        QVariantList rules;
        for (const OVStepRepeatRule &rule : imposition.stepAndRepeatRules)
            rules.append(rule.dictionary());
        dictionary.insert(kRules, rules);
    }
    return dictionary;
}

} // namespace

namespace OVImpositionTemplateFileFormat {

QList<std::shared_ptr<OVImpositionTemplate>> templatesFromPropertyList(const QVariant &root)
{
    // A root that is no dictionary gives an empty map here, and so an empty list of templates.
    const QVariantMap library = root.toMap();
    const QVariant version = library.value(kVersion);
    // A file without a version is not taken for an old one, so its margins stay as stored. "2.4"
    // has them exchanged; "2.5" and "2.10" do not.
    const bool exchangesBoxMargins = version.isValid() && versionIsBefore(versionText(version), 2, 5);
    QList<std::shared_ptr<OVImpositionTemplate>> templates;
    QSet<QString> uniqueIDs;
    for (const QVariant &entry : library.value(kImpositions).toList()) {
        if (entry.typeId() != QMetaType::QVariantMap)
            continue;
        auto imposition = templateFromDictionary(entry.toMap(), exchangesBoxMargins);
        // Runs in file order, before the sort, so the first template with an ID keeps it and a
        // later one gets the new one. It is a loop because the replacement is checked against the
        // set as well.
        while (uniqueIDs.contains(imposition->uniqueID()))
            imposition->resetUniqueID();
        uniqueIDs.insert(imposition->uniqueID());
        templates.append(std::move(imposition));
    }
    // Sort IDs 5, 2, 5 come out as 2, 5, 5 with the two fives in file order, and are then numbered
    // 1, 2, 3. Numbering has to follow the sort; it closes gaps and ties, so each ID equals the
    // place in the list.
    std::stable_sort(templates.begin(), templates.end(),
                     [](const auto &a, const auto &b) { return a->sortID() < b->sortID(); });
    for (qsizetype index = 0; index < templates.size(); ++index)
        templates[index]->setSortID(unsigned(index + 1));
    return templates;
}

// Writes the sort IDs as the templates carry them and does not renumber. Since reading sorts by
// those IDs, a list order that disagrees with them is lost on the next read.
QVariantMap propertyListForTemplates(const QList<std::shared_ptr<OVImpositionTemplate>> &templates)
{
    QVariantList impositions;
    for (const auto &imposition : templates)
        impositions.append(templateDictionary(*imposition));
    // The version written is past 2.5, so reading this list back leaves the box margins
    // unexchanged.
    return {{kVersion, QString::fromLatin1(currentVersion)}, {kImpositions, impositions}};
}

} // namespace OVImpositionTemplateFileFormat
