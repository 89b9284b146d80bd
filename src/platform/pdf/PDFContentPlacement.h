#pragma once

#include <QRectF>
#include <QTransform>

#include <optional>

// Where a written page shows its own content: moved within its user space
// by transform, after being clipped to clip (in the content's own space).
struct PDFContentPlacement {
    QTransform transform;
    std::optional<QRectF> clip;

    bool isIdentity() const { return transform.isIdentity() && !clip; }
};
