#pragma once

#include <QElapsedTimer>
#include <QTimer>

// Turns of the main thread's event loop, watched from a timer firing every
// intervalMs milliseconds: the longest wall-clock gap between two turns (a stall), and
// the most processor time the thread spent within one gap, the part of a
// stall the process itself causes; the rest is the machine giving the
// thread no processor.
class TurnProbe
{
public:
    explicit TurnProbe(int intervalMs = 1);
    double longestStall() const { return m_longestStall; }
    double busiestTurn() const { return m_busiestTurn; }

private:
    void turn();

    QElapsedTimer m_clock;
    QTimer m_timer;
    qint64 m_lastWall = 0;
    double m_lastProcessor = 0;
    double m_longestStall = 0;
    double m_busiestTurn = 0;
};
