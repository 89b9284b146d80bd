#pragma once

#include <QAbstractListModel>

#include <memory>

class PDFAnnotationChoiceWidget;

// The choices of a list or combo box field as the rows of its choices
// table. Editing a row and dragging rows within the table change the field
// undoably; rows dragged from another table or another program are refused.
class OVChoicesModel : public QAbstractListModel
{
    Q_OBJECT
public:
    // The drag format of rows moved within one table.
    static const QString movedRowsMimeType;

    using QAbstractListModel::QAbstractListModel;

    // Shows the choices of widget (none for null) again from the start.
    void setChoiceWidget(std::shared_ptr<PDFAnnotationChoiceWidget> widget);
    const std::shared_ptr<PDFAnnotationChoiceWidget> &choiceWidget() const { return m_widget; }
    // Moves rows above dropRow (the row count for the end), as one step.
    void moveRows(const QList<int> &rows, int dropRow);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    Qt::DropActions supportedDropActions() const override;
    bool canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                         const QModelIndex &parent) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;

signals:
    // The moved rows now run from first, length rows.
    void rowsMovedTo(int first, int length);

private:
    // The rows of a drag that left this very table; none for another's.
    QList<int> draggedRows(const QMimeData *data) const;
    QStringList choices() const;

    std::shared_ptr<PDFAnnotationChoiceWidget> m_widget;
    int m_shownCount = 0;
};
