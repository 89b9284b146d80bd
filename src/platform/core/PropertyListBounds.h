#pragma once

#include <QByteArray>

// Checks the shape of a property list before libplist reads it. libplist 2.2
// follows nested containers by recursion without a bound, on reading and
// again on freeing what it read, and copies a binary list's container once
// for every reference to it: a small hostile file could overflow the stack
// or expand beyond memory.
namespace PropertyListBounds {

struct Limits
{
    int depth;       // containers within containers
    quint64 values;  // every value, counted as often as it is referred to
};

enum class Fault {
    None,
    Damaged,  // no property list of the form checked, or references out of range
    Cycle,    // containers that hold each other
    TooDeep,
    TooLarge, // more values than the limit allows
};

// A binary list ("bplist00").
Fault checkBinary(const QByteArray &data, const Limits &limits);
// An XML list: any well-formed XML document, nesting counted in its arrays
// and dictionaries.
Fault checkXml(const QByteArray &data, const Limits &limits);

} // namespace PropertyListBounds
