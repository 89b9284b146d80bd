#pragma once

#include <functional>

struct inotify_event;

// Reads every event waiting on a non-blocking inotify descriptor and hands
// each to handle, in the order the kernel queued them.
void readInotifyEvents(int inotifyFD, const std::function<void(const inotify_event &)> &handle);
