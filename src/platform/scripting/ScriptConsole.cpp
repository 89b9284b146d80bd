#include "platform/scripting/ScriptConsole.h"

#include <QJSEngine>

QJSValue ScriptConsole::make(QJSEngine &engine, Sink sink)
{
    // Native methods take a fixed count of arguments; log takes any.
    const QJSValue wrap = engine.evaluate(QStringLiteral(
        "(function (sink) { return { log: function () {"
        " sink.write(Array.prototype.map.call(arguments, String).join(' ')); } }; })"));
    return wrap.call({engine.newQObject(new ScriptConsole(std::move(sink)))});
}

void ScriptConsole::write(const QString &line) const
{
    if (m_sink)
        m_sink(line);
}

#include "moc_ScriptConsole.cpp"
