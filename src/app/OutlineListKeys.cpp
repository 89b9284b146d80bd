/*
 * Catches key presses and context-menu requests on a tree view and turns them into outline edits.
 * The event filter asks editOf what a key means; perform then collects the selected rows as shared
 * items, hands them to OVOutlineListEdits and selects the same items again. Selections are carried
 * as items rather than row indexes, because an outline change resets the model and makes its
 * indexes stale.
 */
#include "app/OutlineListKeys.h"

#include "app/OutlinesTreeModel.h"
#include "document/DocumentCommandFamilies.h"
#include "document/OVOutlineListEdits.h"
#include "platform/pdf/PDFOutline.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTreeView>

#include <algorithm>

OutlineListKeys::OutlineListKeys(QTreeView &view, OutlinesTreeModel &model, DocumentUndoContext &undo,
                                 DocumentCommandFamilies &families, std::function<void()> showFindPanel)
    : QObject(&view), m_view(view), m_model(model), m_undo(undo), m_families(families),
      m_showFindPanel(std::move(showFindPanel))
{
    m_view.setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Key events arrive at the view itself but context-menu events at its viewport, so the filter
    // has to sit on both.
    m_view.installEventFilter(this);
    m_view.viewport()->installEventFilter(this);
}

QList<std::shared_ptr<PDFOutline>> OutlineListKeys::selectedItems() const
{
    QModelIndexList rows = m_view.selectionModel() ? m_view.selectionModel()->selectedRows() : QModelIndexList();
    // In the order the rows show, top down.
    std::sort(rows.begin(), rows.end(), [this](const QModelIndex &one, const QModelIndex &other) {
        return m_view.visualRect(one).top() < m_view.visualRect(other).top();
    });
    // Shared pointers keep the items alive while an edit takes them out of the tree or resets the
    // model.
    QList<std::shared_ptr<PDFOutline>> items;
    for (const QModelIndex &row : rows) {
        if (PDFOutline *item = m_model.itemAt(row))
            items.append(item->shared_from_this());
    }
    return items;
}

void OutlineListKeys::select(const QList<std::shared_ptr<PDFOutline>> &items)
{
    m_view.clearSelection();
    for (const auto &item : items) {
        // An item that is no longer in the tree shown has no row and is passed over.
        const QModelIndex row = m_model.indexOfItem(item.get());
        if (!row.isValid())
            continue;
        // A model reset collapses the tree, so the ancestors are opened again or the selected row
        // would stay hidden.
        for (QModelIndex parent = row.parent(); parent.isValid(); parent = parent.parent())
            m_view.expand(parent);
        // Select without Clear adds to the selection, which lets several items build up over the
        // loop.
        m_view.selectionModel()->select(row, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        m_view.scrollTo(row);
    }
}

std::shared_ptr<PDFOutline> OutlineListKeys::selectedOutline() const
{
    const auto items = selectedItems();
    return items.isEmpty() ? nullptr : items.first();
}

void OutlineListKeys::selectOutline(const std::shared_ptr<PDFOutline> &item)
{
    if (!item) {
        m_view.clearSelection();
        return;
    }
    select({item});
    m_view.setCurrentIndex(m_model.indexOfItem(item.get()));
}

OutlineListKeys::Edit OutlineListKeys::editOf(const QKeyEvent &key)
{
    // Shift is tested before plain Tab, so Ctrl-Shift-Tab outdents rather than indenting as first
    // child.
    if (key.key() == Qt::Key_Backtab || (key.key() == Qt::Key_Tab && (key.modifiers() & Qt::ShiftModifier)))
        return Edit::Outdent;
    // Alt-Tab rarely gets past the desktop, which switches windows with it.
    if (key.key() == Qt::Key_Tab)
        return key.modifiers() & (Qt::AltModifier | Qt::ControlModifier) ? Edit::IndentAsFirstChild : Edit::Indent;
    if (key.key() == Qt::Key_Delete || key.key() == Qt::Key_Backspace)
        return Edit::Remove;
    return Edit::None;
}

void OutlineListKeys::perform(Edit edit)
{
    const QList<std::shared_ptr<PDFOutline>> items = selectedItems();
    switch (edit) {
    case Edit::None:
        return;
    case Edit::Outdent: OVOutlineListEdits::outdent(m_undo, m_families.outlineCommands(), items); break;
    case Edit::Indent:
    case Edit::IndentAsFirstChild:
        OVOutlineListEdits::indent(m_undo, m_families.outlineCommands(), items, edit == Edit::IndentAsFirstChild);
        break;
    case Edit::Remove:
        OVOutlineListEdits::remove(m_undo, m_families.outlineCommands(), items);
        // Removed items have no rows to select, so this case returns before the reselection below.
        m_view.clearSelection();
        return;
    }
    select(items);
}

bool OutlineListKeys::eventFilter(QObject *watched, QEvent *event)
{
    // Keys typed in the list act on its items, before any shortcut of the
    // window (Delete there removes pages) can take them.
    if (watched == &m_view && event->type() == QEvent::ShortcutOverride
        && editOf(*static_cast<QKeyEvent *>(event)) != Edit::None) {
        // Accepting the override makes Qt deliver the key as an ordinary KeyPress, which the next
        // branch carries out.
        event->accept();
        return true;
    }
    if (watched == &m_view && event->type() == QEvent::KeyPress) {
        const Edit edit = editOf(*static_cast<QKeyEvent *>(event));
        perform(edit);
        // Keys without an edit, such as the arrows, go on to the view.
        return edit != Edit::None;
    }
    // The type first: events reach the filter while the view is destroyed,
    // when asking it for its viewport is no longer valid.
    if (event->type() == QEvent::ContextMenu && m_showFindPanel && watched == m_view.viewport()) {
        QMenu menu;
        menu.addAction(tr("Find And Replace"), m_showFindPanel);
        menu.exec(static_cast<QContextMenuEvent *>(event)->globalPos());
        return true;
    }
    return false;
}

#include "moc_OutlineListKeys.cpp"
