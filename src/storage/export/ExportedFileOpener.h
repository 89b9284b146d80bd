#pragma once

#include <QString>

// Opens PDFs an export has just written, for the user to look at them: the
// application supplies it.
class ExportedFileOpener
{
public:
    virtual ~ExportedFileOpener() = default;
    // As a document of this application, in a window of its own.
    virtual void openAsDocument(const QString &path) = 0;
    // With the desktop's own PDF viewer.
    virtual void openInViewer(const QString &path) = 0;
};
