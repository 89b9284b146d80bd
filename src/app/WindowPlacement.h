#pragma once

#include <QRect>
#include <QSize>

// Where a window opens: wholly on its screen. All in global coordinates;
// available is the screen's available geometry, and a frame is a window's
// outer rectangle, its title bar included.

// frame moved, and shrunk where it is larger than available, so that it lies
// wholly inside available.
QRect windowFrameOnScreen(const QRect &frame, const QRect &available);

// The frame of a window of size opened after the window at previous: one
// step down and right of it, or back at available's top-left when it would
// pass available's right or bottom edge there.
QRect cascadedWindowFrame(const QRect &previous, const QSize &size, const QRect &available);

class QWidget;

// Places window, not shown yet, wholly on the screen: a step down and right
// of after when there is one (see cascadedWindowFrame), else in the middle
// of its screen.
void placeNewWindow(QWidget &window, const QWidget *after);
// Moves window, not shown yet, as little as it takes to be wholly on its
// screen.
void keepWindowOnScreen(QWidget &window);
