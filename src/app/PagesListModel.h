#pragma once

#include <QAbstractTableModel>

class PDFOrvelDocument;

// The rows of the pages list: one per page of the document's pages, with
// its number, its label and the name of the file it came from. Rows are
// read as they are shown, so a long document fills the list at once.
class PagesListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { Number, Label, SourceName, ColumnCount };

    explicit PagesListModel(QObject *parent = nullptr);

    // The document whose pages are listed; not owned. Null lists nothing.
    void setDocument(PDFOrvelDocument *document);
    // The pages changed: the rows are read again.
    void reload();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    PDFOrvelDocument *m_document = nullptr;
};
