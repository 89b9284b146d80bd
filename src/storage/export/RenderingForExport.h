#pragma once

class DocumentSettingsContext;

// While it lives, the document's pages draw for an outside target (an
// export): the media box, no screen-only layers.
class RenderingForExport
{
public:
    explicit RenderingForExport(DocumentSettingsContext &document);
    ~RenderingForExport();

    RenderingForExport(const RenderingForExport &) = delete;
    RenderingForExport &operator=(const RenderingForExport &) = delete;

private:
    DocumentSettingsContext &m_document;
    unsigned m_before;
};
