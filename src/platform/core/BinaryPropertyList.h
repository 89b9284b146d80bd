#pragma once

#include <QByteArray>

#include <plist/plist.h>

// Writes a libplist tree as a binary property list ("bplist00"), in time
// linear in the tree: strings, keys, data, numbers and UIDs of equal value
// are written once and shared by every node that holds them; arrays and
// dictionaries are each written as their own object. libplist's reader reads
// it back to an equal tree.
namespace BinaryPropertyList {

// Empty when the tree holds a node of a kind a binary list cannot store.
QByteArray write(plist_t root);

} // namespace BinaryPropertyList
