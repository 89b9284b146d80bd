#pragma once

#include "document/OutlineCommands.h"

// The outline's changes made while it lives are told once, as it ends, and
// so are their undo and redo. Opened inside the undo step it belongs to.
class OVOutlineChangeBatch
{
public:
    explicit OVOutlineChangeBatch(OutlineCommands &commands) : m_commands(commands) { m_commands.holdOutlineChanges(); }
    ~OVOutlineChangeBatch() { m_commands.releaseOutlineChanges(); }

    OVOutlineChangeBatch(const OVOutlineChangeBatch &) = delete;
    OVOutlineChangeBatch &operator=(const OVOutlineChangeBatch &) = delete;

private:
    OutlineCommands &m_commands;
};
