#pragma once

class DocumentWindow;

// Shows window and waits until it has filled its lists and drawn its first
// pages, so that what a driver times next is its own work, not the
// opening's. On a busy machine the first page may take longer than the
// second waited, and the lists would then fill during that work. Tells
// the standard error, naming program, and answers false when the window
// did not show or settle within a minute.
bool showSettled(DocumentWindow &window, const char *program);
