/*
 * Lets a script use application objects from its own engine. The JavaScript traps call the
 * invokable methods below; each wraps one table operation, and answer sends it through the
 * channel, waits, and returns or throws the reply. Script values are copied to bridge form before
 * the task is sent, and replies are rebuilt after it has run. So the script's engine is touched
 * only on its own thread, and the table only inside the task.
 */
#include "platform/scripting/ScriptObjectProxies.h"

#include "platform/scripting/ScriptBridgeChannel.h"
#include "platform/scripting/ScriptObjectTable.h"

#include <QJSEngine>

namespace {

// Every proxy stands on a target of its own that holds the handle under a
// symbol no script can name. The engine accepts a property description
// from the trap only when the target has the same property, so the trap
// puts it there first.
const char *const kProxies = R"((function (native) {
    'use strict';
    var handle = Symbol('handle');
    var traps = {
        get: function (t, k) { return typeof k === 'symbol' ? t[k] : native.get(t[handle], k); },
        set: function (t, k, v) { return typeof k !== 'symbol' && native.set(t[handle], k, v); },
        has: function (t, k) { return typeof k === 'string' && native.has(t[handle], k); },
        deleteProperty: function (t, k) { return typeof k === 'symbol' || native.remove(t[handle], k); },
        ownKeys: function (t) { return native.keys(t[handle]); },
        getOwnPropertyDescriptor: function (t, k) {
            if (typeof k === 'symbol')
                return undefined;
            var d = native.describe(t[handle], k);
            if (d)
                Object.defineProperty(t, k, d);
            else
                delete t[k];
            return d;
        },
        apply: function (t, self, args) { return native.apply(t[handle], self, args); }
    };
    return {
        wrap: function (id, callable) {
            var target = callable ? () => {} : {};
            target[handle] = id;
            return new Proxy(target, traps);
        },
        handleOf: function (value) { return value[handle]; }
    };
}))";

} // namespace

ScriptObjectProxies::ScriptObjectProxies(QJSEngine &engine, ScriptBridgeChannel &channel, ScriptObjectTable &table)
    : QObject(&engine), m_engine(engine), m_channel(channel), m_table(table)
{
    // This object has the engine as its parent, so garbage collection in the script does not
    // delete it along with its wrapper.
    const QJSValue proxies = engine.evaluate(QLatin1String(kProxies)).call({engine.newQObject(this)});
    m_wrap = proxies.property(QStringLiteral("wrap"));
    m_handleOf = proxies.property(QStringLiteral("handleOf"));
}

// Reads the hidden handle symbol, which the get trap answers from the proxy's target without a
// trip to the main thread. Other values have no such symbol, yield undefined and are left to
// ScriptBridgeValue::from.
std::optional<ScriptBridgeValue> ScriptObjectProxies::keep(const QJSValue &value) const
{
    const QJSValue handle = m_handleOf.call({value});
    if (!handle.isNumber())
        return std::nullopt;
    ScriptBridgeValue kept;
    // A proxied function is marked Handle too: the table finds its entry by the number alone.
    kept.kind = ScriptBridgeValue::Kind::Handle;
    kept.number = handle.toNumber();
    return kept;
}

ScriptBridgeValue ScriptObjectProxies::toBridge(const QJSValue &value) const
{
    return ScriptBridgeValue::from(value, [this](const QJSValue &each) { return keep(each); });
}

QJSValue ScriptObjectProxies::toScript(const ScriptBridgeValue &value) const
{
    return value.toScript(m_engine, [this](const ScriptBridgeValue &handle) {
        // The second argument picks a function as the target, since a Proxy can be called only
        // when its target can.
        return m_wrap.call({handle.number, handle.kind == ScriptBridgeValue::Kind::FunctionHandle});
    });
}

QJSValue ScriptObjectProxies::answer(double handle, const Operation &operation)
{
    ScriptBridgeValue target;
    target.kind = ScriptBridgeValue::Kind::Handle;
    target.number = handle;
    ScriptBridgeAnswer answer;
    // Capturing locals by reference holds because call returns only once the task has run, or with
    // false when it will not run.
    if (!m_channel.call([&] { answer = operation(m_table, target); })) {
        // The application is quitting: nothing answers any more.
        m_engine.setInterrupted(true);
        return {};
    }
    // Rebuilding waits until the call is over, because it makes values in m_engine, which belongs
    // to this thread.
    const QJSValue value = toScript(answer.value);
    if (answer.threw)
        m_engine.throwError(value);
    return value;
}

// Keys arrive here as strings; the trap answers symbols itself.
QJSValue ScriptObjectProxies::get(double handle, const QString &key)
{
    return answer(handle, [&](ScriptObjectTable &table, const ScriptBridgeValue &target) {
        return table.get(target, key);
    });
}

QJSValue ScriptObjectProxies::set(double handle, const QString &key, const QJSValue &value)
{
    // Copied before the task is sent, as value belongs to the script's engine and the task runs on
    // another thread.
    const ScriptBridgeValue copy = toBridge(value);
    return answer(handle, [&](ScriptObjectTable &table, const ScriptBridgeValue &target) {
        return table.set(target, key, copy);
    });
}

QJSValue ScriptObjectProxies::has(double handle, const QString &key)
{
    return answer(handle, [&](ScriptObjectTable &table, const ScriptBridgeValue &target) {
        return table.has(target, key);
    });
}

QJSValue ScriptObjectProxies::remove(double handle, const QString &key)
{
    return answer(handle, [&](ScriptObjectTable &table, const ScriptBridgeValue &target) {
        return table.remove(target, key);
    });
}

// The names come back as a real array, as the ownKeys trap requires. The target's handle symbol
// may be missing from it, being a configurable property.
QJSValue ScriptObjectProxies::keys(double handle)
{
    return answer(handle, [](ScriptObjectTable &table, const ScriptBridgeValue &target) { return table.keys(target); });
}

// Answers undefined when the object has no such property of its own, and the trap then drops its
// copy from the target.
QJSValue ScriptObjectProxies::describe(double handle, const QString &key)
{
    return answer(handle, [&](ScriptObjectTable &table, const ScriptBridgeValue &target) {
        return table.describe(target, key);
    });
}

// For app.run(f), self is the proxy of app and crosses as its handle, so the method runs on the
// real object; f, a function of the script, arrives as undefined.
QJSValue ScriptObjectProxies::apply(double handle, const QJSValue &self, const QJSValue &arguments)
{
    const ScriptBridgeValue thisValue = toBridge(self);
    const ScriptBridgeValue argumentList = toBridge(arguments);
    return answer(handle, [&](ScriptObjectTable &table, const ScriptBridgeValue &target) {
        return table.apply(target, thisValue, argumentList);
    });
}

#include "moc_ScriptObjectProxies.cpp"
