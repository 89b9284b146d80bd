/*
 * The selection is kept twice: m_objects holds the order and m_members the address of each object
 * for quick look-up. Every method that changes one changes the other. The active object is
 * separate, and only setActive() and select() touch it.
 */
#include "OVObjectSelection.h"

void OVObjectSelection::setObjects(const QList<OVSelectableObject> &objects)
{
    m_objects = objects;
    m_members.clear();
    for (const OVSelectableObject &object : objects)
        m_members.insert(keyOf(object));
}

QList<OVSelectableObject> OVObjectSelection::replaceObjects(const QList<OVSelectableObject> &objects)
{
    // The old list stays in m_objects until both comparisons are done. Going from A, B to B, C
    // answers C, which joined, then A, which left.
    const QSet<const void *> before = std::exchange(m_members, {});
    QList<OVSelectableObject> changed;
    for (const OVSelectableObject &object : objects) {
        m_members.insert(keyOf(object));
        if (!before.contains(keyOf(object)))
            changed.append(object);
    }
    for (const OVSelectableObject &object : std::as_const(m_objects)) {
        if (!m_members.contains(keyOf(object)))
            changed.append(object);
    }
    m_objects = objects;
    return changed;
}

void OVObjectSelection::append(const OVSelectableObject &object)
{
    // A null object would enter the null address as a member, so it is refused along with
    // duplicates.
    if (!object.isNull() && !contains(object)) {
        m_objects.append(object);
        m_members.insert(keyOf(object));
    }
}

void OVObjectSelection::remove(const OVSelectableObject &object)
{
    m_objects.removeAll(object);
    m_members.remove(keyOf(object));
}

QList<OVSelectableObject> OVObjectSelection::drain()
{
    m_members.clear();
    return std::exchange(m_objects, {});
}

QList<OVSelectableObject> OVObjectSelection::select(const OVSelectableObject &object, bool shift,
                                                    bool canRemoveAll, bool keepsSelection)
{
    QList<OVSelectableObject> changed;
    if (!shift && !contains(object) && canRemoveAll && !keepsSelection)
        changed = drain();
    // The object active so far is answered too, as it may lose its active look; an object can
    // therefore appear twice in the answer.
    if (!m_active.isNull())
        changed.append(m_active);
    if (object.isNull()) {
        m_active = {};
        if (canRemoveAll)
            changed.append(drain());
        return changed;
    }
    const qsizetype index = m_objects.indexOf(object);
    if (index < 0) {
        append(object);
        m_active = object;
    } else if (shift) {
        m_objects.removeAt(index);
        m_members.remove(keyOf(object));
        // With A, B, C selected, taking B out (index 1) makes C active; taking C out (index 2) is
        // limited to index 1 and makes B active.
        if (m_active == object)
            m_active = m_objects.isEmpty() ? OVSelectableObject() : m_objects.at(std::min(index, m_objects.size() - 1));
    } else {
        m_active = object;
    }
    changed.append(object);
    return changed;
}
