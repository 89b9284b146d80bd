#pragma once

#include "app/GridSettings.h"

class DocumentSettingsContext;
class DocumentUndoContext;
class DocumentViewLink;

// The grid of one document, which its pages draw: each change redraws them
// and counts as an unsaved change of the document.
class DocumentGridSettings : public GridSettings
{
public:
    // The document's settings, its count of unsaved changes and its view
    // must outlive the grid settings.
    DocumentGridSettings(DocumentSettingsContext &settings, DocumentUndoContext &changes, DocumentViewLink &view);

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
    template <typename Value, typename Field>
    void change(Field field, const Value &value);

    DocumentSettingsContext &m_settings;
    DocumentUndoContext &m_changes;
    DocumentViewLink &m_view;
};
