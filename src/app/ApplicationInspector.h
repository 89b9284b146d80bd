#pragma once

class DocumentController;
class OVInspectorPanelController;
class QWidget;

// The application's inspector panel, told where the documents and the
// user's size templates are the first time it is asked for.
namespace ApplicationInspector {

OVInspectorPanelController &panel();
// Shown and not minimised: floating above the document windows, where the
// user sees it.
bool isInFront();
// Shows the panel without taking the focus from the document window; the
// first time beside window (or where it fits on its screen).
void show(const QWidget *window);
// Window › Show Inspector: hides the panel when it is in front, else
// brings it there.
void toggle(const QWidget *window);
// Whenever another of documents' windows comes to the front, the panel
// shows what is selected there, and that document.
void followFrontWindow(DocumentController &documents);

} // namespace ApplicationInspector
