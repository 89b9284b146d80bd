#include "app/DocumentGridSettings.h"

#include "document/DocumentParts.h"
#include "document/PDFOrvelDocumentSettings.h"

DocumentGridSettings::DocumentGridSettings(DocumentParts &document) : m_document(document) {}

template <typename Value, typename Field>
void DocumentGridSettings::change(Field field, const Value &value)
{
    Value &stored = m_document.settings().*field;
    if (stored == value)
        return;
    stored = value;
    m_document.updateChangeCount(DocumentParts::ChangeKind::Done);
    m_document.setEditingViewNeedsDisplay();
}

QSizeF DocumentGridSettings::gridSize() const
{
    return drawableSize(m_document.settings().gridSize);
}

void DocumentGridSettings::setGridSize(const QSizeF &size)
{
    change(&PDFOrvelDocumentSettings::gridSize, drawableSize(size));
}

QPointF DocumentGridSettings::gridOffset() const
{
    return m_document.settings().gridOffset;
}

void DocumentGridSettings::setGridOffset(const QPointF &offset)
{
    change(&PDFOrvelDocumentSettings::gridOffset, offset);
}

unsigned DocumentGridSettings::gridStepsHorizontal() const
{
    return drawableSteps(m_document.settings().gridStepsHorizontal);
}

void DocumentGridSettings::setGridStepsHorizontal(unsigned steps)
{
    change(&PDFOrvelDocumentSettings::gridStepsHorizontal, drawableSteps(steps));
}

unsigned DocumentGridSettings::gridStepsVertical() const
{
    return drawableSteps(m_document.settings().gridStepsVertical);
}

void DocumentGridSettings::setGridStepsVertical(unsigned steps)
{
    change(&PDFOrvelDocumentSettings::gridStepsVertical, drawableSteps(steps));
}

QColor DocumentGridSettings::gridStepColor() const
{
    return m_document.settings().gridStepColor;
}

void DocumentGridSettings::setGridStepColor(const QColor &color)
{
    change(&PDFOrvelDocumentSettings::gridStepColor, color);
}

QColor DocumentGridSettings::gridSizeColor() const
{
    return m_document.settings().gridSizeColor;
}

void DocumentGridSettings::setGridSizeColor(const QColor &color)
{
    change(&PDFOrvelDocumentSettings::gridSizeColor, color);
}
