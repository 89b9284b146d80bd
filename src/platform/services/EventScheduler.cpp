/*
 * Implements the scheduler with Qt's single-shot timers and an elapsed timer. The one instance is
 * made on the first call of mainLoop(), and its clock counts from then, so only differences
 * between times mean anything.
 */
#include "platform/services/EventScheduler.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cmath>

namespace {

class MainLoopScheduler final : public EventScheduler {
public:
    MainLoopScheduler() { m_clock.start(); }

    double now() const override { return double(m_clock.nsecsElapsed()) / 1e9; }

    void callAfter(double seconds, std::function<void()> call) override
    {
        // Rounds to whole milliseconds, 0.35 giving 350; a negative delay runs the call as soon as
        // the loop is free.
        const int milliseconds = int(std::lround(std::max(0.0, seconds) * 1000.0));
        // With the application as context, the call runs on its thread and is dropped once the
        // application object is gone.
        QTimer::singleShot(milliseconds, QCoreApplication::instance(), std::move(call));
    }

private:
    QElapsedTimer m_clock;
};

} // namespace

EventScheduler &EventScheduler::mainLoop()
{
    static MainLoopScheduler scheduler;
    return scheduler;
}
