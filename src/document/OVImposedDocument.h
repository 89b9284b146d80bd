#pragma once

// The sheets a document shows while an imposition template is active, built
// from its master pages.
class OVImposedDocument
{
public:
    virtual ~OVImposedDocument() = default;

    // Lays the sheets out again from the master's current pages.
    virtual void imposeMaster() = 0;
    virtual int pageCount() const = 0;
    // True when some sheet side has a secondary display box the user set,
    // which switching the imposition discards.
    virtual bool hasModifiedSecondaryDisplayBoxes() const = 0;
};
