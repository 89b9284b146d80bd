/*
 * Shows a window and waits in turn for its exposure, its filled lists and one further second,
 * giving up if either of the first two fails.
 */
#include "SettledWindow.h"

#include "app/DocumentWindow.h"

#include <QTest>

#include <cstdio>

bool showSettled(DocumentWindow &window, const char *program)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "%s: the window does not show\n", program);
        return false;
    }
    if (!QTest::qWaitFor([&window] { return window.areListsFilled(); }, 60000)) {
        std::fprintf(stderr, "%s: the window's lists did not fill within a minute\n", program);
        return false;
    }
    // Events are still processed during this wait, so pending drawing can proceed.
    QTest::qWait(1000);
    return true;
}
