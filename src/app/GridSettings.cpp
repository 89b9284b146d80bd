#include "app/GridSettings.h"

#include <algorithm>

QSizeF GridSettings::drawableSize(const QSizeF &size)
{
    // A NaN compares false both ways: std::max would keep it.
    const auto spacing = [](double length) { return length >= minimumSpacing ? length : minimumSpacing; };
    return QSizeF(spacing(size.width()), spacing(size.height()));
}

unsigned GridSettings::drawableSteps(qint64 steps)
{
    return unsigned(std::clamp<qint64>(steps, minimumSteps, maximumSteps));
}
