#pragma once

#include "document/OVSelectableObject.h"

#include <QList>
#include <QSet>

// The objects selected in the editing view, in the order they were selected,
// and the active one, which the inspector shows. The active object is
// usually selected but need not be: emptying the selection leaves it.
class OVObjectSelection
{
public:
    const QList<OVSelectableObject> &objects() const { return m_objects; }
    const OVSelectableObject &active() const { return m_active; }
    // Asked for every object of a page on every mouse move and repaint: a
    // look-up, not a walk through the selection.
    bool contains(const OVSelectableObject &object) const { return m_members.contains(keyOf(object)); }
    bool containsShape(const OVShape *shape) const { return shape && m_members.contains(shape); }
    bool isEmpty() const { return m_objects.isEmpty(); }

    void setObjects(const QList<OVSelectableObject> &objects);
    // Sets the objects and answers those that joined or left, whose marquee
    // changed: a rubber band does so on every move.
    QList<OVSelectableObject> replaceObjects(const QList<OVSelectableObject> &objects);
    void setActive(const OVSelectableObject &object) { m_active = object; }
    void append(const OVSelectableObject &object);
    void remove(const OVSelectableObject &object);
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

    // An object is either a shape or an annotation: its address names it.
    static const void *keyOf(const OVSelectableObject &object)
    {
        return object.shape ? static_cast<const void *>(object.shape.get()) : object.annotation.get();
    }

private:
    QList<OVSelectableObject> m_objects;
    QSet<const void *> m_members; // keyOf each of m_objects
    OVSelectableObject m_active;
};
