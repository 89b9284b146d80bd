#pragma once

#include <functional>

// Time and delayed calls for logic that counts clicks and repeats steps, so
// that tests can move time themselves instead of waiting.
class EventScheduler {
public:
    virtual ~EventScheduler() = default;

    // Seconds on a clock that never goes back.
    virtual double now() const = 0;
    // Runs the call on this thread's event loop after the given seconds.
    virtual void callAfter(double seconds, std::function<void()> call) = 0;

    // The main thread's event loop and a monotonic clock.
    static EventScheduler &mainLoop();
};
