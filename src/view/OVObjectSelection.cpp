#include "OVObjectSelection.h"

void OVObjectSelection::append(const OVSelectableObject &object)
{
    if (!object.isNull() && !m_objects.contains(object))
        m_objects.append(object);
}

QList<OVSelectableObject> OVObjectSelection::drain()
{
    return std::exchange(m_objects, {});
}

QList<OVSelectableObject> OVObjectSelection::select(const OVSelectableObject &object, bool shift,
                                                    bool canRemoveAll, bool keepsSelection)
{
    QList<OVSelectableObject> changed;
    if (!shift && !contains(object) && canRemoveAll && !keepsSelection)
        changed = drain();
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
        m_objects.append(object);
        m_active = object;
    } else if (shift) {
        m_objects.removeAt(index);
        if (m_active == object)
            m_active = m_objects.isEmpty() ? OVSelectableObject() : m_objects.at(std::min(index, m_objects.size() - 1));
    } else {
        m_active = object;
    }
    changed.append(object);
    return changed;
}
