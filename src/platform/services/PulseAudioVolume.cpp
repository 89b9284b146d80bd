/*
 * Reads and sets the volume of the default sink through libpulse, loaded at run time. Each request
 * opens a PulseConnection, which drives its own main loop on the calling thread, asks the server
 * for the name of its default sink and then for that sink's volume. libpulse answers through
 * callbacks that run only while that loop is turned, so every question is followed by a wait. The
 * caller is blocked meanwhile, and each wait has its own time limit.
 */
#include "platform/services/PulseAudioVolume.h"

#include "platform/services/SharedLibrary.h"

#include <QElapsedTimer>
#include <QString>
#include <QtGlobal>

#include <pulse/pulseaudio.h>

#include <cmath>
#include <functional>

#include <unistd.h>

namespace {

// A server that does not answer within this time counts as none.
constexpr qint64 answerTimeoutMs = 2000;

// libpulse's functions, opened when the system volume is first asked for.
struct Pulse {
    decltype(&pa_mainloop_new) mainloopNew = nullptr;
    decltype(&pa_mainloop_get_api) mainloopGetApi = nullptr;
    decltype(&pa_mainloop_iterate) mainloopIterate = nullptr;
    decltype(&pa_mainloop_free) mainloopFree = nullptr;
    decltype(&pa_context_new) contextNew = nullptr;
    decltype(&pa_context_connect) contextConnect = nullptr;
    decltype(&pa_context_get_state) contextGetState = nullptr;
    decltype(&pa_context_disconnect) contextDisconnect = nullptr;
    decltype(&pa_context_unref) contextUnref = nullptr;
    decltype(&pa_context_get_server_info) contextGetServerInfo = nullptr;
    decltype(&pa_context_get_sink_info_by_name) contextGetSinkInfoByName = nullptr;
    decltype(&pa_context_set_sink_mute_by_name) contextSetSinkMuteByName = nullptr;
    decltype(&pa_context_set_sink_volume_by_name) contextSetSinkVolumeByName = nullptr;
    decltype(&pa_operation_get_state) operationGetState = nullptr;
    decltype(&pa_operation_unref) operationUnref = nullptr;
    decltype(&pa_cvolume_avg) cvolumeAvg = nullptr;
    decltype(&pa_cvolume_set) cvolumeSet = nullptr;

    bool resolve(SharedLibrary &library)
    {
        // All or nothing: a single missing function makes this false, so the code below calls the
        // pointers without checking them.
        return library.resolve(mainloopNew, "pa_mainloop_new")
               && library.resolve(mainloopGetApi, "pa_mainloop_get_api")
               && library.resolve(mainloopIterate, "pa_mainloop_iterate")
               && library.resolve(mainloopFree, "pa_mainloop_free") && library.resolve(contextNew, "pa_context_new")
               && library.resolve(contextConnect, "pa_context_connect")
               && library.resolve(contextGetState, "pa_context_get_state")
               && library.resolve(contextDisconnect, "pa_context_disconnect")
               && library.resolve(contextUnref, "pa_context_unref")
               && library.resolve(contextGetServerInfo, "pa_context_get_server_info")
               && library.resolve(contextGetSinkInfoByName, "pa_context_get_sink_info_by_name")
               && library.resolve(contextSetSinkMuteByName, "pa_context_set_sink_mute_by_name")
               && library.resolve(contextSetSinkVolumeByName, "pa_context_set_sink_volume_by_name")
               && library.resolve(operationGetState, "pa_operation_get_state")
               && library.resolve(operationUnref, "pa_operation_unref")
               && library.resolve(cvolumeAvg, "pa_cvolume_avg") && library.resolve(cvolumeSet, "pa_cvolume_set");
    }
};

// Owns one main loop and one context for the length of a request. Check isReady() before asking
// anything; the destructor cleans up whether or not the connection came about.
class PulseConnection {
public:
    explicit PulseConnection(const Pulse &pulse)
        : m_pulse(pulse), m_loop(pulse.mainloopNew())
    {
        m_context = pulse.contextNew(pulse.mainloopGetApi(m_loop), "PDFOrvel Pro");
        // With PA_CONTEXT_NOAUTOSPAWN, asking for the volume does not start a server that is not
        // running. An early return leaves m_ready false.
        if (!m_context || pulse.contextConnect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
            return;
        // The wait also ends on a failed or terminated state, so a refused connection need not use
        // up the time limit. That is why the state is compared with READY once more afterwards.
        m_ready = runUntil([this] {
            const pa_context_state_t state = m_pulse.contextGetState(m_context);
            return state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state);
        }) && pulse.contextGetState(m_context) == PA_CONTEXT_READY;
    }

    ~PulseConnection()
    {
        // The context works through the main loop's API, so it must be let go before the loop is
        // freed.
        if (m_context) {
            m_pulse.contextDisconnect(m_context);
            m_pulse.contextUnref(m_context);
        }
        m_pulse.mainloopFree(m_loop);
    }

    bool isReady() const { return m_ready; }
    const Pulse &pulse() const { return m_pulse; }
    pa_context *context() const { return m_context; }

    // Runs the loop until the operation is done; false on a time-out.
    bool wait(pa_operation *operation)
    {
        // libpulse returns no operation when a request could not be sent.
        if (!operation)
            return false;
        // A cancelled operation is no longer running either and ends the wait as done, so callers
        // that need an answer check that their callback stored one.
        const bool done =
            runUntil([this, operation] { return m_pulse.operationGetState(operation) != PA_OPERATION_RUNNING; });
        // The reference is given back on a time-out as well; the operation must not be used after
        // this call.
        m_pulse.operationUnref(operation);
        return done;
    }

private:
    bool runUntil(const std::function<bool()> &finished)
    {
        QElapsedTimer clock;
        clock.start();
        while (!finished()) {
            // The limit holds for one wait, not for the whole request. volume() waits up to three
            // times, for connection, server and sink, so it can block for about 6 s; setVolume()
            // adds two more waits.
            if (clock.elapsed() > answerTimeoutMs)
                return false;
            // The loop is polled without blocking so that the clock above is checked regularly.
            // When nothing was dispatched, a pause of 1 ms keeps the polling from using a whole
            // processor core.
            if (m_pulse.mainloopIterate(m_loop, 0, nullptr) == 0)
                ::usleep(1000);
        }
        return true;
    }

    // Only referred to, so the function table must outlive the connection.
    const Pulse &m_pulse;
    pa_mainloop *m_loop;
    pa_context *m_context = nullptr;
    bool m_ready = false;
};

struct SinkState {
    QString name;
    pa_cvolume volume{};
    // Set by the callback alone; it tells a real answer from the zeroed volume above.
    bool found = false;
};

std::optional<SinkState> defaultSink(PulseConnection &connection)
{
    QString sinkName;
    // The callback captures nothing, as libpulse takes a plain function pointer; the target comes
    // through the user pointer. The name is copied because the info is valid only during the
    // callback.
    auto serverInfo = [](pa_context *, const pa_server_info *info, void *user) {
        if (info && info->default_sink_name)
            *static_cast<QString *>(user) = QString::fromUtf8(info->default_sink_name);
    };
    if (!connection.wait(connection.pulse().contextGetServerInfo(connection.context(), serverInfo, &sinkName)) || sinkName.isEmpty())
        return std::nullopt;
    SinkState sink;
    sink.name = sinkName;
    auto sinkInfo = [](pa_context *, const pa_sink_info *info, int end, void *user) {
        auto *state = static_cast<SinkState *>(user);
        // libpulse calls this for the sink and then once more with end set and no info. An unknown
        // sink brings only a call with end set, so found stays false.
        if (!end && info) {
            state->volume = info->volume;
            state->found = true;
        }
    };
    const QByteArray name = sinkName.toUtf8();
    if (!connection.wait(
            connection.pulse().contextGetSinkInfoByName(connection.context(), name.constData(), sinkInfo, &sink))
        || !sink.found)
        return std::nullopt;
    return sink;
}

// One flag serves all the reasons: after the first message, later ones stay silent even when their
// reason differs.
void warnOnce(const char *reason)
{
    static bool warned = false;
    if (!warned)
        qInfo("The system volume is left as it is: %s.", reason);
    warned = true;
}

} // namespace

std::optional<double> PulseAudioVolume::volume()
{
    const Pulse *pulse = SharedLibrary::functions<Pulse>("libpulse.so.0", nullptr);
    if (!pulse) {
        warnOnce("the sound server's library is not installed");
        return std::nullopt;
    }
    PulseConnection connection(*pulse);
    if (!connection.isReady()) {
        warnOnce("no sound server answers");
        return std::nullopt;
    }
    const std::optional<SinkState> sink = defaultSink(connection);
    if (!sink) {
        warnOnce("the sound server names no default output");
        return std::nullopt;
    }
    // The mean over the channels as a share of the normal volume: 32768 of 65536 gives 0.5. A sink
    // amplified beyond normal gives more than 1.
    return double(pulse->cvolumeAvg(&sink->volume)) / double(PA_VOLUME_NORM);
}

bool PulseAudioVolume::setVolume(double volume)
{
    const Pulse *pulse = SharedLibrary::functions<Pulse>("libpulse.so.0", nullptr);
    if (!pulse)
        return false;
    PulseConnection connection(*pulse);
    if (!connection.isReady())
        return false;
    const std::optional<SinkState> sink = defaultSink(connection);
    if (!sink)
        return false;
    // Starts from the sink's present volume to keep its number of channels, which the server
    // expects to match. All channels then get the same level.
    pa_cvolume target = sink->volume;
    // Limited to 0 to 1 before scaling, so 0.5 becomes 32768 and 1.3 becomes 65536, never an
    // amplified level.
    pulse->cvolumeSet(&target, target.channels, pa_volume_t(std::lround(std::clamp(volume, 0.0, 1.0) * PA_VOLUME_NORM)));
    const QByteArray name = sink->name.toUtf8();
    auto ignore = [](pa_context *, int, void *) {};
    // A volume of exactly 0 mutes the sink and a higher one lifts the mute, so turning the volume
    // up is heard again. The level is sent only after the mute request has finished; if that times
    // out, the volume stays as it was.
    return connection.wait(
               pulse->contextSetSinkMuteByName(connection.context(), name.constData(), volume == 0.0, ignore, nullptr))
        && connection.wait(
               pulse->contextSetSinkVolumeByName(connection.context(), name.constData(), &target, ignore, nullptr));
}
