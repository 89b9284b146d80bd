#include "inspectors/OVInspectorPanelItemController.h"

#include "document/DocumentParts.h"
#include "document/OVEditingView.h"
#include "inspectors/OVInspectorPanelController.h"
#include "platform/core/UndoManager.h"

#include <QCoreApplication>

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

DocumentParts *OVInspectorPanelItemController::currentDocument() const
{
    return m_mainController.currentDocument();
}

ObjectCommands *OVInspectorPanelItemController::currentObjectCommands() const
{
    DocumentParts *document = currentDocument();
    return document ? &document->objectCommands() : nullptr;
}

QList<OVSelectableObject> OVInspectorPanelItemController::selectedObjects() const
{
    DocumentParts *document = currentDocument();
    if (!document || !document->editingView())
        return {};
    return document->editingView()->selectedObjects();
}

void OVInspectorPanelItemController::nameStep(const char *englishName) const
{
    if (DocumentParts *document = currentDocument())
        document->undoManager().setActionName(localized(englishName));
}

QString OVInspectorPanelItemController::localized(const char *englishText)
{
    return QCoreApplication::translate("Localizable", englishText);
}

#include "moc_OVInspectorPanelItemController.cpp"
