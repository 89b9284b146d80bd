#pragma once

#include "platform/pdf/PDFDisplayBox.h"
#include "platform/pdf/PDFDocument.h"

#include <memory>

class OVPDFPage;
class PDFOrvelDocumentServices;

// The document of editable pages: every page it makes is an OVPDFPage. It
// keeps a dirty flag that every change to its pages, their boxes, rotation
// and annotations, its outline and attributes raises; the document that owns
// it reads and clears it.
class OVPDFDocument : public PDFDocument
{
    Q_OBJECT
public:
    explicit OVPDFDocument(QObject *parent = nullptr);
    ~OVPDFDocument() override;

    // The document this one belongs to, which its pages ask for settings and
    // undo; not owned, and null for a document of its own.
    PDFOrvelDocumentServices *delegate() const { return m_delegate; }
    void setDelegate(PDFOrvelDocumentServices *delegate) { m_delegate = delegate; }

    // The page at index when it is an OVPDFPage; null otherwise or past the end.
    std::shared_ptr<OVPDFPage> orvelPageAtIndex(int index) const;

    // The box the document shows its pages with (imposed documents).
    PDFDisplayBox displayBox() const { return m_displayBox; }
    void setDisplayBox(PDFDisplayBox box) { m_displayBox = box; }

    // While set, pages draw their PDF content only, in their media box.
    bool doNotDrawPDFOrvelObjects() const { return m_doNotDrawPDFOrvelObjects; }
    void setDoNotDrawPDFOrvelObjects(bool doNotDraw) { m_doNotDrawPDFOrvelObjects = doNotDraw; }

    bool isDirty() const { return m_dirty; }
    void setDirty(bool dirty) { m_dirty = dirty; }

    int numberOfRotatedPages() const;

    // A document of copies of the pages at indexes, in that order, shown as
    // this one shows them; the copies' links lead to the copies
    // (appendCopiesOfPages).
    std::unique_ptr<OVPDFDocument> documentOfPages(const QList<int> &indexes) const;

    void insertPageAtIndex(const std::shared_ptr<PDFPage> &page, int index) override;
    void removePageAtIndex(int index) override;
    void replacePageAtIndex(int index, const std::shared_ptr<PDFPage> &page) override;
    void exchangePageAtIndexWithPageAtIndex(int first, int second) override;
    void setDocumentAttributes(const QVariantMap &attributes) override;
    void setOutlineRoot(const std::shared_ptr<PDFOutline> &root) override;

signals:
    void pageCountChanged();

protected:
    std::shared_ptr<PDFPage> makePage(const std::shared_ptr<PDFSource> &source, int sourceIndex) override;
    void didLoad() override;

private:
    void pageCountDidChange();

    PDFOrvelDocumentServices *m_delegate = nullptr;
    PDFDisplayBox m_displayBox = PDFDisplayBox::Crop;
    bool m_doNotDrawPDFOrvelObjects = false;
    bool m_dirty = false;
};
