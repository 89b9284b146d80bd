/*
 * Connects the one shared inspector panel to the application's document windows. Callers reach the
 * panel through panel(), which gives it a host that answers for the front document, installs the
 * pane factories and passes on the support folder before returning it. Clicks in link panes come
 * back through two free functions that find the window of a document. A change of the current
 * document makes the panel follow the new one and inspect its selected object.
 */
#include "app/ApplicationInspector.h"

#include "app/ApplicationMenuContext.h"
#include "app/DocumentController.h"
#include "app/DocumentHandle.h"
#include "app/DocumentWindow.h"
#include "app/InspectorPlacement.h"
#include "app/OVRemoteDocumentController.h"
#include "document/DocumentViewLink.h"
#include "document/OVEditingView.h"
#include "inspectors/OVAnnotationInspectorController.h"
#include "inspectors/OVDisplayBoxesInspectorController.h"
#include "inspectors/OVInspectorHost.h"
#include "inspectors/OVInspectorPanelController.h"
#include "inspectors/OVLinkInspectorController.h"
#include "inspectors/OVPlacementInspectorController.h"
#include "inspectors/OVSecurityInspectorController.h"
#include "inspectors/OVTextInspectorController.h"
#include "platform/pdf/PDFActionRemoteGoTo.h"
#include "platform/services/SystemSound.h"
#include "view/OVLinkDestinationPicker.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QScreen>

namespace {

// The documents of the application's windows.
class WindowsInspectorHost : public OVInspectorHost
{
public:
    // Null without a controller, a current document or a visible window, so callers must expect no
    // document.
    DocumentParts *frontDocument() const override
    {
        const DocumentHandle *front = documents() ? documents()->currentDocument() : nullptr;
        // A window that closed is no longer in front, though it goes later.
        return front && front->window() && front->window()->isVisible() ? front->documentParts() : nullptr;
    }

    // Finds the document by the address of its parts; one that is not among the open documents has
    // no page.
    std::shared_ptr<PDFPage> currentPage(DocumentParts &document) const override
    {
        if (!documents())
            return nullptr;
        for (const DocumentHandle *handle : documents()->documents()) {
            if (handle->documentParts() == &document)
                return handle->window()->inspectorCurrentPage();
        }
        return nullptr;
    }

private:
    // Read at each call and not kept, since the host lives as long as the process and the pointer
    // may be null.
    static DocumentController *documents() { return ApplicationMenuContext::application().documents; }
};

// Set when show first positions the panel beside a window. Later showings leave the panel where
// the user moved it.
bool placedOnce = false;

// The window of document; null without one.
DocumentWindow *windowOf(const DocumentParts *document)
{
    DocumentController *documents = ApplicationMenuContext::application().documents;
    // An empty list stands in for a missing controller, so that the loop is skipped and null
    // returned.
    for (DocumentHandle *handle : documents ? documents->documents() : QList<DocumentHandle *>()) {
        if (handle->window() && handle->window()->documentParts() == document)
            return handle->window();
    }
    return nullptr;
}

// A link to a page of another PDF file shows that page in a window of its
// own; a file that does not open is told.
void openRemotePage(const PDFActionRemoteGoTo &action, DocumentParts *document)
{
    DocumentWindow *window = windowOf(document);
    QString error;
    // The home folder stands in for the document's folder when no window shows the document. The
    // warning below then has no parent either.
    if (OVRemoteDocumentController::showForAction(action, window ? window->documentFolder() : QDir::homePath(),
                                                  &error))
        return;
    QMessageBox::warning(window, QApplication::applicationDisplayName(), error);
}

// The next click in the document's editing view picks the destination of
// the link shown in the annotation pane at that moment.
void pickLinkDestination(DocumentParts &document)
{
    DocumentWindow *window = windowOf(&document);
    if (!window || !window->pdfView())
        return;
    // The callback runs at a later click, so it asks for the active pane then and does not capture
    // one now. If another pane has become active, or the annotation has no controller of its own,
    // the click sets nothing and no sound is played.
    OVLinkDestinationPicker::start(*window->pdfView(), [](const QPointF &point, const std::shared_ptr<PDFPage> &page) {
        auto *annotations = qobject_cast<OVAnnotationInspectorController *>(
            OVInspectorPanelController::sharedInspectorPanel().activeController());
        if (annotations && annotations->currentSpecificController()) {
            annotations->currentSpecificController()->endGettingLinkDestination(point, page);
            SystemSound::playPicked();
        }
    });
}

void setPaneFactories(OVInspectorPanelController &panel)
{
    // panel() comes here on each call, but the factories and link hooks are installed only the
    // first time.
    static bool set = false;
    if (set)
        return;
    set = true;
    panel.setPaneFactory(OVInspectorPanelController::Annotation, [](OVInspectorPanelController &main) {
        return new OVAnnotationInspectorController(main);
    });
    panel.setPaneFactory(OVInspectorPanelController::DisplayBoxes, [](OVInspectorPanelController &main) {
        auto *pane = new OVDisplayBoxesInspectorController(main);
        // The folder is read when the factory runs, not when it is installed.
        pane->setSupportFolder(ApplicationMenuContext::application().supportFolder);
        return pane;
    });
    panel.setPaneFactory(OVInspectorPanelController::Fonts, [](OVInspectorPanelController &main) {
        return new OVTextInspectorController(main);
    });
    panel.setPaneFactory(OVInspectorPanelController::Security, [](OVInspectorPanelController &main) {
        return new OVSecurityInspectorController(main);
    });
    OVLinkInspectorController::setRemotePageOpener(&openRemotePage);
    OVLinkInspectorController::setDestinationPicker(&pickLinkDestination);
}

} // namespace

namespace ApplicationInspector {

// Safe to call repeatedly: the host is the same object each time and the factories are set once.
// The host is static because the panel is handed its address and outlives this call.
OVInspectorPanelController &panel()
{
    static WindowsInspectorHost host;
    OVInspectorPanelController &shared = OVInspectorPanelController::sharedInspectorPanel();
    shared.setHost(&host);
    setPaneFactories(shared);
    // The support folder is passed again on each call, so the pane gets the current one. The cast
    // gives null, and the step is skipped, when that pane is not an
    // OVPlacementInspectorController.
    if (auto *placement = qobject_cast<OVPlacementInspectorController *>(
            shared.paneAt(OVInspectorPanelController::Placement)))
        placement->setSupportFolder(ApplicationMenuContext::application().supportFolder);
    return shared;
}

bool isInFront()
{
    // Asks the shared panel directly, so that a mere question does not set up hosts and panes.
    const OVInspectorPanelController &inspector = OVInspectorPanelController::sharedInspectorPanel();
    return inspector.isVisible() && !inspector.isMinimized();
}

void show(const QWidget *window)
{
    OVInspectorPanelController &inspector = panel();
    // Without a window there is nothing to place the panel beside, and the flag stays false for
    // the next showing.
    if (!placedOnce && window) {
        placedOnce = true;
        // Takes the larger of each dimension, as the frame may not have its final size before the
        // first showing: a frame of 300 by 200 with a hint of 280 by 500 counts as 300 by 500.
        const QSize size = inspector.frameGeometry().size().expandedTo(inspector.sizeHint());
        const QScreen *screen = window->screen();
        inspector.move(inspectorPanelPosition(window->frameGeometry(), size,
                                              screen ? screen->availableGeometry() : window->frameGeometry()));
    }
    // show() alone does not restore a minimized window. Only that bit is cleared, so a maximized
    // panel stays maximized.
    inspector.setWindowState(inspector.windowState() & ~Qt::WindowMinimized);
    inspector.show();
    inspector.raise();
}

void toggle(const QWidget *window)
{
    // Stacking is not looked at: a panel covered by another window counts as in front and is
    // hidden, while a minimized one is shown.
    if (isInFront())
        panel().hide();
    else
        show(window);
}

void followFrontWindow(DocumentController &documents)
{
    // With the controller as context, the connection ends when it is destroyed, which keeps the
    // captured reference valid. Each call adds another connection, so call this once for a
    // controller.
    QObject::connect(&documents, &DocumentController::currentDocumentChanged, &documents, [&documents] {
        const DocumentHandle *front = documents.currentDocument();
        const DocumentWindow *window = front ? front->window() : nullptr;
        const OVEditingView *view = window ? window->documentViewLink().editingView() : nullptr;
        OVInspectorPanelController &inspector = panel();
        inspector.followFrontDocument();
        // Without a front document, window or editing view an empty object is set, so that the
        // panel does not go on inspecting an object of the document that was in front before.
        inspector.setInspectedObject(view ? view->activePageObject() : OVSelectableObject());
    });
}

} // namespace ApplicationInspector
