#pragma once

#include <QString>
#include <QVariantMap>

// Keys of the user info that regular-expression errors and exceptions carry.
inline const QString OVICURegexRegexKey = QStringLiteral("OVICURegexRegex");
inline const QString OVICURegexRegexOptionsKey = QStringLiteral("OVICURegexRegexOptions");
inline const QString OVICURegexErrorCodeKey = QStringLiteral("OVICURegexErrorCode");
inline const QString OVICURegexErrorNameKey = QStringLiteral("OVICURegexErrorName");
inline const QString OVICURegexSubjectStringKey = QStringLiteral("OVICURegexSubjectString");
inline const QString OVICURegexSubjectRangeKey = QStringLiteral("OVICURegexSubjectRange");
inline const QString OVICURegexReplacementStringKey = QStringLiteral("OVICURegexReplacementString");
inline const QString OVICURegexReplacedStringKey = QStringLiteral("OVICURegexReplacedString");
inline const QString OVICURegexReplacedCountKey = QStringLiteral("OVICURegexReplacedCount");
inline const QString OVICURegexEnumerationOptionsKey = QStringLiteral("OVICURegexEnumerationOptions");
inline const QString OVICURegexLineKey = QStringLiteral("OVICURegexLine");
inline const QString OVICURegexOffsetKey = QStringLiteral("OVICURegexOffset");
inline const QString OVICURegexPreContextKey = QStringLiteral("OVICURegexPreContext");
inline const QString OVICURegexPostContextKey = QStringLiteral("OVICURegexPostContext");
inline const QString OVLocalizedDescriptionKey = QStringLiteral("NSLocalizedDescription");
inline const QString OVLocalizedFailureReasonKey = QStringLiteral("NSLocalizedFailureReason");

inline const QString OVICURegexErrorDomain = QStringLiteral("OVICURegexErrorDomain");

// The error a regular-expression operation reports through its error
// out-parameter: the ICU status as code, the details in the user info.
class OVICURegexError
{
public:
    OVICURegexError() = default;
    OVICURegexError(int code, QVariantMap userInfo);

    QString domain() const { return OVICURegexErrorDomain; }
    int code() const { return m_code; }
    const QVariantMap &userInfo() const { return m_userInfo; }
    // The search ran longer than any may and was stopped.
    bool isTimeOut() const;

    QString localizedDescription() const;
    QString localizedFailureReason() const;

private:
    int m_code = 0;
    QVariantMap m_userInfo;
};
