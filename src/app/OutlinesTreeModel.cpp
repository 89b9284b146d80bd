/*
 * Presents a tree of PDFOutline items to Qt views, with each index carrying its item's raw address
 * and the invalid index standing for the root. Signals of the document set by setDocument either
 * reset the whole model or refresh one row. Row queries go through shownRowCount, which reports no
 * rows for unread children until fetchMore announces them. Label edits and drops are handed to
 * OVOutlinesListController, and the rows follow through the document's signals.
 */
#include "OutlinesTreeModel.h"

#include "PagesDragMimeData.h"
#include "document/DocumentParts.h"
#include "document/DocumentSignals.h"
#include "document/OVOutlinesListController.h"
#include "document/PDFOutline_Extensions.h"
#include "foundation/OVWhitespaceTransformer.h"
#include "model/pages/OVPDFDocument.h"
#include "platform/core/UndoManager.h"
#include "platform/pdf/PDFOutline.h"
#include "platform/ui/InternalDrag.h"

#include <QBrush>
#include <QMimeData>

OutlinesTreeModel::OutlinesTreeModel(QObject *parent) : QAbstractItemModel(parent) {}

QString OutlinesTreeModel::movedOutlinesType()
{
    return QStringLiteral("application/x-pdforvel-MOVED_OUTLINES_ROWS_TYPE");
}

void OutlinesTreeModel::setDocument(DocumentParts *document)
{
    // The old document is cut off before the pointer changes, otherwise its later signals would
    // still reload or refresh this model.
    if (m_document)
        disconnect(&m_document->documentSignals(), nullptr, this, nullptr);
    m_document = document;
    if (m_document) {
        connect(&m_document->documentSignals(), &DocumentSignals::outlineChanged, this, &OutlinesTreeModel::reload);
        connect(&m_document->documentSignals(), &DocumentSignals::outlineItemChanged, this,
                &OutlinesTreeModel::itemChanged);
    }
    reload();
}

void OutlinesTreeModel::reload()
{
    beginResetModel();
    const OVPDFDocument *master = m_document ? &m_document->masterPDFDocument() : nullptr;
    // Indexes hold raw item addresses, so the root is swapped only inside the reset, which makes
    // views drop the indexes they keep.
    m_root = master && !master->isLocked() ? master->outlineRoot() : nullptr;
    endResetModel();
}

void OutlinesTreeModel::itemChanged(PDFOutline *item)
{
    const QModelIndex index = indexOfItem(item);
    if (index.isValid())
        emit dataChanged(index, index);
}

const PDFOutline *OutlinesTreeModel::itemOrRoot(const PDFOutline *item) const
{
    return item ? item : m_root.get();
}

std::shared_ptr<PDFOutline> OutlinesTreeModel::sharedItemOrRoot(const QModelIndex &index) const
{
    // An invalid index, as from a drop on the empty area, yields the root, and null when no
    // outline is shown.
    PDFOutline *item = itemAt(index);
    return item ? item->shared_from_this() : m_root;
}

int OutlinesTreeModel::numberOfChildrenOfItem(const PDFOutline *item) const
{
    const PDFOutline *outline = itemOrRoot(item);
    return outline ? outline->numberOfChildren() : 0;
}

PDFOutline *OutlinesTreeModel::childOfItem(int index, const PDFOutline *item) const
{
    const PDFOutline *outline = itemOrRoot(item);
    return outline ? outline->childAtIndex(index).get() : nullptr;
}

bool OutlinesTreeModel::isItemExpandable(const PDFOutline *item) const
{
    const PDFOutline *outline = itemOrRoot(item);
    // The unread test comes first so that asking for an expander does not make numberOfChildren
    // read the children.
    return outline && (outline->hasUnreadChildren() || outline->numberOfChildren() > 0);
}

int OutlinesTreeModel::shownRowCount(const PDFOutline *item) const
{
    const PDFOutline *outline = itemOrRoot(item);
    // An item being fetched still counts as empty, since its children are read by then but
    // beginInsertRows has not yet told the view.
    if (!outline || outline == m_fetching || outline->hasUnreadChildren())
        return 0;
    return outline->numberOfChildren();
}

QString OutlinesTreeModel::labelOfItem(const PDFOutline *item) const
{
    return item ? item->label() : QString();
}

PDFOutline *OutlinesTreeModel::itemAt(const QModelIndex &index) const
{
    return index.isValid() ? static_cast<PDFOutline *>(index.internalPointer()) : nullptr;
}

QModelIndex OutlinesTreeModel::indexOfItem(const PDFOutline *item) const
{
    // Only items of the tree shown have rows.
    const PDFOutline *top = item;
    // Climbs to the topmost ancestor: an item that was removed, or that belongs to an earlier
    // tree, ends at something other than m_root and gets no index. The root gets none either, as
    // the invalid index already stands for it.
    while (top && top->parent())
        top = top->parent();
    if (!item || !m_root || top != m_root.get() || item == m_root.get())
        return {};
    return createIndex(item->index(), 0, const_cast<PDFOutline *>(item));
}

QModelIndex OutlinesTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    // Bounded by the rows announced so far, so no index is made for a child the view has not been
    // told of.
    if (column != 0 || row < 0 || row >= shownRowCount(itemAt(parent)))
        return {};
    return createIndex(row, column, childOfItem(row, itemAt(parent)));
}

QModelIndex OutlinesTreeModel::parent(const QModelIndex &child) const
{
    const PDFOutline *item = itemAt(child);
    PDFOutline *above = item ? item->parent() : nullptr;
    // Top-level items hang from the root, which has no row, so their parent is the invalid index.
    if (!above || above == m_root.get())
        return {};
    return createIndex(above->index(), 0, above);
}

int OutlinesTreeModel::rowCount(const QModelIndex &parent) const
{
    if (parent.column() > 0)
        return 0;
    return shownRowCount(itemAt(parent));
}

int OutlinesTreeModel::columnCount(const QModelIndex &) const
{
    return 1;
}

bool OutlinesTreeModel::hasChildren(const QModelIndex &parent) const
{
    // May be true while rowCount is still 0; that is what gives an unread item its expander, and
    // opening it leads to fetchMore.
    return isItemExpandable(itemAt(parent));
}

bool OutlinesTreeModel::canFetchMore(const QModelIndex &parent) const
{
    const PDFOutline *item = itemOrRoot(itemAt(parent));
    return item && item->hasUnreadChildren();
}

// The rows are announced once read: until then the view is told there are
// none.
void OutlinesTreeModel::fetchMore(const QModelIndex &parent)
{
    const PDFOutline *item = itemOrRoot(itemAt(parent));
    if (!item || !item->hasUnreadChildren())
        return;
    // Set before the children are read, because reading them ends the unread state that kept
    // shownRowCount at 0. With three children the count stays 0 until beginInsertRows(parent, 0,
    // 2) has run, then becomes 3, as Qt expects of an insertion.
    m_fetching = item;
    const int count = item->numberOfChildren();
    // Without children the range would run from 0 to -1, which beginInsertRows does not accept.
    if (count == 0) {
        m_fetching = nullptr;
        return;
    }
    beginInsertRows(parent, 0, count - 1);
    m_fetching = nullptr;
    endInsertRows();
}

QVariant OutlinesTreeModel::data(const QModelIndex &index, int role) const
{
    const PDFOutline *item = itemAt(index);
    switch (role) {
    case Qt::ToolTipRole:
    // Tool tip and editor get the label as it is, with the line breaks that the row itself hides.
    case Qt::EditRole:
        return labelOfItem(item);
    case Qt::DisplayRole: {
        // A row holds one line: a title's line breaks and tabs show as spaces.
        static const OVWhitespaceTransformer oneLine(QStringLiteral(" "));
        return oneLine.transformedValue(labelOfItem(item));
    }
    case Qt::ForegroundRole:
        if (item && outlineLeadsToMissingPage(*item))
            return QBrush(Qt::red);
        return {};
    default:
        return {};
    }
}

bool OutlinesTreeModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    PDFOutline *item = itemAt(index);
    if (!item || !m_document || role != Qt::EditRole)
        return false;
    // No dataChanged is emitted here; itemChanged does that when the document signals the change.
    OVOutlinesListController(*m_document, *m_document, *m_document, *m_document, m_document->outlineCommands())
        .setLabel(item->shared_from_this(), value.toString());
    return true;
}

Qt::ItemFlags OutlinesTreeModel::flags(const QModelIndex &index) const
{
    // The area below the rows has an invalid index and must accept drops too, which then go to the
    // top level.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return QAbstractItemModel::flags(index) | Qt::ItemIsEditable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
}

QStringList OutlinesTreeModel::mimeTypes() const
{
    return {movedOutlinesType(), PagesDragMimeData::movedRowsType()};
}

QMimeData *OutlinesTreeModel::mimeData(const QModelIndexList &indexes) const
{
    // Items are named by their address, which only this list's own last
    // drag can turn back into items.
    QList<quint64> addresses;
    m_draggedNodes.clear();
    for (const QModelIndex &index : indexes) {
        PDFOutline *item = itemAt(index);
        if (!item || addresses.contains(quint64(quintptr(item))))
            continue;
        addresses.append(quint64(quintptr(item)));
        // Weak pointers do not keep a deleted item alive, and they keep its address from being
        // matched to a newer object at the same place.
        m_draggedNodes.push_back(item->weak_from_this());
    }
    // Given no data, the view starts no drag.
    if (addresses.isEmpty())
        return nullptr;
    auto *data = new QMimeData;
    data->setData(movedOutlinesType(), InternalDrag<quint64>::encoded(this, addresses));
    return data;
}

Qt::DropActions OutlinesTreeModel::supportedDragActions() const
{
    // After a move the view asks the model to remove the dragged rows; the base class's removeRows
    // does nothing, so the items dropMimeData has placed stay.
    return Qt::MoveAction;
}

Qt::DropActions OutlinesTreeModel::supportedDropActions() const
{
    return Qt::MoveAction | Qt::CopyAction;
}

QList<std::shared_ptr<PDFOutline>> OutlinesTreeModel::draggedItems(const QMimeData *data) const
{
    if (!data || !data->hasFormat(movedOutlinesType()))
        return {};
    const QList<quint64> addresses = InternalDrag<quint64>::items(this, data->data(movedOutlinesType()));
    // Only the items of this list's own last drag, while they live.
    QList<std::shared_ptr<PDFOutline>> items;
    for (quint64 address : addresses) {
        for (const std::weak_ptr<PDFOutline> &node : m_draggedNodes) {
            std::shared_ptr<PDFOutline> item = node.lock();
            // The item must also still have a place in the tree shown, as an undo or reload may
            // have taken it out since the drag began.
            if (item && quint64(quintptr(item.get())) == address && indexOfItem(item.get()).isValid())
                items.append(item);
        }
    }
    // All or nothing: if one of three dragged items is gone, the list comes back empty and the
    // drop is refused.
    return items.size() == addresses.size() ? items : QList<std::shared_ptr<PDFOutline>>();
}

QList<int> OutlinesTreeModel::droppedPageRows(const QMimeData *data) const
{
    if (!data || !m_document || !data->hasFormat(PagesDragMimeData::movedRowsType()))
        return {};
    // Row numbers mean something only within their own document, so rows from another session are
    // ignored.
    if (QString::fromUtf8(data->data(PagesDragMimeData::externalRowsType())) != m_document->sessionID())
        return {};
    return PagesDragMimeData::decodeRows(data->data(PagesDragMimeData::movedRowsType()));
}

bool OutlinesTreeModel::canDropMimeData(const QMimeData *data, Qt::DropAction, int, int column,
                                        const QModelIndex &parent) const
{
    // Qt passes column -1 for a drop directly on an item, so only columns above 0 are refused.
    if (!m_document || column > 0 || m_document->masterPDFDocument().isLocked())
        return false;
    if (!droppedPageRows(data).isEmpty())
        return true;
    const QList<std::shared_ptr<PDFOutline>> items = draggedItems(data);
    const std::shared_ptr<PDFOutline> target = sharedItemOrRoot(parent);
    return !items.isEmpty() && target && OVOutlinesListController::canMoveOutlinesInto(items, *target);
}

// Dropped on an item, the new items go after its last child; between rows,
// at the drop line.
bool OutlinesTreeModel::dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                                     const QModelIndex &parent)
{
    if (!canDropMimeData(data, action, row, column, parent))
        return false;
    // Qt gives row -1 for a drop on an item and, for example, 2 for a line above the third child;
    // both are passed on unchanged.
    OVOutlinesListController list(*m_document, *m_document, *m_document, *m_document, m_document->outlineCommands());
    if (const QList<int> pages = droppedPageRows(data); !pages.isEmpty()) {
        const std::shared_ptr<PDFOutline> into = itemAt(parent) ? itemAt(parent)->shared_from_this() : nullptr;
        return !list.insertOutlinesForPageIndexes(pages, into, row).isEmpty();
    }
    const QList<std::shared_ptr<PDFOutline>> items = draggedItems(data);
    // The move and the selection of the moved items are one step.
    UndoManager &undo = m_document->undoManager();
    undo.beginUndoGrouping();
    const bool moved = list.moveOutlines(items, sharedItemOrRoot(parent), row);
    if (moved) {
        QList<PDFOutline *> shown;
        for (const std::shared_ptr<PDFOutline> &item : items)
            shown.append(item.get());
        // Emitted before the group closes, so that what the receivers register for undo joins the
        // move.
        emit outlinesMoved(shown);
    }
    // Reached whether or not the move succeeded, since an open group would swallow later edits.
    undo.endUndoGrouping();
    return moved;
}

#include "moc_OutlinesTreeModel.cpp"
