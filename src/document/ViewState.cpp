/*
 * Changes the document's text selection and armed tool. armTool leaves the work to the editing
 * view, while disarmTool resets the state kept here and does not call the view.
 */
#include "document/ViewState.h"

#include "document/DocumentSignals.h"
#include "document/DocumentViewLink.h"
#include "document/OVEditingView.h"

#include <QAction>

void ViewState::setCurrentSelection(const std::shared_ptr<PDFSelection> &selection)
{
    m_currentSelection = selection;
    // Emitted on every call, even when the same selection is set again.
    emit m_signals.currentSelectionChanged();
}

QAction *ViewState::currentActionTrigger() const
{
    return m_currentActionTrigger;
}

void ViewState::setCurrentActionTrigger(QAction *trigger)
{
    m_currentActionTrigger = trigger;
}

void ViewState::armTool(int type, QAction *trigger)
{
    if (OVEditingView *view = m_view.editingView())
        view->armTool(type, trigger);
}

void ViewState::disarmTool()
{
    m_currentActionTrigger = nullptr;
    m_currentActionType = NoActionType;
}
