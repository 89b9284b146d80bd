#pragma once

#include <QByteArray>
#include <QString>

#include <plist/plist.h>

#include <memory>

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

// The key as stored: keys of our own that begin with "$" get one more "$",
// so that they never meet the archive's own keys ("$class").
inline QByteArray storedArchiveKey(const QString &key)
{
    const QByteArray utf8 = key.toUtf8();
    return utf8.startsWith('$') ? '$' + utf8 : utf8;
}
