#pragma once

#include "app/GridSettings.h"

class UserDefaults;

// The grid new documents start with, kept in the user defaults; values out
// of the drawable bounds, typed or stored, read and are kept within them.
class DefaultsGridSettings : public GridSettings
{
public:
    explicit DefaultsGridSettings(UserDefaults &defaults);

    QSizeF gridSize() const override;
    void setGridSize(const QSizeF &size) override;
    QPointF gridOffset() const override;
    void setGridOffset(const QPointF &offset) override;
    unsigned gridStepsHorizontal() const override;
    void setGridStepsHorizontal(unsigned steps) override;
    unsigned gridStepsVertical() const override;
    void setGridStepsVertical(unsigned steps) override;
    QColor gridStepColor() const override;
    void setGridStepColor(const QColor &color) override;
    QColor gridSizeColor() const override;
    void setGridSizeColor(const QColor &color) override;

private:
    unsigned steps(const QString &key) const;
    void setSteps(unsigned steps, const QString &key);

    UserDefaults &m_defaults;
};
