#pragma once

#include <atomic>
#include <chrono>
#include <thread>

class QJSEngine;

// What ends a script that nobody can end from inside it (a loop that never
// stops): a time limit, and the connection of the command that sent it,
// whose closing means nobody waits for the outcome any more.
struct ScriptStops
{
    // No limit when zero.
    std::chrono::milliseconds timeLimit{0};
    // A connected socket; none when negative.
    int senderSocket = -1;
};

// Watches a script's run from a thread of its own and interrupts the engine
// when one of the stops is reached. The engine runs where it always does;
// interrupting it is the one thing another thread may do to it.
class ScriptWatchdog
{
public:
    enum class Reason { None, TimeLimit, SenderGone };

    ScriptWatchdog(QJSEngine &engine, const ScriptStops &stops);
    ~ScriptWatchdog();
    ScriptWatchdog(const ScriptWatchdog &) = delete;
    ScriptWatchdog &operator=(const ScriptWatchdog &) = delete;

    // Stops watching and answers why the engine was interrupted, None when
    // it was not; an interrupted engine stays so.
    Reason stop();

private:
    void watch(QJSEngine &engine, ScriptStops stops);

    std::atomic<Reason> m_reason = Reason::None;
    int m_wake[2] = {-1, -1};
    int m_sender = -1;
    std::thread m_thread;
};
