#pragma once

#include "imposition/OVStepRepeatRule.h"

#include <QString>

// The page ranges of a step-and-repeat rule as the user types them: tokens
// split at any of ", ;:'./\|", each "a" or "a-b". For page ranges (rule
// type 0) "a-b" is pages a to b; for the other types only a counts.
class OVPageRangeTokens
{
public:
    struct Result {
        QList<OVPageRange> ranges;
        // Why the text was refused; empty when every token was accepted.
        QString refusal;

        bool isAccepted() const { return refusal.isEmpty(); }
    };

    static constexpr int MaximumGroupTokens = 2;

    // Every token is checked: a first page of at least 1, a last page not
    // before the first, a number to begin with and nothing after the range,
    // and for groups (rule type 1) no more than two tokens. One bad token
    // refuses the whole text.
    static Result parse(const QString &text, int ruleType);
    // "5" for a range of length 0, "5-9" for (5, 4).
    static QString displayString(const OVPageRange &range);
    static QString text(const QList<OVPageRange> &ranges);
};
