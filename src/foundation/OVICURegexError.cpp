/*
 * Answers questions about a failed regular-expression operation from the ICU status and user info
 * it was built with. A description supplied in the user info wins over one composed from the
 * status.
 */
#include "OVICURegexError.h"

#include <unicode/utypes.h>

OVICURegexError::OVICURegexError(int code, QVariantMap userInfo)
    : m_code(code), m_userInfo(std::move(userInfo))
{
}

bool OVICURegexError::isTimeOut() const
{
    return m_code == U_REGEX_TIME_OUT;
}

QString OVICURegexError::localizedDescription() const
{
    // A missing key yields an empty string too, so it falls through to the composed text.
    const QString given = m_userInfo.value(OVLocalizedDescriptionKey).toString();
    if (!given.isEmpty())
        return given;
    if (m_code == 0)
        return QStringLiteral("No description of this error is available.");
    return QStringLiteral("ICU regular expression error #%1, %2.")
        .arg(m_code)
        .arg(QLatin1String(u_errorName(static_cast<UErrorCode>(m_code))));
}

QString OVICURegexError::localizedFailureReason() const
{
    return m_userInfo.value(OVLocalizedFailureReasonKey).toString();
}
