#include "app/ApplicationInspector.h"

#include "app/ApplicationMenuContext.h"
#include "app/DocumentController.h"
#include "app/DocumentHandle.h"
#include "app/DocumentWindow.h"
#include "app/InspectorPlacement.h"
#include "inspectors/OVInspectorHost.h"
#include "inspectors/OVInspectorPanelController.h"
#include "inspectors/OVPlacementInspectorController.h"

#include <QScreen>

namespace {

// The documents of the application's windows.
class WindowsInspectorHost : public OVInspectorHost
{
public:
    PDFOrvelDocument *frontDocument() const override
    {
        const DocumentHandle *front = documents() ? documents()->currentDocument() : nullptr;
        // A window that closed is no longer in front, though it goes later.
        return front && front->window() && front->window()->isVisible() ? front->document() : nullptr;
    }

    std::shared_ptr<PDFPage> currentPage(PDFOrvelDocument &document) const override
    {
        if (!documents())
            return nullptr;
        for (const DocumentHandle *handle : documents()->documents()) {
            if (handle->document() == &document && handle->window())
                return handle->window()->inspectorCurrentPage();
        }
        return nullptr;
    }

private:
    static DocumentController *documents() { return ApplicationMenuContext::application().documents; }
};

bool placedOnce = false;

} // namespace

namespace ApplicationInspector {

OVInspectorPanelController &panel()
{
    static WindowsInspectorHost host;
    OVInspectorPanelController &shared = OVInspectorPanelController::sharedInspectorPanel();
    shared.setHost(&host);
    if (auto *placement = qobject_cast<OVPlacementInspectorController *>(
            shared.paneAt(OVInspectorPanelController::Placement)))
        placement->setSupportFolder(ApplicationMenuContext::application().supportFolder);
    return shared;
}

bool isVisible()
{
    return OVInspectorPanelController::sharedInspectorPanel().isVisible();
}

void show(const QWidget *window)
{
    OVInspectorPanelController &inspector = panel();
    if (!placedOnce && window) {
        placedOnce = true;
        const QSize size = inspector.frameGeometry().size().expandedTo(inspector.sizeHint());
        const QScreen *screen = window->screen();
        inspector.move(inspectorPanelPosition(window->frameGeometry(), size,
                                              screen ? screen->availableGeometry() : window->frameGeometry()));
    }
    inspector.show();
    inspector.raise();
}

void toggle(const QWidget *window)
{
    if (isVisible())
        panel().hide();
    else
        show(window);
}

} // namespace ApplicationInspector
