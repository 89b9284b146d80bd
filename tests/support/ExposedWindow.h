#pragma once

class QWidget;

// Shows window and waits until it is on screen; throws when it never gets
// there, so that a test driving it with the mouse fails rather than clicks
// into nothing.
void showExposed(QWidget &window);
