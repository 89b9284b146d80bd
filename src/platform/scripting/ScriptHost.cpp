#include "platform/scripting/ScriptHost.h"

#include "platform/scripting/ScriptConsole.h"

#include <QCoreApplication>

namespace {

QString stoppedLine(ScriptWatchdog::Reason reason, const ScriptStops &stops)
{
    if (reason == ScriptWatchdog::Reason::TimeLimit) {
        const double seconds = double(stops.timeLimit.count()) / 1000;
        return QStringLiteral("error %1: %2")
            .arg(ScriptHost::TimedOutErrorNumber)
            .arg(QCoreApplication::translate("ScriptHost", "The script took too long and was stopped (time limit %1 s).")
                     .arg(seconds));
    }
    return QStringLiteral("error %1: %2")
        .arg(ScriptHost::GenericErrorNumber)
        .arg(QCoreApplication::translate("ScriptHost", "The script was stopped: the command that sent it ended."));
}

} // namespace

ScriptHost::ScriptHost(Sink output)
{
    setGlobal(QStringLiteral("console"), ScriptConsole::make(m_engine, std::move(output)));
}

void ScriptHost::setGlobal(const QString &name, const QJSValue &value)
{
    m_engine.globalObject().setProperty(name, value);
}

ScriptOutcome ScriptHost::run(const QString &source, const QString &fileName, const QStringList &arguments,
                              const ScriptStops &stops)
{
    setGlobal(QStringLiteral("args"), m_engine.toScriptValue(arguments));
    QStringList trace;
    ScriptWatchdog watchdog(m_engine, stops);
    const QJSValue result = m_engine.evaluate(source, fileName, 1, &trace);
    const ScriptWatchdog::Reason stopped = watchdog.stop();
    if (stopped != ScriptWatchdog::Reason::None) {
        m_engine.setInterrupted(false);
        return {1, stoppedLine(stopped, stops)};
    }
    if (trace.isEmpty() && !result.isError())
        return {};
    return {1, errorLine(result)};
}

QString ScriptHost::errorLine(const QJSValue &error)
{
    const QJSValue number = error.isObject() ? error.property(QStringLiteral("number")) : QJSValue();
    const QJSValue message = error.isObject() ? error.property(QStringLiteral("message")) : QJSValue();
    const int code = number.isNumber() ? number.toInt() : GenericErrorNumber;
    const QString text = message.isUndefined() ? error.toString() : message.toString();
    return QStringLiteral("error %1: %2").arg(code).arg(text);
}
