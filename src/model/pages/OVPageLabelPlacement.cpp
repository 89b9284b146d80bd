/*
 * Computes a label's origin from one horizontal and one vertical choice, with left justification
 * and the bottom edge as the fallbacks for other values.
 */
#include "OVPageLabelPlacement.h"

QPointF OVPageLabelOrigin(const OVPageLabelSettings &settings, const QSizeF &textSize, const QRectF &displayBox,
                          const QRectF &mediaBox, bool oddPage)
{
    const QRectF shown = mediaBox.intersected(displayBox);
    const unsigned justification =
        oddPage ? settings.pageLabelOddPagesJustification : settings.pageLabelEvenPagesJustification;
    // For a box 600 wide starting at 0, a text 40 wide and a margin of 20, left gives 20, right
    // 540 and centered 280.
    double x = shown.left() + settings.pageLabelHorizontalMargin;
    if (justification == OVPageLabelSettings::Right)
        x = displayBox.width() - textSize.width() - settings.pageLabelHorizontalMargin + shown.left();
    else if (justification == OVPageLabelSettings::Centered)
        x = displayBox.left() + (displayBox.width() - textSize.width()) * 0.5;
    // In y-up space QRectF's bottom() is the upper edge and top() the lower one.
    const double y = settings.pageLabelMode == OVPageLabelSettings::Top
                         ? displayBox.bottom() - settings.pageLabelVerticalMargin - textSize.height()
                         : shown.top() + settings.pageLabelVerticalMargin;
    return QPointF(x, y);
}
