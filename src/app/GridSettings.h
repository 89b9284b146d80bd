#pragma once

#include <QColor>
#include <QPointF>
#include <QSizeF>

// The grid a document lays over its pages, as the grid sheet edits it: the
// spacing of the major lines, the position of the first one, the number of
// minor steps between two major lines each way, and the two line colours.
// Each setter redraws what shows the grid.
class GridSettings
{
public:
    // Bounds that keep the grid drawable whatever is typed or stored.
    static constexpr double minimumSpacing = 1.0;
    static constexpr unsigned minimumSteps = 1;
    static constexpr unsigned maximumSteps = 100;

    virtual ~GridSettings() = default;

    // The nearest drawable values.
    static QSizeF drawableSize(const QSizeF &size);
    static unsigned drawableSteps(qint64 steps);

    virtual QSizeF gridSize() const = 0;
    virtual void setGridSize(const QSizeF &size) = 0;
    virtual QPointF gridOffset() const = 0;
    virtual void setGridOffset(const QPointF &offset) = 0;
    virtual unsigned gridStepsHorizontal() const = 0;
    virtual void setGridStepsHorizontal(unsigned steps) = 0;
    virtual unsigned gridStepsVertical() const = 0;
    virtual void setGridStepsVertical(unsigned steps) = 0;
    virtual QColor gridStepColor() const = 0;
    virtual void setGridStepColor(const QColor &color) = 0;
    virtual QColor gridSizeColor() const = 0;
    virtual void setGridSizeColor(const QColor &color) = 0;
};
