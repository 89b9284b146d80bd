#pragma once

#include <QtGlobal>

#include <functional>

// The main thread owns every model object and widget. Work done elsewhere
// hands its results over with these calls.
//
// Without an application object there is no event loop to hand work to:
// every thread then counts as the main thread and calls run at once.

bool isMainThread();

// Stops a debug build where code off the main thread reaches what only the
// main thread may touch: the model and the files the kit has open.
inline void assertMainThread()
{
    Q_ASSERT_X(isMainThread(), "assertMainThread", "called off the main thread");
}

// Runs fn at once when called on the main thread; otherwise queues it to the
// main thread's event loop and, when waitUntilDone is set, blocks until it
// has run there.
void performOnMainThread(std::function<void()> fn, bool waitUntilDone = false);
