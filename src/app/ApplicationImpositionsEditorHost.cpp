/*
 * Hands the impositions editor's reads and writes on to the application's menu context and keeps
 * no state of its own. Replacing the templates does more: after the library has changed, it walks
 * the open documents and sets the mode of those shown imposed anew.
 */
#include "app/ApplicationImpositionsEditorHost.h"

#include "app/ApplicationImpositionTemplates.h"
#include "app/ApplicationMenuContext.h"
#include "app/DocumentController.h"
#include "app/DocumentHandle.h"
#include "app/DocumentWindow.h"
#include "document/DocumentImposition.h"
#include "imposition/OVImpositionTemplate.h"

ApplicationImpositionsEditorHost &ApplicationImpositionsEditorHost::shared()
{
    static ApplicationImpositionsEditorHost host;
    return host;
}

QList<std::shared_ptr<OVImpositionTemplate>> ApplicationImpositionsEditorHost::impositionTemplates() const
{
    return ApplicationMenuContext::application().impositionTemplates.libraryTemplates();
}

void ApplicationImpositionsEditorHost::replaceImpositionTemplates(
    const QList<std::shared_ptr<OVImpositionTemplate>> &templates)
{
    ApplicationMenuContext &application = ApplicationMenuContext::application();
    // Must come before the loop, which looks modes up in the new list.
    application.impositionTemplates.replaceTemplates(templates);
    // Without a document controller the library is still replaced; there is just nothing to impose
    // again.
    if (!application.documents)
        return;
    for (DocumentHandle *handle : application.documents->documents()) {
        if (!handle->window())
            continue;
        DocumentImposition &document = handle->window()->documentImposition();
        // A document showing its master pages keeps showing them.
        if (document.impositionMode() == 0 || !document.activeImpositionTemplate())
            continue;
        // Looked up by identifier, because a mode follows the template's place in the list, and
        // that may have changed: a template moved from second to fourth place needs a new mode
        // though it is the same template.
        document.setImpositionMode(application.impositionTemplates.impositionModeForTemplateWithID(
            document.activeImpositionTemplate()->uniqueID()));
    }
}

int ApplicationImpositionsEditorHost::impositionEditorSelectionIndex() const
{
    return ApplicationMenuContext::application().impositionEditorSelectionIndex;
}

void ApplicationImpositionsEditorHost::setImpositionEditorSelectionIndex(int index)
{
    ApplicationMenuContext::application().impositionEditorSelectionIndex = index;
}
