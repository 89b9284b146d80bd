// The editing view's page splitting: entering split mode at the context
// point and handing the split line to the document.

#include "OVPDFView.h"

#include "document/OVNamedUndoStep.h"
#include "document/PDFOrvelDocument.h"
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

void OVPDFView::enterSplitMode(bool vertical)
{
    clearSelection();
    const std::shared_ptr<PDFPage> page = pageForPoint(m_contextPoint, false);
    if (!page)
        return;
    setVerticalSplit(vertical);
    setFocus();
    const QRectF box = page->boundsForBox(displayBox());
    const QRectF visible = convertRectToPage(QRectF(viewport()->rect()), page.get()).normalized() & box;
    QPointF point = box.center();
    // The line starts where the user sees it, clear of the visible edges.
    if (!visible.adjusted(0, 20, 0, -20).contains(point))
        point.setY(visible.center().y());
    setViewMode(PageSplitting);
    setPageToSplit(page);
    m_pageSplitPoint = point;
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
    if (!shown || point.isNull() || !m_masterDocument)
        return;
    QList<std::shared_ptr<OVPDFPage>> pages;
    if (includeSelectedPages) {
        for (const int index : m_masterDocument->selectedPageIndexes())
            pages.append(m_masterDocument->masterPDFDocument().orvelPageAtIndex(index));
    } else {
        pages.append(shown);
    }
    setPageToSplit(nullptr);
    const int rotation = ((shown->rotation() % 360) + 360) % 360;
    if (rotation == 90 || rotation == 270)
        point = point.transposed();
    if (pages.isEmpty())
        return;
    // The cut keeps its distance from each page's own media box; pages it
    // misses stay whole, and the user is told which.
    const QRectF media = shown->boundsForBox(PDFDisplayBox::Media);
    const double offset = m_verticalSplit ? point.x() - media.x() : point.y() - media.y();
    QList<std::shared_ptr<OVPDFPage>> cut;
    QStringList missed;
    for (const auto &each : pages) {
        const QRectF box = each->boundsForBox(PDFDisplayBox::Media);
        if (offset > 0 && offset < (m_verticalSplit ? box.width() : box.height()))
            cut.append(each);
        else
            missed.append(QString::number(each->userIndexInDocument()));
    }
    if (!cut.isEmpty()) {
        const bool several = cut.size() >= 2;
        const char *name = m_verticalSplit ? (several ? "Split Pages Vertically" : "Split Page Vertically")
                                           : (several ? "Split Pages Horizontally" : "Split Page Horizontally");
        OVNamedUndoStep step(m_masterDocument->undoManager(), localized(name));
        // From the last page, so the indexes of those still to split stay.
        for (auto it = cut.crbegin(); it != cut.crend(); ++it) {
            const QRectF box = (*it)->boundsForBox(PDFDisplayBox::Media);
            m_masterDocument->splitPagesAtPoint({*it}, m_verticalSplit ? QPointF(box.x() + offset, FLT_MAX)
                                                                       : QPointF(FLT_MAX, box.y() + offset));
        }
    }
    if (m_viewMode == PageSplitting)
        setViewMode(Browse);
    if (!missed.isEmpty())
        m_masterDocument->showAlertMessage(
            tr("The split line misses these pages, which were left whole: %1.").arg(missed.join(QStringLiteral(", "))));
}
