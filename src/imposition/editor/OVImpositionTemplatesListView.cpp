/*
 * Lets the user reorder templates by dragging rows within the list. startDrag packs the selected
 * rows into the model's mime data, and takes() decides during the drag and again at the drop
 * whether to accept it. On a drop, dropRow turns the position into a row and the model is handed
 * the data.
 */
#include "imposition/editor/OVImpositionTemplatesListView.h"

#include "imposition/editor/OVImpositionTemplatesModel.h"

#include <QDrag>
#include <QDropEvent>
#include <QMimeData>

OVImpositionTemplatesListView::OVImpositionTemplatesListView(QWidget *parent)
    : QListView(parent)
{
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
}

// The model moves the rows when they are dropped: nothing is removed here
// after the drag, whatever its outcome.
void OVImpositionTemplatesListView::startDrag(Qt::DropActions)
{
    const QModelIndexList indexes = selectionModel()->selectedRows();
    if (indexes.isEmpty() || !model())
        return;
    auto *drag = new QDrag(this);
    drag->setMimeData(model()->mimeData(indexes));
    drag->exec(Qt::MoveAction);
}

void OVImpositionTemplatesListView::dragEnterEvent(QDragEnterEvent *event)
{
    // Entering is judged by the same test as moving, so the two cannot disagree.
    dragMoveEvent(event);
}

void OVImpositionTemplatesListView::dragMoveEvent(QDragMoveEvent *event)
{
    if (!takes(event)) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void OVImpositionTemplatesListView::dropEvent(QDropEvent *event)
{
    if (!takes(event) || !model()) {
        event->ignore();
        return;
    }
    // The empty parent index means the top level of the list.
    model()->dropMimeData(event->mimeData(), Qt::MoveAction, dropRow(event->position().toPoint()), 0, {});
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

bool OVImpositionTemplatesListView::takes(const QDropEvent *event) const
{
    return event->source() == this && event->mimeData()->hasFormat(OVImpositionTemplatesModel::movedRowsMimeType);
}

// Gives the row to insert before; empty space means the end. If row 2 covers y 40 to 59, its
// centre is 49: 45 gives 2, 55 gives 3.
int OVImpositionTemplatesListView::dropRow(const QPoint &position) const
{
    const QModelIndex index = indexAt(position);
    if (!index.isValid())
        return model()->rowCount();
    const QRect rect = visualRect(index);
    return position.y() > rect.center().y() ? index.row() + 1 : index.row();
}

#include "moc_OVImpositionTemplatesListView.cpp"
