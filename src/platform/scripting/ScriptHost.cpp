/*
 * Runs scripts through a worker and turns the way each run ended into a value or an error line.
 * Values cross through m_objects: setGlobal sends them toward the script, while evaluate and run
 * bring the completion back into m_engine. run also keeps a watchdog for the length of the
 * evaluation, then judges quitting first, a watchdog stop second and the script's own result last.
 */
#include "platform/scripting/ScriptHost.h"

#include "platform/scripting/ScriptWorker.h"

#include <QCoreApplication>

namespace {

QString stoppedLine(ScriptWatchdog::Reason reason, const ScriptStops &stops)
{
    if (reason == ScriptWatchdog::Reason::TimeLimit) {
        // A count of 1500 is shown as 1.5 seconds.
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

QString quitLine()
{
    return QStringLiteral("error %1: %2")
        .arg(ScriptHost::GenericErrorNumber)
        .arg(QCoreApplication::translate("ScriptHost", "The script was stopped: the application quit."));
}

} // namespace

ScriptHost::ScriptHost(Sink output)
    : m_objects(m_engine), m_worker(std::make_unique<ScriptWorker>(m_objects, std::move(output)))
{
}

ScriptHost::~ScriptHost()
{
    // A script that would not stop while the application quit still runs on
    // its thread: it is left to the end of the process.
    if (m_worker->abandoned())
        (void)m_worker.release();
}

void ScriptHost::setGlobal(const QString &name, const QJSValue &value)
{
    m_worker->setGlobal(name, m_objects.toBridge(value));
}

QJSValue ScriptHost::evaluate(const QString &source, const QString &fileName, bool *threw)
{
    const ScriptWorker::Completion completion = m_worker->evaluate(source, fileName);
    // An interrupted evaluation counts as thrown, although the script itself threw nothing.
    if (threw)
        *threw = completion.threw || completion.interrupted;
    return m_objects.fromBridge(completion.value);
}

ScriptOutcome ScriptHost::run(const QString &source, const QString &fileName, const QStringList &arguments,
                              const ScriptStops &stops)
{
    setGlobal(QStringLiteral("args"), m_engine.toScriptValue(arguments));
    ScriptWatchdog watchdog(m_worker->engine(), stops);
    const ScriptWorker::Completion completion = m_worker->evaluate(source, fileName);
    const ScriptWatchdog::Reason stopped = watchdog.stop();
    if (completion.quitting)
        return {1, quitLine()};
    if (stopped != ScriptWatchdog::Reason::None) {
        // The interrupt flag stays set until it is cleared, and the next run in this engine would
        // end at once.
        m_worker->engine().setInterrupted(false);
        return {1, stoppedLine(stopped, stops)};
    }
    const QJSValue result = m_objects.fromBridge(completion.value);
    // A script that merely ends with an Error as its value fails as well, just as if it had thrown
    // it.
    if (!completion.threw && !result.isError())
        return {};
    return {1, errorLine(result)};
}

// An Error with number -10000 and message "No" gives "error -10000: No"; a thrown text "No" has
// neither property and gives "error -2700: No".
QString ScriptHost::errorLine(const QJSValue &error)
{
    const QJSValue number = error.isObject() ? error.property(QStringLiteral("number")) : QJSValue();
    const QJSValue message = error.isObject() ? error.property(QStringLiteral("message")) : QJSValue();
    const int code = number.isNumber() ? number.toInt() : GenericErrorNumber;
    const QString text = message.isUndefined() ? error.toString() : message.toString();
    return QStringLiteral("error %1: %2").arg(code).arg(text);
}
