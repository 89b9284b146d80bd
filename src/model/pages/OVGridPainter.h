#pragma once

#include "OVGridSettings.h"

#include <QSizeF>

class QPainter;

// Strokes the grid over a media box of mediaSize, the painter in the page's
// PDF user space: the minor lines as one path, then the major lines (every
// n-th step) as another, both as thin as the device draws. Lines start at the
// grid's offset and run towards larger coordinates.
void OVPaintGrid(QPainter *painter, const OVGridSettings &grid, const QSizeF &mediaSize);
