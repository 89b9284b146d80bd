/*
 * Makes a change of document attributes undoable by registering a call to the same function with
 * the old values, so undoing registers the values it replaces in turn.
 */
#include "model/pages/OVPDFDocument_Extensions.h"

#include "model/pages/OVPDFDocument.h"
#include "model/pages/PDFOrvelDocumentServices.h"
#include "platform/core/UndoManager.h"

#include <QPointer>

void undoableSetDocumentAttributes(OVPDFDocument &document, const QVariantMap &attributes)
{
    if (PDFOrvelDocumentServices *services = document.delegate()) {
        // The pointer turns null when the document is destroyed, so an undo step that outlives it
        // does nothing.
        QPointer<OVPDFDocument> guard(&document);
        services->undoManager().registerUndo(static_cast<QObject *>(&document),
                                             [guard, old = document.documentAttributes()] {
                                                 if (guard)
                                                     undoableSetDocumentAttributes(*guard, old);
                                             });
    }
    document.setDocumentAttributes(attributes);
    document.setDirty(true);
}
