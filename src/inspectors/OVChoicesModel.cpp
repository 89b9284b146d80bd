/*
 * Presents a choice field's texts as table rows and turns cell edits and drags into undoable
 * changes of the field. The texts are not cached: each request reads them from the widget, and an
 * edit writes back a whole new list. A drag carries row numbers from mimeData() to dropMimeData(),
 * and moveRows() works out the new order, stores it and announces where the block landed.
 */
#include "inspectors/OVChoicesModel.h"

#include "inspectors/OVChoiceRowsMove.h"
#include "inspectors/OVInspectorPanelItemController.h"
#include "model/annotations/PDFAnnotation_Extensions.h"
#include "model/annotations/PDFAnnotation_KindExtensions.h"
#include "platform/core/UndoManager.h"
#include "platform/pdf/PDFAnnotationChoiceWidget.h"
#include "platform/ui/InternalDrag.h"

#include <QMimeData>

const QString OVChoicesModel::movedRowsMimeType = QStringLiteral("application/x-pdforvel-MOVED_CHOICES_ROWS_TYPE");

namespace {

// An annotation without an undo manager is still edited; the step just goes unnamed.
void nameStep(const PDFAnnotation &annotation, const char *englishName)
{
    if (UndoManager *manager = undoManager(annotation))
        manager->setActionName(OVInspectorPanelItemController::localized(englishName));
}

} // namespace

void OVChoicesModel::setChoiceWidget(std::shared_ptr<PDFAnnotationChoiceWidget> widget)
{
    // The same field's choices, as many as before, change in place: a cell
    // being edited and the selected rows stay.
    const int count = widget ? int(widget->choices().size()) : 0;
    // The widget may already hold a changed list, so the count last shown to the views has to be
    // remembered here to notice added or removed rows. With no rows there is no valid index to
    // report.
    if (widget == m_widget && count == m_shownCount) {
        if (count > 0)
            emit dataChanged(index(0), index(count - 1));
        return;
    }
    // Widget and count change between the two reset calls, so that views drop their old indexes
    // before they ask for the new rows.
    beginResetModel();
    m_widget = std::move(widget);
    m_shownCount = count;
    endResetModel();
}

QStringList OVChoicesModel::choices() const
{
    return m_widget ? m_widget->choices() : QStringList();
}

int OVChoicesModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat, so a row has no children.
    return parent.isValid() ? 0 : int(choices().size());
}

QVariant OVChoicesModel::data(const QModelIndex &index, int role) const
{
    const QStringList list = choices();
    if (!index.isValid() || index.row() >= list.size() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return list[index.row()];
}

bool OVChoicesModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    QStringList list = choices();
    if (!m_widget || role != Qt::EditRole || !index.isValid() || index.row() >= list.size())
        return false;
    // Leaving a cell without changing its text counts as success but makes no undo step.
    if (list[index.row()] == value.toString())
        return true;
    list[index.row()] = value.toString();
    nameStep(*m_widget, "Edit choice");
    undoableSetChoiceWidgetChoices(m_widget, list);
    return true;
}

Qt::ItemFlags OVChoicesModel::flags(const QModelIndex &index) const
{
    // The invalid index stands for the space outside the rows. It must accept drops too, or
    // nothing could be dropped there.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return QAbstractListModel::flags(index) | Qt::ItemIsEditable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
}

QStringList OVChoicesModel::mimeTypes() const
{
    return {movedRowsMimeType};
}

QMimeData *OVChoicesModel::mimeData(const QModelIndexList &indexes) const
{
    // Several indexes may name the same row, which is listed once. The numbers are encoded
    // together with this model, by which draggedRows() recognises its own drags.
    QList<int> rows;
    for (const QModelIndex &index : indexes)
        if (index.isValid() && !rows.contains(index.row()))
            rows.append(index.row());
    auto *data = new QMimeData;
    data->setData(movedRowsMimeType, InternalDrag<int>::encoded(this, rows));
    return data;
}

Qt::DropActions OVChoicesModel::supportedDropActions() const
{
    return Qt::MoveAction;
}

QList<int> OVChoicesModel::draggedRows(const QMimeData *data) const
{
    if (!data || !data->hasFormat(movedRowsMimeType))
        return {};
    return InternalDrag<int>::items(this, data->data(movedRowsMimeType));
}

bool OVChoicesModel::canDropMimeData(const QMimeData *data, Qt::DropAction, int, int, const QModelIndex &) const
{
    return m_widget && !draggedRows(data).isEmpty();
}

// Qt passes row -1 when the drop is on an item, which is then the parent, or on empty space, where
// the parent is invalid and the rows go to the end.
bool OVChoicesModel::dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                                  const QModelIndex &parent)
{
    if (!canDropMimeData(data, action, row, column, parent))
        return false;
    // A drop onto a row lands above it.
    if (row < 0)
        row = parent.isValid() ? parent.row() : rowCount();
    moveRows(draggedRows(data), row);
    return true;
}

void OVChoicesModel::moveRows(const QList<int> &rows, int dropRow)
{
    if (!m_widget || rows.isEmpty())
        return;
    const OVChoiceRowsMove move = OVChoiceRowsMove::move(choices(), rows, dropRow);
    // An empty block means that none of the given rows exist, so no step is made.
    if (move.blockLength == 0)
        return;
    nameStep(*m_widget, move.blockLength == 1 ? "Move choice" : "Move choices");
    // A move keeps the number of choices, so the setChoiceWidget() call below can refresh the rows
    // in place instead of resetting the table.
    undoableSetChoiceWidgetChoices(m_widget, move.choices);
    // The table shows the new order before it selects the block.
    setChoiceWidget(m_widget);
    emit rowsMovedTo(move.blockStart, move.blockLength);
}

#include "moc_OVChoicesModel.cpp"
