#pragma once

#include "document/OVSelectableObject.h"

#include <QList>
#include <QWidget>

struct OVInspectedObject;
class OVInspectorPanelController;
class ObjectCommands;

// The base of the inspector's panes. A pane fills its controls from the
// inspected object whenever the panel changes it, and sends every edit to
// the selected objects of the current document's editing view, after naming
// the step on that document's undo manager.
class OVInspectorPanelItemController : public QWidget
{
    Q_OBJECT
public:
    explicit OVInspectorPanelItemController(OVInspectorPanelController &mainController, QWidget *parent = nullptr);

    // Fills the controls from the inspected object.
    virtual void updateAttributes() {}
    // Takes the user's unit again; only panes with lengths have work here.
    virtual void resetMetricsFormatters() {}
    // The height the pane wants in the panel.
    virtual int preferredHeight() const;

    OVInspectorPanelController &mainController() const { return m_mainController; }
    const OVInspectedObject &inspectedObject() const;
    // The commands on the current document's page objects; null without a
    // current document.
    ObjectCommands *currentObjectCommands() const;
    // The current document's selected objects; none without an editing view.
    QList<OVSelectableObject> selectedObjects() const;
    // Names the next undo step of the current document.
    void nameStep(const char *englishName) const;

    // Raised while the pane fills its own controls or applies its own edit,
    // so that what this sets off does nothing.
    bool ignoreContentsUpdate() const { return m_ignoreContentsUpdate; }
    void setIgnoreContentsUpdate(bool ignore) { m_ignoreContentsUpdate = ignore; }

    // A user-visible text of the panes.
    static QString localized(const char *englishText);

private:
    OVInspectorPanelController &m_mainController;
    bool m_ignoreContentsUpdate = false;
};
