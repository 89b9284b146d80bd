/*
 * Backs the grid settings of new documents with the user defaults: a getter reads its key afresh
 * and a setter writes straight through, so no copy is held here that could go stale. The size and
 * the step counts pass through the drawable bounds in both directions, while the offset and the
 * two colors go through as they are.
 */
#include "app/DefaultsGridSettings.h"

#include "foundation/OVDefaultsKeys.h"
#include "platform/core/UserDefaults.h"

DefaultsGridSettings::DefaultsGridSettings(UserDefaults &defaults)
    : m_defaults(defaults)
{
}

QSizeF DefaultsGridSettings::gridSize() const
{
    // Bounded on reading as well, since the stored value may not have come from the setter below.
    return drawableSize(m_defaults.sizeForKey(OVDefaultsKeys::GridSize));
}

void DefaultsGridSettings::setGridSize(const QSizeF &size)
{
    m_defaults.setSizeForKey(drawableSize(size), OVDefaultsKeys::GridSize);
}

QPointF DefaultsGridSettings::gridOffset() const
{
    return m_defaults.pointForKey(OVDefaultsKeys::GridOffset);
}

void DefaultsGridSettings::setGridOffset(const QPointF &offset)
{
    m_defaults.setPointForKey(offset, OVDefaultsKeys::GridOffset);
}

unsigned DefaultsGridSettings::gridStepsHorizontal() const
{
    return steps(OVDefaultsKeys::GridStepsHorizontal);
}

void DefaultsGridSettings::setGridStepsHorizontal(unsigned steps)
{
    setSteps(steps, OVDefaultsKeys::GridStepsHorizontal);
}

unsigned DefaultsGridSettings::gridStepsVertical() const
{
    return steps(OVDefaultsKeys::GridStepsVertical);
}

void DefaultsGridSettings::setGridStepsVertical(unsigned steps)
{
    setSteps(steps, OVDefaultsKeys::GridStepsVertical);
}

QColor DefaultsGridSettings::gridStepColor() const
{
    return m_defaults.colorForKey(OVDefaultsKeys::GridStepColor);
}

void DefaultsGridSettings::setGridStepColor(const QColor &color)
{
    m_defaults.setColorForKey(color, OVDefaultsKeys::GridStepColor);
}

QColor DefaultsGridSettings::gridSizeColor() const
{
    return m_defaults.colorForKey(OVDefaultsKeys::GridSizeColor);
}

void DefaultsGridSettings::setGridSizeColor(const QColor &color)
{
    m_defaults.setColorForKey(color, OVDefaultsKeys::GridSizeColor);
}

unsigned DefaultsGridSettings::steps(const QString &key) const
{
    return drawableSteps(m_defaults.integerForKey(key));
}

void DefaultsGridSettings::setSteps(unsigned steps, const QString &key)
{
    // Bounding comes before the cast, so the int is made from the bounded count and not from
    // whatever unsigned value was passed in.
    m_defaults.setObjectForKey(int(drawableSteps(steps)), key);
}
