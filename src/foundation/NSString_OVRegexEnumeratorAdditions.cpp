/*
 * Free-function form of the enumerator's constructor, passing subject and pattern through
 * unchanged.
 */
#include "NSString_OVRegexEnumeratorAdditions.h"

OVMatchEnumerator matchEnumeratorWithRegex(const QString &subject, const QString &regex)
{
    return OVMatchEnumerator(subject, regex);
}
