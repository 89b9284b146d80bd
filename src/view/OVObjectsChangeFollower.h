#pragma once

#include "document/OVObjectsChange.h"

class OVEditingView;

// How an editing view follows what the document's commands did to objects:
// which kind of object it edits and what it selects. The commands only tell;
// the view decides here.
class OVObjectsChangeFollower
{
public:
    explicit OVObjectsChangeFollower(OVEditingView &view) : m_view(view) {}

    void follow(const OVObjectsChange &change);

private:
    void followAdded(const OVObjectsChange &change);
    void followRemoved(const OVObjectsChange &change);
    // Brings the view into mode unless it already edits that kind of object
    // (or both kinds).
    void enterEditingMode(int mode);
    void addToSelection(const QList<OVSelectableObject> &objects);
    void removeFromSelection(const QList<OVSelectableObject> &objects);

    OVEditingView &m_view;
};
