/*
 * Shows a window and turns a timed-out wait for its exposure into an exception.
 */
#include "ExposedWindow.h"

#include <QTest>
#include <QWidget>

#include <stdexcept>

void showExposed(QWidget &window)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        throw std::runtime_error("the test's window was never shown on screen");
}
