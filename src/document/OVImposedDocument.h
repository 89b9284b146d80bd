#pragma once

#include <memory>

class PDFPage;

// The sheets a document shows while an imposition template is active, built
// from its master pages.
class OVImposedDocument
{
public:
    virtual ~OVImposedDocument() = default;

    // Lays the sheets out again from the master's current pages.
    virtual void imposeMaster() = 0;
    // The sheet sides, as pages.
    virtual int pageCount() const = 0;
    // Null past the end.
    virtual std::shared_ptr<PDFPage> pageAtIndex(int index) const = 0;
    // Out-of-range indexes are ignored.
    virtual void insertPageAtIndex(const std::shared_ptr<PDFPage> &page, int index) = 0;
    virtual void removePageAtIndex(int index) = 0;
    // True when some sheet side has a secondary display box the user set,
    // which switching the imposition discards.
    virtual bool hasModifiedSecondaryDisplayBoxes() const = 0;
};
