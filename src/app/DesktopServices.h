#pragma once

#include <QUrl>

// What the desktop does with a file or folder handed to it: a PDF opens in
// its viewer, a folder in its file manager. Tests put one of their own in
// place of the desktop's, so that nothing is launched.
class DesktopServices
{
public:
    virtual ~DesktopServices() = default;
    // False when the desktop could not open it.
    virtual bool openUrl(const QUrl &url) = 0;

    // The desktop's own.
    static DesktopServices &system();
};
