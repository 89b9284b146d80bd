#pragma once

#include <QAbstractItemModel>

#include <memory>

class PDFDocument;
class PDFOutline;

// The outline of a document as a read-only tree: each row an outline item
// with its label, expandable when it has children. A locked document shows
// no outline.
class OutlinesTreeModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    explicit OutlinesTreeModel(QObject *parent = nullptr);

    // Not owned; null shows nothing.
    void setDocument(const PDFDocument *document);
    // The outline changed: the tree is read again.
    void reload();

    // The outline's answers, by item; null stands for the root.
    int numberOfChildrenOfItem(const PDFOutline *item) const;
    PDFOutline *childOfItem(int index, const PDFOutline *item) const;
    bool isItemExpandable(const PDFOutline *item) const;
    QString labelOfItem(const PDFOutline *item) const;
    PDFOutline *itemAt(const QModelIndex &index) const;
    // The row of item; invalid for the root or an item of another outline.
    QModelIndex indexOfItem(const PDFOutline *item) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    bool hasChildren(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    const PDFOutline *itemOrRoot(const PDFOutline *item) const;

    const PDFDocument *m_document = nullptr;
    std::shared_ptr<PDFOutline> m_root;
};
