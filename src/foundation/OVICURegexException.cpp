/*
 * Carries the user info of a failed ICU operation as an exception and reads single details out of
 * it on request.
 */
#include "OVICURegexException.h"

#include "OVICURegexError.h"

OVICURegexException::OVICURegexException(const QString &reason, QVariantMap userInfo)
    : std::runtime_error(reason.toStdString()), m_userInfo(std::move(userInfo))
{
}

int OVICURegexException::errorCode() const
{
    // Without the key this is 0, the value ICU uses for success.
    return m_userInfo.value(OVICURegexErrorCodeKey).toInt();
}

QString OVICURegexException::errorName() const
{
    return m_userInfo.value(OVICURegexErrorNameKey).toString();
}

int OVICURegexException::offset() const
{
    return m_userInfo.value(OVICURegexOffsetKey, -1).toInt();
}
