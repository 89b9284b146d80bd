/*
 * Runs regular expression operations on QStrings through ICU: finding, splitting, capturing,
 * replacing and enumerating with a block. An operation on a subject checks its arguments, leases a
 * compiled expression from the shared cache, sets it to the subject and range, walks the matches
 * and turns their ranges into strings. Wrong arguments are thrown as standard exceptions, while
 * ICU failures go to the caller's error object if there is one. The lease and the cache may hold
 * the subject's text, so in-place replacement works out its whole result first, lets go of both
 * and changes the string last.
 */
#include "OVICURegexEngine.h"

#include "OVCachedRegexCache.h"
#include "OVICURegexException.h"

#include <unicode/ustring.h>

#include <climits>
#include <stdexcept>

namespace {

// ICU takes lengths and offsets as int32_t. The limit is a qsizetype so that string sizes are
// compared with it before anything is narrowed.
constexpr qsizetype intMax = INT_MAX;

const QString &emptyString()
{
    // Shared by captures that took no part and captures that matched no characters, so the two
    // look the same as strings; their ranges still tell them apart.
    static const QString empty = QStringLiteral("");
    return empty;
}

const QString &argument(const QString *given)
{
    // Static, because the answer is a reference that callers keep for the whole operation. A
    // missing pointer becomes a null string, so one isNull() check covers both cases.
    static const QString missing;
    return given ? *given : missing;
}

QString substring(const QString &subject, OVRegexRange range)
{
    if (range.location == OVRegexNotFound || range.length == 0)
        return emptyString();
    // Copies the characters, so the result does not hold the subject's buffer. The range is not
    // checked here and must lie within the subject.
    return QString(subject.constData() + range.location, range.length);
}

QString reasonFrom(const OVRegexCaller &caller, const QString &message)
{
    // Gives, for example, "*** -[Name selector]: message". The message goes in last, so a "%1"
    // that it quotes from a capture key is not taken for a placeholder.
    return QStringLiteral("*** %1[%2 %3]: %4")
        .arg(caller.isClassMethod ? QLatin1Char('+') : QLatin1Char('-'))
        .arg(caller.className ? QLatin1String(caller.className) : QLatin1String("<NULL>"))
        .arg(caller.selector ? QLatin1String(caller.selector) : QLatin1String(":NULL:"))
        .arg(message);
}

// Cold, so that the checks before every operation stay small enough to inline.
template <typename Exception>
[[noreturn]] Q_DECL_COLD_FUNCTION void raise(const OVRegexCaller &caller, const QString &message)
{
    throw Exception(reasonFrom(caller, message).toStdString());
}

QString icuErrorName(UErrorCode status)
{
    return QLatin1String(u_errorName(status));
}

QString contextText(const UChar *context)
{
    // ICU ends its context arrays with a NUL, so the length is counted rather than taken from the
    // array size.
    return QString(reinterpret_cast<const QChar *>(context), u_strlen(context));
}

// What is known about the operation when ICU fails, for the user info.
struct FailureContext
{
    // The references and pointers here belong to the running call, so a context must not outlive
    // it.
    const OVRegexCaller &caller;
    const QString &regex;
    quint32 options;
    // When null, both the subject and its range are left out of the user info.
    const QString *subject = nullptr;
    // Starts as the range the caller asked for; the operations put the resolved one here once
    // leaseSetTo() has succeeded.
    OVRegexRange range = OVRegexNotFoundRange;
    const QString *replacement = nullptr;
    bool hasEnumerationOptions = false;
    quint32 enumerationOptions = 0;
    // When null, the failure is thrown instead of stored.
    OVICURegexError *error = nullptr;
};

QVariantMap failureUserInfo(const FailureContext &context, UErrorCode status, const UParseError *parseError,
                            const QString &description)
{
    QVariantMap info;
    info.insert(OVICURegexRegexKey, context.regex.isNull() ? QStringLiteral("<NULL regex>") : context.regex);
    info.insert(OVICURegexRegexOptionsKey, context.options);
    info.insert(OVICURegexErrorCodeKey, int(status));
    info.insert(OVICURegexErrorNameKey, icuErrorName(status));
    if (context.subject) {
        info.insert(OVICURegexSubjectStringKey, *context.subject);
        info.insert(OVICURegexSubjectRangeKey, QVariant::fromValue(context.range));
    }
    if (context.replacement)
        info.insert(OVICURegexReplacementStringKey, *context.replacement);
    if (context.hasEnumerationOptions)
        info.insert(OVICURegexEnumerationOptionsKey, context.enumerationOptions);
    info.insert(OVLocalizedDescriptionKey, description);
    // The callers preset the line to -1, so another value means that a position in the pattern was
    // filled in.
    if (parseError && parseError->line != -1) {
        const QString pre = contextText(parseError->preContext);
        const QString post = contextText(parseError->postContext);
        info.insert(OVICURegexLineKey, parseError->line);
        info.insert(OVICURegexOffsetKey, parseError->offset);
        info.insert(OVICURegexPreContextKey, pre);
        info.insert(OVICURegexPostContextKey, post);
        // The two context texts are given to one arg() call. With separate calls, a "%5" in the
        // pattern text before the error would be replaced by the text after it.
        info.insert(OVLocalizedFailureReasonKey,
                    QStringLiteral("The error %1 occurred at line %2, column %3: %4<<HERE>>%5")
                        .arg(icuErrorName(status))
                        .arg(parseError->line)
                        .arg(parseError->offset)
                        .arg(pre, post));
    } else {
        info.insert(OVLocalizedFailureReasonKey, QStringLiteral("The error %1 occurred.").arg(icuErrorName(status)));
    }
    return info;
}

// Reports an ICU failure through the error out-parameter, or raises it.
Q_DECL_COLD_FUNCTION void reportICUFailure(const FailureContext &context, UErrorCode status,
                                           const UParseError *parseError, bool compiling)
{
    const QString description = compiling
        ? QStringLiteral("There was an error compiling the regular expression.")
        : QStringLiteral("The ICU library returned an unexpected error.");
    QVariantMap info = failureUserInfo(context, status, parseError, description);
    // With an error object this function returns, so its callers must go on to answer a failed
    // result of their own. Without one it throws, and nothing after the call runs; cleanup
    // therefore has to come before the call.
    if (context.error) {
        *context.error = OVICURegexError(int(status), std::move(info));
        return;
    }
    const QString message = QStringLiteral("ICU regular expression error #%1, %2.").arg(int(status)).arg(icuErrorName(status));
    throw OVICURegexException(reasonFrom(context.caller, message), std::move(info));
}

void checkRegexArgument(const OVRegexCaller &caller, const QString &regex)
{
    // An empty pattern that is not null passes this check.
    if (regex.isNull())
        raise<std::invalid_argument>(caller, QStringLiteral("The regular expression argument is NULL."));
    if (regex.size() >= intMax)
        raise<std::out_of_range>(caller, QStringLiteral("Regex string length exceeds INT_MAX"));
}

void checkSubjectLength(const OVRegexCaller &caller, const QString &subject)
{
    // Lengths stop at INT_MAX - 1, so the end offset and the one after it still fit an int32_t.
    if (subject.size() >= intMax)
        raise<std::out_of_range>(caller, QStringLiteral("String length exceeds INT_MAX."));
}

// A length of OVRegexToEnd reaches from the location to the end of the string.
OVRegexRange resolvedRange(const OVRegexCaller &caller, OVRegexRange range, qsizetype stringLength)
{
    // The length is compared with what is left after the location instead of being added to it,
    // which could overflow. For a string of 10, {10, 0} is valid and {4, 7} is not, as only 6
    // characters are left.
    const bool valid = range.location >= 0 && range.location <= stringLength
        && (range.length == OVRegexToEnd || (range.length >= 0 && range.length <= stringLength - range.location));
    if (!valid)
        raise<std::out_of_range>(caller, QStringLiteral("Range or index out of bounds."));
    // For a string of 10, location 4 with OVRegexToEnd becomes {4, 6}.
    if (range.length == OVRegexToEnd)
        range.length = stringLength - range.location;
    return range;
}

// The expression for the request, set to its subject range; empty after a
// reported failure.
OVCachedRegexCache::Lease leaseSetTo(const FailureContext &context, const QString &subject, OVRegexRange &range)
{
    // range goes in as the caller gave it and comes out resolved, with no OVRegexToEnd left in it;
    // callers must use that value from here on.
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError{-1, -1, {0}, {0}};
    OVCachedRegexCache::Lease lease =
        OVCachedRegexCache::shared().acquire(context.regex, context.options, status, parseError);
    // The pattern is compiled before the range is checked, so with both wrong it is the pattern
    // that gets reported.
    if (!lease) {
        reportICUFailure(context, status, &parseError, true);
        return {};
    }
    range = resolvedRange(context.caller, range, subject.size());
    lease->setToString(subject, range, status);
    if (U_FAILURE(status)) {
        reportICUFailure(context, status, nullptr, false);
        return {};
    }
    return lease;
}

void checkCapture(const OVRegexCaller &caller, int capture, int captureCount)
{
    // Capture 0 is the whole match, so a pattern with two groups accepts 0, 1 and 2. The count
    // comes from the compiled expression, so this check can't run before the lease is taken.
    if (capture < 0 || capture > captureCount)
        raise<std::invalid_argument>(caller, QStringLiteral("The capture argument is not valid."));
}

void checkDictionaryArguments(const OVRegexRequest &request, int captureCount)
{
    // The lists may be longer than keyCount, and what lies beyond it is not read.
    // captureDictionary() relies on these checks, as it indexes keys and ranges without any of its
    // own.
    const qsizetype count = request.keyCount;
    if (request.keys.size() < count)
        raise<std::invalid_argument>(request.caller, QStringLiteral("The keys argument is NULL."));
    if (request.captures.size() < count)
        raise<std::invalid_argument>(request.caller, QStringLiteral("The captures argument is NULL."));
    for (qsizetype i = 0; i < count; ++i) {
        if (request.keys[i].isNull())
            raise<std::invalid_argument>(request.caller,
                                         QStringLiteral("The capture key (key %1 of %2) is NULL.").arg(i + 1).arg(count));
        const int capture = request.captures[i];
        if (capture < 0 || capture > captureCount)
            raise<std::invalid_argument>(
                request.caller, QStringLiteral("The capture argument %1 (capture %2 of %3) for key '%4' is not valid.")
                                    .arg(capture)
                                    .arg(i + 1)
                                    .arg(count)
                                    .arg(request.keys[i]));
    }
}

// Walks every match of the set range from its start; `visit` answers whether to go on.
template <typename Visit>
void forEachMatch(OVCachedRegex &regex, UErrorCode &status, Visit visit)
{
    // The end itself is searched too, since a pattern such as "a*" can match nothing there. A
    // failure ends the walk without a word, so callers must look at status afterwards.
    const qsizetype end = regex.setToRange().end();
    qsizetype location = regex.setToRange().location;
    while (location <= end) {
        const OVRegexRange match = regex.search(location, status);
        if (U_FAILURE(status) || match.location == OVRegexNotFound || !visit(match))
            return;
        // An empty match would be found again at the same place, so the search moves on by one.
        // "a*" over "baac" matches empty at 0, then {1, 2}, then empty at 3 and at 4, where the
        // walk ends.
        if (match.length > 0)
            location = match.end();
        else if (match.end() < end)
            location = match.end() + 1;
        else
            return;
    }
}

QList<OVRegexRange> captureRanges(const OVCachedRegex &regex, OVRegexRange match, UErrorCode &status)
{
    // Index n holds capture n, with the whole match at 0, so the list has captureCount() + 1
    // entries. captureRange() is not told which match is meant, so the expression must not search
    // again before this is done.
    QList<OVRegexRange> ranges;
    ranges.reserve(regex.captureCount() + 1);
    ranges.append(match);
    for (int capture = 1; capture <= regex.captureCount(); ++capture)
        ranges.append(regex.captureRange(capture, status));
    return ranges;
}

QStringList capturedStrings(const QString &subject, const QList<OVRegexRange> &ranges)
{
    // Keeps one string for each range, also for a capture that was not found, so list positions
    // remain capture numbers.
    QStringList strings;
    strings.reserve(ranges.size());
    for (const OVRegexRange &range : ranges)
        strings.append(substring(subject, range));
    return strings;
}

OVCaptureDictionary captureDictionary(const OVRegexRequest &request, const QString &subject,
                                      const QList<OVRegexRange> &ranges)
{
    OVCaptureDictionary dictionary;
    // The capture numbers were checked against the expression's count by
    // checkDictionaryArguments(), so each is an index into ranges.
    for (qsizetype i = 0; i < request.keyCount; ++i)
        dictionary.insert(request.keys[i], substring(subject, ranges[request.captures[i]]));
    return dictionary;
}

// Split, every match, captures and dictionaries: every operation that turns
// matches into strings.
void collectStrings(const OVRegexRequest &request, OVCachedRegex &regex, const QString &subject,
                    OVRegexResult &result, UErrorCode &status)
{
    const int op = request.op & OVRegexOpMask;
    switch (op) {
    case OVSplitOp: {
        // Where the next fragment begins. "a,b,,c" split at "," gives {0, 1}, {2, 1}, {4, 0} and
        // then the tail {5, 1}: "a", "b", an empty string and "c".
        qsizetype fragmentStart = regex.setToRange().location;
        forEachMatch(regex, status, [&](OVRegexRange match) {
            result.strings.append(substring(subject, {fragmentStart, match.location - fragmentStart}));
            fragmentStart = match.end();
            return true;
        });
        // Added even when empty, and with no match it is the whole range. After a failure it is
        // added as well, but ovrx_performRegexOp() then discards the result.
        result.strings.append(substring(subject, {fragmentStart, regex.setToRange().end() - fragmentStart}));
        break;
    }
    case OVArrayOfStringsOp:
        forEachMatch(regex, status, [&](OVRegexRange match) {
            // A group that took no part still adds an empty string, so the list has one entry per
            // match.
            const OVRegexRange range = request.capture == 0 ? match : regex.captureRange(request.capture, status);
            result.strings.append(substring(subject, range));
            return true;
        });
        break;
    case OVArrayOfCapturesOp:
        forEachMatch(regex, status, [&](OVRegexRange match) {
            // Each match gives a list of its own, with the whole match first.
            result.arrays.append(capturedStrings(subject, captureRanges(regex, match, status)));
            return true;
        });
        break;
    case OVCapturesArrayOp:
    case OVDictionaryOp: {
        const OVRegexRange match = regex.search(regex.setToRange().location, status);
        // With no match the result stays empty, with neither strings nor a dictionary.
        if (U_FAILURE(status) || match.location == OVRegexNotFound)
            break;
        const QList<OVRegexRange> ranges = captureRanges(regex, match, status);
        if (op == OVCapturesArrayOp)
            result.strings = capturedStrings(subject, ranges);
        else
            result.dictionaries.append(captureDictionary(request, subject, ranges));
        break;
    }
    case OVArrayOfDictionariesOp:
        forEachMatch(regex, status, [&](OVRegexRange match) {
            result.dictionaries.append(captureDictionary(request, subject, captureRanges(regex, match, status)));
            return true;
        });
        break;
    }
}

struct ReplacePass
{
    // UTF-16 units of the whole replaced text, including those that found no room. It is 64 bits
    // wide because the sum of ICU's int32_t lengths may pass INT_MAX.
    qint64 length = 0;
    qsizetype count = 0;
};

// One pass of appendReplacement over every match of the set range. Once the
// buffer is full ICU goes on measuring, so the pass answers the length needed.
ReplacePass replacePass(OVCachedRegex &regex, const QString &replacement, UChar *destination, int32_t capacity,
                        UErrorCode &status)
{
    ReplacePass pass;
    URegularExpression *icuRegex = regex.icuRegex();
    // The pass moves the ICU expression on directly, so what the wrapper remembers of its last
    // search would no longer hold.
    regex.forgetLastSearch();
    uregex_reset(icuRegex, 0, &status);
    // For an empty range ICU may call index 0 itself out of bounds. That is no failure here, as a
    // pattern can still match an empty text.
    if (status == U_INDEX_OUTOFBOUNDS_ERROR && regex.setToRange().length == 0)
        status = U_ZERO_ERROR;
    if (U_FAILURE(status))
        return pass;
    const auto *replacementUnits = reinterpret_cast<const UChar *>(replacement.constData());
    // Kept apart from status, which may hold a buffer overflow: ICU's find would return at once on
    // a failed status and the measuring would stop early.
    UErrorCode findStatus = U_ZERO_ERROR;
    while (uregex_findNext(icuRegex, &findStatus)) {
        // ICU moves destination and capacity on past what it wrote, so each call continues where
        // the last one ended. It also expands group references such as $1 in the replacement.
        pass.length += uregex_appendReplacement(icuRegex, replacementUnits, int32_t(replacement.size()), &destination,
                                                &capacity, &status);
        ++pass.count;
        // An overflow is let through so that the remaining matches are still measured.
        if (U_FAILURE(status) && status != U_BUFFER_OVERFLOW_ERROR)
            return pass;
    }
    pass.length += uregex_appendTail(icuRegex, &destination, &capacity, &status);
    // A failed find ends the loop just as the last match does, so its status is checked here and
    // takes precedence.
    if (U_FAILURE(findStatus))
        status = findStatus;
    // The text filled the buffer exactly and left no room for a NUL. None is needed, as the length
    // is known.
    if (status == U_STRING_NOT_TERMINATED_WARNING)
        status = U_ZERO_ERROR;
    return pass;
}

// Replaces every match of the set range; answers the replaced text of the range.
QString replaceAll(const OVRegexCaller &caller, OVCachedRegex &regex, const QString &replacement, qsizetype &count,
                   UErrorCode &status)
{
    const qint64 subjectLength = regex.setToRange().length;
    const qint64 replacementLength = replacement.size();
    // Done in 64 bits, so the sums can't wrap before they are compared.
    if (subjectLength >= intMax || replacementLength >= intMax || subjectLength / 2 + replacementLength * 2 >= intMax)
        raise<std::out_of_range>(caller, QStringLiteral("Replacement string length exceeds INT_MAX."));

    // Meant to make one pass enough in many cases: a range of 100 and a replacement of 10 give 100
    // + 50 + 20 + 16 = 186 units.
    const qint64 guess = qMin<qint64>(subjectLength + subjectLength / 2 + 2 * replacementLength + 16, intMax - 1);
    QString replaced(guess, Qt::Uninitialized);
    ReplacePass pass = replacePass(regex, replacement, reinterpret_cast<UChar *>(replaced.data()), int32_t(guess), status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        if (pass.length + 4 >= intMax)
            raise<std::logic_error>(caller, QStringLiteral("Replaced string length exceeds INT_MAX."));
        // Cleared because ICU calls return at once when handed a failed status.
        status = U_ZERO_ERROR;
        // The first pass measured the full length, so the second one has room for all of it and
        // its NUL: a text of 500 units gets 504.
        const qint64 exact = pass.length + 4;
        replaced = QString(exact, Qt::Uninitialized);
        pass = replacePass(regex, replacement, reinterpret_cast<UChar *>(replaced.data()), int32_t(exact), status);
    }
    count = pass.count;
    if (U_FAILURE(status))
        return {};
    // The buffer was not initialized, so whatever lies past the measured length must be cut off.
    replaced.truncate(pass.length);
    // Gives back a buffer that is far too large. With a capacity of 186, a result of 30 is
    // squeezed, as 186 exceeds 124, and one of 100 is not.
    if (replaced.capacity() > 2 * replaced.size() + 64)
        replaced.squeeze();
    return replaced;
}

// The subject with its set range replaced by `replacedRange`.
QString spliced(const QString &subject, OVRegexRange range, const QString &replacedRange)
{
    // The range is the whole subject, so the replaced text is the answer and nothing has to be
    // joined.
    if (range.location == 0 && range.length == subject.size())
        return replacedRange;
    return subject.left(range.location) + replacedRange + subject.mid(range.end());
}

void replaceInPlace(QString &subject, OVRegexRange range, const QString &replacedRange)
{
    // Nothing may hold the old text any more, or changing it would copy it.
    OVCachedRegexCache::shared().flush(subject);
    // The range counts in the old text, so it must have been read before the lease was given up.
    subject.replace(range.location, range.length, replacedRange);
}

void performReplace(const OVRegexRequest &request, const FailureContext &context, OVCachedRegexCache::Lease &lease,
                    const QString &subject, OVRegexResult &result, UErrorCode &status)
{
    const QString replacedRange = replaceAll(request.caller, *lease, argument(request.replacement), result.count, status);
    if (U_FAILURE(status))
        return;
    const bool inPlace = request.op & OVReplaceMutable;
    if (!inPlace) {
        // With no match the subject itself is answered, not the copy that ICU wrote.
        result.string = result.count == 0 ? subject : spliced(subject, lease->setToRange(), replacedRange);
        return;
    }
    if (result.count > 0) {
        // Read first, because the lease is empty two lines further on. The replaced text is
        // complete by now and no longer needs the expression. Without a match the caller's string
        // is not touched at all.
        const OVRegexRange range = lease->setToRange();
        lease->releaseSetting();
        lease = {};
        replaceInPlace(*request.mutableSubject, range, replacedRange);
    }
}

// The first match in `range` of `subject`, or one capture of it; not found
// and `failed` after a reported failure. The range comes first and the answer
// is a plain range so that both travel in registers: this is the per-call
// path of matching many short strings.
OVRegexRange firstMatch(OVRegexRange range, const OVRegexCaller &caller, const QString &regex, quint32 options,
                        const QString &subject, int capture, OVICURegexError *error, bool &failed)
{
    FailureContext context{caller, regex, options, &subject, range};
    context.error = error;
    OVCachedRegexCache::Lease lease = leaseSetTo(context, subject, range);
    failed = !lease;
    if (failed)
        return OVRegexNotFoundRange;
    // From here on a failure reports the resolved range.
    context.range = range;
    checkCapture(caller, capture, lease->captureCount());
    UErrorCode status = U_ZERO_ERROR;
    OVRegexRange found = lease->search(range.location, status);
    // Captures belong to a match, so they are asked for after one was found. A group that took no
    // part in it answers not found as well.
    if (capture != 0 && found.location != OVRegexNotFound)
        found = lease->captureRange(capture, status);
    failed = U_FAILURE(status);
    if (failed) {
        // Comes before the report, which may throw; the setting would otherwise not be released on
        // that path.
        lease->releaseSetting();
        reportICUFailure(context, status, nullptr, false);
        return OVRegexNotFoundRange;
    }
    return found;
}

} // namespace

OVRegexRange ovrx_rangeOfRegex(const OVRegexCaller &caller, const QString &regex, quint32 options,
                               const QString &subject, OVRegexRange range, int capture, OVICURegexError *error)
{
    checkRegexArgument(caller, regex);
    checkSubjectLength(caller, subject);
    bool failed = false;
    // The failed flag is dropped, so a reported failure and a missing match both answer not found;
    // callers tell them apart by the error object.
    return firstMatch(range, caller, regex, options, subject, capture, error, failed);
}

OVRegexResult ovrx_performRegexOp(const OVRegexRequest &request)
{
    const OVRegexCaller &caller = request.caller;
    const QString &regex = argument(request.regex);
    const QString &replacement = argument(request.replacement);
    checkRegexArgument(caller, regex);
    const bool inPlace = request.op == (OVReplaceOp | OVReplaceMutable);
    // The in-place form reads its subject from mutableSubject and ignores request.subject.
    const QString *subjectPointer = inPlace ? request.mutableSubject : request.subject;
    if (!subjectPointer)
        raise<std::logic_error>(caller, QStringLiteral("The match string argument is NULL."));
    const int op = request.op & OVRegexOpMask;
    // An empty replacement that is not null passes, and deletes the matches.
    if (op == OVReplaceOp && replacement.isNull())
        raise<std::invalid_argument>(caller, QStringLiteral("The replacement string argument is NULL."));
    if (op < OVSplitOp || op > OVArrayOfDictionariesOp)
        raise<std::invalid_argument>(caller, QStringLiteral("Unknown regexOp code."));
    // The in-place form changes its string only at the very end.
    const QString &subject = *subjectPointer;
    checkSubjectLength(caller, subject);

    OVRegexResult result;
    // This path takes its own lease and checks the capture itself, so it leaves before the shared
    // setup below.
    if (op == OVRangeOp) {
        result.range = firstMatch(request.range, caller, regex, request.options, subject, request.capture,
                                  request.error, result.failed);
        return result;
    }
    OVRegexRange range = request.range;
    // The replacement is passed on for a replace alone, so other operations leave it out of the
    // user info.
    FailureContext context{caller, regex, request.options, &subject, request.range,
                           op == OVReplaceOp ? &replacement : nullptr};
    context.error = request.error;
    OVCachedRegexCache::Lease lease = leaseSetTo(context, subject, range);
    if (!lease) {
        result.failed = true;
        // In place, -1 tells a failure from a replacement that found nothing to change, which
        // counts 0.
        result.count = inPlace ? -1 : 0;
        return result;
    }
    context.range = range;
    // These checks need the number of groups, which is known once the pattern is compiled.
    if (op == OVArrayOfStringsOp)
        checkCapture(caller, request.capture, lease->captureCount());
    if (op == OVDictionaryOp || op == OVArrayOfDictionariesOp)
        checkDictionaryArguments(request, lease->captureCount());

    UErrorCode status = U_ZERO_ERROR;
    if (op == OVReplaceOp) {
        performReplace(request, context, lease, subject, result, status);
    } else {
        collectStrings(request, *lease, subject, result, status);
    }

    if (U_FAILURE(status)) {
        // An in-place replacement may have given up the lease already. The setting is released
        // ahead of the report, which may throw.
        if (lease)
            lease->releaseSetting();
        reportICUFailure(context, status, nullptr, false);
        // Drops the strings gathered before the failure, so no partial result gets out.
        result = OVRegexResult();
        result.failed = true;
        result.count = inPlace ? -1 : 0;
    }
    // One result object on every path, so it is built in the caller's place
    // rather than moved there: this is on the per-call path of every operation.
    return result;
}

namespace {

void checkEnumerationRequest(const OVRegexEnumerationRequest &request)
{
    const OVRegexCaller &caller = request.caller;
    checkRegexArgument(caller, argument(request.regex));
    if (!request.subject && !request.mutableSubject)
        raise<std::logic_error>(caller, QStringLiteral("The match string argument is NULL."));
    // Any bit other than the one known option is refused.
    if ((request.enumerationOptions & ~quint32(OVRegexEnumerationCapturedStringsNotRequired)) != 0)
        raise<std::invalid_argument>(caller, QStringLiteral("The OVRegexEnumerationOptions argument is not valid."));
    // A match block works with captures or with a split, a replace block with captures alone. A
    // missing block fails here too, and is reported as an unknown blockEnumerationOp code.
    const bool matchKind = request.blockOp == OVBlockEnumerationMatchOp
        && (request.regexOp == OVCapturesArrayOp || request.regexOp == OVSplitOp) && request.matchBlock;
    const bool replaceKind = request.blockOp == OVBlockEnumerationReplaceOp && request.regexOp == OVCapturesArrayOp
        && request.replaceBlock;
    if (!matchKind && !replaceKind)
        raise<std::invalid_argument>(caller, QStringLiteral("Unknown blockEnumerationOp code."));
}

struct BlockCall
{
    // Counts the ranges, the whole match included: 3 for a pattern with two groups, 1 for a
    // fragment of a split.
    qsizetype captureCount;
    QStringList strings;
    QList<OVRegexRange> ranges;
};

BlockCall blockCall(const QString &subject, QList<OVRegexRange> ranges, bool stringsRequired)
{
    // Without required strings the block gets an empty list and must work from the ranges, which
    // are passed either way.
    BlockCall call{ranges.size(), stringsRequired ? capturedStrings(subject, ranges) : QStringList(), ranges};
    return call;
}

} // namespace

OVRegexResult ovrx_performEnumerationUsingBlock(const OVRegexEnumerationRequest &request)
{
    checkEnumerationRequest(request);
    // A snapshot, read by the enumeration while the block may change the caller's string.
    QString subject = request.mutableSubject ? *request.mutableSubject : *request.subject;
    checkSubjectLength(request.caller, subject);

    OVRegexResult result;
    OVRegexRange range = request.range;
    FailureContext context{request.caller, argument(request.regex), request.options, &subject, request.range, nullptr,
                           true, request.enumerationOptions};
    context.error = request.error;
    // The lease is this enumeration's own: a block that uses the same pattern
    // again gets a private copy, and the subject is held as it was.
    OVCachedRegexCache::Lease lease = leaseSetTo(context, subject, range);
    if (!lease) {
        result.failed = true;
        result.count = -1;
        return result;
    }
    context.range = range;
    const bool stringsRequired = !(request.enumerationOptions & OVRegexEnumerationCapturedStringsNotRequired);

    UErrorCode status = U_ZERO_ERROR;
    bool stop = false;
    QString replaced;
    // For a split, where the next fragment begins; for a replacement, how far the subject has been
    // copied into replaced.
    qsizetype copiedUpTo = range.location;
    forEachMatch(*lease, status, [&](OVRegexRange match) {
        if (request.regexOp == OVSplitOp) {
            const OVRegexRange fragment{copiedUpTo, match.location - copiedUpTo};
            copiedUpTo = match.end();
            const BlockCall call = blockCall(subject, QList<OVRegexRange>{fragment}, stringsRequired);
            request.matchBlock(call.captureCount, call.strings, call.ranges, stop);
            return !stop;
        }
        const BlockCall call = blockCall(subject, captureRanges(*lease, match, status), stringsRequired);
        // Checked before the block is called, so it does not see captures from a failed lookup.
        if (U_FAILURE(status))
            return false;
        if (request.blockOp == OVBlockEnumerationMatchOp) {
            request.matchBlock(call.captureCount, call.strings, call.ranges, stop);
        } else {
            // The text before the match is copied as it stands, then the block's answer, in which
            // $1 has no special meaning. "a1b2" matched by "[0-9]" with the answer "#" becomes
            // "a#" and then "a#b#".
            replaced += QStringView(subject).mid(copiedUpTo, match.location - copiedUpTo);
            replaced += request.replaceBlock(call.captureCount, call.strings, call.ranges, stop);
            copiedUpTo = match.end();
            ++result.count;
        }
        // The block's answer for the match at which it stopped has been used already; later
        // matches stay as they are.
        return !stop;
    });
    if (U_FAILURE(status)) {
        // Done before the report, which may throw.
        lease->releaseSetting();
        reportICUFailure(context, status, nullptr, false);
        OVRegexResult failure;
        failure.failed = true;
        failure.count = -1;
        return failure;
    }

    // The text after the last match is the final fragment, or the whole range if nothing matched.
    // A block that asked to stop does not get it.
    if (request.regexOp == OVSplitOp && !stop) {
        const OVRegexRange tail{copiedUpTo, range.end() - copiedUpTo};
        const BlockCall call = blockCall(subject, QList<OVRegexRange>{tail}, stringsRequired);
        request.matchBlock(call.captureCount, call.strings, call.ranges, stop);
    }
    if (request.blockOp == OVBlockEnumerationReplaceOp) {
        // Also carries over the matches left after a stop: "a1b2" stopped at its first match gives
        // "a#b2".
        replaced += QStringView(subject).mid(copiedUpTo, range.end() - copiedUpTo);
        if (!request.mutableSubject) {
            result.string = result.count == 0 ? subject : spliced(subject, range, replaced);
        } else if (result.count > 0) {
            // The lease and the snapshot both may share the caller's buffer. Each is let go before
            // the string is changed, as a shared buffer would be copied first.
            lease->releaseSetting();
            lease = {};
            subject = QString();
            replaceInPlace(*request.mutableSubject, range, replaced);
        }
    }
    return result;
}

int ovrx_captureCount(const OVRegexCaller &caller, const QString &regex, quint32 options, OVICURegexError *error)
{
    checkRegexArgument(caller, regex);
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError{-1, -1, {0}, {0}};
    // Looks the expression up without a lease, as no subject is set to it.
    const auto cached = OVCachedRegexCache::shared().lookup(regex, options, status, parseError);
    if (cached)
        return cached->captureCount();
    // The error is filled in here because reportICUFailure() would throw without an error object,
    // while this function answers -1 either way.
    if (error) {
        // No subject is given, so the user info holds neither a subject nor a range.
        const FailureContext context{caller, regex, options};
        *error = OVICURegexError(
            int(status), failureUserInfo(context, status, &parseError,
                                         QStringLiteral("There was an error compiling the regular expression.")));
    }
    return -1;
}

void ovrx_clearStringCache()
{
    OVCachedRegexCache::shared().clear();
}

void ovrx_flushCachedRegexData(const QString &subject)
{
    // The same step that replaceInPlace() takes before it changes a string, for callers that
    // change one themselves.
    OVCachedRegexCache::shared().flush(subject);
}
