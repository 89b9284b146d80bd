#include "platform/scripting/ScriptWatchdog.h"

#include <QJSEngine>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

ScriptWatchdog::ScriptWatchdog(QJSEngine &engine, const ScriptStops &stops)
{
    // Without a way to wake the watcher, nothing is watched.
    const bool watching = stops.timeLimit.count() > 0 || stops.senderSocket >= 0;
    if (!watching || pipe2(m_wake, O_CLOEXEC) != 0)
        return;
    // The connection is watched through a descriptor of the watcher's own:
    // the owner of the socket may close it while the script runs (when the
    // sender hangs up), and its number may then name another file.
    ScriptStops watched = stops;
    if (stops.senderSocket >= 0)
        watched.senderSocket = m_sender = fcntl(stops.senderSocket, F_DUPFD_CLOEXEC, 0);
    m_thread = std::thread([this, &engine, watched] { watch(engine, watched); });
}

ScriptWatchdog::~ScriptWatchdog()
{
    stop();
}

ScriptWatchdog::Reason ScriptWatchdog::stop()
{
    if (!m_thread.joinable())
        return m_reason;
    const char wake = 1;
    while (write(m_wake[1], &wake, 1) < 0 && errno == EINTR) {
    }
    m_thread.join();
    close(m_wake[0]);
    close(m_wake[1]);
    if (m_sender >= 0)
        close(m_sender);
    return m_reason;
}

void ScriptWatchdog::watch(QJSEngine &engine, ScriptStops stops)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + stops.timeLimit;
    pollfd watched[2] = {{m_wake[0], POLLIN, 0}, {stops.senderSocket, POLLRDHUP, 0}};
    for (;;) {
        int timeout = -1;
        if (stops.timeLimit.count() > 0) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
            timeout = int(std::clamp<long long>(left.count(), 0, 60000));
        }
        // A negative descriptor is left out by poll itself.
        const int ready = poll(watched, 2, timeout);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0 || watched[0].revents != 0)
            return;
        if (watched[1].revents != 0) {
            m_reason = Reason::SenderGone;
            break;
        }
        if (stops.timeLimit.count() > 0 && Clock::now() >= deadline) {
            m_reason = Reason::TimeLimit;
            break;
        }
    }
    engine.setInterrupted(true);
}
