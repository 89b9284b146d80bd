#pragma once

#include "OVICURegexEngine.h"

// In-place regular-expression replacement. Each answers the number of
// replacements made, or -1 when ICU failed and an error argument was given;
// the string changes only when at least one match was replaced.
qsizetype replaceOccurrencesOfRegexWithString(QString &subject, const QString &regex, const QString &replacement);
qsizetype replaceOccurrencesOfRegexWithStringRange(QString &subject, const QString &regex, const QString &replacement,
                                                   OVRegexRange range);
qsizetype replaceOccurrencesOfRegexWithStringOptionsRangeError(QString &subject, const QString &regex,
                                                               const QString &replacement, quint32 options,
                                                               OVRegexRange range, OVICURegexError *error);
qsizetype replaceOccurrencesOfRegexUsingBlock(QString &subject, const QString &regex,
                                              const OVRegexReplaceBlock &block);
qsizetype replaceOccurrencesOfRegexOptionsInRangeErrorEnumerationOptionsUsingBlock(
    QString &subject, const QString &regex, quint32 options, OVRegexRange range, OVICURegexError *error,
    quint32 enumerationOptions, const OVRegexReplaceBlock &block);
