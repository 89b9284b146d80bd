#pragma once

#include <QColor>
#include <QPointF>
#include <QSizeF>

// The on-screen grid of a document: where the first line lies, the spacing
// of the major lines, how many minor steps divide it, and its colours.
struct OVGridSettings
{
    bool showGrid = false;
    bool gridOnTop = false;
    QPointF gridOffset;
    QSizeF gridSize = QSizeF(72, 72);
    // At least 1: the minor step is the spacing divided by them.
    unsigned gridStepsHorizontal = 1;
    unsigned gridStepsVertical = 1;
    QColor gridStepColor;
    QColor gridSizeColor;
};
