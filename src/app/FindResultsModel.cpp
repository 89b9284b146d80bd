/*
 * Keeps the matches of a find as table rows and makes each row's sample text on demand. append
 * adds a match at the end, and data answers the view from the match's first page or from its
 * sample. Samples are cached by row number, which holds because rows are only ever appended or all
 * cleared together.
 */
#include "FindResultsModel.h"

#include "platform/pdf/PDFFindWorker.h"
#include "platform/pdf/PDFPage.h"
#include "platform/pdf/PDFSelection.h"

namespace {

constexpr int contextBefore = 12;
constexpr int contextAfter = 34;
// A find brings the text of the pages this near its matches, so that the
// sample of a match found reads no page on the main thread.
static_assert(contextBefore <= PDFFindWorker::kContextReach && contextAfter <= PDFFindWorker::kContextReach);
const QChar ellipsis(0x2026);

} // namespace

FindResultsModel::SampleText FindResultsModel::sampleOf(const PDFSelection &match)
{
    // Works on a copy, since extending the selection would alter the match itself.
    const std::shared_ptr<PDFSelection> context = match.copy();
    const int length = int(context->string().size());
    context->extendSelectionAtStart(contextBefore);
    // Fewer characters than asked for may precede the match, so the real gain is measured. A match
    // of 3 characters with 5 before it gives before = 5, and so matchStart 6 and matchLength 3.
    const int before = int(context->string().size()) - length;
    context->extendSelectionAtEnd(contextAfter);
    QString text = ellipsis + context->string() + ellipsis;
    // One character replaces one, so the match's offsets stay right.
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // The 1 counts the leading ellipsis.
    return {text, 1 + before, length};
}

FindResultsModel::FindResultsModel(QObject *parent) : QAbstractTableModel(parent) {}

void FindResultsModel::append(const std::shared_ptr<PDFSelection> &match)
{
    beginInsertRows({}, int(m_results.size()), int(m_results.size()));
    m_results.append(match);
    endInsertRows();
}

void FindResultsModel::clear()
{
    beginResetModel();
    m_results.clear();
    // The samples must go with the results, or new matches would show the text of old rows.
    m_samples.clear();
    endResetModel();
}

int FindResultsModel::rowCount(const QModelIndex &parent) const
{
    // In a table no cell has children, so a valid parent has no rows.
    return parent.isValid() ? 0 : int(m_results.size());
}

int FindResultsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant FindResultsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_results.size())
        return {};
    if (index.column() == Page) {
        // A match that spans pages is listed under its first one.
        const QList<std::shared_ptr<PDFPage>> pages = m_results[index.row()]->pages();
        return role == Qt::DisplayRole && !pages.isEmpty() ? pages.first()->label() : QVariant();
    }
    switch (role) {
    case Qt::DisplayRole: return sampleOfRow(index.row()).text;
    case MatchStartRole: return sampleOfRow(index.row()).matchStart;
    case MatchLengthRole: return sampleOfRow(index.row()).matchLength;
    default: return {};
    }
}

// The reference points into the hash and may not outlast the next insertion; data copies what it
// needs at once.
const FindResultsModel::SampleText &FindResultsModel::sampleOfRow(int row) const
{
    auto found = m_samples.find(row);
    if (found == m_samples.end())
        found = m_samples.insert(row, sampleOf(*m_results[row]));
    return *found;
}

QVariant FindResultsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return section == Page ? tr("Page") : section == Sample ? tr("Sample") : QVariant();
}

#include "moc_FindResultsModel.cpp"
