#pragma once

#include "document/OVSelectableObject.h"

#include <QList>

// The objects selected in the editing view, in the order they were selected,
// and the active one, which the inspector shows. The active object is
// usually selected but need not be: emptying the selection leaves it.
class OVObjectSelection
{
public:
    const QList<OVSelectableObject> &objects() const { return m_objects; }
    const OVSelectableObject &active() const { return m_active; }
    bool contains(const OVSelectableObject &object) const { return m_objects.contains(object); }
    bool isEmpty() const { return m_objects.isEmpty(); }

    void setObjects(const QList<OVSelectableObject> &objects) { m_objects = objects; }
    void setActive(const OVSelectableObject &object) { m_active = object; }
    void append(const OVSelectableObject &object);
    void remove(const OVSelectableObject &object) { m_objects.removeAll(object); }
    // Empties the selection, keeping the active object; answers what was
    // selected.
    QList<OVSelectableObject> drain();

    // The rule a click applies to object (null for a click on nothing):
    // without shift an unselected object replaces the selection (unless
    // keepsSelection), a selected one only becomes active; with shift an
    // unselected one joins and a selected one leaves, the object moving into
    // its place becoming active when it was. Nothing with canRemoveAll
    // empties the selection. Answers the objects whose marquee changed.
    QList<OVSelectableObject> select(const OVSelectableObject &object, bool shift, bool canRemoveAll,
                                     bool keepsSelection);

private:
    QList<OVSelectableObject> m_objects;
    OVSelectableObject m_active;
};
