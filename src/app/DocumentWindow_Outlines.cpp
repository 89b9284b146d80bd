/*
 * Links the outline list with the page view: it loads the list, tells it which master page is
 * shown, and on a chosen item announces the item and then follows it. Page numbers here are those
 * of the master document, so following stops while the view shows another document, such as the
 * imposed sheets.
 */
#include "DocumentWindow.h"

#include "OVOutlinesOutlineView.h"
#include "document/DocumentPagesContext.h"
#include "document/DocumentViewLink.h"
#include "model/pages/OVPDFDocument.h"
#include "platform/pdf/PDFDestination.h"
#include "platform/pdf/PDFOutline.h"
#include "platform/pdf/PDFPage.h"

QTreeView *DocumentWindow::outlinesOutlineView() const
{
    return m_outlinesView;
}

void DocumentWindow::reloadOutlines()
{
    m_outlinesView->setDocument(documentParts());
}

int DocumentWindow::shownMasterPageIndex() const
{
    const std::shared_ptr<PDFPage> page = m_view->currentPage();
    const OVPDFDocument &master = documentPages().masterPDFDocument();
    // Gives 0 while another document is shown, but -1 when the master document is shown without a
    // current page.
    if (m_view->document() != &master)
        return 0;
    return page ? master.indexForPage(page.get()) : -1;
}

void DocumentWindow::showOutline(const std::shared_ptr<PDFOutline> &item)
{
    documentViewLink().postObjectAttributesChangedNotification(QVariant::fromValue(item));
    const OVPDFDocument &master = documentPages().masterPDFDocument();
    if (!m_outlinesView->followsSelection() || m_view->document() != &master)
        return;
    // An item without a destination page runs its action instead; a page the master document does
    // not hold is ignored.
    const std::shared_ptr<PDFDestination> destination = item->destination();
    const std::shared_ptr<PDFPage> page = destination ? destination->page() : nullptr;
    if (!page)
        m_view->performAction(item->action());
    else if (master.indexForPage(page.get()) >= 0)
        m_view->goToDestination(destination);
}
