/*
 * Gives the inspector's panes their common route to the panel: the inspected object, the commands,
 * the selection and the undo manager are fetched through it at each call and not kept here, so a
 * pane works on whatever document is current at that moment. An edit calls nameStep and then
 * changes the objects.
 */
#include "inspectors/OVInspectorPanelItemController.h"

#include "document/DocumentUndoContext.h"
#include "document/DocumentViewLink.h"
#include "document/OVEditingView.h"
#include "inspectors/OVInspectorPanelController.h"
#include "platform/core/UndoManager.h"

#include <QCoreApplication>

// The pane is the connection's context, so it ends with the pane. The signal calls the override of
// updateAttributes, but nothing is filled during construction: a subclass does that itself.
OVInspectorPanelItemController::OVInspectorPanelItemController(OVInspectorPanelController &mainController,
                                                               QWidget *parent)
    : QWidget(parent), m_mainController(mainController)
{
    // Every built pane follows the inspected object, shown or not.
    connect(&mainController, &OVInspectorPanelController::inspectedObjectChanged, this,
            [this] { updateAttributes(); });
}

int OVInspectorPanelItemController::preferredHeight() const
{
    return sizeHint().height();
}

const OVInspectedObject &OVInspectorPanelItemController::inspectedObject() const
{
    return m_mainController.inspectedObject();
}

ObjectCommands *OVInspectorPanelItemController::currentObjectCommands() const
{
    return m_mainController.currentObjectCommands();
}

QList<OVSelectableObject> OVInspectorPanelItemController::selectedObjects() const
{
    // A document can be current while its view link has no editing view, so both are tested.
    DocumentViewLink *view = m_mainController.currentViewLink();
    if (!view || !view->editingView())
        return {};
    return view->editingView()->selectedObjects();
}

void OVInspectorPanelItemController::nameStep(const char *englishName) const
{
    if (DocumentUndoContext *undo = m_mainController.currentUndo())
        undo->undoManager().setActionName(localized(englishName));
}

QString OVInspectorPanelItemController::localized(const char *englishText)
{
    return QCoreApplication::translate("Localizable", englishText);
}

#include "moc_OVInspectorPanelItemController.cpp"
