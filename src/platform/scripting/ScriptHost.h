#pragma once

#include "platform/scripting/ScriptObjectTable.h"
#include "platform/scripting/ScriptWatchdog.h"

#include <QJSEngine>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class ScriptWorker;

// How a script run ended: exit status 0 on success, 1 after an uncaught
// error, whose line for standard error is errorLine ("error N: text").
struct ScriptOutcome
{
    int exitStatus = 0;
    QString errorLine;
};

// Runs JavaScript files with the globals `args` (the arguments after the
// file) and `console`, whose log writes its arguments, joined by spaces, as
// one line to the output sink. Callers add further globals (`app`) before
// running.
//
// Scripts run on a thread of their own, in an engine of their own that
// keeps its globals from one run to the next. The application's objects
// stay on the thread that made the host, made in engine(); a script reaches
// them through that thread, which serves it from an event loop while the
// script runs, so a window keeps answering meanwhile.
class ScriptHost
{
public:
    // The number an uncaught error without a number of its own reports
    // (a TypeError, a thrown text).
    static constexpr int GenericErrorNumber = -2700;
    // The number of a script stopped at its time limit.
    static constexpr int TimedOutErrorNumber = -1712;

    using Sink = std::function<void(const QString &line)>;

    explicit ScriptHost(Sink output);
    ~ScriptHost();
    ScriptHost(const ScriptHost &) = delete;
    ScriptHost &operator=(const ScriptHost &) = delete;

    // Where the application's objects for scripts are made.
    QJSEngine &engine() { return m_engine; }
    // value, of engine(), as a global of the scripts.
    void setGlobal(const QString &name, const QJSValue &value);

    // Interrupts the script at the first of stops it reaches, or when the
    // application quits; the outcome says which.
    ScriptOutcome run(const QString &source, const QString &fileName, const QStringList &arguments,
                      const ScriptStops &stops = {});
    // Runs source as QJSEngine::evaluate does and answers, in engine(), the
    // value it ended with or what it threw (*threw says which).
    QJSValue evaluate(const QString &source, const QString &fileName = QString(), bool *threw = nullptr);

    // The line an uncaught value reports.
    static QString errorLine(const QJSValue &error);

    // How many of the application's objects scripts have been handed and
    // can still reach.
    size_t objectsHandedOut() const { return m_objects.size(); }

private:
    QJSEngine m_engine;
    ScriptObjectTable m_objects;
    std::unique_ptr<ScriptWorker> m_worker;
};
