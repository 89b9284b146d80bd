#pragma once

#include "platform/pdf/PDFOutline.h"

#include <QAbstractItemModel>

#include <memory>
#include <vector>

class DocumentParts;

// The outline of a document's master as a tree: each row an outline item
// with its label, expandable when it has children. An item's children are
// read from the file only when the view first shows them (fetchMore). A locked master shows no outline. An item whose page is no
// longer in the master shows red.
//
// Labels are edited in place, each change one undo step. Items are dragged
// to move them within this list only: what they carry means nothing to
// another list or program. Rows of the same document's pages list dropped
// here become items for their pages.
class OutlinesTreeModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    explicit OutlinesTreeModel(QObject *parent = nullptr);

    static QString movedOutlinesType();

    // Not owned; null shows nothing. The tree is read again whenever the
    // document's outline changes.
    void setDocument(DocumentParts *document);
    void reload();

    // The outline's answers, by item; null stands for the root.
    int numberOfChildrenOfItem(const PDFOutline *item) const;
    PDFOutline *childOfItem(int index, const PDFOutline *item) const;
    bool isItemExpandable(const PDFOutline *item) const;
    QString labelOfItem(const PDFOutline *item) const;
    PDFOutline *itemAt(const QModelIndex &index) const;
    QModelIndex indexOfItem(const PDFOutline *item) const;
    // The root shown; null for none.
    std::shared_ptr<PDFOutline> root() const { return m_root; }

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    bool hasChildren(const QModelIndex &parent = {}) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    Qt::DropActions supportedDragActions() const override;
    Qt::DropActions supportedDropActions() const override;
    bool canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                         const QModelIndex &parent) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;

signals:
    // Items of this list were moved by a drop; they are still selected.
    void outlinesMoved(const QList<PDFOutline *> &items);

private:
    const PDFOutline *itemOrRoot(const PDFOutline *item) const;
    std::shared_ptr<PDFOutline> sharedItemOrRoot(const QModelIndex &index) const;
    // The items a drag of this list carries; none for data from elsewhere.
    QList<std::shared_ptr<PDFOutline>> draggedItems(const QMimeData *data) const;
    // The master pages a drop of the document's pages list carries.
    QList<int> droppedPageRows(const QMimeData *data) const;
    void itemChanged(PDFOutline *item);
    // The rows under item the view knows of; reads nothing.
    int shownRowCount(const PDFOutline *item) const;

    DocumentParts *m_document = nullptr;
    std::shared_ptr<PDFOutline> m_root;
    // The item whose children fetchMore has read but not yet announced.
    const PDFOutline *m_fetching = nullptr;
    // What the drag this list started last carries.
    mutable std::vector<std::weak_ptr<PDFOutline>> m_draggedNodes;
};
