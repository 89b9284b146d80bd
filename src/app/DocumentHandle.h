#pragma once

#include <QPointer>
#include <QString>

class DocumentParts;
class DocumentWindow;
class PDFOrvelDocument;

// One open document as the application knows it: its session ID, the
// document, the file it was read from and the window that shows it, which
// owns the document and goes with it when closed.
class DocumentHandle
{
public:
    explicit DocumentHandle(DocumentWindow *window);

    // The document's session ID, kept after its window is gone.
    QString sessionID() const;
    // Null once the window is gone.
    DocumentWindow *window() const { return m_window; }
    PDFOrvelDocument *document() const;
    // The same document's parts.
    DocumentParts *documentParts() const;
    // Empty for an untitled document.
    QString filePath() const;

private:
    QString m_sessionID;
    QPointer<DocumentWindow> m_window;
};
