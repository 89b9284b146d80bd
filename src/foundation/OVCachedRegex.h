#pragma once

#include "OVRegexRange.h"

#include <QString>

#include <array>
#include <atomic>
#include <memory>
#include <unicode/uregex.h>

// One compiled expression of the shared cache, with the subject it is
// currently set to and the last search over it, so that asking the same
// question of the same text twice does not run ICU twice.
//
// An instance is used by one thread at a time: the cache hands it out to one
// caller and gives the others private copies while it is in use.
class OVCachedRegex
{
public:
    // Answers nothing when ICU cannot compile the pattern; `status` and
    // `parseError` then say why.
    static std::shared_ptr<OVCachedRegex> compile(const QString &regex, quint32 hash, quint32 options,
                                                  UErrorCode &status, UParseError &parseError);
    ~OVCachedRegex();
    OVCachedRegex(const OVCachedRegex &) = delete;
    OVCachedRegex &operator=(const OVCachedRegex &) = delete;

    // A copy sharing the compiled pattern, set to nothing, for use beside this one.
    std::unique_ptr<OVCachedRegex> privateCopy(UErrorCode &status) const;

    bool holdsPattern(const QString &regex) const;
    bool isSetTo(const QString &subject) const;

    // Hands `range` of `subject` to ICU unless it already has exactly that.
    // The range is read in place: a copy passed in registers was spilled and
    // reloaded whole, stalling every call.
    void setToString(const QString &subject, const OVRegexRange &range, UErrorCode &status);
    void releaseSetting();

    // The next match at or after `location` up to the end of the set range,
    // relative to the whole subject.
    OVRegexRange search(qsizetype location, UErrorCode &status);
    // Range of one capture of the current match; not found when it took no part.
    OVRegexRange captureRange(int capture, UErrorCode &status) const;
    // After ICU was driven outside `search` (a replacement), its match state is unknown.
    void forgetLastSearch();

    const QString &regexString() const { return m_regexString; }
    quint32 regexHash() const { return m_regexHash; }
    quint32 options() const { return m_options; }
    int captureCount() const { return m_captureCount; }
    URegularExpression *icuRegex() const { return m_icuRegex; }
    OVRegexRange setToRange() const { return m_setToRange; }

    // Whether a caller holds this instance. Taken only under the cache's lock;
    // given back without it.
    std::atomic<bool> inUse = false;

private:
    OVCachedRegex(const QString &regex, quint32 hash, quint32 options, URegularExpression *icuRegex,
                  int captureCount);

    QString m_regexString;
    quint32 m_regexHash;
    quint32 m_options;
    URegularExpression *m_icuRegex;
    int m_captureCount;
    bool m_isSet = false;
    // A short subject is copied, a long one held: for short ones the copy
    // costs less than the two atomic reference-count changes of holding a
    // string that differs on every call.
    static constexpr qsizetype copiedSubjectLength = 256;
    QString m_setToString;
    std::array<QChar, copiedSubjectLength> m_subjectCopy;
    qsizetype m_setToLength = 0;
    bool m_subjectCopied = false;
    OVRegexRange m_setToRange = OVRegexNotFoundRange;
    OVRegexRange m_lastFindRange = OVRegexNotFoundRange;
    OVRegexRange m_lastMatchRange = OVRegexNotFoundRange;
    // ICU was just handed the text, which leaves it reset to the start: a
    // search from there need not reset it again.
    bool m_atRangeStart = false;
};
