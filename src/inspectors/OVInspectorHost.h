#pragma once

#include <memory>

class DocumentParts;
class PDFPage;

// What the inspector panel asks of the application: the document whose
// window is in front, and the page or sheet side its window's lists point at.
class OVInspectorHost
{
public:
    virtual ~OVInspectorHost() = default;

    // Null when no document window is in front.
    virtual DocumentParts *frontDocument() const = 0;
    // With the sheets shown and the sheets list in front, the sheet side
    // selected there; with the master and the pages list in front, the page
    // selected there; else the page the editing view shows. Null without one.
    virtual std::shared_ptr<PDFPage> currentPage(DocumentParts &document) const = 0;
};
