#pragma once

#include "OVICURegexEngine.h"

#include <optional>
#include <utility>

// Regular-expression operations on strings, over the shared engine. The
// receiver is the first argument; a pattern is ICU syntax, options are ICU's
// flags word (0 none, OVRegexCaseless), ranges are in UTF-16 units and
// OVRegexWholeString searches all of it.
//
// Forms without an error argument raise OVICURegexException when ICU fails;
// forms with one fill it (when not null) and answer their failure value: a
// not-found range, NO, a null string, an empty optional. A null pattern or
// replacement raises std::invalid_argument, a range beyond the string
// std::out_of_range.

using OVKeysAndCaptures = QList<std::pair<QString, int>>;

// Capture counts and validity: -1 and false for a pattern that does not compile.
int captureCountForRegex(const QString &regex);
int captureCountForRegexOptionsError(const QString &regex, quint32 options, OVICURegexError *error);
int captureCount(const QString &regex);
int captureCountWithOptionsError(const QString &regex, quint32 options, OVICURegexError *error);
bool isRegexValid(const QString &regex);
bool isRegexValidWithOptionsError(const QString &regex, quint32 options, OVICURegexError *error);

void clearStringCache();
void flushCachedRegexData(const QString &subject);

QStringList componentsSeparatedByRegex(const QString &subject, const QString &regex);
QStringList componentsSeparatedByRegexRange(const QString &subject, const QString &regex, OVRegexRange range);
std::optional<QStringList> componentsSeparatedByRegexOptionsRangeError(const QString &subject, const QString &regex,
                                                                       quint32 options, OVRegexRange range,
                                                                       OVICURegexError *error);

bool isMatchedByRegex(const QString &subject, const QString &regex);
bool isMatchedByRegexInRange(const QString &subject, const QString &regex, OVRegexRange range);
bool isMatchedByRegexOptionsInRangeError(const QString &subject, const QString &regex, quint32 options,
                                         OVRegexRange range, OVICURegexError *error);

OVRegexRange rangeOfRegex(const QString &subject, const QString &regex);
OVRegexRange rangeOfRegexCapture(const QString &subject, const QString &regex, int capture);
OVRegexRange rangeOfRegexInRange(const QString &subject, const QString &regex, OVRegexRange range);
OVRegexRange rangeOfRegexOptions(const QString &subject, const QString &regex, quint32 options);
OVRegexRange rangeOfRegexOptionsInRange(const QString &subject, const QString &regex, quint32 options,
                                        OVRegexRange range);
OVRegexRange rangeOfRegexOptionsInRangeCaptureError(const QString &subject, const QString &regex, quint32 options,
                                                    OVRegexRange range, int capture, OVICURegexError *error);

// The text of the found range; a null string when there is no match.
QString stringByMatching(const QString &subject, const QString &regex);
QString stringByMatchingCapture(const QString &subject, const QString &regex, int capture);
QString stringByMatchingInRange(const QString &subject, const QString &regex, OVRegexRange range);
QString stringByMatchingOptionsInRangeCaptureError(const QString &subject, const QString &regex, quint32 options,
                                                   OVRegexRange range, int capture, OVICURegexError *error);

// Every match replaced by the template ("$1" a capture, "\" quotes the next
// character). Matches are looked for in `range`; the text outside it is kept.
QString stringByReplacingOccurrencesOfRegexWithString(const QString &subject, const QString &regex,
                                                      const QString &replacement);
QString stringByReplacingOccurrencesOfRegexWithStringRange(const QString &subject, const QString &regex,
                                                           const QString &replacement, OVRegexRange range);
QString stringByReplacingOccurrencesOfRegexWithStringOptionsRangeError(const QString &subject, const QString &regex,
                                                                       const QString &replacement, quint32 options,
                                                                       OVRegexRange range, OVICURegexError *error);

// Every match, or one capture of every match.
QStringList componentsMatchedByRegex(const QString &subject, const QString &regex);
QStringList componentsMatchedByRegexCapture(const QString &subject, const QString &regex, int capture);
QStringList componentsMatchedByRegexRange(const QString &subject, const QString &regex, OVRegexRange range);
std::optional<QStringList> componentsMatchedByRegexOptionsRangeCaptureError(const QString &subject,
                                                                            const QString &regex, quint32 options,
                                                                            OVRegexRange range, int capture,
                                                                            OVICURegexError *error);

// All captures of the first match (0 the match itself); empty without a match.
QStringList captureComponentsMatchedByRegex(const QString &subject, const QString &regex);
QStringList captureComponentsMatchedByRegexRange(const QString &subject, const QString &regex, OVRegexRange range);
std::optional<QStringList> captureComponentsMatchedByRegexOptionsRangeError(const QString &subject,
                                                                            const QString &regex, quint32 options,
                                                                            OVRegexRange range,
                                                                            OVICURegexError *error);

// All captures of every match.
QList<QStringList> arrayOfCaptureComponentsMatchedByRegex(const QString &subject, const QString &regex);
QList<QStringList> arrayOfCaptureComponentsMatchedByRegexRange(const QString &subject, const QString &regex,
                                                               OVRegexRange range);
std::optional<QList<QStringList>> arrayOfCaptureComponentsMatchedByRegexOptionsRangeError(
    const QString &subject, const QString &regex, quint32 options, OVRegexRange range, OVICURegexError *error);

// Key to capture text of the first match; empty without a match. The pair
// lists are read up to their end or a null key.
OVCaptureDictionary dictionaryByMatchingRegexWithKeysAndCaptures(const QString &subject, const QString &regex,
                                                                 const OVKeysAndCaptures &keysAndCaptures);
OVCaptureDictionary dictionaryByMatchingRegexRangeWithKeysAndCaptures(const QString &subject, const QString &regex,
                                                                      OVRegexRange range,
                                                                      const OVKeysAndCaptures &keysAndCaptures);
std::optional<OVCaptureDictionary> dictionaryByMatchingRegexOptionsRangeErrorWithKeysAndCaptures(
    const QString &subject, const QString &regex, quint32 options, OVRegexRange range, OVICURegexError *error,
    const OVKeysAndCaptures &keysAndCaptures);
std::optional<OVCaptureDictionary> dictionaryByMatchingRegexOptionsRangeErrorWithKeysForCapturesCount(
    const QString &subject, const QString &regex, quint32 options, OVRegexRange range, OVICURegexError *error,
    const QStringList &keys, const QList<int> &captures, qsizetype count);

// One dictionary per match.
QList<OVCaptureDictionary> arrayOfDictionariesByMatchingRegexWithKeysAndCaptures(
    const QString &subject, const QString &regex, const OVKeysAndCaptures &keysAndCaptures);
QList<OVCaptureDictionary> arrayOfDictionariesByMatchingRegexRangeWithKeysAndCaptures(
    const QString &subject, const QString &regex, OVRegexRange range, const OVKeysAndCaptures &keysAndCaptures);
std::optional<QList<OVCaptureDictionary>> arrayOfDictionariesByMatchingRegexOptionsRangeErrorWithKeysAndCaptures(
    const QString &subject, const QString &regex, quint32 options, OVRegexRange range, OVICURegexError *error,
    const OVKeysAndCaptures &keysAndCaptures);
std::optional<QList<OVCaptureDictionary>> arrayOfDictionariesByMatchingRegexOptionsRangeErrorWithKeysForCapturesCount(
    const QString &subject, const QString &regex, quint32 options, OVRegexRange range, OVICURegexError *error,
    const QStringList &keys, const QList<int> &captures, qsizetype count);

// The block is called per match with all its captures (or per fragment between
// matches) and may set `stop`. Answers false on failure.
bool enumerateStringsMatchedByRegexUsingBlock(const QString &subject, const QString &regex,
                                              const OVRegexMatchBlock &block);
bool enumerateStringsMatchedByRegexOptionsInRangeErrorEnumerationOptionsUsingBlock(
    const QString &subject, const QString &regex, quint32 options, OVRegexRange range, OVICURegexError *error,
    quint32 enumerationOptions, const OVRegexMatchBlock &block);
bool enumerateStringsSeparatedByRegexUsingBlock(const QString &subject, const QString &regex,
                                                const OVRegexMatchBlock &block);
bool enumerateStringsSeparatedByRegexOptionsInRangeErrorEnumerationOptionsUsingBlock(
    const QString &subject, const QString &regex, quint32 options, OVRegexRange range, OVICURegexError *error,
    quint32 enumerationOptions, const OVRegexMatchBlock &block);

// Every match replaced by the block's answer, taken literally.
QString stringByReplacingOccurrencesOfRegexUsingBlock(const QString &subject, const QString &regex,
                                                      const OVRegexReplaceBlock &block);
QString stringByReplacingOccurrencesOfRegexOptionsInRangeErrorEnumerationOptionsUsingBlock(
    const QString &subject, const QString &regex, quint32 options, OVRegexRange range, OVICURegexError *error,
    quint32 enumerationOptions, const OVRegexReplaceBlock &block);

// The receiver with a backslash before "\" and each of * ? + [ ] ( ) { } ^ $ | . /
QString stringByEscapingRegexOperators(const QString &subject);
