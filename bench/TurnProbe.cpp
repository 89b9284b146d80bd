/*
 * On each timeout, takes the wall clock and the thread's processor time, and keeps the largest
 * increase of each; the two may come from different gaps.
 */
#include "TurnProbe.h"

#include <algorithm>
#include <ctime>

namespace {

double threadProcessorMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

} // namespace

TurnProbe::TurnProbe(int intervalMs)
{
    m_clock.start();
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { turn(); });
    // Both readings precede the timer's start; otherwise the first turn would count all processor
    // time the thread had used before.
    m_lastWall = m_clock.nsecsElapsed();
    m_lastProcessor = threadProcessorMilliseconds();
    m_timer.start(intervalMs);
}

void TurnProbe::turn()
{
    const qint64 wall = m_clock.nsecsElapsed();
    const double processor = threadProcessorMilliseconds();
    m_longestStall = std::max(m_longestStall, double(wall - m_lastWall) / 1e6);
    m_busiestTurn = std::max(m_busiestTurn, processor - m_lastProcessor);
    m_lastWall = wall;
    m_lastProcessor = processor;
}
