#pragma once

#include "platform/core/UndoManager.h"

// Everything registered while it lives is one undo step with the name, also
// when the manager does not group by event. The name is given last, over
// the names of the commands inside, and not while undoing or redoing, when
// the replayed step already has its own.
class OVNamedUndoStep
{
public:
    OVNamedUndoStep(UndoManager &manager, const QString &name) : m_manager(manager), m_name(name)
    {
        m_manager.beginUndoGrouping();
    }
    ~OVNamedUndoStep()
    {
        if (!m_manager.isUndoing() && !m_manager.isRedoing())
            m_manager.setActionName(m_name);
        m_manager.endUndoGrouping();
    }

    OVNamedUndoStep(const OVNamedUndoStep &) = delete;
    OVNamedUndoStep &operator=(const OVNamedUndoStep &) = delete;

private:
    UndoManager &m_manager;
    QString m_name;
};
