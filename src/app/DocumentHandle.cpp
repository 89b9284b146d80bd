#include "DocumentHandle.h"

#include "DocumentWindow.h"
#include "document/PDFOrvelDocument.h"

DocumentHandle::DocumentHandle(DocumentWindow *window)
    : m_sessionID(window->document()->sessionID()), m_window(window)
{
}

PDFOrvelDocument *DocumentHandle::document() const
{
    return m_window ? m_window->document() : nullptr;
}

QString DocumentHandle::filePath() const
{
    return m_window ? m_window->filePath() : QString();
}
