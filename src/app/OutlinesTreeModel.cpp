#include "OutlinesTreeModel.h"

#include "foundation/OVWhitespaceTransformer.h"
#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFOutline.h"

OutlinesTreeModel::OutlinesTreeModel(QObject *parent) : QAbstractItemModel(parent) {}

void OutlinesTreeModel::setDocument(const PDFDocument *document)
{
    m_document = document;
    reload();
}

void OutlinesTreeModel::reload()
{
    beginResetModel();
    m_root = m_document && !m_document->isLocked() ? m_document->outlineRoot() : nullptr;
    endResetModel();
}

const PDFOutline *OutlinesTreeModel::itemOrRoot(const PDFOutline *item) const
{
    return item ? item : m_root.get();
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
    return numberOfChildrenOfItem(item) > 0;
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
    if (!item || item == m_root.get() || !item->parent())
        return {};
    const QModelIndex parent = item->parent() == m_root.get() ? QModelIndex() : indexOfItem(item->parent());
    if (item->parent() != m_root.get() && !parent.isValid())
        return {};
    return index(item->index(), 0, parent);
}

QModelIndex OutlinesTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    if (column != 0 || row < 0 || row >= numberOfChildrenOfItem(itemAt(parent)))
        return {};
    return createIndex(row, column, childOfItem(row, itemAt(parent)));
}

QModelIndex OutlinesTreeModel::parent(const QModelIndex &child) const
{
    const PDFOutline *item = itemAt(child);
    PDFOutline *above = item ? item->parent() : nullptr;
    if (!above || above == m_root.get())
        return {};
    return createIndex(above->index(), 0, above);
}

int OutlinesTreeModel::rowCount(const QModelIndex &parent) const
{
    if (parent.column() > 0)
        return 0;
    return numberOfChildrenOfItem(itemAt(parent));
}

int OutlinesTreeModel::columnCount(const QModelIndex &) const
{
    return 1;
}

bool OutlinesTreeModel::hasChildren(const QModelIndex &parent) const
{
    return isItemExpandable(itemAt(parent));
}

QVariant OutlinesTreeModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::ToolTipRole)
        return labelOfItem(itemAt(index));
    if (role != Qt::DisplayRole)
        return {};
    // A row holds one line: a title's line breaks and tabs show as spaces.
    static const OVWhitespaceTransformer oneLine(QStringLiteral(" "));
    return oneLine.transformedValue(labelOfItem(itemAt(index)));
}
