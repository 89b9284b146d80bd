/*
 * Replaces regular-expression matches directly in the caller's QString, taking the new text either
 * from a replacement string or from a block. The public functions fill in defaults for options,
 * range and error, then go through one of two local helpers, which pack the arguments into a
 * request and hand it to the engine. The count the engine reports is passed back untouched.
 */
#include "NSMutableString_OVRegexAdditions.h"

namespace {

qsizetype replaceWithTemplate(const char *selector, QString &subject, const QString &regex,
                              const QString &replacement, quint32 options, OVRegexRange range,
                              OVICURegexError *error)
{
    // The request holds the addresses of the caller's strings, so it must be run before this
    // function returns and must not be kept.
    OVRegexRequest request;
    request.caller.selector = selector;
    // The mutable flag goes together with mutableSubject below: the edit lands in the caller's own
    // string, and only the count is read from the result.
    request.op = OVReplaceOp | OVReplaceMutable;
    request.regex = &regex;
    request.options = options;
    request.mutableSubject = &subject;
    request.range = range;
    request.replacement = &replacement;
    request.error = error;
    return ovrx_performRegexOp(request).count;
}

qsizetype replaceWithBlock(const char *selector, QString &subject, const QString &regex, quint32 options,
                           OVRegexRange range, OVICURegexError *error, quint32 enumerationOptions,
                           const OVRegexReplaceBlock &block)
{
    OVRegexEnumerationRequest request;
    request.caller.selector = selector;
    request.blockOp = OVBlockEnumerationReplaceOp;
    request.regexOp = OVCapturesArrayOp;
    request.regex = &regex;
    request.options = options;
    request.mutableSubject = &subject;
    request.range = range;
    request.error = error;
    request.enumerationOptions = enumerationOptions;
    request.replaceBlock = block;
    return ovrx_performEnumerationUsingBlock(request).count;
}

} // namespace

qsizetype replaceOccurrencesOfRegexWithString(QString &subject, const QString &regex, const QString &replacement)
{
    // __func__ has to be read here and not in the helper, or the request would name
    // replaceWithTemplate as its caller.
    return replaceWithTemplate(__func__, subject, regex, replacement, 0, OVRegexWholeString, nullptr);
}

qsizetype replaceOccurrencesOfRegexWithStringRange(QString &subject, const QString &regex, const QString &replacement,
                                                   OVRegexRange range)
{
    return replaceWithTemplate(__func__, subject, regex, replacement, 0, range, nullptr);
}

qsizetype replaceOccurrencesOfRegexWithStringOptionsRangeError(QString &subject, const QString &regex,
                                                               const QString &replacement, quint32 options,
                                                               OVRegexRange range, OVICURegexError *error)
{
    return replaceWithTemplate(__func__, subject, regex, replacement, options, range, error);
}

qsizetype replaceOccurrencesOfRegexUsingBlock(QString &subject, const QString &regex, const OVRegexReplaceBlock &block)
{
    return replaceWithBlock(__func__, subject, regex, 0, OVRegexWholeString, nullptr, OVRegexEnumerationNoOptions,
                            block);
}

qsizetype replaceOccurrencesOfRegexOptionsInRangeErrorEnumerationOptionsUsingBlock(
    QString &subject, const QString &regex, quint32 options, OVRegexRange range, OVICURegexError *error,
    quint32 enumerationOptions, const OVRegexReplaceBlock &block)
{
    // A caller that passes error has to test for -1 before using the count, for instance before
    // adding several counts together.
    return replaceWithBlock(__func__, subject, regex, options, range, error, enumerationOptions, block);
}
