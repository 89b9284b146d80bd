// The editing view's page splitting: entering split mode at the context
// point and handing the split line to the document.

#include "OVPDFView.h"

#include "document/DocumentNotices.h"
#include "document/DocumentPagesContext.h"
#include "document/DocumentUndoContext.h"
#include "document/DocumentPrompt.h"
#include "document/OVNamedUndoStep.h"
#include "document/PageCommands.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"

#include <QCoreApplication>
#include <QTimer>

#include <cfloat>

namespace {

QString localized(const char *text)
{
    return QCoreApplication::translate("Localizable", text);
}

} // namespace

bool OVPDFView::splitCutsPageX(const PDFPage &page) const
{
    return m_verticalSplit == (page.rotation() % 180 == 0);
}

void OVPDFView::enterSplitMode(bool vertical)
{
    clearSelection();
    const std::shared_ptr<PDFPage> page = pageForPoint(m_contextPoint, false);
    if (!page)
        return;
    setVerticalSplit(vertical);
    setFocus();
    // Placed as the user sees the page, turned or not: the line starts
    // where it shows, clear of the visible top and bottom.
    const QTransform shown = page->transformForBox(displayBox());
    const QRectF box = shown.mapRect(page->boundsForBox(displayBox()));
    const QRectF visible = shown.mapRect(convertRectToPage(QRectF(viewport()->rect()), page.get()).normalized()) & box;
    QPointF point = box.center();
    if (!visible.adjusted(0, 20, 0, -20).contains(point))
        point.setY(visible.center().y());
    setViewMode(PageSplitting);
    setPageToSplit(page);
    m_pageSplitPoint = shown.inverted().map(point);
    m_showPageSplitHelpText = true;
    viewport()->update();
}

void OVPDFView::splitPagesVertical()
{
    enterSplitMode(true);
}

void OVPDFView::splitPagesHorizontal()
{
    enterSplitMode(false);
}

void OVPDFView::doSplitPages()
{
    splitPage(m_pageToSplit, m_pageSplitPoint, false);
}

void OVPDFView::doSplitSelectedPages()
{
    splitPage(m_pageToSplit, m_pageSplitPoint, true);
}

void OVPDFView::handOffSplit(bool includeSelectedPages)
{
    const std::shared_ptr<PDFPage> page = m_pageToSplit;
    const QPointF point = m_pageSplitPoint;
    QTimer::singleShot(0, this, [this, page, point, includeSelectedPages] {
        splitPage(page, point, includeSelectedPages);
    });
}

void OVPDFView::splitPage(const std::shared_ptr<PDFPage> &page, QPointF point, bool includeSelectedPages)
{
    const auto shown = std::dynamic_pointer_cast<OVPDFPage>(page);
    if (!shown || point.isNull() || !pagesContext())
        return;
    QList<std::shared_ptr<OVPDFPage>> pages;
    if (includeSelectedPages) {
        for (const int index : pagesContext()->selectedPageIndexes())
            pages.append(pagesContext()->masterPDFDocument().orvelPageAtIndex(index));
    } else {
        pages.append(shown);
    }
    // The cut is where the line shows, on the page's own axis.
    const bool cutsX = splitCutsPageX(*shown);
    setPageToSplit(nullptr);
    if (pages.isEmpty())
        return;
    // The cut keeps its distance from each page's own media box; pages it
    // misses stay whole, and the user is told which.
    const QRectF media = shown->boundsForBox(PDFDisplayBox::Media);
    const double offset = cutsX ? point.x() - media.x() : point.y() - media.y();
    QList<std::shared_ptr<OVPDFPage>> cut;
    QStringList missed;
    for (const auto &each : pages) {
        const QRectF box = each->boundsForBox(PDFDisplayBox::Media);
        if (offset > 0 && offset < (cutsX ? box.width() : box.height()))
            cut.append(each);
        else
            missed.append(QString::number(each->userIndexInDocument()));
    }
    if (!cut.isEmpty()) {
        const bool several = cut.size() >= 2;
        const char *name = m_verticalSplit ? (several ? "Split Pages Vertically" : "Split Page Vertically")
                                           : (several ? "Split Pages Horizontally" : "Split Page Horizontally");
        OVNamedUndoStep step(undoContext()->undoManager(), localized(name));
        // From the last page, so the indexes of those still to split stay.
        for (auto it = cut.crbegin(); it != cut.crend(); ++it) {
            const QRectF box = (*it)->boundsForBox(PDFDisplayBox::Media);
            pageCommands()->splitPagesAtPoint({*it}, cutsX ? QPointF(box.x() + offset, FLT_MAX)
                                                           : QPointF(FLT_MAX, box.y() + offset));
        }
    }
    if (m_viewMode == PageSplitting)
        setViewMode(Browse);
    if (!missed.isEmpty())
        notices()->prompt().showMessage(
            tr("The split line misses these pages, which were left whole: %1.").arg(missed.join(QStringLiteral(", "))));
}
