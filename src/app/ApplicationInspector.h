#pragma once

class DocumentController;
class OVInspectorPanelController;
class QWidget;

// The application's inspector panel, told where the documents and the
// user's size templates are the first time it is asked for.
namespace ApplicationInspector {

OVInspectorPanelController &panel();
bool isVisible();
// Shows the panel without taking the focus from the document window; the
// first time beside window (or where it fits on its screen).
void show(const QWidget *window);
// Window › Show Inspector: shows the panel, or hides it when it shows.
void toggle(const QWidget *window);
// Whenever another of documents' windows comes to the front, the panel
// shows what is selected there, and that document.
void followFrontWindow(DocumentController &documents);

} // namespace ApplicationInspector
