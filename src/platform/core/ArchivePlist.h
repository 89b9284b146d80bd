#pragma once

#include <QByteArray>
#include <QString>

#include <plist/plist.h>

#include <cstdlib>
#include <memory>
#include <vector>

// What the archiver and the unarchiver share about libplist (the C API only:
// the C++ wrapper of libplist 2.2 loses the children of arrays).

struct PlistDeleter
{
    void operator()(void *node) const { plist_free(node); }
};

// Objects within objects deeper than this are neither written nor read, so
// that no archive is written that cannot be read back; group shapes nest two
// levels per group (the group and its list of members).
constexpr size_t maximumArchiveNesting = 200;

// A property-list node that frees itself, with everything under it.
using PlistNode = std::unique_ptr<void, PlistDeleter>;

// The items of an array node, in order. Walks the array once: looking items
// up by index costs a walk from the start each time in libplist 2.2.
inline std::vector<plist_t> plistArrayItems(plist_t array)
{
    std::vector<plist_t> items;
    plist_array_iter iterator = nullptr;
    plist_array_new_iter(array, &iterator);
    plist_t item = nullptr;
    for (plist_array_next_item(array, iterator, &item); item; plist_array_next_item(array, iterator, &item))
        items.push_back(item);
    free(iterator);
    return items;
}

// The key as stored: keys of our own that begin with "$" get one more "$",
// so that they never meet the archive's own keys ("$class").
inline QByteArray storedArchiveKey(const QString &key)
{
    const QByteArray utf8 = key.toUtf8();
    return utf8.startsWith('$') ? '$' + utf8 : utf8;
}
