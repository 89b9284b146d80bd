#pragma once

#include "OVICURegexError.h"
#include "OVRegexRange.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

// Operation codes of the engine (low four bits) and their modifiers.
enum OVRegexOp : int {
    OVSplitOp = 1,
    OVReplaceOp = 2,
    OVRangeOp = 3,
    OVArrayOfStringsOp = 4,
    OVArrayOfCapturesOp = 5,
    OVCapturesArrayOp = 6,
    OVDictionaryOp = 7,
    OVArrayOfDictionariesOp = 8,
    OVRegexOpMask = 15,
    OVReplaceMutable = 16,
    OVSubcapturesArray = 32,
};

enum OVBlockEnumerationOp : int {
    OVBlockEnumerationMatchOp = 1,
    OVBlockEnumerationReplaceOp = 2,
};

enum OVRegexEnumerationOptions : quint32 {
    OVRegexEnumerationNoOptions = 0,
    // The block is called without the captured strings (their ranges still come).
    OVRegexEnumerationCapturedStringsNotRequired = 1u << 9,
};

// ICU's case-insensitive flag, the option the system passes besides 0.
inline constexpr quint32 OVRegexCaseless = 2;

using OVCaptureDictionary = QMap<QString, QString>;

// Who called, for the reason of an exception: "*** -[QString rangeOfRegex]: …".
struct OVRegexCaller
{
    const char *selector = nullptr;
    const char *className = "QString";
    bool isClassMethod = false;
};

struct OVRegexRequest
{
    OVRegexCaller caller;
    int op = OVRangeOp;
    // Arguments are referred to, not copied: a missing one is a null pointer or a null string.
    const QString *regex = nullptr;
    quint32 options = 0;
    int capture = 0;
    const QString *subject = nullptr;
    // The subject of an in-place replacement (OVReplaceOp | OVReplaceMutable).
    QString *mutableSubject = nullptr;
    OVRegexRange range = OVRegexWholeString;
    const QString *replacement = nullptr;
    OVICURegexError *error = nullptr;
    // Dictionary operations: key i takes capture i, for the first keyCount keys.
    QStringList keys;
    QList<int> captures;
    qsizetype keyCount = 0;
};

// What an operation answers; each operation fills the member of its kind.
struct OVRegexResult
{
    bool failed = false;
    OVRegexRange range = OVRegexNotFoundRange;
    qsizetype count = 0;
    QString string;
    QStringList strings;
    QList<QStringList> arrays;
    QList<OVCaptureDictionary> dictionaries;
};

using OVRegexMatchBlock = std::function<void(qsizetype captureCount, const QStringList &capturedStrings,
                                             const QList<OVRegexRange> &capturedRanges, bool &stop)>;
using OVRegexReplaceBlock = std::function<QString(qsizetype captureCount, const QStringList &capturedStrings,
                                                  const QList<OVRegexRange> &capturedRanges, bool &stop)>;

struct OVRegexEnumerationRequest
{
    OVRegexCaller caller;
    int blockOp = OVBlockEnumerationMatchOp;
    // OVCapturesArrayOp: a call per match; OVSplitOp: a call per fragment.
    int regexOp = OVCapturesArrayOp;
    const QString *regex = nullptr;
    quint32 options = 0;
    const QString *subject = nullptr;
    QString *mutableSubject = nullptr;
    OVRegexRange range = OVRegexWholeString;
    OVICURegexError *error = nullptr;
    quint32 enumerationOptions = OVRegexEnumerationNoOptions;
    OVRegexMatchBlock matchBlock;
    OVRegexReplaceBlock replaceBlock;
};

// Runs one operation. Failures in ICU fill `error` when given and mark the
// result failed; without it they raise OVICURegexException. Bad arguments
// raise std::invalid_argument, std::logic_error or std::out_of_range.
OVRegexResult ovrx_performRegexOp(const OVRegexRequest &request);

// OVRangeOp without the request and result records, for callers that match
// many short strings. Fails as ovrx_performRegexOp does; a reported failure
// answers OVRegexNotFoundRange.
OVRegexRange ovrx_rangeOfRegex(const OVRegexCaller &caller, const QString &regex, quint32 options,
                               const QString &subject, OVRegexRange range, int capture, OVICURegexError *error);

// Calls the block per match or fragment; the block runs on a private expression
// and may use the engine itself. Answers the replaced string (replace), the
// count (in place) or success.
OVRegexResult ovrx_performEnumerationUsingBlock(const OVRegexEnumerationRequest &request);

// The number of capture groups, or -1 (with `error` filled) when the pattern
// does not compile; never raises for a bad pattern.
int ovrx_captureCount(const OVRegexCaller &caller, const QString &regex, quint32 options, OVICURegexError *error);

// Empties the cache of compiled expressions.
void ovrx_clearStringCache();
// Drops the cache's hold on `subject`.
void ovrx_flushCachedRegexData(const QString &subject);
