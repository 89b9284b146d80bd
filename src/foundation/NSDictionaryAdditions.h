#pragma once

#include <QString>

// Whether the dictionary (a QVariantMap, QVariantHash or any map keyed by
// strings) has a value under key.
template<class Dictionary>
bool OV_hasKey(const Dictionary &dictionary, const QString &key)
{
    return dictionary.contains(key);
}
