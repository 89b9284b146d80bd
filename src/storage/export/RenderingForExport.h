#pragma once

class DocumentParts;

// While it lives, the document's pages draw for an outside target (an
// export): the media box, no screen-only layers.
class RenderingForExport
{
public:
    explicit RenderingForExport(DocumentParts &document);
    ~RenderingForExport();

    RenderingForExport(const RenderingForExport &) = delete;
    RenderingForExport &operator=(const RenderingForExport &) = delete;

private:
    DocumentParts &m_document;
    unsigned m_before;
};
