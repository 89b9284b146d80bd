#pragma once

#include <QPointF>
#include <QRectF>

#include <memory>

class OVPDFPage;

// The gesture a creation tool makes its object of: the page under the
// press, the press and the mouse now, and the band dragged (null after a
// click), both in the space of the page's objects (shapes) and in the
// page's own space (annotations).
struct OVCreationGesture {
    std::shared_ptr<OVPDFPage> page;
    QPointF objectsDown;
    QPointF objectsCurrent;
    QRectF objectsBand;
    QPointF pageDown;
    QPointF pageCurrent;
    QRectF pageBand;
};
