#pragma once

#include <QString>
#include <QVariantMap>

#include <stdexcept>

// Raised by a regular-expression operation that fails in ICU (a pattern that
// does not compile, an error while matching) when the caller gave no error
// out-parameter. The user info is the one the error would have carried.
class OVICURegexException : public std::runtime_error
{
public:
    OVICURegexException(const QString &reason, QVariantMap userInfo);

    static QString name() { return QStringLiteral("OVICURegexException"); }
    QString reason() const { return QString::fromUtf8(what()); }
    const QVariantMap &userInfo() const { return m_userInfo; }

    int errorCode() const;
    QString errorName() const;
    // Offset of the error in the pattern's line, or -1 when ICU named no place.
    int offset() const;

private:
    QVariantMap m_userInfo;
};
