#include "platform/services/PulseAudioVolume.h"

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

class PulseConnection {
public:
    PulseConnection()
        : m_loop(pa_mainloop_new())
    {
        m_context = pa_context_new(pa_mainloop_get_api(m_loop), "PDFOrvel Pro");
        if (!m_context || pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
            return;
        m_ready = runUntil([this] {
            const pa_context_state_t state = pa_context_get_state(m_context);
            return state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state);
        }) && pa_context_get_state(m_context) == PA_CONTEXT_READY;
    }

    ~PulseConnection()
    {
        if (m_context) {
            pa_context_disconnect(m_context);
            pa_context_unref(m_context);
        }
        pa_mainloop_free(m_loop);
    }

    bool isReady() const { return m_ready; }
    pa_context *context() const { return m_context; }

    // Runs the loop until the operation is done; false on a time-out.
    bool wait(pa_operation *operation)
    {
        if (!operation)
            return false;
        const bool done = runUntil([operation] { return pa_operation_get_state(operation) != PA_OPERATION_RUNNING; });
        pa_operation_unref(operation);
        return done;
    }

private:
    bool runUntil(const std::function<bool()> &finished)
    {
        QElapsedTimer clock;
        clock.start();
        while (!finished()) {
            if (clock.elapsed() > answerTimeoutMs)
                return false;
            if (pa_mainloop_iterate(m_loop, 0, nullptr) == 0)
                ::usleep(1000);
        }
        return true;
    }

    pa_mainloop *m_loop;
    pa_context *m_context = nullptr;
    bool m_ready = false;
};

struct SinkState {
    QString name;
    pa_cvolume volume{};
    bool found = false;
};

std::optional<SinkState> defaultSink(PulseConnection &connection)
{
    QString sinkName;
    auto serverInfo = [](pa_context *, const pa_server_info *info, void *user) {
        if (info && info->default_sink_name)
            *static_cast<QString *>(user) = QString::fromUtf8(info->default_sink_name);
    };
    if (!connection.wait(pa_context_get_server_info(connection.context(), serverInfo, &sinkName)) || sinkName.isEmpty())
        return std::nullopt;
    SinkState sink;
    sink.name = sinkName;
    auto sinkInfo = [](pa_context *, const pa_sink_info *info, int end, void *user) {
        auto *state = static_cast<SinkState *>(user);
        if (!end && info) {
            state->volume = info->volume;
            state->found = true;
        }
    };
    const QByteArray name = sinkName.toUtf8();
    if (!connection.wait(pa_context_get_sink_info_by_name(connection.context(), name.constData(), sinkInfo, &sink))
        || !sink.found)
        return std::nullopt;
    return sink;
}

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
    PulseConnection connection;
    if (!connection.isReady()) {
        warnOnce("no sound server answers");
        return std::nullopt;
    }
    const std::optional<SinkState> sink = defaultSink(connection);
    if (!sink) {
        warnOnce("the sound server names no default output");
        return std::nullopt;
    }
    return double(pa_cvolume_avg(&sink->volume)) / double(PA_VOLUME_NORM);
}

bool PulseAudioVolume::setVolume(double volume)
{
    PulseConnection connection;
    if (!connection.isReady())
        return false;
    const std::optional<SinkState> sink = defaultSink(connection);
    if (!sink)
        return false;
    pa_cvolume target = sink->volume;
    pa_cvolume_set(&target, target.channels, pa_volume_t(std::lround(std::clamp(volume, 0.0, 1.0) * PA_VOLUME_NORM)));
    const QByteArray name = sink->name.toUtf8();
    auto ignore = [](pa_context *, int, void *) {};
    return connection.wait(pa_context_set_sink_mute_by_name(connection.context(), name.constData(), volume == 0.0, ignore, nullptr))
        && connection.wait(pa_context_set_sink_volume_by_name(connection.context(), name.constData(), &target, ignore, nullptr));
}
