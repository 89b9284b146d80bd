/*
 * Flushes the C streams, which _exit would leave unwritten, then ends the process.
 */
#include "ApplicationExit.h"

#include <cstdio>

#include <unistd.h>

void exitWithoutJoiningWorkers(int status)
{
    std::fflush(nullptr);
    ::_exit(status);
}
