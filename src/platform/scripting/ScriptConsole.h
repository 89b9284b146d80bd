#pragma once

#include <QJSValue>
#include <QObject>

#include <functional>

class QJSEngine;

// The `console` scripts write to: log(a, b, …) sends its arguments, as
// texts joined by spaces, as one line to a sink.
class ScriptConsole : public QObject
{
    Q_OBJECT
public:
    using Sink = std::function<void(const QString &line)>;

    static QJSValue make(QJSEngine &engine, Sink sink);

    Q_INVOKABLE void write(const QString &line) const;

private:
    explicit ScriptConsole(Sink sink) : m_sink(std::move(sink)) {}

    Sink m_sink;
};
