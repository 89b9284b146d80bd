#pragma once

#include "app/GridSettings.h"

class DocumentParts;

// The grid of one document, which its pages draw: each change redraws them
// and counts as an unsaved change of the document.
class DocumentGridSettings : public GridSettings
{
public:
    // document must outlive the settings.
    explicit DocumentGridSettings(DocumentParts &document);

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

    DocumentParts &m_document;
};
