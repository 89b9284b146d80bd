/*
 * Reads and writes step-and-repeat rules in two stored forms, a variant dictionary and a keyed
 * archive, both of which keep a page range as text. Both readers turn unusable range numbers and
 * negative amounts into 0, but keep unknown rule and distribution codes. isValid therefore has to
 * be asked before a rule is followed, as the layout does.
 */
#include "imposition/OVStepRepeatRule.h"

#include "platform/core/GeometryStrings.h"
#include "platform/core/KeyedArchiver.h"
#include "platform/core/KeyedUnarchiver.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Both stored forms use these names, so changing one leaves saved rules unread. The count belongs
// to the archive, which stores its ranges under numbered keys.
const QString kRuleType = QStringLiteral("ruleType");
const QString kPageRanges = QStringLiteral("pageRanges");
const QString kCountOfPageRanges = QStringLiteral("countOfPageRanges");
const QString kDistributionType = QStringLiteral("distributionType");
const QString kDistributionAmount = QStringLiteral("distributionAmount");

QString rangeKey(int index)
{
    return QStringLiteral("pageRange %1").arg(index);
}

// Numbers of a file may be anything: NaN and values past the range count as 0.
qint64 wholeNumber(double value)
{
    // The test comes before the cast because converting a double outside the range of qint64 is
    // undefined. A fraction is cut off: 2.7 becomes 2.
    constexpr double limit = double(std::numeric_limits<qint32>::max());
    return std::isfinite(value) && std::fabs(value) <= limit ? qint64(value) : 0;
}

int intValue(const QVariant &value)
{
    bool ok = false;
    const qlonglong number = value.toLongLong(&ok);
    // A number past the range of int would be narrowed to an unrelated code, so it counts as 0, as
    // does text that is no number.
    return ok && number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()
               ? int(number)
               : 0;
}

unsigned amountRead(int amount)
{
    // Without the floor an amount of -1 would turn into 4294967295.
    return unsigned(std::max(amount, 0));
}

} // namespace

QString OVPageRange::string() const
{
    return QStringLiteral("{%1, %2}").arg(location).arg(length);
}

OVPageRange OVPageRange::fromString(QStringView text)
{
    const QPointF numbers = pointFromString(text);
    return {wholeNumber(numbers.x()), wholeNumber(numbers.y())};
}

OVStepRepeatRule OVStepRepeatRule::fromDictionary(const QVariantMap &dictionary)
{
    OVStepRepeatRule rule;
    rule.ruleType = intValue(dictionary.value(kRuleType));
    for (const QVariant &range : dictionary.value(kPageRanges).toList()) {
        // An entry that is not text is skipped, and the ranges after it move up.
        if (range.typeId() == QMetaType::QString)
            rule.pageRanges.append(OVPageRange::fromString(range.toString()));
    }
    rule.distributionType = intValue(dictionary.value(kDistributionType));
    rule.distributionAmount = amountRead(intValue(dictionary.value(kDistributionAmount)));
    return rule;
}

QVariantMap OVStepRepeatRule::dictionary() const
{
    QVariantList ranges;
    for (const OVPageRange &range : pageRanges)
        ranges.append(range.string());
    return {{kRuleType, ruleType},
            {kPageRanges, ranges},
            {kDistributionType, distributionType},
            {kDistributionAmount, int(distributionAmount)}};
}

bool OVStepRepeatRule::isValid() const
{
    // NoPages passes, since the layout can follow it by placing nothing.
    if (ruleType < PageRanges || ruleType > NoPages)
        return false;
    if (distributionType == FillSheets)
        return ruleType == PageRanges;
    return distributionType == RepeatTimes;
}

QStringList OVStepRepeatRule::archiveClassNames() const
{
    return {QStringLiteral("OVStepRepeatRule"), QStringLiteral("NSObject")};
}

void OVStepRepeatRule::encodeWithCoder(KeyedArchiver &coder) const
{
    coder.encodeIntForKey(ruleType, kRuleType);
    // The reader tries this many numbered keys, from "pageRange 0" on.
    coder.encodeIntForKey(int(pageRanges.size()), kCountOfPageRanges);
    for (int index = 0; index < pageRanges.size(); ++index)
        coder.encodeStringForKey(pageRanges[index].string(), rangeKey(index));
    coder.encodeIntForKey(distributionType, kDistributionType);
    coder.encodeIntForKey(int(distributionAmount), kDistributionAmount);
}

void OVStepRepeatRule::initWithCoder(KeyedUnarchiver &coder)
{
    ruleType = coder.decodeIntForKey(kRuleType);
    // Decoding into a rule that already has ranges replaces them instead of adding to them.
    pageRanges.clear();
    // A hostile count would only find missing keys; stop at the first one.
    const int count = coder.decodeIntForKey(kCountOfPageRanges);
    for (int index = 0; index < count && coder.containsValueForKey(rangeKey(index)); ++index)
        pageRanges.append(OVPageRange::fromString(coder.decodeStringForKey(rangeKey(index))));
    distributionType = coder.decodeIntForKey(kDistributionType);
    distributionAmount = amountRead(coder.decodeIntForKey(kDistributionAmount));
}
