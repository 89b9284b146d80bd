/*
 * Compares right edges to choose the panel's x; y is the window's own.
 */
#include "InspectorPlacement.h"

QPoint inspectorPanelPosition(const QRect &documentWindowFrame, const QSize &panelSize, const QRect &available)
{
    // x() + width() is the edge itself; QRect::right() would be one pixel less.
    const int windowRight = documentWindowFrame.x() + documentWindowFrame.width();
    const int screenRight = available.x() + available.width();
    const int x = screenRight - 2 <= windowRight + panelSize.width() ? screenRight - panelSize.width() - 1
                                                                     : windowRight + 2;
    return {x, documentWindowFrame.y()};
}
