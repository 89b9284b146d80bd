/*
 * Wraps one compiled ICU pattern together with the text it is set to and the result of its last
 * search. A caller sets subject and range first, then searches, then reads captures of the match
 * ICU stands on. ICU is given the range alone as its text, so its offsets start at 0 there and the
 * range's location is added to each result. A repeated search is answered from the stored ranges,
 * so new text or a failed search must clear them.
 */
#include "OVCachedRegex.h"

#include <algorithm>

namespace {

// How long one search may run, in ICU's steps of the match engine (each of
// them thousands of the engine's moves, of the order of a millisecond): far
// beyond a search of any page's text, and short enough that a pattern that
// backtracks without end fails with U_REGEX_TIME_OUT instead of freezing.
constexpr int32_t kSearchStepLimit = 1000;

const UChar *unitsOf(const QString &string)
{
    // constData(), unlike utf16(), never reallocates a literal or raw string,
    // so a string shared between threads is only read.
    static const UChar empty = 0;
    const auto *units = reinterpret_cast<const UChar *>(string.constData());
    // ICU rejects a null text pointer even with length 0, so a string without a buffer gets a real
    // address.
    return units ? units : &empty;
}

} // namespace

OVCachedRegex::OVCachedRegex(const QString &regex, quint32 hash, quint32 options,
                             URegularExpression *icuRegex, int captureCount)
    : m_regexString(regex), m_regexHash(hash), m_options(options), m_icuRegex(icuRegex),
      m_captureCount(captureCount)
{
}

OVCachedRegex::~OVCachedRegex()
{
    uregex_close(m_icuRegex);
}

std::shared_ptr<OVCachedRegex> OVCachedRegex::compile(const QString &regex, quint32 hash, quint32 options,
                                                      UErrorCode &status, UParseError &parseError)
{
    parseError = UParseError{-1, -1, {0}, {0}};
    URegularExpression *icuRegex =
        uregex_open(unitsOf(regex), int32_t(regex.size()), options, &parseError, &status);
    if (U_FAILURE(status)) {
        uregex_close(icuRegex);
        return {};
    }
    const int32_t captureCount = uregex_groupCount(icuRegex, &status);
    // ICU calls do nothing once status holds a failure, so one check covers both.
    uregex_setTimeLimit(icuRegex, kSearchStepLimit, &status);
    if (U_FAILURE(status)) {
        uregex_close(icuRegex);
        return {};
    }
    return std::shared_ptr<OVCachedRegex>(new OVCachedRegex(regex, hash, options, icuRegex, captureCount));
}

std::unique_ptr<OVCachedRegex> OVCachedRegex::privateCopy(UErrorCode &status) const
{
    URegularExpression *icuRegex = uregex_clone(m_icuRegex, &status);
    // The clone has a matcher of its own, which starts without a time limit.
    uregex_setTimeLimit(icuRegex, kSearchStepLimit, &status);
    if (U_FAILURE(status)) {
        uregex_close(icuRegex);
        return {};
    }
    return std::unique_ptr<OVCachedRegex>(
        new OVCachedRegex(m_regexString, m_regexHash, m_options, icuRegex, m_captureCount));
}

bool OVCachedRegex::holdsPattern(const QString &regex) const
{
    // Compares buffers, not text: equal text at another address answers false, and the cache then
    // compares the characters.
    return regex.constData() == m_regexString.constData() && regex.size() == m_regexString.size();
}

bool OVCachedRegex::isSetTo(const QString &subject) const
{
    if (!m_isSet || subject.size() != m_setToLength)
        return false;
    if (m_subjectCopied)
        return std::equal(subject.cbegin(), subject.cend(), m_subjectCopy.cbegin());
    // The held string keeps the text from changing under the same buffer: a
    // caller that modifies its string gets a buffer of its own.
    return subject.constData() == m_setToString.constData();
}

void OVCachedRegex::setToString(const QString &subject, const OVRegexRange &range, UErrorCode &status)
{
    if (isSetTo(subject) && range == m_setToRange)
        return;
    m_subjectCopied = subject.size() <= copiedSubjectLength;
    m_setToLength = subject.size();
    const UChar *units;
    if (m_subjectCopied) {
        std::copy(subject.cbegin(), subject.cend(), m_subjectCopy.begin());
        m_setToString = QString();
        units = reinterpret_cast<const UChar *>(m_subjectCopy.data());
    } else {
        m_setToString = subject;
        units = unitsOf(m_setToString);
    }
    // ICU keeps the pointer and does not copy, so the units must stay alive in m_subjectCopy or
    // m_setToString. For range {10, 5} ICU sees five units, and its offset 2 is subject offset 12.
    uregex_setText(m_icuRegex, units + range.location, int32_t(range.length), &status);
    m_isSet = U_SUCCESS(status);
    m_setToRange = range;
    forgetLastSearch();
    // Must follow forgetLastSearch, which clears it.
    m_atRangeStart = m_isSet;
}

void OVCachedRegex::releaseSetting()
{
    // ICU keeps its old pointer, so setToString must run before the next search.
    m_isSet = false;
    m_setToString = QString();
    m_setToRange = OVRegexNotFoundRange;
    forgetLastSearch();
}

void OVCachedRegex::forgetLastSearch()
{
    m_lastFindRange = OVRegexNotFoundRange;
    m_lastMatchRange = OVRegexNotFoundRange;
    m_atRangeStart = false;
}

OVRegexRange OVCachedRegex::search(qsizetype location, UErrorCode &status)
{
    const OVRegexRange findRange{location, m_setToRange.end() - location};
    // ICU still stands on that match, so captureRange stays valid too.
    if (findRange == m_lastFindRange)
        return m_lastMatchRange;

    // Where uregex_findNext would go on: 5 after a match {3, 2}, but 4 after an empty match {3, 0}
    // inside the range, so that the same empty match is not found again.
    qsizetype continuation = OVRegexNotFound;
    if (m_lastMatchRange.location != OVRegexNotFound) {
        continuation = m_lastMatchRange.end();
        if (m_lastMatchRange.length == 0 && continuation < m_setToRange.end())
            ++continuation;
    }
    // uregex_find resets the matcher before it searches and uregex_findNext does not, so a walk
    // from match to match takes the cheaper call.
    const bool goesOn = location == continuation || (m_atRangeStart && location == m_setToRange.location);
    m_atRangeStart = false;
    const bool found = goesOn ? uregex_findNext(m_icuRegex, &status)
                              : uregex_find(m_icuRegex, int32_t(location - m_setToRange.location), &status);

    OVRegexRange match = OVRegexNotFoundRange;
    if (found && U_SUCCESS(status)) {
        const int32_t start = uregex_start(m_icuRegex, 0, &status);
        const int32_t end = uregex_end(m_icuRegex, 0, &status);
        const OVRegexRange candidate{m_setToRange.location + start, end - start};
        if (U_SUCCESS(status) && candidate.location >= findRange.location && candidate.end() <= findRange.end())
            match = candidate;
    }
    if (U_FAILURE(status)) {
        // Forgotten so that asking again runs the search again instead of answering a stored
        // not-found.
        forgetLastSearch();
        return OVRegexNotFoundRange;
    }
    m_lastMatchRange = match;
    m_lastFindRange = findRange;
    return match;
}

OVRegexRange OVCachedRegex::captureRange(int capture, UErrorCode &status) const
{
    const int32_t start = uregex_start(m_icuRegex, capture, &status);
    const int32_t end = uregex_end(m_icuRegex, capture, &status);
    // For (a)|(b) on "b", capture 1 starts at -1 and is not found, while capture 2 is {0, 1}. An
    // empty capture that took part keeps its location, with length 0.
    if (U_FAILURE(status) || start < 0)
        return OVRegexNotFoundRange;
    return {m_setToRange.location + start, end - start};
}
