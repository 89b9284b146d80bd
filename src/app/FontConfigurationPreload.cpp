#include "FontConfigurationPreload.h"

#include <fontconfig/fontconfig.h>

#include <thread>

void FontConfigurationPreload::start()
{
    // Never joined: the process may end before it is done.
    std::thread([] { FcInit(); }).detach();
}
