#pragma once

#include "platform/scripting/ScriptWatchdog.h"

#include <QJSEngine>
#include <QString>
#include <QStringList>

#include <functional>

// How a script run ended: exit status 0 on success, 1 after an uncaught
// error, whose line for standard error is errorLine ("error N: text").
struct ScriptOutcome
{
    int exitStatus = 0;
    QString errorLine;
};

// Runs one JavaScript file in an engine of its own, with the globals
// `args` (the arguments after the file) and `console`, whose log writes its
// arguments, joined by spaces, as one line to the output sink. Callers add
// further globals (`app`) before running.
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

    QJSEngine &engine() { return m_engine; }
    void setGlobal(const QString &name, const QJSValue &value);

    // Interrupts the script at the first of stops it reaches; the outcome
    // says which.
    ScriptOutcome run(const QString &source, const QString &fileName, const QStringList &arguments,
                      const ScriptStops &stops = {});

    // The line an uncaught value reports.
    static QString errorLine(const QJSValue &error);

private:
    QJSEngine m_engine;
};
