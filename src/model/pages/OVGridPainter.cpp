#include "OVGridPainter.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

// More lines than any screen can tell apart come from a step too small to
// mean anything; such a grid is not drawn.
constexpr double kMostLines = 20000;

struct GridPaths {
    QPainterPath minor;
    QPainterPath major;
};

// The lines across [0, extent) from offset at step, every every-th a major one;
// line(position) makes one line.
template <class Line>
void addLines(GridPaths &paths, double offset, double step, unsigned every, double extent, Line line)
{
    if (!(step > 0) || !std::isfinite(step) || (extent - offset) / step > kMostLines)
        return;
    for (unsigned i = 0;; ++i) {
        const double at = offset + i * step;
        if (i > 0 && !(at < extent))
            break;
        line(i % every == 0 ? paths.major : paths.minor, at);
    }
}

} // namespace

void OVPaintGrid(QPainter *painter, const OVGridSettings &grid, const QSizeF &mediaSize)
{
    const unsigned stepsH = std::max(1u, grid.gridStepsHorizontal);
    const unsigned stepsV = std::max(1u, grid.gridStepsVertical);
    const double width = mediaSize.width(), height = mediaSize.height();
    GridPaths paths;
    addLines(paths, grid.gridOffset.x(), grid.gridSize.width() / stepsH, stepsH, width,
             [height](QPainterPath &path, double x) {
                 path.moveTo(x, 0);
                 path.lineTo(x, height);
             });
    addLines(paths, grid.gridOffset.y(), grid.gridSize.height() / stepsV, stepsV, height,
             [width](QPainterPath &path, double y) {
                 path.moveTo(0, y);
                 path.lineTo(width, y);
             });
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setBrush(Qt::NoBrush);
    painter->strokePath(paths.minor, QPen(grid.gridStepColor, 0));
    painter->strokePath(paths.major, QPen(grid.gridSizeColor, 0));
    painter->restore();
}
