/*
 * Shows a document's outline as a tree and keeps the rows' expansion in step with the open state
 * of the items. What the user does arrives through the view's expanded, collapsed and
 * selectionChanged paths and goes on to the items or out as outlineChosen. Changes the code makes
 * itself run with m_ignoreNotification set, so that they are not taken for the user's. A model
 * reset is bracketed by rememberState and restoreState, which lean on the weak pointers that
 * selectionChanged keeps.
 */
#include "OVOutlinesOutlineView.h"

#include "OutlinesTreeModel.h"
#include "document/DocumentParts.h"
#include "document/DocumentSignals.h"
#include "document/OVOutlinesListController.h"
#include "model/pages/OVPDFDocument.h"
#include "platform/core/UndoManager.h"
#include "platform/pdf/PDFOutline.h"

#include <QDrag>
#include <QMimeData>
#include <QScrollBar>

#include <algorithm>
#include <utility>

namespace {

// The child indexes from the top level down to item: paths compare in
// reading order.
QList<int> readingPath(const PDFOutline &item)
{
    // The root has no parent and adds nothing, so the third child of the first top level item
    // gives [0, 2]. A shorter path that begins a longer one compares less, which puts a parent
    // before its children: [0], [0, 2], [1].
    QList<int> path;
    for (const PDFOutline *step = &item; step->parent(); step = step->parent())
        path.prepend(step->index());
    return path;
}

} // namespace

OVOutlinesOutlineView::OVOutlinesOutlineView(QWidget *parent)
    : QTreeView(parent), m_model(new OutlinesTreeModel(this))
{
    // Must come before the modelReset connection below. Slots run in the order they were
    // connected, so the base view has already dropped its old state when restoreState runs.
    setModel(m_model);
    setHeaderHidden(true);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    setDropIndicatorShown(true);
    connect(this, &QTreeView::expanded, this, [this](const QModelIndex &index) { itemExpansionChanged(index, true); });
    connect(this, &QTreeView::collapsed, this, [this](const QModelIndex &index) { itemExpansionChanged(index, false); });
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, &OVOutlinesOutlineView::rememberState);
    connect(m_model, &QAbstractItemModel::modelReset, this, &OVOutlinesOutlineView::restoreState);
    connect(m_model, &OutlinesTreeModel::outlinesMoved, this, &OVOutlinesOutlineView::adjustOutlineSelection);
    // A label changed by another means may come with a changed open state.
    connect(m_model, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &index) {
        const PDFOutline *item = m_model->itemAt(index);
        if (item && m_model->hasChildren(index) && isExpanded(index) != item->isOpen()) {
            // Without the flag, setExpanded would come back through itemExpansionChanged as if the
            // user had done it. The former value is put back instead of false, so a caller that
            // had already set the flag keeps it.
            const bool ignoring = std::exchange(m_ignoreNotification, true);
            setExpanded(index, item->isOpen());
            m_ignoreNotification = ignoring;
        }
    });
}

void OVOutlinesOutlineView::setDocument(DocumentParts *document)
{
    m_document = document;
    m_model->setDocument(document);
}

void OVOutlinesOutlineView::rememberState()
{
    // From here on selectionChanged leaves m_selectedItems alone, so the selection from before the
    // reset survives until restoreState reads it.
    m_resetting = true;
    m_ignoreNotification = true;
    m_scrolledTo = verticalScrollBar()->value();
}

// The tree read again shows the items open, selected and scrolled to as
// before, as far as they are still in it.
void OVOutlinesOutlineView::restoreState()
{
    m_ignoreNotification = true;
    updateExpansions();
    QList<PDFOutline *> selected;
    for (const std::weak_ptr<PDFOutline> &item : m_selectedItems) {
        // Two cases fall out here: an item already destroyed, whose lock fails, and one still
        // alive somewhere but no longer in the model. Both stay in m_selectedItems until the
        // selection next changes outside a reset.
        if (const std::shared_ptr<PDFOutline> kept = item.lock(); kept && m_model->indexOfItem(kept.get()).isValid())
            selected.append(kept.get());
    }
    selectItems(selected);
    // The scroll bar clamps to its range, which is right only once the rows are laid out. With a
    // range still ending at 40, a remembered 120 would become 40.
    doItemsLayout();
    verticalScrollBar()->setValue(m_scrolledTo);
    m_ignoreNotification = false;
    m_resetting = false;
}

void OVOutlinesOutlineView::updateExpansions()
{
    const bool ignoring = std::exchange(m_ignoreNotification, true);
    // Depth first over the rows shown; rows an expansion reveals come next.
    QList<QModelIndex> pending;
    // Pushed last row first, because takeLast takes from the end: rows 0, 1, 2 go in as 2, 1, 0
    // and row 0 comes out first.
    for (int row = m_model->rowCount() - 1; row >= 0; --row)
        pending.append(m_model->index(row, 0));
    while (!pending.isEmpty()) {
        const QModelIndex index = pending.takeLast();
        const PDFOutline *item = m_model->itemAt(index);
        // rowCount counts only rows already fetched, so an open item has to fetch its children
        // before the next line asks whether it has any.
        if (item && item->isOpen() && m_model->canFetchMore(index))
            m_model->fetchMore(index);
        const bool open = item && item->isOpen() && m_model->rowCount(index) > 0;
        if (isExpanded(index) != open)
            setExpanded(index, open);
        // Rows under a closed item are not visited. They get their state when the item is opened,
        // since itemExpansionChanged runs this method again.
        for (int row = open ? m_model->rowCount(index) - 1 : -1; row >= 0; --row)
            pending.append(m_model->index(row, 0, index));
    }
    m_ignoreNotification = ignoring;
}

void OVOutlinesOutlineView::itemExpansionChanged(const QModelIndex &index, bool open)
{
    // Past this point the change is the user's, and it is written to the item. Expansions made by
    // the code itself must not alter the item here.
    if (m_ignoreNotification)
        return;
    if (PDFOutline *item = m_model->itemAt(index))
        item->setIsOpen(open);
    // Items left open under it show open again.
    if (open)
        updateExpansions();
    updateOutlineSelection();
}

void OVOutlinesOutlineView::updateOutlineSelection()
{
    const std::shared_ptr<PDFOutline> root = m_model->root();
    // Without a callback the page is -1, which the next check turns into leaving the selection as
    // it is.
    const int page = m_shownPage ? m_shownPage() : -1;
    if (!root || !m_document || page < 0 || page >= m_document->masterPDFDocument().pageCount())
        return;
    const QList<PDFOutline *> selected = selectedItems();
    // Rows chosen together are the user's to keep: the page shown is one
    // they lead to, not a choice of one row.
    if (selected.size() > 1)
        return;
    const std::shared_ptr<PDFOutline> item =
        OVOutlinesListController::outlineToSelectForPage(*root, page, selected.isEmpty() ? nullptr : selected.first());
    if (!item)
        return;
    // Quiet, so selectionChanged does not emit outlineChosen for a choice the user did not make.
    // It still records the new selection in m_selectedItems.
    const bool ignoring = std::exchange(m_ignoreNotification, true);
    selectItems({item.get()});
    scrollTo(m_model->indexOfItem(item.get()));
    m_ignoreNotification = ignoring;
}

void OVOutlinesOutlineView::adjustOutlineSelection(const QList<PDFOutline *> &items)
{
    if (m_document) {
        std::vector<std::weak_ptr<PDFOutline>> previous;
        for (PDFOutline *item : selectedItems())
            previous.push_back(item->weak_from_this());
        // The undo step calls this same method with the former selection, and that call registers
        // the opposite step in turn. The items are held weakly because they may be gone by then;
        // those are left out.
        m_document->undoManager().registerUndo(static_cast<QObject *>(this), [this, previous] {
            QList<PDFOutline *> items;
            for (const std::weak_ptr<PDFOutline> &item : previous) {
                if (const std::shared_ptr<PDFOutline> kept = item.lock())
                    items.append(kept.get());
            }
            adjustOutlineSelection(items);
        });
    }
    const bool ignoring = std::exchange(m_ignoreNotification, true);
    selectItems(items);
    m_ignoreNotification = ignoring;
    // Showing the items opened the rows they went into: their items are
    // open now, as the file will say.
    for (const PDFOutline *item : items) {
        // The root is the one ancestor without a parent, and the loop stops before it, as it has
        // no row of its own.
        for (PDFOutline *parent = item->parent(); parent && parent->parent(); parent = parent->parent()) {
            if (isExpanded(m_model->indexOfItem(parent)))
                parent->setIsOpen(true);
        }
    }
}

void OVOutlinesOutlineView::selectItems(const QList<PDFOutline *> &items)
{
    // Items without a row in the model are passed over, and the first one found becomes the
    // current row. If none is found, the selection ends up empty.
    QItemSelection selection;
    QModelIndex current;
    for (const PDFOutline *item : items) {
        const QModelIndex index = m_model->indexOfItem(item);
        if (!index.isValid())
            continue;
        selection.select(index, index);
        if (!current.isValid())
            current = index;
    }
    // The current row is set first and without touching the selection, because selectionChanged
    // reads currentIndex when the next line triggers it.
    selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

QList<PDFOutline *> OVOutlinesOutlineView::selectedItems() const
{
    QList<PDFOutline *> items;
    for (const QModelIndex &index : selectionModel()->selectedRows()) {
        if (PDFOutline *item = m_model->itemAt(index))
            items.append(item);
    }
    // The selection model gives rows in no promised order, so they are sorted by their place in
    // the tree.
    std::sort(items.begin(), items.end(), [](const PDFOutline *one, const PDFOutline *other) {
        return readingPath(*one) < readingPath(*other);
    });
    return items;
}

void OVOutlinesOutlineView::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    QTreeView::selectionChanged(selected, deselected);
    if (!m_resetting) {
        m_selectedItems.clear();
        for (PDFOutline *item : selectedItems())
            m_selectedItems.push_back(item->weak_from_this());
    }
    if (m_ignoreNotification)
        return;
    // With several rows selected, the current one is told. It can be current without being
    // selected, for instance after a Ctrl-click took it out of the selection; then the first
    // selected item in reading order stands in.
    const QModelIndex current = currentIndex();
    PDFOutline *item = selectionModel()->isSelected(current) ? m_model->itemAt(current) : nullptr;
    if (!item) {
        const QList<PDFOutline *> items = selectedItems();
        item = items.isEmpty() ? nullptr : items.first();
    }
    if (item)
        emit outlineChosen(item->shared_from_this());
}

void OVOutlinesOutlineView::focusInEvent(QFocusEvent *event)
{
    QTreeView::focusInEvent(event);
    const QList<PDFOutline *> items = selectedItems();
    if (m_document && !items.isEmpty())
        emit m_document->documentSignals().objectShouldBeInspected(
            QVariant::fromValue(items.first()->shared_from_this()));
}

void OVOutlinesOutlineView::startDrag(Qt::DropActions supportedActions)
{
    // Built from selectedItems, so the model gets the dragged rows in reading order whatever order
    // they were clicked in.
    QModelIndexList rows;
    for (PDFOutline *item : selectedItems())
        rows.append(m_model->indexOfItem(item));
    QMimeData *data = m_model->mimeData(rows);
    if (!data)
        return;
    auto *drag = new QDrag(this);
    drag->setMimeData(data);
    drag->exec(supportedActions, Qt::MoveAction);
}

#include "moc_OVOutlinesOutlineView.cpp"
