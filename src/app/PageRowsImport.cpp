/*
 * Copies pages from one document into another over several turns of the event loop. start()
 * gathers the source pages and opens an undo group and a quiet change on the target; insertNext()
 * then runs from a zero timer, working for a short time and queueing itself again until all pages
 * are in or a cancel is seen. finish() closes both brackets, selects the new pages and lets the
 * object delete itself.
 */
#include "PageRowsImport.h"

#include "document/OVPagesCollection.h"
#include "document/DocumentPagesContext.h"
#include "document/DocumentUndoContext.h"
#include "platform/core/UndoManager.h"
#include "platform/pdf/PDFPage.h"

#include <QElapsedTimer>
#include <QProgressDialog>
#include <QTimer>

#include <algorithm>

PageRowsImport *PageRowsImport::start(DocumentPagesContext &source, const QList<int> &rows,
                                      DocumentPartPointer<DocumentPagesContext> target,
                                      DocumentPartPointer<DocumentUndoContext> targetUndo, int row, QWidget *window)
{
    // The pages go in by their order in the source, each once, however the rows were selected: 5,
    // 2, 5 becomes 2, 5.
    QList<int> ordered = rows;
    std::sort(ordered.begin(), ordered.end());
    ordered.erase(std::unique(ordered.begin(), ordered.end()), ordered.end());
    // Copying a long document's pages takes seconds: they are copied as
    // they are inserted. Held here, they and their bytes stay whole when the
    // source closes.
    QList<std::shared_ptr<PDFPage>> pages;
    for (const int index : ordered) {
        if (const std::shared_ptr<PDFPage> page = source.pages().objectInPagesAtIndex(index))
            pages.append(page);
    }
    if (pages.isEmpty())
        return nullptr;
    return new PageRowsImport(std::move(pages), std::move(target), std::move(targetUndo), row, window);
}

// The target must be alive here, as its page count bounds the row: 12 in a document of ten pages
// becomes 10, the end, and a negative row becomes 0.
PageRowsImport::PageRowsImport(QList<std::shared_ptr<PDFPage>> pages, DocumentPartPointer<DocumentPagesContext> target,
                               DocumentPartPointer<DocumentUndoContext> targetUndo, int row, QWidget *window)
    : QObject(window), m_pages(std::move(pages)), m_target(std::move(target)), m_targetUndo(std::move(targetUndo)),
      m_first(std::clamp(row, 0, m_target->pages().countOfPages()))
{
    const int total = int(m_pages.size());
    if (total > quietRows) {
        m_progress = new QProgressDialog(tr("Importing dragged pages…"), tr("Cancel"), 0, total, window);
        m_progress->setWindowModality(Qt::WindowModal);
        m_progress->setMinimumDuration(0);
        // Left on, these two would reset and hide the dialog when its value reaches the total; it
        // stays until the destructor deletes it.
        m_progress->setAutoReset(false);
        m_progress->setAutoClose(false);
        connect(m_progress, &QProgressDialog::canceled, this, &PageRowsImport::cancel);
        m_progress->show();
    }
    // Both stay open between turns, and finish() closes them.
    m_targetUndo->undoManager().beginUndoGrouping();
    m_target->pages().beginQuietChange();
    // The first page waits for the event loop, so the caller can still connect to the signals
    // after start() returns.
    QTimer::singleShot(0, this, &PageRowsImport::insertNext);
}

PageRowsImport::~PageRowsImport()
{
    // The dialog is a child of the window, not of this object, and would otherwise outlive it.
    delete m_progress;
}

void PageRowsImport::cancel()
{
    m_cancelled = true;
}

// As many pages as fit in a short turn, so that the window keeps answering
// and a long drop does not pay a turn for every page.
void PageRowsImport::insertNext()
{
    // With the target gone there is nothing to close or select, and finished() is not emitted.
    if (!m_target)
        return deleteLater();
    const int total = int(m_pages.size());
    QElapsedTimer turn;
    turn.start();
    // The clock is read before each page, so a turn overruns its 20 ms by no more than the page in
    // hand.
    while (m_inserted < total && !m_cancelled && turn.elapsed() < 20) {
        if (m_progress && m_progress->wasCanceled())
            break;
        // With m_first at 3 the pages land at 3, 4, 5, keeping their order.
        m_target->pages().insertObjectInPagesAtIndex(m_pages.at(m_inserted)->copy(), m_first + m_inserted);
        // Lets go of each source page once it is copied.
        m_pages[m_inserted].reset();
        ++m_inserted;
        emit progressed(m_inserted, total);
    }
    if (m_progress && m_progress->wasCanceled())
        m_cancelled = true;
    if (m_cancelled || m_inserted == total)
        return finish();
    if (m_progress) {
        m_progress->setLabelText(tr("Importing dragged pages…") + QLatin1Char('\n') +
                                 tr("Processing page %1 of %2").arg(m_inserted).arg(total));
        // A modal progress dialog handles pending events inside setValue(). The next turn is
        // queued only after it, so insertNext() is not entered again from there.
        m_progress->setValue(m_inserted);
    }
    QTimer::singleShot(0, this, &PageRowsImport::insertNext);
}

void PageRowsImport::finish()
{
    m_target->pages().endQuietChange();
    m_targetUndo->undoManager().setActionName(tr("Dragged rows drop"));
    m_targetUndo->undoManager().endUndoGrouping();
    // With m_first 3 and two pages inserted this selects 3 and 4; a cancel before the first page
    // selects none.
    QList<int> inserted;
    for (int row = m_first; row < m_first + m_inserted; ++row)
        inserted.append(row);
    m_target->setSelectedPageIndexes(inserted);
    emit finished(m_inserted);
    deleteLater();
}

#include "moc_PageRowsImport.cpp"
