#pragma once

#include <QAbstractTableModel>

class DocumentImposition;

// The rows of the sheets table: one per sheet side of the document's
// imposed sheets, with its number, whether it is a front or a back, and the
// labels of the master pages it shows. Without an imposition it is empty.
class SheetsListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { Number, Side, Pages, ColumnCount };

    explicit SheetsListModel(QObject *parent = nullptr);

    // Not owned; null lists nothing.
    void setDocument(const DocumentImposition *document);
    // The sheets were built anew: the rows are read again.
    void reload();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const DocumentImposition *m_document = nullptr;
};
