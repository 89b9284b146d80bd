#include "DocumentFind.h"

#include "platform/core/NotificationCenter.h"
#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFPage.h"
#include "platform/pdf/PDFSelection.h"
#include "platform/pdf/PDFTextNotifications.h"
#include "platform/ui/PDFView.h"

#include <QListWidget>

namespace {

constexpr int contextBefore = 12;
constexpr int contextAfter = 34;

} // namespace

DocumentFind::DocumentFind(PDFView &view, QListWidget &list, QObject *parent)
    : QObject(parent), m_view(view), m_list(list)
{
    connect(&m_list, &QListWidget::currentRowChanged, this, &DocumentFind::rowChosen);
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
    cancel();
    m_view.setHighlightedSelections({});
    PDFDocument *document = m_view.document();
    if (text.isEmpty() || !document) {
        clearResults();
        emit statusTextChanged(QString());
        return;
    }
    m_document = document;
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
    m_observers.push_back(center.observe(PDFDocumentDidEndPageFindNotification, &document, [this](const Notification &) {
        emit statusTextChanged(m_results.isEmpty() ? QString() : tr("Found: %1").arg(m_results.size()));
    }));
    m_observers.push_back(
        center.observe(PDFDocumentDidEndFindNotification, &document, [this](const Notification &) { findEnded(); }));
}

void DocumentFind::matchFound(const std::shared_ptr<PDFSelection> &match)
{
    if (!match)
        return;
    const std::shared_ptr<PDFSelection> copy = match->copy();
    copy->setColor(matchColor());
    m_results.append(copy);
    m_list.addItem(sampleOf(*copy));
    if (m_results.size() == 1)
        m_list.setCurrentRow(0);
}

void DocumentFind::findEnded()
{
    m_observers.clear();
    for (const std::shared_ptr<PDFSelection> &match : std::as_const(m_results))
        match->setColor(matchColor());
    m_view.setHighlightedSelections(m_results);
    emit statusTextChanged(m_results.isEmpty() ? QString() : tr("Found: %1").arg(m_results.size()));
    emit findingChanged(false);
}

void DocumentFind::clearResults()
{
    m_results.clear();
    const QSignalBlocker quiet(&m_list);
    m_list.clear();
    m_chosenRow = -1;
}

void DocumentFind::rowChosen(int row)
{
    if (row >= 0 && row < m_results.size()) {
        if (m_chosenRow >= 0 && m_chosenRow < m_results.size())
            m_results[m_chosenRow]->setColor(matchColor());
        m_results[row]->setColor(chosenMatchColor());
        m_view.setCurrentSelection(m_results[row]);
        m_view.centerSelectionInVisibleArea();
        m_view.viewport()->update();
    }
    m_chosenRow = row;
}

bool DocumentFind::canSelectNext() const
{
    return m_list.currentRow() + 1 < m_list.count();
}

bool DocumentFind::canSelectPrevious() const
{
    return m_list.currentRow() > 0;
}

void DocumentFind::selectNext()
{
    if (canSelectNext())
        m_list.setCurrentRow(m_list.currentRow() + 1);
}

void DocumentFind::selectPrevious()
{
    if (canSelectPrevious())
        m_list.setCurrentRow(m_list.currentRow() - 1);
}

QString DocumentFind::sampleOf(const PDFSelection &match)
{
    const QList<std::shared_ptr<PDFPage>> pages = match.pages();
    const QString label = pages.isEmpty() ? QString() : pages.first()->label();
    const std::shared_ptr<PDFSelection> context = match.copy();
    context->extendSelectionAtStart(contextBefore);
    context->extendSelectionAtEnd(contextAfter);
    QString sample = QStringLiteral("…%1…").arg(context->string());
    sample.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return tr("%1: %2").arg(label, sample);
}
