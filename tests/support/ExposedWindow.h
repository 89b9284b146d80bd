#pragma once

class QWidget;

// Shows window and waits until it is on screen; throws when it never gets
// there, so that a test driving it with the mouse fails rather than clicks
// into nothing.
void showExposed(QWidget &window);

// The same, and waits until window is the active one, the one focus
// changes happen in; throws when it never becomes active.
void showActive(QWidget &window);
