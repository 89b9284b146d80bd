#pragma once

#include <QRectF>

class QPageLayout;

// The four margins of a sheet, in points. The settings keep them in a
// rectangle whose x is the left margin, y the bottom one, width the right one
// and height the top one.
struct SheetMargins {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    static SheetMargins fromStoredRect(const QRectF &rect);
    QRectF storedRect() const;

    // The paper outside the layout's printable area.
    static SheetMargins unprintableAreaOf(const QPageLayout &layout);

    // Wider by horizontal on the left and right and by vertical at the top
    // and bottom.
    SheetMargins widenedBy(double horizontal, double vertical) const;

    bool operator==(const SheetMargins &) const = default;
};
