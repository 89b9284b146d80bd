#pragma once

#include <QByteArray>
#include <QList>

// Property lists made to break a reader: nested past any stack, holding
// themselves, or expanding from a few bytes to more values than memory holds.
namespace HostilePropertyLists {

// Containers ("array" or "dict", each dictionary holding the next under a
// key) nested depth levels deep in an XML list, closed again or left open.
QByteArray nestedXml(const char *container, int depth, bool closed);
// A binary list whose only array holds itself.
QByteArray binaryCycle();
// A binary list of levels arrays, each holding the next fourteen times: a few
// hundred bytes standing for 14^levels values.
QByteArray binaryExpanding(int levels);

struct Case
{
    const char *what;
    QByteArray data;
};
// Each kind above, nested a million levels deep where nesting is the point.
QList<Case> all();

} // namespace HostilePropertyLists
