#pragma once

#include "platform/scripting/ScriptBridgeValue.h"

#include <QJSValue>
#include <QObject>

#include <functional>

class QJSEngine;
class ScriptBridgeChannel;
class ScriptObjectTable;

// The application's objects as a script sees them in an engine of its own,
// on its own thread: each handle the table gives out is a JavaScript Proxy
// whose every use (reading, setting, listing properties, calling) is done
// by the table on the main thread, through the channel, while the script
// waits. What the table answers as thrown is thrown here.
class ScriptObjectProxies : public QObject
{
    Q_OBJECT
public:
    // Made on the engine's thread, and owned by the engine. table is used
    // only by tasks the channel runs on the main thread.
    ScriptObjectProxies(QJSEngine &engine, ScriptBridgeChannel &channel, ScriptObjectTable &table);

    // A value of the script on its way to the application: proxies become
    // their handles, the script's own functions undefined, the rest copies.
    ScriptBridgeValue toBridge(const QJSValue &value) const;
    QJSValue toScript(const ScriptBridgeValue &value) const;

    // The traps of every proxy.
    Q_INVOKABLE QJSValue get(double handle, const QString &key);
    Q_INVOKABLE QJSValue set(double handle, const QString &key, const QJSValue &value);
    Q_INVOKABLE QJSValue has(double handle, const QString &key);
    Q_INVOKABLE QJSValue remove(double handle, const QString &key);
    Q_INVOKABLE QJSValue keys(double handle);
    Q_INVOKABLE QJSValue describe(double handle, const QString &key);
    Q_INVOKABLE QJSValue apply(double handle, const QJSValue &self, const QJSValue &arguments);

private:
    using Operation = std::function<ScriptBridgeAnswer(ScriptObjectTable &table, const ScriptBridgeValue &handle)>;
    QJSValue answer(double handle, const Operation &operation);
    std::optional<ScriptBridgeValue> keep(const QJSValue &value) const;

    QJSEngine &m_engine;
    ScriptBridgeChannel &m_channel;
    ScriptObjectTable &m_table;
    QJSValue m_wrap;
    QJSValue m_handleOf;
};
