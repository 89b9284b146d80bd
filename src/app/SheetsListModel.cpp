/*
 * Presents the imposed sheets as a read-only table. Nothing is cached: each cell is read from the
 * document when a view asks, so reload only has to announce a reset. The document must stay alive
 * while it is set here.
 */
#include "SheetsListModel.h"

#include "document/DocumentImposition.h"
#include "document/OVSheetsCollection.h"
#include "imposition/OVPDFSheetSide.h"

#include <QStringList>

SheetsListModel::SheetsListModel(QObject *parent) : QAbstractTableModel(parent) {}

void SheetsListModel::setDocument(const DocumentImposition *document)
{
    m_document = document;
    reload();
}

void SheetsListModel::reload()
{
    // The empty reset makes views drop their indexes and ask for the row count and cells again.
    beginResetModel();
    endResetModel();
}

int SheetsListModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells in a flat table have no children.
    return parent.isValid() || !m_document ? 0 : m_document->sheets().countOfSheets();
}

int SheetsListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant SheetsListModel::data(const QModelIndex &index, int role) const
{
    if (!m_document || role != Qt::DisplayRole)
        return {};
    // An entry that is not an OVPDFSheetSide still counts as a row, but its cells stay blank.
    const auto side = std::dynamic_pointer_cast<OVPDFSheetSide>(m_document->sheets().objectInSheetsAtIndex(index.row()));
    if (!side)
        return {};
    switch (index.column()) {
    case Number:
        // Rows count from 0, the shown numbers from 1.
        return index.row() + 1;
    case Side:
        return side->isBackSide() ? tr("Back") : tr("Front");
    case Pages: {
        QStringList labels;
        for (const OVSheetSideSlot &slot : side->sheetSlots()) {
            // Slots without a page leave no gap: labels 8, none, 1 read "8, 1".
            if (slot.page)
                labels.append(slot.page->label());
        }
        return labels.join(QStringLiteral(", "));
    }
    default:
        return {};
    }
}

QVariant SheetsListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case Number: return tr("Side");
    case Side: return tr("Front/Back");
    case Pages: return tr("Pages");
    default: return {};
    }
}

#include "moc_SheetsListModel.cpp"
