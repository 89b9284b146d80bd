#pragma once

#include <QStyledItemDelegate>

// Draws a find result's sample with the match in bold, cut off with an
// ellipsis where the column is too narrow for it.
class FindResultSampleDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
