#include "platform/scripting/ScriptHost.h"

#include "platform/scripting/ScriptConsole.h"

ScriptHost::ScriptHost(Sink output)
{
    setGlobal(QStringLiteral("console"), ScriptConsole::make(m_engine, std::move(output)));
}

void ScriptHost::setGlobal(const QString &name, const QJSValue &value)
{
    m_engine.globalObject().setProperty(name, value);
}

ScriptOutcome ScriptHost::run(const QString &source, const QString &fileName, const QStringList &arguments)
{
    setGlobal(QStringLiteral("args"), m_engine.toScriptValue(arguments));
    QStringList trace;
    const QJSValue result = m_engine.evaluate(source, fileName, 1, &trace);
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
