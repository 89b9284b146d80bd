#pragma once

#include <QCache>
#include <QFont>
#include <QStyledItemDelegate>
#include <QTextLayout>

// Draws a find result's sample with the match in bold, cut off with an
// ellipsis where the column is too narrow for it.
class FindResultSampleDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    // A sample as laid out for a width and font. The list repaints every
    // row it shows each time a running find adds rows, and laying a sample
    // out is most of drawing it: the samples laid out last are kept.
    struct LaidOutSample {
        QFont font;
        int width = 0;
        int matchStart = 0;
        int matchLength = 0;
        QTextLayout layout;
    };

    const QTextLayout &laidOut(const QString &text, const QFont &font, int width, int matchStart,
                               int matchLength) const;

    mutable QCache<QString, LaidOutSample> m_laidOut{256};
};
