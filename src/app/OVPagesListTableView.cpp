/*
 * Lets the user select, edit, sort and drag the rows of a document's pages. Edit commands go
 * through perform, which checks that the command may run and hands the selected row numbers to a
 * controller made for that one call; only a pasted image is inserted here directly. While a cell
 * is edited, the delegate catches the keys that leave it, commits the text and asks moveEditor for
 * the next cell, which editCell opens. The document is reached through the model, so without a
 * PagesListModel the commands do nothing.
 */
#include "OVPagesListTableView.h"

#include "PagesListModel.h"
#include "document/DocumentParts.h"
#include "document/OVNamedUndoStep.h"
#include "document/OVPagesCollection.h"
#include "document/OVPagesListController.h"
#include "document/PasteboardCache.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "storage/OVNewPages.h"

#include <QClipboard>
#include <QDrag>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QLineEdit>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

// Tells the view where the editor goes on Return, Shift-Return, Tab and
// Shift-Tab; the edited text is committed first.
class CellMoveDelegate : public QStyledItemDelegate
{
public:
    explicit CellMoveDelegate(OVPagesListTableView *view) : QStyledItemDelegate(view), m_view(view) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        // The event filter is handed only the editor, not its cell, so the cell is noted here. The
        // member is mutable because this method is const.
        m_edited = index;
        return QStyledItemDelegate::createEditor(parent, option, index);
    }

    // The list read again sets the open editor's text anew, which would
    // leave a text the user had not begun to change unchosen: typing must
    // still replace it.
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *field = qobject_cast<QLineEdit *>(editor);
        // A new editor is still empty, and an empty selection equals an empty text, so the first
        // filling also ends with the whole text selected. Once the user has typed, the two differ
        // and the cursor is left alone.
        const bool wholeChosen = field && field->selectedText() == field->text();
        QStyledItemDelegate::setEditorData(editor, index);
        if (wholeChosen)
            field->selectAll();
    }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        auto *editor = qobject_cast<QWidget *>(object);
        if (!editor || event->type() != QEvent::KeyPress)
            return QStyledItemDelegate::eventFilter(object, event);
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool shift = key->modifiers().testFlag(Qt::ShiftModifier);
        OVPagesListTableView::EditorMove move;
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            move = shift ? OVPagesListTableView::EditorMove::Up : OVPagesListTableView::EditorMove::Down;
            break;
        case Qt::Key_Tab:
            move = shift ? OVPagesListTableView::EditorMove::Previous : OVPagesListTableView::EditorMove::Next;
            break;
        // Qt usually reports Shift-Tab as a key of its own, not as Tab with a modifier.
        case Qt::Key_Backtab:
            move = OVPagesListTableView::EditorMove::Previous;
            break;
        default:
            return QStyledItemDelegate::eventFilter(object, event);
        }
        // Committing may change the model. A persistent index follows its row if it moves and
        // turns invalid if it is removed, in which case no further cell is opened.
        const QPersistentModelIndex edited = m_edited;
        emit commitData(editor);
        // The text has to be committed before this, as closing alone does not save it. NoHint
        // keeps the base view from opening a neighbouring cell by its own rules; moveEditor picks
        // the next one.
        emit closeEditor(editor, NoHint);
        if (edited.isValid())
            m_view->moveEditor(edited.row(), edited.column(), move);
        // The key is used up, so neither the field nor the view acts on it a second time.
        return true;
    }

private:
    OVPagesListTableView *m_view;
    mutable QPersistentModelIndex m_edited;
};

// The number column as wide as the highest number, the label column as
// the labels shown; the source column, last, takes the rest. A narrow pane
// so shows whole labels, where evenly wide columns would cut them.
void sizeColumnsToContents(QTableView &table)
{
    const QHeaderView *header = table.horizontalHeader();
    // This runs from the headers' count signals, which may arrive before all columns exist.
    if (!table.model() || header->count() < PagesListModel::ColumnCount)
        return;
    const int margin = 2 * table.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &table) + 8;
    // With 120 rows the column is measured for "120"; an empty list is measured as if it had one
    // row. The header's own width below is the least the column gets.
    const QString highest = QString::number(std::max(1, table.model()->rowCount()));
    const int number = table.fontMetrics().horizontalAdvance(highest) + margin;
    table.setColumnWidth(PagesListModel::Number, std::max(number, header->sectionSizeHint(PagesListModel::Number)));
    table.resizeColumnToContents(PagesListModel::Label);
}

} // namespace

OVPagesListTableView::OVPagesListTableView(QWidget *parent) : QTableView(parent)
{
    // The horizontal count changes when a model brings its columns, the vertical one when pages
    // come or go, as when a hundredth page needs a third digit.
    connect(horizontalHeader(), &QHeaderView::sectionCountChanged, this, [this] { sizeColumnsToContents(*this); });
    connect(verticalHeader(), &QHeaderView::sectionCountChanged, this, [this] { sizeColumnsToContents(*this); });
    setItemDelegate(new CellMoveDelegate(this));
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::SelectedClicked);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    // Drops land between rows instead of replacing the contents of the cell under the pointer.
    setDragDropOverwriteMode(false);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setSortIndicatorShown(false);
    // A shown indicator flips on its own before the click is told: a second
    // click on a column sorts the other way.
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        QHeaderView *header = horizontalHeader();
        // Only these two columns sort. A click on another one hides the indicator, so the next
        // click on a sorting column starts again in ascending order.
        if (column != PagesListModel::Label && column != PagesListModel::SourceName) {
            header->setSortIndicatorShown(false);
            return;
        }
        if (!header->isSortIndicatorShown()) {
            header->setSortIndicator(column, Qt::AscendingOrder);
            header->setSortIndicatorShown(true);
        }
        model()->sort(column, header->sortIndicatorOrder());
    });
}

// The rows leave as data only: however a receiver takes them, the list
// itself never clears or removes the rows dragged.
void OVPagesListTableView::startDrag(Qt::DropActions supportedActions)
{
    QMimeData *data = model()->mimeData(selectionModel()->selectedRows());
    if (!data)
        return;
    auto *drag = new QDrag(this);
    drag->setMimeData(data);
    drag->exec(supportedActions, Qt::MoveAction);
    // exec returns once the drag is over. The rows may have been moved by then, so the list no
    // longer claims to be sorted.
    horizontalHeader()->setSortIndicatorShown(false);
}

DocumentParts *OVPagesListTableView::document() const
{
    const auto *pages = qobject_cast<const PagesListModel *>(model());
    return pages ? pages->document() : nullptr;
}

QList<int> OVPagesListTableView::selectedRowNumbers() const
{
    QList<int> rows;
    for (const QModelIndex &index : selectionModel()->selectedRows())
        rows.append(index.row());
    // Selected rows come in no promised order, while pasteRow relies on the last number being the
    // highest.
    std::sort(rows.begin(), rows.end());
    return rows;
}

int OVPagesListTableView::pasteRow() const
{
    // The current row counts only while it is selected. With rows 2 and 5 selected and the current
    // row 7 not among them, the answer is 5; with nothing selected in a list of 10 rows it is 10,
    // the end.
    const QModelIndex current = currentIndex();
    if (current.isValid() && selectionModel()->isRowSelected(current.row()))
        return current.row();
    const QList<int> rows = selectedRowNumbers();
    return rows.isEmpty() ? model()->rowCount() : rows.last();
}

bool OVPagesListTableView::clipboardPasteable()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    // What hasImage() answers, from one reading of the clipboard's types:
    // it reads them anew for each image format Qt knows.
    return PasteboardCache::shared().holdsPages()
        || (data && data->formats().contains(QLatin1String("application/x-qt-image")));
}

bool OVPagesListTableView::validatesMenuCommand(Command command) const
{
    // Pasting takes nothing out of the document, so it needs neither a selection nor the
    // permission to copy.
    if (command == Command::Paste)
        return document() && clipboardPasteable();
    return document() && !selectedRowNumbers().isEmpty() && document()->masterPDFDocument().allowsCopying();
}

bool OVPagesListTableView::validatesToolbarCommand(Command command) const
{
    if (command == Command::Duplicate)
        return document() && !selectedRowNumbers().isEmpty();
    return validatesMenuCommand(command);
}

void OVPagesListTableView::perform(Command command)
{
    // Checked again here, whatever the caller checked, and by the toolbar's rule, under which
    // Duplicate needs only a selection.
    if (!document() || !validatesToolbarCommand(command))
        return;
    OVPagesListController pages(*document(), *document(), *document());
    switch (command) {
    case Command::Cut:
        pages.cutPages(selectedRowNumbers());
        break;
    case Command::Copy:
        pages.copyPages(selectedRowNumbers());
        break;
    case Command::Paste:
        // Copied pages win over an image when both are at hand.
        if (PasteboardCache::shared().holdsPages())
            pages.pastePages(pasteRow());
        else
            pasteImage(pasteRow());
        break;
    case Command::Duplicate:
        pages.duplicatePages(selectedRowNumbers());
        break;
    case Command::Delete:
        pages.deletePages(selectedRowNumbers());
        break;
    }
}

void OVPagesListTableView::pasteImage(int row)
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    const QImage image = data ? qvariant_cast<QImage>(data->imageData()) : QImage();
    // No page comes back when none could be made of the clipboard's content, and then neither the
    // document nor its undo history is touched.
    const std::shared_ptr<OVPDFPage> page = OVNewPages::imagePage(image, Qt::white);
    if (!page)
        return;
    page->setSourceName(tr("Pasted Image"));
    OVNamedUndoStep step(document()->undoManager(), tr("Paste image as page"));
    // A row equal to the page count is allowed and puts the page at the end. The document is not
    // checked for null here, as perform has done so.
    document()->pages().insertObjectInPagesAtIndex(page, std::clamp(row, 0, document()->pages().countOfPages()));
}

void OVPagesListTableView::editCell(int row, int column)
{
    const QModelIndex index = model()->index(row, column);
    setCurrentIndex(index);
    // The whole row is selected along with the cell, so commands that work on selected rows follow
    // the editor.
    selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    edit(index);
}

void OVPagesListTableView::moveEditor(int row, int column, EditorMove move)
{
    const int rows = model()->rowCount();
    const int columns = model()->columnCount();
    constexpr int firstEditable = PagesListModel::Label;
    constexpr int lastEditable = PagesListModel::SourceName;
    switch (move) {
    case EditorMove::Up:
        // From row 0 this opens the same cell again.
        editCell(std::max(row - 1, 0), column);
        break;
    case EditorMove::Down:
        // Below the last row there is nothing to edit, so editing ends with that row selected.
        if (row + 1 < rows)
            editCell(row + 1, column);
        else
            selectionModel()->select(model()->index(row, 0), QItemSelectionModel::ClearAndSelect |
                                                                 QItemSelectionModel::Rows);
        break;
    case EditorMove::Next:
        // Past the last column, editing goes on at the label of the next row: from the source name
        // in row 3 to the label in row 4. In the very last cell it stays where it is.
        if (column + 1 < columns)
            editCell(row, column + 1);
        else if (row + 1 < rows)
            editCell(row + 1, firstEditable);
        else
            editCell(row, lastEditable);
        break;
    case EditorMove::Previous:
        // From a label it goes back to the source name of the row above. Otherwise it goes to the
        // label of the same row, which covers both leaving the source name and staying put in row
        // 0.
        if (row > 0 && column == firstEditable)
            editCell(row - 1, lastEditable);
        else
            editCell(row, firstEditable);
        break;
    }
    viewport()->update();
}

#include "moc_OVPagesListTableView.cpp"
