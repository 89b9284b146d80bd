/*
 * Passes each question on to the window through a QPointer, which turns null when the window is
 * destroyed; after that the pointers come back null, the path empty, and the session ID from the
 * copy taken at construction.
 */
#include "DocumentHandle.h"

#include "DocumentWindow.h"
#include "document/DocumentNotices.h"

// The window must not be null, as its session ID is read here.
DocumentHandle::DocumentHandle(DocumentWindow *window)
    : m_sessionID(window->documentNotices().sessionID()), m_window(window)
{
}

QString DocumentHandle::sessionID() const
{
    // A reverted document is a new one, with a session of its own.
    return m_window ? m_window->documentNotices().sessionID() : m_sessionID;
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
