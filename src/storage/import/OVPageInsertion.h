#pragma once

#include <memory>

class OVPDFPage;
class PDFOrvelDocument;

// A batch of undoable page insertions into a document's master: the lists,
// sheets and view are brought up to date once, when the batch ends.
class OVPageInsertion
{
public:
    explicit OVPageInsertion(PDFOrvelDocument &document);
    ~OVPageInsertion();

    void insert(const std::shared_ptr<OVPDFPage> &page, int index);

    OVPageInsertion(const OVPageInsertion &) = delete;
    OVPageInsertion &operator=(const OVPageInsertion &) = delete;

private:
    PDFOrvelDocument &m_document;
    bool m_wasDisabled;
    bool m_inserted = false;
};
