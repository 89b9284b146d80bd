#include "DocumentWindow.h"

#include "OVOutlinesOutlineView.h"
#include "document/PDFOrvelDocument.h"
#include "model/pages/OVPDFDocument.h"
#include "platform/pdf/PDFDestination.h"
#include "platform/pdf/PDFOutline.h"
#include "platform/pdf/PDFPage.h"
#include "platform/ui/OVAnchoredButton.h"
#include "platform/ui/OVAnchoredButtonBar.h"

#include <QVBoxLayout>

QWidget *DocumentWindow::makeOutlinesPane()
{
    auto *pane = new QWidget;
    pane->setObjectName(QStringLiteral("outlinesPane"));
    auto *layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    m_outlinesView = new OVOutlinesOutlineView;
    m_outlinesView->setObjectName(QStringLiteral("outlinesOutlineView"));
    m_outlinesView->setShownPageIndex([this] { return shownMasterPageIndex(); });
    connect(m_outlinesView, &OVOutlinesOutlineView::outlineChosen, this, &DocumentWindow::showOutline);
    layout->addWidget(m_outlinesView, 1);
    m_outlineAnchor = new OVAnchoredButtonBar;
    m_outlineAnchor->setObjectName(QStringLiteral("outlineAnchor"));
    // Off, choosing an item only shows it in the inspector.
    auto *follow = new OVAnchoredButton(m_outlineAnchor);
    follow->setObjectName(QStringLiteral("followSelectionButton"));
    follow->setText(tr("Follow"));
    follow->setToolTip(tr("Follow Selection: choosing an item shows where it leads"));
    follow->setCheckable(true);
    follow->setChecked(m_outlinesView->followsSelection());
    follow->setGeometry(0, 0, follow->sizeHint().width() + 8, OVAnchoredButton::Height);
    connect(follow, &OVAnchoredButton::toggled, m_outlinesView, &OVOutlinesOutlineView::setFollowsSelection);
    layout->addWidget(m_outlineAnchor);
    return pane;
}

QTreeView *DocumentWindow::outlinesOutlineView() const
{
    return m_outlinesView;
}

void DocumentWindow::reloadOutlines()
{
    m_outlinesView->setDocument(m_document.get());
}

int DocumentWindow::shownMasterPageIndex() const
{
    const std::shared_ptr<PDFPage> page = m_view->currentPage();
    const OVPDFDocument &master = m_document->masterPDFDocument();
    if (m_view->document() != &master)
        return 0;
    return page ? master.indexForPage(page.get()) : -1;
}

void DocumentWindow::showOutline(const std::shared_ptr<PDFOutline> &item)
{
    m_document->postObjectAttributesChangedNotification(QVariant::fromValue(item));
    const OVPDFDocument &master = m_document->masterPDFDocument();
    if (!m_outlinesView->followsSelection() || m_view->document() != &master)
        return;
    const std::shared_ptr<PDFDestination> destination = item->destination();
    const std::shared_ptr<PDFPage> page = destination ? destination->page() : nullptr;
    if (!page)
        m_view->performAction(item->action());
    else if (master.indexForPage(page.get()) >= 0)
        m_view->goToDestination(destination);
}
