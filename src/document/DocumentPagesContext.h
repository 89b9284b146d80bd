#pragma once

#include <QList>

class OVPagesCollection;
class OVPDFDocument;

// The pages a command acts on: the master, which reading and reverting
// replace (hold this, not the master), its pages as the lists show them, and
// the selection of the pages list.
class DocumentPagesContext
{
public:
    virtual ~DocumentPagesContext() = default;

    virtual OVPDFDocument &masterPDFDocument() = 0;
    virtual const OVPDFDocument &masterPDFDocument() const = 0;
    virtual OVPagesCollection &pages() = 0;
    // The master pages selected in the pages list: ascending indexes.
    virtual const QList<int> &selectedPageIndexes() const = 0;
    // Selects the master pages at indexes in the pages list.
    virtual void setSelectedPageIndexes(const QList<int> &indexes) = 0;
};
