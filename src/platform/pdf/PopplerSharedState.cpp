/*
 * Builds and discards one poppler GfxState per process.
 */
#include "private/PopplerSharedState.h"

#include <GfxState.h>
#include <Page.h>

#include <mutex>

void preparePopplerSharedState()
{
    static std::once_flag once;
    // Concurrent callers block here until the first one finishes.
    std::call_once(once, [] {
        const PDFRectangle box(0, 0, 1, 1);
        const GfxState state(72, 72, &box, 0, true);
    });
}
