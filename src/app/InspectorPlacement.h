#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where the inspector panel goes the first time it shows: beside the right
// edge of the document window, level with its top, or against the right
// edge of the window's screen, 1 pixel in, when it would not fit within 2
// pixels of it. All in global coordinates; available is the screen's
// available geometry, so a screen right of or below another works alike.
QPoint inspectorPanelPosition(const QRect &documentWindowFrame, const QSize &panelSize, const QRect &available);
