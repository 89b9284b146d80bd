/*
 * Holds the templates as a flat Qt list model and numbers their sort IDs anew after each
 * insertion, removal, move or replacement. A drag travels through it as row numbers: mimeData
 * writes them, and dropMimeData reads them back, checks them and passes them to moveTemplates. A
 * move resets the model, which clears the selection of attached views, so templatesMoved then
 * reports where the rows ended up. The list holds shared pointers, so names and sort IDs are
 * written into the very objects the caller passed in.
 */
#include "imposition/editor/OVImpositionTemplatesModel.h"

#include "imposition/OVImpositionTemplate.h"

#include <QDataStream>
#include <QIODevice>
#include <QMimeData>

#include <algorithm>

const QString OVImpositionTemplatesModel::movedRowsMimeType =
    QStringLiteral("application/x-pdforvel-impositions-moved-rows");

void OVImpositionTemplatesModel::setTemplates(const QList<std::shared_ptr<OVImpositionTemplate>> &templates)
{
    beginResetModel();
    m_templates = templates;
    adjustSortIDs();
    endResetModel();
}

void OVImpositionTemplatesModel::insertTemplate(int row, const std::shared_ptr<OVImpositionTemplate> &imposition)
{
    // A row below 0 inserts at the front and one past the end appends. The template must not be
    // null, since adjustSortIDs calls into each entry.
    row = std::clamp(row, 0, int(m_templates.size()));
    beginInsertRows({}, row, row);
    m_templates.insert(row, imposition);
    adjustSortIDs();
    endInsertRows();
}

void OVImpositionTemplatesModel::removeTemplates(QList<int> rows)
{
    // Going from the highest row down keeps the remaining row numbers valid: for 1 and 3, taking
    // out 3 leaves 1 where it was. Sorting also brings duplicates together for unique; a row
    // listed twice would otherwise remove its neighbour too.
    std::sort(rows.begin(), rows.end(), std::greater<>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (int row : rows) {
        if (row < 0 || row >= m_templates.size())
            continue;
        beginRemoveRows({}, row, row);
        m_templates.removeAt(row);
        endRemoveRows();
    }
    adjustSortIDs();
}

// From the highest row to the lowest: a row at or past the target is taken
// from where the earlier moves pushed it and put at the target; a row before
// it is taken out, which moves the target up by one, and put there.
int OVImpositionTemplatesModel::moveTemplates(QList<int> rows, int target)
{
    std::sort(rows.begin(), rows.end(), std::greater<>());
    // With A B C D E, rows 0 and 3 and target 2, one row lies before the target, so the block will
    // start at 1. D goes to 2 (A B D C E), then A is taken out, the target becomes 1, and the
    // result is B A D C E.
    const int movedFromAbove = int(std::count_if(rows.begin(), rows.end(), [target](int row) { return row < target; }));
    const int first = target - movedFromAbove;
    int pushed = 0;
    beginResetModel();
    for (int row : rows) {
        if (row >= target) {
            m_templates.insert(target, m_templates.takeAt(row + pushed));
            ++pushed;
        } else {
            const std::shared_ptr<OVImpositionTemplate> moved = m_templates.takeAt(row);
            --target;
            m_templates.insert(target, moved);
        }
    }
    adjustSortIDs();
    endResetModel();
    return first;
}

int OVImpositionTemplatesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_templates.size());
}

QVariant OVImpositionTemplatesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_templates.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return m_templates[index.row()]->name();
    return {};
}

bool OVImpositionTemplatesModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // The name is stored without surrounding blanks, and one that is blank throughout is refused,
    // so the old name stays.
    const QString name = value.toString().trimmed();
    if (role != Qt::EditRole || !index.isValid() || index.row() >= m_templates.size() || name.isEmpty())
        return false;
    m_templates[index.row()]->setName(name);
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

Qt::ItemFlags OVImpositionTemplatesModel::flags(const QModelIndex &index) const
{
    // The invalid index stands for the list itself: it takes drops and the rows do not, so Qt
    // offers places between rows and not on them.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return QAbstractListModel::flags(index) | Qt::ItemIsEditable | Qt::ItemIsDragEnabled;
}

QStringList OVImpositionTemplatesModel::mimeTypes() const
{
    return {movedRowsMimeType};
}

QMimeData *OVImpositionTemplatesModel::mimeData(const QModelIndexList &indexes) const
{
    // Row numbers mean something only for this list in its present order, so the data serves a
    // drag within it and nothing longer lived.
    QList<int> rows;
    for (const QModelIndex &index : indexes)
        rows.append(index.row());
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << rows;
    auto *data = new QMimeData;
    data->setData(movedRowsMimeType, bytes);
    return data;
}

bool OVImpositionTemplatesModel::dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int,
                                              const QModelIndex &parent)
{
    if (action != Qt::MoveAction || !data || !data->hasFormat(movedRowsMimeType))
        return false;
    QList<int> rows;
    QDataStream stream(data->data(movedRowsMimeType));
    stream >> rows;
    // Sorted and without duplicates, the rows meet what moveTemplates requires, and checking the
    // first and the last against the list covers those between.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    const int count = int(m_templates.size());
    if (stream.status() != QDataStream::Ok || rows.isEmpty() || rows.first() < 0 || rows.last() >= count)
        return false;
    // Without a row, the drop goes before the parent's row if there is one, otherwise to the end.
    if (row < 0)
        row = parent.isValid() ? parent.row() : count;
    const int first = moveTemplates(rows, std::clamp(row, 0, count));
    emit templatesMoved(first, int(rows.size()));
    return true;
}

void OVImpositionTemplatesModel::adjustSortIDs()
{
    for (int row = 0; row < m_templates.size(); ++row)
        m_templates[row]->setSortID(unsigned(row + 1));
}

#include "moc_OVImpositionTemplatesModel.cpp"
