/*
 * Presents a document's pages as a table of number, label and source name, reading each cell live
 * from the document. Edits go through the undoable page commands and sorting reorders the document
 * itself. Drags leave as PagesDragMimeData; a drop comes back through dropMimeData(), which moves
 * rows within the same document and hands rows of another document, or files, to callbacks. The
 * model does not notice page changes by itself: reload() has to be called after them.
 */
#include "PagesListModel.h"

#include "PagesDragMimeData.h"
#include "PromisedPagesFile.h"
#include "document/DocumentParts.h"
#include "document/DocumentPartsPointer.h"
#include "document/OVPagesCollection.h"
#include "document/OVPagesListController.h"
#include "document/PageCommands.h"
#include "foundation/NSFileManager_Extensions.h"
#include "model/pages/OVPDFPage.h"
#include "platform/core/UndoManager.h"

#include <algorithm>

PagesListModel::PagesListModel(QObject *parent) : QAbstractTableModel(parent) {}

void PagesListModel::setDocument(DocumentParts *document)
{
    beginResetModel();
    m_document = document;
    // Records the count the views are told of, for reload() to compare with; a null document gives
    // 0.
    m_shownRows = rowCount();
    endResetModel();
}

// As many rows as shown: their contents change in place, and a cell being
// edited stays open.
void PagesListModel::reload()
{
    // rowCount() already answers for the changed document, while m_shownRows is what the views
    // last heard. Five pages reordered give a dataChanged over rows 0 to 4; a sixth page gives a
    // reset.
    const int rows = rowCount();
    if (rows == m_shownRows) {
        if (rows > 0)
            emit dataChanged(index(0, 0), index(rows - 1, ColumnCount - 1));
        return;
    }
    beginResetModel();
    m_shownRows = rows;
    endResetModel();
}

void PagesListModel::setDocumentLookup(std::function<DocumentParts *(const QString &)> lookup)
{
    m_lookup = std::move(lookup);
}

int PagesListModel::rowCount(const QModelIndex &parent) const
{
    // A table's cells have no children, so a valid parent has no rows.
    return parent.isValid() || !m_document ? 0 : m_document->pages().countOfPages();
}

int PagesListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant PagesListModel::data(const QModelIndex &index, int role) const
{
    if (!m_document || !index.isValid() ||
        (role != Qt::DisplayRole && role != Qt::ToolTipRole && role != Qt::EditRole))
        return {};
    // Rows count from 0, the numbers shown from 1.
    if (index.column() == Number)
        return index.row() + 1;
    // A page of another class has neither label nor source name here, and its cells stay empty.
    const auto page = std::dynamic_pointer_cast<OVPDFPage>(m_document->pages().objectInPagesAtIndex(index.row()));
    if (!page)
        return {};
    return index.column() == Label ? page->label() : page->sourceName();
}

bool PagesListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // flags() decides which columns can be edited, so the number column is turned away here as
    // well.
    if (!m_document || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const auto page = std::dynamic_pointer_cast<OVPDFPage>(m_document->pages().objectInPagesAtIndex(index.row()));
    const QString text = value.toString();
    // Closing an editor without a change must not leave an undo step.
    if (!page || text == data(index, Qt::EditRole).toString())
        return false;
    if (index.column() == Label) {
        // The command comes first, then the name of the undo step it made.
        m_document->pageCommands().undoableSetLabelOfPage(text, page);
        m_document->undoManager().setActionName(tr("Change Label"));
    } else {
        m_document->pageCommands().undoableSetSourceNameOfPage(text, page);
        m_document->undoManager().setActionName(tr("Change Source Name"));
    }
    emit dataChanged(index, index);
    return true;
}

QVariant PagesListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case Number:
        return tr("#");
    case Label:
        return tr("Label");
    case SourceName:
        return tr("Source");
    default:
        return {};
    }
}

Qt::ItemFlags PagesListModel::flags(const QModelIndex &index) const
{
    // The invalid index stands for the space between and below the rows, where drops are taken
    // too.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    Qt::ItemFlags flags = QAbstractTableModel::flags(index) | Qt::ItemIsDragEnabled;
    if (index.column() == Label || index.column() == SourceName)
        flags |= Qt::ItemIsEditable;
    return flags;
}

// The page number is the order itself: sorting by it changes nothing.
void PagesListModel::sort(int column, Qt::SortOrder order)
{
    // Other columns are ignored, which includes the -1 a view passes for no sorting.
    if (!m_document || (column != Label && column != SourceName))
        return;
    m_document->pages().sortPagesByKeyAscending(column == Label ? QStringLiteral("label")
                                                                : QStringLiteral("sourceName"),
                                                order == Qt::AscendingOrder);
}

QStringList PagesListModel::mimeTypes() const
{
    return {PagesDragMimeData::movedRowsType(), PagesDragMimeData::externalRowsType(),
            QStringLiteral("text/uri-list")};
}

QMimeData *PagesListModel::mimeData(const QModelIndexList &indexes) const
{
    if (!m_document)
        return nullptr;
    QList<int> rows;
    for (const QModelIndex &index : indexes) {
        // A selected row comes with an index for each of its selected cells, so row 2 may appear
        // three times but is taken once.
        if (index.isValid() && !rows.contains(index.row()))
            rows.append(index.row());
    }
    if (rows.isEmpty())
        return nullptr;
    std::sort(rows.begin(), rows.end());
    // The file may be asked for long after the drag began. The callback holds this pointer and
    // tests it first, so a document closed meanwhile gives an empty path instead of being reached
    // through m_document.
    DocumentPartsPointer document(m_document);
    return new PagesDragMimeData(rows, m_document->sessionID(), [document, rows]() -> QString {
        return document ? PromisedPagesFile::write(*document, *document, rows, PromisedPagesFile::dragFolder())
                        : QString();
    });
}

Qt::DropActions PagesListModel::supportedDragActions() const
{
    return Qt::CopyAction | Qt::MoveAction;
}

Qt::DropActions PagesListModel::supportedDropActions() const
{
    return Qt::CopyAction | Qt::MoveAction;
}

bool PagesListModel::canDropMimeData(const QMimeData *data, Qt::DropAction, int, int, const QModelIndex &) const
{
    if (!m_document || !data)
        return false;
    // Rows of a pages list never ask for their promised file here.
    if (data->hasFormat(PagesDragMimeData::movedRowsType()))
        return true;
    // Links that lead to no local file are refused while still hovering.
    return data->hasFormat(QStringLiteral("text/uri-list")) && !OV_localFilesOfDrag(data).isEmpty();
}

int PagesListModel::dropRow(int row, const QModelIndex &parent) const
{
    // A drop on a row inserts before that row; a drop between rows has an invalid parent and
    // brings its own row. In a list of four, on row 2 gives 2, and below the last row, where row
    // is -1, gives 4.
    if (parent.isValid())
        row = parent.row();
    return row < 0 || row > rowCount() ? rowCount() : row;
}

bool PagesListModel::dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                                  const QModelIndex &parent)
{
    if (!canDropMimeData(data, action, row, column, parent))
        return false;
    const int target = dropRow(row, parent);
    // Rows are looked for before files because a rows drag offers a URI list as well, and asking
    // for that would write the promised file.
    if (data->hasFormat(PagesDragMimeData::movedRowsType())) {
        const QList<int> rows = PagesDragMimeData::decodeRows(data->data(PagesDragMimeData::movedRowsType()));
        const QString session = QString::fromUtf8(data->data(PagesDragMimeData::externalRowsType()));
        // The session tells a move within this document from a copy out of another one.
        if (session == m_document->sessionID()) {
            const int first = OVPagesListController(*m_document, *m_document, *m_document).movePagesToRow(rows, target);
            if (first >= 0)
                emit rowsMovedTo(first);
            // A negative row means nothing was moved, and the drop counts as not taken.
            return first >= 0;
        }
        DocumentParts *source = m_lookup ? m_lookup(session) : nullptr;
        // A document closed since the drag began, or rows lost on the way:
        // nothing to copy.
        if (!source || rows.isEmpty() || !m_rowsDrop)
            return false;
        return m_rowsDrop(*source, rows, target);
    }
    // Without a files callback the drop is refused.
    return m_filesDrop && m_filesDrop(OV_pathsToFilePaths(OV_localFilesOfDrag(data)), target);
}

#include "moc_PagesListModel.cpp"
