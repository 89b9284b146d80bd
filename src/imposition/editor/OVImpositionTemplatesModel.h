#pragma once

#include <QAbstractListModel>

#include <memory>

class OVImpositionTemplate;

// The editor's working list of templates, one row each, named and renamed in
// place, reordered by dragging rows. Every change numbers the sort IDs 1 to n
// in list order, as the library file expects.
class OVImpositionTemplatesModel : public QAbstractListModel
{
    Q_OBJECT
public:
    // The type of the rows dragged within the list: their row numbers.
    static const QString movedRowsMimeType;

    using QAbstractListModel::QAbstractListModel;

    const QList<std::shared_ptr<OVImpositionTemplate>> &templates() const { return m_templates; }
    void setTemplates(const QList<std::shared_ptr<OVImpositionTemplate>> &templates);
    std::shared_ptr<OVImpositionTemplate> templateAt(int row) const { return m_templates.value(row); }

    void insertTemplate(int row, const std::shared_ptr<OVImpositionTemplate> &imposition);
    void removeTemplates(QList<int> rows);
    // Moves the templates at rows (valid, distinct) to stand before target,
    // keeping their order; answers where the first of them now stands.
    int moveTemplates(QList<int> rows, int target);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
    // Moves the dragged rows to stand before row (the end when it is -1).
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;

signals:
    // The rows now holding the templates just moved.
    void templatesMoved(int first, int count);

private:
    void adjustSortIDs();

    QList<std::shared_ptr<OVImpositionTemplate>> m_templates;
};
