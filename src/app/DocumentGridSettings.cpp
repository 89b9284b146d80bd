/*
 * Reads and writes the grid values kept in the document's settings. The setters all go through
 * change, which does nothing for an equal value and otherwise stores it, counts an unsaved change
 * and asks the view to redraw. Sizes and step counts pass through drawableSize and drawableSteps
 * on the way in and on the way out, so values that reached the settings by another way are
 * adjusted too when read.
 */
#include "app/DocumentGridSettings.h"

#include "document/DocumentSettingsContext.h"
#include "document/DocumentUndoContext.h"
#include "document/DocumentViewLink.h"
#include "document/PDFOrvelDocumentSettings.h"

DocumentGridSettings::DocumentGridSettings(DocumentSettingsContext &settings, DocumentUndoContext &changes,
                                           DocumentViewLink &view)
    : m_settings(settings), m_changes(changes), m_view(view)
{
}

// Field is a pointer to a member of the settings, and Value, taken from the argument, must be that
// member's exact type for the reference to bind. Qt compares QSizeF and QPointF approximately, so
// a tiny rounding difference counts as no change and leaves the document unmodified.
template <typename Value, typename Field>
void DocumentGridSettings::change(Field field, const Value &value)
{
    Value &stored = m_settings.settings().*field;
    if (stored == value)
        return;
    stored = value;
    m_changes.updateChangeCount(DocumentUndoContext::ChangeKind::Done);
    m_view.setEditingViewNeedsDisplay();
}

QSizeF DocumentGridSettings::gridSize() const
{
    return drawableSize(m_settings.settings().gridSize);
}

void DocumentGridSettings::setGridSize(const QSizeF &size)
{
    change(&PDFOrvelDocumentSettings::gridSize, drawableSize(size));
}

QPointF DocumentGridSettings::gridOffset() const
{
    return m_settings.settings().gridOffset;
}

void DocumentGridSettings::setGridOffset(const QPointF &offset)
{
    change(&PDFOrvelDocumentSettings::gridOffset, offset);
}

unsigned DocumentGridSettings::gridStepsHorizontal() const
{
    return drawableSteps(m_settings.settings().gridStepsHorizontal);
}

void DocumentGridSettings::setGridStepsHorizontal(unsigned steps)
{
    change(&PDFOrvelDocumentSettings::gridStepsHorizontal, drawableSteps(steps));
}

unsigned DocumentGridSettings::gridStepsVertical() const
{
    return drawableSteps(m_settings.settings().gridStepsVertical);
}

void DocumentGridSettings::setGridStepsVertical(unsigned steps)
{
    change(&PDFOrvelDocumentSettings::gridStepsVertical, drawableSteps(steps));
}

QColor DocumentGridSettings::gridStepColor() const
{
    return m_settings.settings().gridStepColor;
}

void DocumentGridSettings::setGridStepColor(const QColor &color)
{
    change(&PDFOrvelDocumentSettings::gridStepColor, color);
}

QColor DocumentGridSettings::gridSizeColor() const
{
    return m_settings.settings().gridSizeColor;
}

void DocumentGridSettings::setGridSizeColor(const QColor &color)
{
    change(&PDFOrvelDocumentSettings::gridSizeColor, color);
}
