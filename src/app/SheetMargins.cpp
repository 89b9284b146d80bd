/*
 * Converts sheet margins between their named form, the stored rectangle and a page layout's
 * margins; each function returns a new value.
 */
#include "app/SheetMargins.h"

#include <QPageLayout>

SheetMargins SheetMargins::fromStoredRect(const QRectF &rect)
{
    // A stored rectangle (10, 20, 30, 40) gives left 10, top 40, right 30 and bottom 20;
    // storedRect must mirror this order.
    return {rect.x(), rect.height(), rect.width(), rect.y()};
}

QRectF SheetMargins::storedRect() const
{
    return {left, bottom, right, top};
}

SheetMargins SheetMargins::unprintableAreaOf(const QPageLayout &layout)
{
    const QMarginsF margins = layout.margins(QPageLayout::Point);
    return {margins.left(), margins.top(), margins.right(), margins.bottom()};
}

SheetMargins SheetMargins::widenedBy(double horizontal, double vertical) const
{
    return {left + horizontal, top + vertical, right + horizontal, bottom + vertical};
}
