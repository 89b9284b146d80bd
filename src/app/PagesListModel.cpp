#include "PagesListModel.h"

#include "document/OVPagesCollection.h"
#include "document/PDFOrvelDocument.h"
#include "model/pages/OVPDFPage.h"

PagesListModel::PagesListModel(QObject *parent) : QAbstractTableModel(parent) {}

void PagesListModel::setDocument(PDFOrvelDocument *document)
{
    beginResetModel();
    m_document = document;
    endResetModel();
}

void PagesListModel::reload()
{
    beginResetModel();
    endResetModel();
}

int PagesListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_document ? 0 : m_document->pages().countOfPages();
}

int PagesListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant PagesListModel::data(const QModelIndex &index, int role) const
{
    if (!m_document || !index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    if (index.column() == Number)
        return index.row() + 1;
    const auto page = std::dynamic_pointer_cast<OVPDFPage>(m_document->pages().objectInPagesAtIndex(index.row()));
    if (!page)
        return {};
    return index.column() == Label ? page->label() : page->sourceName();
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
