#pragma once

#include "foundation/OVSlotCreepFactorObject.h"

#include <QAbstractTableModel>

#include <memory>

class OVImpositionTemplate;

// The creep factors of one side of a template, one cell per slot in the
// grid's rows and columns: the slot's page and its horizontal and vertical
// creep multipliers, edited as "h, v". Shown only for three slots or more,
// where pages fold into one another.
class OVSlotCreepFactorModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr unsigned MinimumSlotCount = 3;

    using QAbstractTableModel::QAbstractTableModel;

    // backSide false shows the front side. A null template shows nothing.
    void setTemplate(std::shared_ptr<OVImpositionTemplate> imposition, bool backSide);
    // In slot order.
    const QList<OVSlotCreepFactorObject> &factors() const { return m_factors; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    // Takes two integers, "h, v"; anything else is refused.
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    int slotIndex(const QModelIndex &index) const;

    std::shared_ptr<OVImpositionTemplate> m_template;
    bool m_backSide = false;
    int m_rows = 0;
    int m_columns = 0;
    QList<OVSlotCreepFactorObject> m_factors;
};
