#pragma once

#include "platform/core/ArchiveCoding.h"

#include <QList>
#include <QVariantMap>

// A range of pages or a group size, as the rules keep them: "{location, length}".
struct OVPageRange
{
    qint64 location = 0;
    qint64 length = 0;

    QString string() const;
    // Lenient: the first two numbers of the text, missing ones 0.
    static OVPageRange fromString(QStringView text);

    friend bool operator==(const OVPageRange &, const OVPageRange &) = default;
};

// What a step-and-repeat template repeats, and how often.
//
// ruleType 0 repeats page ranges (location = first 1-based page, length = last
// page − first page); 1 repeats groups of consecutive pages through the whole
// document (location = the group size); 2 places nothing.
// distributionType 0 repeats the pages distributionAmount times; 1 fills
// distributionAmount sheet sides, which only ranges (type 0) can do.
class OVStepRepeatRule : public ArchiveCoding
{
public:
    enum RuleType { PageRanges = 0, PageGroups = 1, NoPages = 2 };
    enum DistributionType { RepeatTimes = 0, FillSheets = 1 };
    // The most a rule repeats or fills, as the editor lets it be set and as
    // a layout follows it. A rule read from a file or an archive keeps a
    // larger amount as it was written; its layout stops at this one.
    static constexpr unsigned MaximumDistributionAmount = 100000;

    int ruleType = PageRanges;
    QList<OVPageRange> pageRanges;
    int distributionType = RepeatTimes;
    unsigned distributionAmount = 0;

    // A rule of the library file; entries of the wrong type count as missing.
    static OVStepRepeatRule fromDictionary(const QVariantMap &dictionary);
    QVariantMap dictionary() const;

    // Whether the layout can follow the rule: rules read from files and
    // scripts may pair a sheet fill with groups, or hold unknown codes.
    bool isValid() const;

    friend bool operator==(const OVStepRepeatRule &a, const OVStepRepeatRule &b)
    {
        return a.ruleType == b.ruleType && a.distributionType == b.distributionType
               && a.distributionAmount == b.distributionAmount && a.pageRanges == b.pageRanges;
    }

    QStringList archiveClassNames() const override;
    void encodeWithCoder(KeyedArchiver &coder) const override;
    void initWithCoder(KeyedUnarchiver &coder) override;
};
