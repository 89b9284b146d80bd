/*
 * Searches, splits, captures from and replaces in a QString by regular expression, leaving the
 * subject unchanged. The public functions differ mainly in which of options, range, capture and
 * error they expose; they fill in the rest and pass __func__ along, so that the engine is told the
 * public name and not a helper's. Local helpers build an OVRegexRequest or
 * OVRegexEnumerationRequest, run it through the engine and pick the result field that fits the
 * operation. In the list and dictionary variants that take an error, failure is an empty optional,
 * kept apart from an empty result.
 */
#include "NSString_OVRegexAdditions.h"

namespace {

// Fills the fields the operations here have in common. Capture, replacement and dictionary keys
// are not among them, so helpers that need those set them on the returned request before running
// it.
OVRegexRequest request(const char *selector, int op, const QString &subject, const QString &regex, quint32 options,
                       OVRegexRange range, OVICURegexError *error)
{
    OVRegexRequest request;
    request.caller.selector = selector;
    request.op = op;
    // Only addresses are stored for regex, subject and error. The objects behind them must outlive
    // the run of the request, so it may be passed on within a call but not kept for later.
    request.regex = &regex;
    request.options = options;
    request.subject = &subject;
    request.range = range;
    request.error = error;
    return request;
}

// Capture 0 stands for the whole match, and higher numbers for the groups of the expression. When
// nothing is found the location is OVRegexNotFound, which callers must test before using the
// range.
OVRegexRange findRange(const char *selector, const QString &subject, const QString &regex, quint32 options,
                       OVRegexRange range, int capture, OVICURegexError *error)
{
    return ovrx_rangeOfRegex({selector}, regex, options, subject, range, capture, error);
}

QString matchedString(const char *selector, const QString &subject, const QString &regex, quint32 options,
                      OVRegexRange range, int capture, OVICURegexError *error)
{
    const OVRegexRange found = findRange(selector, subject, regex, options, range, capture, error);
    // The test must come before mid(), since OVRegexNotFound is a marker and not a position. The
    // result is then a null string, while a zero-length match in a non-null subject gives an empty
    // string that is not null, so isNull() tells the two apart.
    if (found.location == OVRegexNotFound)
        return {};
    // The found location counts from the start of the subject, even when the search was limited to
    // a range. If "b" is found in "abcabc" with the range starting at 3, the location is 4, not 1.
    return subject.mid(found.location, found.length);
}

// Shared ending of the operations that answer a flat list of strings. An empty list is a proper
// answer and comes back as a filled optional; only a failed run gives nullopt.
std::optional<QStringList> strings(const OVRegexRequest &request)
{
    OVRegexResult result = ovrx_performRegexOp(request);
    if (result.failed)
        return std::nullopt;
    // The list is a member of a local result, which the language does not move by itself on
    // return, hence the explicit move.
    return std::move(result.strings);
}

// Answers the pieces of the subject between the matches, as opposed to matched(), which answers
// the matches themselves.
std::optional<QStringList> separated(const char *selector, const QString &subject, const QString &regex,
                                     quint32 options, OVRegexRange range, OVICURegexError *error)
{
    return strings(request(selector, OVSplitOp, subject, regex, options, range, error));
}

std::optional<QStringList> matched(const char *selector, const QString &subject, const QString &regex,
                                   quint32 options, OVRegexRange range, int capture, OVICURegexError *error)
{
    // The request is kept in a variable here because the capture has to be added to it; the
    // helpers around this one can pass theirs on directly.
    OVRegexRequest every = request(selector, OVArrayOfStringsOp, subject, regex, options, range, error);
    every.capture = capture;
    return strings(every);
}

// Gives one flat list of captures, where capturesOfEvery() gives a list of such lists. Use that
// one when the captures of more than one match are needed.
std::optional<QStringList> captures(const char *selector, const QString &subject, const QString &regex,
                                    quint32 options, OVRegexRange range, OVICURegexError *error)
{
    return strings(request(selector, OVCapturesArrayOp, subject, regex, options, range, error));
}

std::optional<QList<QStringList>> capturesOfEvery(const char *selector, const QString &subject, const QString &regex,
                                                  quint32 options, OVRegexRange range, OVICURegexError *error)
{
    // The operation is combined with a flag asking for nested lists, and the answer is therefore
    // read from arrays and not from strings as in the helpers above.
    OVRegexResult result = ovrx_performRegexOp(
        request(selector, OVArrayOfCapturesOp | OVSubcapturesArray, subject, regex, options, range, error));
    if (result.failed)
        return std::nullopt;
    return std::move(result.arrays);
}

// Returns the changed text as a new string. Failure is a null QString here and not an empty
// optional, so callers that must notice it have to check isNull() or the error they passed.
QString replaced(const char *selector, const QString &subject, const QString &regex, const QString &replacement,
                 quint32 options, OVRegexRange range, OVICURegexError *error)
{
    OVRegexRequest replace = request(selector, OVReplaceOp, subject, regex, options, range, error);
    // Stored by address like the subject, so the replacement too must stay alive until the request
    // has run, which it does as a reference parameter.
    replace.replacement = &replacement;
    OVRegexResult result = ovrx_performRegexOp(replace);
    return result.failed ? QString() : std::move(result.string);
}

// The keys and captureNumbers lists run in parallel: the key at position i names the capture whose
// number is at position i. The count travels separately, because some callers supply their own
// instead of the length of the lists.
std::optional<QList<OVCaptureDictionary>> dictionaries(const char *selector, int op, const QString &subject,
                                                       const QString &regex, quint32 options, OVRegexRange range,
                                                       OVICURegexError *error, const QStringList &keys,
                                                       const QList<int> &captureNumbers, qsizetype count)
{
    OVRegexRequest dictionary = request(selector, op, subject, regex, options, range, error);
    dictionary.keys = keys;
    dictionary.captures = captureNumbers;
    dictionary.keyCount = count;
    OVRegexResult result = ovrx_performRegexOp(dictionary);
    if (result.failed)
        return std::nullopt;
    return std::move(result.dictionaries);
}

// Turns key and capture pairs into the two parallel lists dictionaries() takes, keeping their
// order.
std::optional<QList<OVCaptureDictionary>> dictionariesFromPairs(const char *selector, int op, const QString &subject,
                                                                const QString &regex, quint32 options,
                                                                OVRegexRange range, OVICURegexError *error,
                                                                const OVKeysAndCaptures &keysAndCaptures)
{
    QStringList keys;
    QList<int> captureNumbers;
    for (const auto &[key, capture] : keysAndCaptures) {
        // A null key ends the list, and pairs after it are ignored: with ("a", 1), (null, 2),
        // ("b", 3) only "a" is kept and the count is 1. An empty key that is not null does not end
        // it.
        if (key.isNull())
            break;
        keys.append(key);
        captureNumbers.append(capture);
    }
    return dictionaries(selector, op, subject, regex, options, range, error, keys, captureNumbers, keys.size());
}

// Reduces a list of dictionaries to its first one, keeping three outcomes apart: nullopt for
// failure, an empty dictionary when the list is empty, and the first dictionary otherwise.
std::optional<OVCaptureDictionary> firstDictionary(std::optional<QList<OVCaptureDictionary>> found)
{
    if (!found)
        return std::nullopt;
    // first() may not be called on an empty list, so the emptiness test has to come first.
    return found->isEmpty() ? OVCaptureDictionary() : found->first();
}

// Runs both kinds of enumeration. Callers pass the block that fits blockOp and {} for the other,
// and then read failed or string from the full result, depending on what they answer.
OVRegexResult enumerate(const char *selector, int blockOp, int regexOp, const QString &subject, const QString &regex,
                        quint32 options, OVRegexRange range, OVICURegexError *error, quint32 enumerationOptions,
                        const OVRegexMatchBlock &matchBlock, const OVRegexReplaceBlock &replaceBlock)
{
    OVRegexEnumerationRequest enumeration;
    enumeration.caller.selector = selector;
    enumeration.blockOp = blockOp;
    enumeration.regexOp = regexOp;
    enumeration.regex = &regex;
    enumeration.options = options;
    enumeration.subject = &subject;
    enumeration.range = range;
    enumeration.error = error;
    enumeration.enumerationOptions = enumerationOptions;
    enumeration.matchBlock = matchBlock;
    enumeration.replaceBlock = replaceBlock;
    return ovrx_performEnumerationUsingBlock(enumeration);
}

} // namespace

int captureCountForRegex(const QString &regex)
{
    // Unlike captureCount(), this also passes a class name and a flag in the caller description;
    // the count itself is asked for in the same way.
    return ovrx_captureCount({__func__, "QString", true}, regex, 0, nullptr);
}

int captureCountForRegexOptionsError(const QString &regex, quint32 options, OVICURegexError *error)
{
    return ovrx_captureCount({__func__, "QString", true}, regex, options, error);
}

int captureCount(const QString &regex)
{
    return ovrx_captureCount({__func__}, regex, 0, nullptr);
}

int captureCountWithOptionsError(const QString &regex, quint32 options, OVICURegexError *error)
{
    return ovrx_captureCount({__func__}, regex, options, error);
}

bool isRegexValid(const QString &regex)
{
    // The comparison must include 0, since a valid expression without groups, such as "a+", has no
    // captures. A negative count is what marks an expression as invalid.
    return ovrx_captureCount({__func__}, regex, 0, nullptr) >= 0;
}

bool isRegexValidWithOptionsError(const QString &regex, quint32 options, OVICURegexError *error)
{
    // The count is dropped, but error is still passed through, so a caller can learn why an
    // expression was turned down.
    return ovrx_captureCount({__func__}, regex, options, error) >= 0;
}

void clearStringCache()
{
    ovrx_clearStringCache();
}

void flushCachedRegexData(const QString &subject)
{
    ovrx_flushCachedRegexData(subject);
}

QStringList componentsSeparatedByRegex(const QString &subject, const QString &regex)
{
    // The optional is dereferenced without a test, as in the other variants that take no error.
    // This relies on the engine never returning a failed result when the error pointer is null; if
    // that changed, these functions would have to check first.
    return *separated(__func__, subject, regex, 0, OVRegexWholeString, nullptr);
}

QStringList componentsSeparatedByRegexRange(const QString &subject, const QString &regex, OVRegexRange range)
{
    return *separated(__func__, subject, regex, 0, range, nullptr);
}

std::optional<QStringList> componentsSeparatedByRegexOptionsRangeError(const QString &subject, const QString &regex,
                                                                       quint32 options, OVRegexRange range,
                                                                       OVICURegexError *error)
{
    // The optional is handed on as it is, so the caller must test it before reading the list.
    return separated(__func__, subject, regex, options, range, error);
}

bool isMatchedByRegex(const QString &subject, const QString &regex)
{
    // Asking for capture 0 makes this a question about the whole match, so a group that took no
    // part in the match does not turn the answer to false.
    return findRange(__func__, subject, regex, 0, OVRegexWholeString, 0, nullptr).location != OVRegexNotFound;
}

bool isMatchedByRegexInRange(const QString &subject, const QString &regex, OVRegexRange range)
{
    return findRange(__func__, subject, regex, 0, range, 0, nullptr).location != OVRegexNotFound;
}

bool isMatchedByRegexOptionsInRangeError(const QString &subject, const QString &regex, quint32 options,
                                         OVRegexRange range, OVICURegexError *error)
{
    return findRange(__func__, subject, regex, options, range, 0, error).location != OVRegexNotFound;
}

OVRegexRange rangeOfRegex(const QString &subject, const QString &regex)
{
    return findRange(__func__, subject, regex, 0, OVRegexWholeString, 0, nullptr);
}

OVRegexRange rangeOfRegexCapture(const QString &subject, const QString &regex, int capture)
{
    // A group can be left out of a successful match, as group 1 is when "(a)|b" matches "b".
    // OVRegexNotFound for a capture other than 0 therefore does not prove that the expression
    // matched nothing.
    return findRange(__func__, subject, regex, 0, OVRegexWholeString, capture, nullptr);
}

OVRegexRange rangeOfRegexInRange(const QString &subject, const QString &regex, OVRegexRange range)
{
    // The answer can be used on the subject directly, without adding the start of the range.
    return findRange(__func__, subject, regex, 0, range, 0, nullptr);
}

OVRegexRange rangeOfRegexOptions(const QString &subject, const QString &regex, quint32 options)
{
    return findRange(__func__, subject, regex, options, OVRegexWholeString, 0, nullptr);
}

OVRegexRange rangeOfRegexOptionsInRange(const QString &subject, const QString &regex, quint32 options,
                                        OVRegexRange range)
{
    return findRange(__func__, subject, regex, options, range, 0, nullptr);
}

OVRegexRange rangeOfRegexOptionsInRangeCaptureError(const QString &subject, const QString &regex, quint32 options,
                                                    OVRegexRange range, int capture, OVICURegexError *error)
{
    // The full form, of which the functions above are shortcuts with options 0, the whole string,
    // capture 0 or a null error filled in.
    return findRange(__func__, subject, regex, options, range, capture, error);
}

QString stringByMatching(const QString &subject, const QString &regex)
{
    // Answers the text of the match, null when there is none. Callers needing its position should
    // use rangeOfRegex(), as the text alone may occur in several places.
    return matchedString(__func__, subject, regex, 0, OVRegexWholeString, 0, nullptr);
}

QString stringByMatchingCapture(const QString &subject, const QString &regex, int capture)
{
    return matchedString(__func__, subject, regex, 0, OVRegexWholeString, capture, nullptr);
}

QString stringByMatchingInRange(const QString &subject, const QString &regex, OVRegexRange range)
{
    return matchedString(__func__, subject, regex, 0, range, 0, nullptr);
}

QString stringByMatchingOptionsInRangeCaptureError(const QString &subject, const QString &regex, quint32 options,
                                                   OVRegexRange range, int capture, OVICURegexError *error)
{
    // The string alone does not say why it is null; error is there for the caller who has to know.
    return matchedString(__func__, subject, regex, options, range, capture, error);
}

QString stringByReplacingOccurrencesOfRegexWithString(const QString &subject, const QString &regex,
                                                      const QString &replacement)
{
    // The subject is const and goes in as subject, not mutableSubject, which is what sets this
    // apart from the in-place replacements.
    return replaced(__func__, subject, regex, replacement, 0, OVRegexWholeString, nullptr);
}

QString stringByReplacingOccurrencesOfRegexWithStringRange(const QString &subject, const QString &regex,
                                                           const QString &replacement, OVRegexRange range)
{
    return replaced(__func__, subject, regex, replacement, 0, range, nullptr);
}

QString stringByReplacingOccurrencesOfRegexWithStringOptionsRangeError(const QString &subject, const QString &regex,
                                                                       const QString &replacement, quint32 options,
                                                                       OVRegexRange range, OVICURegexError *error)
{
    // Returns a plain QString although it takes an error, because replaced() already expresses
    // failure as a null string.
    return replaced(__func__, subject, regex, replacement, options, range, error);
}

QStringList componentsMatchedByRegex(const QString &subject, const QString &regex)
{
    // Capture 0 collects the whole text of the matches; the variant with a capture collects that
    // group instead, so "(\d+)px" with capture 1 yields the numbers without their unit.
    return *matched(__func__, subject, regex, 0, OVRegexWholeString, 0, nullptr);
}

QStringList componentsMatchedByRegexCapture(const QString &subject, const QString &regex, int capture)
{
    return *matched(__func__, subject, regex, 0, OVRegexWholeString, capture, nullptr);
}

QStringList componentsMatchedByRegexRange(const QString &subject, const QString &regex, OVRegexRange range)
{
    return *matched(__func__, subject, regex, 0, range, 0, nullptr);
}

std::optional<QStringList> componentsMatchedByRegexOptionsRangeCaptureError(const QString &subject,
                                                                            const QString &regex, quint32 options,
                                                                            OVRegexRange range, int capture,
                                                                            OVICURegexError *error)
{
    // Nullopt means the run failed, while finding no match does not by itself make the optional
    // empty.
    return matched(__func__, subject, regex, options, range, capture, error);
}

QStringList captureComponentsMatchedByRegex(const QString &subject, const QString &regex)
{
    // Passes no capture number, as the operation returns the captures together rather than one
    // chosen group.
    return *captures(__func__, subject, regex, 0, OVRegexWholeString, nullptr);
}

QStringList captureComponentsMatchedByRegexRange(const QString &subject, const QString &regex, OVRegexRange range)
{
    return *captures(__func__, subject, regex, 0, range, nullptr);
}

std::optional<QStringList> captureComponentsMatchedByRegexOptionsRangeError(const QString &subject,
                                                                            const QString &regex, quint32 options,
                                                                            OVRegexRange range,
                                                                            OVICURegexError *error)
{
    return captures(__func__, subject, regex, options, range, error);
}

QList<QStringList> arrayOfCaptureComponentsMatchedByRegex(const QString &subject, const QString &regex)
{
    // The outer list has an entry for a match and the inner list holds its captures, so the result
    // is read first by match and then by group.
    return *capturesOfEvery(__func__, subject, regex, 0, OVRegexWholeString, nullptr);
}

QList<QStringList> arrayOfCaptureComponentsMatchedByRegexRange(const QString &subject, const QString &regex,
                                                               OVRegexRange range)
{
    return *capturesOfEvery(__func__, subject, regex, 0, range, nullptr);
}

std::optional<QList<QStringList>> arrayOfCaptureComponentsMatchedByRegexOptionsRangeError(
    const QString &subject, const QString &regex, quint32 options, OVRegexRange range, OVICURegexError *error)
{
    return capturesOfEvery(__func__, subject, regex, options, range, error);
}

OVCaptureDictionary dictionaryByMatchingRegexWithKeysAndCaptures(const QString &subject, const QString &regex,
                                                                 const OVKeysAndCaptures &keysAndCaptures)
{
    // Works from the inside out: the pairs become parallel lists, the engine returns a list of
    // dictionaries, and its first entry is taken. A subject without a match gives an empty
    // dictionary, so a missing key has to be expected.
    return *firstDictionary(dictionariesFromPairs(__func__, OVDictionaryOp, subject, regex, 0, OVRegexWholeString,
                                                  nullptr, keysAndCaptures));
}

OVCaptureDictionary dictionaryByMatchingRegexRangeWithKeysAndCaptures(const QString &subject, const QString &regex,
                                                                      OVRegexRange range,
                                                                      const OVKeysAndCaptures &keysAndCaptures)
{
    return *firstDictionary(
        dictionariesFromPairs(__func__, OVDictionaryOp, subject, regex, 0, range, nullptr, keysAndCaptures));
}

std::optional<OVCaptureDictionary> dictionaryByMatchingRegexOptionsRangeErrorWithKeysAndCaptures(
    const QString &subject, const QString &regex, quint32 options, OVRegexRange range, OVICURegexError *error,
    const OVKeysAndCaptures &keysAndCaptures)
{
    // The outcome of firstDictionary() is kept as an optional here, so failure and an empty
    // dictionary stay distinct for the caller.
    return firstDictionary(
        dictionariesFromPairs(__func__, OVDictionaryOp, subject, regex, options, range, error, keysAndCaptures));
}

std::optional<OVCaptureDictionary> dictionaryByMatchingRegexOptionsRangeErrorWithKeysForCapturesCount(
    const QString &subject, const QString &regex, quint32 options, OVRegexRange range, OVICURegexError *error,
    const QStringList &keys, const QList<int> &captureNumbers, qsizetype count)
{
    // Skips the null-key cut of dictionariesFromPairs(): keys, numbers and count go to the engine
    // as given. The caller has to keep the lists parallel and the count no larger than either of
    // them.
    return firstDictionary(
        dictionaries(__func__, OVDictionaryOp, subject, regex, options, range, error, keys, captureNumbers, count));
}

QList<OVCaptureDictionary> arrayOfDictionariesByMatchingRegexWithKeysAndCaptures(
    const QString &subject, const QString &regex, const OVKeysAndCaptures &keysAndCaptures)
{
    // The other operation code is what yields a dictionary for more than the first match, so the
    // list is returned whole and not reduced by firstDictionary().
    return *dictionariesFromPairs(__func__, OVArrayOfDictionariesOp, subject, regex, 0, OVRegexWholeString, nullptr,
                                  keysAndCaptures);
}

QList<OVCaptureDictionary> arrayOfDictionariesByMatchingRegexRangeWithKeysAndCaptures(
    const QString &subject, const QString &regex, OVRegexRange range, const OVKeysAndCaptures &keysAndCaptures)
{
    return *dictionariesFromPairs(__func__, OVArrayOfDictionariesOp, subject, regex, 0, range, nullptr,
                                  keysAndCaptures);
}

std::optional<QList<OVCaptureDictionary>> arrayOfDictionariesByMatchingRegexOptionsRangeErrorWithKeysAndCaptures(
    const QString &subject, const QString &regex, quint32 options, OVRegexRange range, OVICURegexError *error,
    const OVKeysAndCaptures &keysAndCaptures)
{
    return dictionariesFromPairs(__func__, OVArrayOfDictionariesOp, subject, regex, options, range, error,
                                 keysAndCaptures);
}

std::optional<QList<OVCaptureDictionary>> arrayOfDictionariesByMatchingRegexOptionsRangeErrorWithKeysForCapturesCount(
    const QString &subject, const QString &regex, quint32 options, OVRegexRange range, OVICURegexError *error,
    const QStringList &keys, const QList<int> &captureNumbers, qsizetype count)
{
    // As in the single-dictionary form, the count is the caller's own and is not checked against
    // the lists here.
    return dictionaries(__func__, OVArrayOfDictionariesOp, subject, regex, options, range, error, keys,
                        captureNumbers, count);
}

bool enumerateStringsMatchedByRegexUsingBlock(const QString &subject, const QString &regex,
                                              const OVRegexMatchBlock &block)
{
    // True says that the run did not fail, not that anything matched. A caller who needs to know
    // whether there was a match must note it in the block.
    return !enumerate(__func__, OVBlockEnumerationMatchOp, OVCapturesArrayOp, subject, regex, 0, OVRegexWholeString,
                      nullptr, OVRegexEnumerationNoOptions, block, {})
                .failed;
}

bool enumerateStringsMatchedByRegexOptionsInRangeErrorEnumerationOptionsUsingBlock(
    const QString &subject, const QString &regex, quint32 options, OVRegexRange range, OVICURegexError *error,
    quint32 enumerationOptions, const OVRegexMatchBlock &block)
{
    return !enumerate(__func__, OVBlockEnumerationMatchOp, OVCapturesArrayOp, subject, regex, options, range, error,
                      enumerationOptions, block, {})
                .failed;
}

bool enumerateStringsSeparatedByRegexUsingBlock(const QString &subject, const QString &regex,
                                                const OVRegexMatchBlock &block)
{
    // The same match block serves for splitting: OVSplitOp in place of OVCapturesArrayOp is the
    // only difference from enumerating matches, so the block deals with the pieces between the
    // matches.
    return !enumerate(__func__, OVBlockEnumerationMatchOp, OVSplitOp, subject, regex, 0, OVRegexWholeString, nullptr,
                      OVRegexEnumerationNoOptions, block, {})
                .failed;
}

bool enumerateStringsSeparatedByRegexOptionsInRangeErrorEnumerationOptionsUsingBlock(
    const QString &subject, const QString &regex, quint32 options, OVRegexRange range, OVICURegexError *error,
    quint32 enumerationOptions, const OVRegexMatchBlock &block)
{
    return !enumerate(__func__, OVBlockEnumerationMatchOp, OVSplitOp, subject, regex, options, range, error,
                      enumerationOptions, block, {})
                .failed;
}

QString stringByReplacingOccurrencesOfRegexUsingBlock(const QString &subject, const QString &regex,
                                                      const OVRegexReplaceBlock &block)
{
    // The replace block goes in the last place and the match block stays empty, the reverse of the
    // functions above. The new text is read from string, and the subject is left as it was.
    return enumerate(__func__, OVBlockEnumerationReplaceOp, OVCapturesArrayOp, subject, regex, 0, OVRegexWholeString,
                     nullptr, OVRegexEnumerationNoOptions, {}, block)
        .string;
}

QString stringByReplacingOccurrencesOfRegexOptionsInRangeErrorEnumerationOptionsUsingBlock(
    const QString &subject, const QString &regex, quint32 options, OVRegexRange range, OVICURegexError *error,
    quint32 enumerationOptions, const OVRegexReplaceBlock &block)
{
    // Only string is taken from the result; its failed flag is not passed on, so error is what a
    // caller should look at.
    return enumerate(__func__, OVBlockEnumerationReplaceOp, OVCapturesArrayOp, subject, regex, options, range, error,
                     enumerationOptions, {}, block)
        .string;
}

QString stringByEscapingRegexOperators(const QString &subject)
{
    // The slash is escaped too, though it is no operator to ICU, where an escaped slash still
    // matches a plain one. The backslash is tested separately below.
    static const QString operators = QStringLiteral("*?+[](){}^$|./");
    QString escaped;
    // Leaves room for eight added backslashes before the string has to grow; more are still
    // handled, at the cost of another allocation.
    escaped.reserve(subject.size() + 8);
    for (const QChar character : subject) {
        // A single pass over the original means the added backslashes are never escaped again:
        // "a.b" becomes "a\.b", and "\(" becomes "\\\(", so the result matches the text literally
        // outside a character set.
        if (character == QLatin1Char('\\') || operators.contains(character))
            escaped.append(QLatin1Char('\\'));
        escaped.append(character);
    }
    return escaped;
}
