/*
 * Gives scripts access to the documents held by a DocumentController. Scripts pass
 * PDFOrvelDocument objects while the controller works with DocumentHandle objects, so the path and
 * move calls first find the handle by comparing document addresses. Opening swaps the error
 * reporter for the length of the call, so that a failure's message reaches the script.
 */
#include "WindowScriptDocuments.h"

#include "DocumentController.h"
#include "DocumentHandle.h"
#include "DocumentWindow.h"
#include "app/OVDocumentSaveController.h"

PDFOrvelDocument *WindowScriptDocuments::open(const QString &path, QString *errorMessage)
{
    QString reason = QObject::tr("The file \"%1\" could not be opened.").arg(path);
    DocumentOpener &opener = m_controller.opener();
    const DocumentOpener::ErrorReporter userReporter = opener.errorReporter();
    // The lambda writes to the local reason, so the earlier reporter must be back in place before
    // this method returns. The last of several messages wins, and without one the general text
    // above stands.
    opener.setErrorReporter([&reason](const QString &message) { reason = message; });
    DocumentHandle *handle = m_controller.openDocumentWithContentsOfURL(path);
    opener.setErrorReporter(userReporter);
    if (!handle) {
        *errorMessage = reason;
        return nullptr;
    }
    return handle->document();
}

QList<PDFOrvelDocument *> WindowScriptDocuments::documents() const
{
    QList<PDFOrvelDocument *> documents;
    for (DocumentHandle *handle : m_controller.documents())
        if (PDFOrvelDocument *document = handle->document())
            documents.append(document);
    return documents;
}

PDFOrvelDocument *WindowScriptDocuments::activeDocument() const
{
    DocumentHandle *handle = m_controller.currentDocument();
    return handle ? handle->document() : nullptr;
}

QString WindowScriptDocuments::filePath(const PDFOrvelDocument &document) const
{
    DocumentHandle *handle = handleOf(document);
    return handle ? handle->filePath() : QString();
}

// Touches no file: it emits documentSaved with the new path, and does nothing for a document
// without a handle or a window.
void WindowScriptDocuments::moveTo(PDFOrvelDocument &document, const QString &path)
{
    DocumentHandle *handle = handleOf(document);
    if (handle && handle->window())
        emit handle->window()->saveController().documentSaved(path);
}

DocumentHandle *WindowScriptDocuments::handleOf(const PDFOrvelDocument &document) const
{
    for (DocumentHandle *handle : m_controller.documents())
        if (handle->document() == &document)
            return handle;
    return nullptr;
}
