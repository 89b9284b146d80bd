/*
 * Passes each exported file on to the document controller, or as a local file URL to its desktop
 * services.
 */
#include "app/ControllerFileOpener.h"

#include "app/DesktopServices.h"
#include "app/DocumentController.h"

void ControllerFileOpener::openAsDocument(const QString &path)
{
    m_controller.openDocumentWithContentsOfURL(path);
}

void ControllerFileOpener::openInViewer(const QString &path)
{
    m_controller.desktopServices().openUrl(QUrl::fromLocalFile(path));
}
