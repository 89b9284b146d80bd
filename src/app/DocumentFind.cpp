/*
 * Runs a text search that the document reports on through the notification centre. find subscribes
 * to the document's notifications and starts the search; each match then joins the results model,
 * each page's end refreshes the count, and the end of the search drops the subscriptions and hands
 * the results to the view. Choosing a match goes through the list's selection model, whether by
 * click, by selectNext or for the first match found, and so ends in rowChosen, which colours and
 * centres it.
 */
#include "DocumentFind.h"

#include "FindResultSampleDelegate.h"
#include "FindResultsModel.h"

#include "platform/core/NotificationCenter.h"
#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFPage.h"
#include "platform/pdf/PDFSelection.h"
#include "platform/pdf/PDFTextNotifications.h"
#include "platform/ui/PDFView.h"

#include <QHeaderView>
#include <QTableView>

DocumentFind::DocumentFind(PDFView &view, QTableView &list, QObject *parent)
    : QObject(parent), m_view(view), m_list(list), m_results(new FindResultsModel(this))
{
    m_list.setModel(m_results);
    m_list.setItemDelegateForColumn(FindResultsModel::Sample, new FindResultSampleDelegate(&m_list));
    connect(m_list.selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { rowChosen(current.row()); });
}

const QList<std::shared_ptr<PDFSelection>> &DocumentFind::results() const
{
    return m_results->results();
}

// Gives -1 when the list has no current row, which canSelectNext and canSelectPrevious rely on.
int DocumentFind::currentRow() const
{
    return m_list.currentIndex().row();
}

void DocumentFind::setCurrentRow(int row)
{
    m_list.selectionModel()->setCurrentIndex(m_results->index(row, 0),
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

QColor DocumentFind::matchColor()
{
    return QColor::fromRgbF(0.6f, 1.0f, 1.0f, 1.0f);
}

QColor DocumentFind::chosenMatchColor()
{
    return QColor(Qt::yellow);
}

void DocumentFind::find(const QString &text)
{
    // Comes first, while m_document is still the document searched before. Should the end
    // notification arrive during the cancel, findEnded highlights the old matches and the next
    // line clears them again.
    cancel();
    m_view.setHighlightedSelections({});
    PDFDocument *document = m_view.document();
    if (text.isEmpty() || !document) {
        clearResults();
        emit statusTextChanged(QString());
        return;
    }
    m_document = document;
    // No count equals -1, so the first page to end reports even without a match. With totals of 0,
    // 0, 2 and 2 after four pages, the text is sent after the first and the third.
    m_reportedCount = -1;
    // Subscribes before the search begins, so that no match is missed.
    observe(*document);
    clearResults();
    emit findingChanged(true);
    document->beginFindString(text, PDFFindCaseInsensitive);
}

void DocumentFind::cancel()
{
    if (m_document && m_document->isFinding())
        m_document->cancelFindString();
}

bool DocumentFind::isFinding() const
{
    return m_document && m_document->isFinding();
}

void DocumentFind::observe(const PDFDocument &document)
{
    NotificationCenter &center = NotificationCenter::defaultCenter();
    m_observers.clear();
    m_observers.push_back(center.observe(PDFDocumentDidFindMatchNotification, &document, [this](const Notification &n) {
        matchFound(n.userInfo.value(PDFDocumentFoundSelectionKey).value<std::shared_ptr<PDFSelection>>());
    }));
    m_observers.push_back(center.observe(PDFDocumentDidEndPageFindNotification, &document,
                                         [this](const Notification &) { reportCount(); }));
    m_observers.push_back(
        center.observe(PDFDocumentDidEndFindNotification, &document, [this](const Notification &) { findEnded(); }));
}

void DocumentFind::matchFound(const std::shared_ptr<PDFSelection> &match)
{
    if (!match)
        return;
    // A copy can be recoloured without touching the selection that came with the notification.
    const std::shared_ptr<PDFSelection> copy = match->copy();
    copy->setColor(matchColor());
    m_results->append(copy);
    if (results().size() == 1)
        setCurrentRow(0);
}

// Told again only when the count changed: most pages end without a match,
// and each telling updates the whole window.
void DocumentFind::reportCount()
{
    if (results().size() == m_reportedCount)
        return;
    m_reportedCount = results().size();
    emit statusTextChanged(results().isEmpty() ? QString() : tr("Found: %1").arg(results().size()));
}

void DocumentFind::findEnded()
{
    m_observers.clear();
    for (const std::shared_ptr<PDFSelection> &match : results())
        match->setColor(matchColor());
    m_view.setHighlightedSelections(results());
    emit statusTextChanged(results().isEmpty() ? QString() : tr("Found: %1").arg(results().size()));
    emit findingChanged(false);
}

void DocumentFind::clearResults()
{
    // Keeps the selection model silent while the rows go, so that rowChosen is not called for
    // them.
    const QSignalBlocker quiet(m_list.selectionModel());
    m_results->clear();
}

void DocumentFind::rowChosen(int row)
{
    const QList<std::shared_ptr<PDFSelection>> &matches = results();
    if (row >= 0 && row < matches.size()) {
        // m_chosenRow may date from an earlier search: a 5 kept from then lies outside a new list
        // of one match and is skipped.
        if (m_chosenRow >= 0 && m_chosenRow < matches.size())
            matches[m_chosenRow]->setColor(matchColor());
        matches[row]->setColor(chosenMatchColor());
        m_view.setCurrentSelection(matches[row]);
        m_view.centerSelectionInVisibleArea();
        m_view.viewport()->update();
    }
    m_chosenRow = row;
}

bool DocumentFind::canSelectNext() const
{
    // Without a current row this is -1 + 1 = 0, so the first match counts as the next one. On row
    // 2 of three matches, 3 < 3 fails.
    return currentRow() + 1 < results().size();
}

bool DocumentFind::canSelectPrevious() const
{
    return currentRow() > 0;
}

void DocumentFind::selectNext()
{
    if (canSelectNext())
        setCurrentRow(currentRow() + 1);
}

void DocumentFind::selectPrevious()
{
    if (canSelectPrevious())
        setCurrentRow(currentRow() - 1);
}

#include "moc_DocumentFind.cpp"
