/*
 * Adds change tracking to a PDF document and makes its pages OVPDFPage objects. The overrides that
 * change the document check that they run on the main thread, let the base class do the work and
 * then raise the dirty flag. Those that insert, remove or replace pages go through
 * pageCountDidChange(), which also tells listeners.
 */
#include "OVPDFDocument.h"

#include "OVPDFPage.h"
#include "platform/core/MainThread.h"

#include <typeinfo>

OVPDFDocument::OVPDFDocument(QObject *parent) : PDFDocument(parent) {}

std::unique_ptr<OVPDFDocument> OVPDFDocument::documentOfPages(const QList<int> &indexes) const
{
    // The new document has no parent, so the caller owns it. It shares this document's delegate,
    // which its pages then reach through services().
    auto pages = std::make_unique<OVPDFDocument>();
    pages->setDelegate(m_delegate);
    pages->setDisplayBox(m_displayBox);
    pages->appendCopiesOfPages(*this, indexes);
    return pages;
}

OVPDFDocument::~OVPDFDocument() = default;

std::shared_ptr<OVPDFPage> OVPDFDocument::orvelPageAtIndex(int index) const
{
    return std::dynamic_pointer_cast<OVPDFPage>(pageAtIndex(index));
}

std::shared_ptr<PDFPage> OVPDFDocument::makePage(const std::shared_ptr<PDFSource> &source, int sourceIndex)
{
    return std::make_shared<OVPDFPage>(source, sourceIndex);
}

void OVPDFDocument::didLoad()
{
    // Subclasses of the page (imposed sheet sides) set themselves up.
    for (int index = 0; index < pageCount(); ++index) {
        const std::shared_ptr<PDFPage> page = pageAtIndex(index);
        // The exact type is compared, since a dynamic_cast would also accept the subclasses.
        if (typeid(*page) == typeid(OVPDFPage))
            static_cast<OVPDFPage &>(*page).finishSetup();
    }
}

int OVPDFDocument::numberOfRotatedPages() const
{
    // In one pass over the file's pages, not one lookup each.
    readGeometryOfEveryPage();
    int rotated = 0;
    for (int index = 0; index < pageCount(); ++index) {
        if (pageAtIndex(index)->rotation() != 0)
            ++rotated;
    }
    return rotated;
}

void OVPDFDocument::insertPageAtIndex(const std::shared_ptr<PDFPage> &page, int index)
{
    assertMainThread();
    const int before = pageCount();
    PDFDocument::insertPageAtIndex(page, index);
    // An insertion that leaves the count as it was raises neither the flag nor the signal.
    if (pageCount() != before)
        pageCountDidChange();
}

void OVPDFDocument::removePageAtIndex(int index)
{
    assertMainThread();
    const int before = pageCount();
    PDFDocument::removePageAtIndex(index);
    if (pageCount() != before)
        pageCountDidChange();
}

void OVPDFDocument::replacePageAtIndex(int index, const std::shared_ptr<PDFPage> &page)
{
    assertMainThread();
    // A replacement keeps the count, so comparing counts could not tell whether it happened; the
    // arguments are checked beforehand instead.
    if (index < 0 || index >= pageCount() || !page)
        return;
    PDFDocument::replacePageAtIndex(index, page);
    // Told as a removal and an insertion would be.
    pageCountDidChange();
}

void OVPDFDocument::pageCountDidChange()
{
    // Raised before the signal, so a directly connected slot already finds the document dirty.
    m_dirty = true;
    emit pageCountChanged();
}

void OVPDFDocument::exchangePageAtIndexWithPageAtIndex(int first, int second)
{
    assertMainThread();
    PDFDocument::exchangePageAtIndexWithPageAtIndex(first, second);
    // The number of pages stays the same, so no signal is sent.
    m_dirty = true;
}

void OVPDFDocument::setDocumentAttributes(const QVariantMap &attributes)
{
    assertMainThread();
    PDFDocument::setDocumentAttributes(attributes);
    m_dirty = true;
}

void OVPDFDocument::setOutlineRoot(const std::shared_ptr<PDFOutline> &root)
{
    assertMainThread();
    PDFDocument::setOutlineRoot(root);
    m_dirty = true;
}

#include "moc_OVPDFDocument.cpp"
