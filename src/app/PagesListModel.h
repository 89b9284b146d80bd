#pragma once

#include <QAbstractTableModel>

#include <functional>

class DocumentPagesContext;
class DocumentParts;

// The rows of the pages list: one per page of the document's pages, with
// its number, its label and the name of the file it came from. Rows are
// read as they are shown, so a long document fills the list at once.
//
// Rows are dragged and dropped through the model: moved inside the list,
// copied into another document's list, given to a file manager as a PDF
// file; files dropped on the list are imported. Drops fall between rows.
// The label and the source name are edited in place, each change one undo
// step; sorting by a column sorts the pages, except by their number.
class PagesListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { Number, Label, SourceName, ColumnCount };

    explicit PagesListModel(QObject *parent = nullptr);

    // The document whose pages are listed; not owned. Null lists nothing.
    void setDocument(DocumentParts *document);
    DocumentParts *document() const { return m_document; }
    // The pages changed: the rows are read again.
    void reload();

    // The open document of a session, null when none is open: where rows
    // dragged from another list come from.
    void setDocumentLookup(std::function<DocumentPagesContext *(const QString &sessionID)> lookup);
    // Takes rows of source dropped before row; answers whether it will.
    using RowsDrop = std::function<bool(DocumentPagesContext &source, const QList<int> &rows, int row)>;
    void setRowsDrop(RowsDrop drop) { m_rowsDrop = std::move(drop); }
    // Imports files dropped before row; answers whether it will.
    using FilesDrop = std::function<bool(const QStringList &files, int row)>;
    void setFilesDrop(FilesDrop drop) { m_filesDrop = std::move(drop); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    Qt::DropActions supportedDragActions() const override;
    Qt::DropActions supportedDropActions() const override;
    bool canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                         const QModelIndex &parent) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;

signals:
    // Rows of this list were moved; the first of them is at row.
    void rowsMovedTo(int row);

private:
    // The row a drop falls before: on a row it falls before that row,
    // past the last row at the end.
    int dropRow(int row, const QModelIndex &parent) const;

    DocumentParts *m_document = nullptr;
    int m_shownRows = 0;
    std::function<DocumentPagesContext *(const QString &)> m_lookup;
    RowsDrop m_rowsDrop;
    FilesDrop m_filesDrop;
};
