#include "DocumentHandle.h"

#include "DocumentWindow.h"
#include "platform/core/Uuid.h"

DocumentHandle::DocumentHandle(DocumentWindow *window)
    : m_sessionID(uuidString()), m_window(window)
{
}

PDFDocument *DocumentHandle::document() const
{
    return m_window ? m_window->document() : nullptr;
}

QString DocumentHandle::filePath() const
{
    return m_window ? m_window->filePath() : QString();
}
