/*
 * Finds matches one at a time by searching the rest of the string from a stored position, which
 * becomes OVRegexNotFound at the end.
 */
#include "OVMatchEnumerator.h"

#include "NSString_OVRegexAdditions.h"

OVMatchEnumerator::OVMatchEnumerator(const QString &string, const QString &regex)
    : m_string(string), m_regex(regex)
{
}

QString OVMatchEnumerator::nextObject()
{
    if (m_location == OVRegexNotFound)
        return {};
    if (m_location > m_string.size()) {
        m_location = OVRegexNotFound;
        return {};
    }
    const OVRegexRange match = rangeOfRegexInRange(m_string, m_regex, {m_location, m_string.size() - m_location});
    if (match.location == OVRegexNotFound) {
        m_location = OVRegexNotFound;
        return {};
    }
    // An empty match must advance by one, or the next call would find it again; at the string's
    // end this gives size + 1, which the check above catches.
    m_location = match.end() + (match.length == 0 ? 1 : 0);
    return m_string.mid(match.location, match.length);
}
