/*
 * Converts a pair of integers to and from its brace-and-comma text and its keyed archive form.
 * Parsing tolerates incomplete text instead of failing.
 */
#include "OVIntegerPoint.h"

#include "OVNumberValues.h"
#include "platform/core/KeyedArchiver.h"
#include "platform/core/KeyedUnarchiver.h"

OVIntegerPoint::OVIntegerPoint(const QString &string)
{
    QString fragments = string;
    fragments.remove(QLatin1Char('{')).remove(QLatin1Char('}'));
    // For "{2, 3}" the fragments are "2, 3" with the comma at 1, so x is read from "2" and y from
    // " 3".
    const qsizetype comma = fragments.indexOf(QLatin1Char(','));
    m_x = qint32(OVLeadingIntegerValue(QStringView(fragments).left(comma < 0 ? fragments.size() : comma)));
    m_y = comma < 0 ? 0 : qint32(OVLeadingIntegerValue(QStringView(fragments).mid(comma + 1)));
}

QString OVIntegerPoint::string() const
{
    return QStringLiteral("{%1, %2}").arg(m_x).arg(m_y);
}

QStringList OVIntegerPoint::archiveClassNames() const
{
    return {QStringLiteral("OVIntegerPoint"), QStringLiteral("NSObject")};
}

void OVIntegerPoint::encodeWithCoder(KeyedArchiver &coder) const
{
    // The keys must stay the same as those in initWithCoder, or existing archives lose their
    // values.
    coder.encodeIntForKey(m_x, QStringLiteral("x"));
    coder.encodeIntForKey(m_y, QStringLiteral("y"));
}

void OVIntegerPoint::initWithCoder(KeyedUnarchiver &coder)
{
    m_x = coder.decodeIntForKey(QStringLiteral("x"));
    m_y = coder.decodeIntForKey(QStringLiteral("y"));
}
