#include "FontConfigurationPreload.h"

#include <QFontDatabase>

#include <fontconfig/fontconfig.h>

#include <thread>

// Never joined: the process may end before they are done.

void FontConfigurationPreload::start()
{
    std::thread([] { FcInit(); }).detach();
}

void FontConfigurationPreload::startFontList()
{
    // Qt's font database serves every thread under a lock of its own.
    std::thread([] { QFontDatabase::families(); }).detach();
}
