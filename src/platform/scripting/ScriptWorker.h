#pragma once

#include "platform/scripting/ScriptBridgeChannel.h"
#include "platform/scripting/ScriptBridgeValue.h"

#include <QObject>
#include <QThread>

#include <functional>
#include <memory>

class QEventLoop;
class QJSEngine;
class ScriptObjectProxies;
class ScriptObjectTable;

// The thread scripts run on, with an engine of its own whose globals are
// `console` and what the host gives it. The application's objects stay on
// the thread that made the worker, in table; a script reaches them through
// proxies, and that thread does what it asks between its other events, so
// a window stays responsive while a script runs.
class ScriptWorker
{
public:
    using Sink = std::function<void(const QString &line)>;

    // On the main thread; table must outlive the worker. console.log
    // lines go to output on the main thread, in order.
    ScriptWorker(ScriptObjectTable &table, Sink output);
    ~ScriptWorker();
    ScriptWorker(const ScriptWorker &) = delete;
    ScriptWorker &operator=(const ScriptWorker &) = delete;

    // Interrupting it (QJSEngine::setInterrupted) is all another thread may
    // do with the engine.
    QJSEngine &engine() { return *m_engine; }

    void setGlobal(const QString &name, const ScriptBridgeValue &value);

    struct Completion
    {
        // The value the script ended with, or what it threw.
        ScriptBridgeValue value;
        bool threw = false;
        // Interrupted: the value says nothing.
        bool interrupted = false;
        // Interrupted because the application quits.
        bool quitting = false;
    };
    // Runs source on the worker's thread and returns when it ends; the
    // calling thread meanwhile serves the script in an event loop of its
    // own. When the application quits (its event loops are told to end),
    // the script is interrupted.
    Completion evaluate(const QString &source, const QString &fileName);

    // True after a script that ignored its interruption while the
    // application quit: the worker cannot be taken down and must be left
    // to the end of the process.
    bool abandoned() const { return m_abandoned; }

private:
    Completion run(const QString &source, const QString &fileName);

    // The receiver goes first, and with it the tasks still posted to it.
    ScriptBridgeChannel m_channel;
    QObject m_receiver;
    ScriptObjectTable &m_table;
    QThread m_thread;
    QObject *m_context;
    std::unique_ptr<QJSEngine> m_engine;
    ScriptObjectProxies *m_proxies = nullptr;
    QEventLoop *m_waiting = nullptr;
    bool m_abandoned = false;
};
