#pragma once

#include <QStringList>

class KeyedArchiver;
class KeyedUnarchiver;

// An object that writes itself into a keyed archive and reads itself back.
//
// Decoding makes the object first (through the factory registered for its
// class name) and then fills it with initWithCoder, so an object reached again
// while it is being filled (a child referring back to its parent) comes back
// as the same, not yet filled, object.
class ArchiveCoding
{
public:
    virtual ~ArchiveCoding() = default;

    // The names under which the class is recorded: the object's own class
    // first, then its superclasses. The first is the name decoding looks up.
    virtual QStringList archiveClassNames() const = 0;

    virtual void encodeWithCoder(KeyedArchiver &coder) const = 0;
    virtual void initWithCoder(KeyedUnarchiver &coder) = 0;
};
