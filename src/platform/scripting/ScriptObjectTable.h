#pragma once

#include "platform/scripting/ScriptBridgeValue.h"

#include <QHash>
#include <QJSValue>

#include <vector>

class QJSEngine;
class QObject;

// The application's objects as a script on another thread reaches them: the
// values of the engine that made them (on the main thread, where they stay)
// kept under handles, and the operations a script does on a handle, run in
// that engine. What an operation throws is answered as thrown, with its
// message and number, so the script sees the error the object reported.
// Handles live as long as the table; an application object handed out again
// keeps the handle it was given first.
class ScriptObjectTable
{
public:
    explicit ScriptObjectTable(QJSEngine &engine);

    // A value of the engine on its way out: application objects and
    // functions kept under handles, the rest copied.
    ScriptBridgeValue toBridge(const QJSValue &value);
    // A value coming in: handles are the values kept, the rest copies.
    QJSValue fromBridge(const ScriptBridgeValue &value);

    ScriptBridgeAnswer get(const ScriptBridgeValue &handle, const QString &key);
    ScriptBridgeAnswer set(const ScriptBridgeValue &handle, const QString &key, const ScriptBridgeValue &value);
    ScriptBridgeAnswer has(const ScriptBridgeValue &handle, const QString &key);
    ScriptBridgeAnswer remove(const ScriptBridgeValue &handle, const QString &key);
    // The names of the object's own properties.
    ScriptBridgeAnswer keys(const ScriptBridgeValue &handle);
    // {value, writable, enumerable, configurable: true} of an own property;
    // undefined when there is none.
    ScriptBridgeAnswer describe(const ScriptBridgeValue &handle, const QString &key);
    ScriptBridgeAnswer apply(const ScriptBridgeValue &handle, const ScriptBridgeValue &self,
                             const ScriptBridgeValue &arguments);

    // How many values the table keeps.
    size_t size() const { return m_handles.size(); }

private:
    ScriptBridgeAnswer run(const QString &operation, const QJSValueList &arguments);
    std::optional<ScriptBridgeValue> keep(const QJSValue &value);
    QJSValue kept(const ScriptBridgeValue &handle) const;

    QJSEngine &m_engine;
    QJSValue m_operations;
    QJSValue m_objectPrototype;
    std::vector<QJSValue> m_handles;
    // The handle of each application object kept, by the object.
    QHash<const QObject *, size_t> m_objectHandles;
};
