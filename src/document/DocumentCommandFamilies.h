#pragma once

class BoxCommands;
class ObjectCommands;
class OutlineCommands;
class PageCommands;

// The collaborators that carry a document's commands, one per family.
class DocumentCommandFamilies
{
public:
    virtual ~DocumentCommandFamilies() = default;

    virtual ObjectCommands &objectCommands() = 0;
    virtual OutlineCommands &outlineCommands() = 0;
    virtual PageCommands &pageCommands() = 0;
    virtual BoxCommands &boxCommands() = 0;
};
