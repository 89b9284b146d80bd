#include "DocumentHandle.h"

#include "DocumentWindow.h"
#include "document/DocumentParts.h"

DocumentHandle::DocumentHandle(DocumentWindow *window)
    : m_sessionID(window->documentParts()->sessionID()), m_window(window)
{
}

QString DocumentHandle::sessionID() const
{
    // A reverted document is a new one, with a session of its own.
    if (const DocumentParts *shown = documentParts())
        return shown->sessionID();
    return m_sessionID;
}

PDFOrvelDocument *DocumentHandle::document() const
{
    return m_window ? m_window->document() : nullptr;
}

DocumentParts *DocumentHandle::documentParts() const
{
    return m_window ? m_window->documentParts() : nullptr;
}

QString DocumentHandle::filePath() const
{
    return m_window ? m_window->filePath() : QString();
}
