/*
 * Keeps the application's values that scripts can reach and carries out operations on them. Each
 * operation finds its target with kept, rebuilds other values with fromBridge, and goes through
 * run, which calls a JavaScript helper and sends the answer back with toBridge. On that way back,
 * keep gives handles to values that are not to be copied. A handle's number is its position in
 * m_handles plus one, so entries must not be moved or removed while a script may hold their
 * numbers.
 */
#include "platform/scripting/ScriptObjectTable.h"

#include <QJSEngine>

namespace {

// Each operation answers [true, value], or [false, what it threw]: through
// QJSValue::call a thrown value cannot be told from an answered one.
// Assignments are not strict, as a script's own are not.
const char *const kOperations = R"((function () {
    function attempt(f) { try { return [true, f()]; } catch (e) { return [false, e]; } }
    return {
        get: function (o, k) { return attempt(function () { return o[k]; }); },
        set: function (o, k, v) { return attempt(function () { o[k] = v; return true; }); },
        has: function (o, k) { return attempt(function () { return k in o; }); },
        remove: function (o, k) { return attempt(function () { return delete o[k]; }); },
        keys: function (o) {
            return attempt(function () {
                return Reflect.ownKeys(o).filter(function (k) { return typeof k === 'string'; });
            });
        },
        describe: function (o, k) {
            return attempt(function () {
                var d = Object.getOwnPropertyDescriptor(o, k);
                return d && {value: o[k], writable: d.writable !== false, enumerable: d.enumerable,
                             configurable: true};
            });
        },
        apply: function (f, self, args) { return attempt(function () { return Reflect.apply(f, self, args); }); }
    };
})())";

} // namespace

// Object.prototype is fetched once, for keep to tell plain objects from those with a prototype of
// their own.
ScriptObjectTable::ScriptObjectTable(QJSEngine &engine)
    : m_engine(engine),
      m_operations(engine.evaluate(QLatin1String(kOperations))),
      m_objectPrototype(engine.globalObject().property(QStringLiteral("Object")).property(QStringLiteral("prototype")))
{
}

// Answers a handle for what must stay here and nothing for what ScriptBridgeValue::from should
// copy. Only a QObject is searched for an earlier handle; a function or other kept value takes a
// new entry at each crossing.
std::optional<ScriptBridgeValue> ScriptObjectTable::keep(const QJSValue &value)
{
    ScriptBridgeValue handle;
    if (value.isCallable()) {
        handle.kind = ScriptBridgeValue::Kind::FunctionHandle;
    } else if (value.isQObject()) {
        handle.kind = ScriptBridgeValue::Kind::Handle;
        const QObject *object = value.toQObject();
        // The kept value holds the object; one deleted by its owner since
        // leaves it null, and its address may stand for another one now.
        const size_t known = m_objectHandles.value(object);
        // An unknown object looks up as 0, which is no handle since numbers start at 1; a known 3
        // means m_handles[2].
        if (known && m_handles[known - 1].toQObject() == object) {
            handle.number = double(known);
            return handle;
        }
        // The number is noted ahead of the push_back below: with 4 entries held, both give 5. For
        // a reused address this replaces the outdated number.
        m_objectHandles.insert(object, m_handles.size() + 1);
    } else if (value.isArray() || value.isError() || value.isDate()) {
        return std::nullopt;
    } else {
        // Plain objects are copied; anything made on a prototype of its own
        // (a list of numbers, a wrapped value) is reached where it is.
        const QJSValue prototype = value.prototype();
        // A null prototype, as Object.create(null) leaves, counts as plain too.
        if (prototype.isNull() || prototype.strictlyEquals(m_objectPrototype))
            return std::nullopt;
        handle.kind = ScriptBridgeValue::Kind::Handle;
    }
    m_handles.push_back(value);
    handle.number = double(m_handles.size());
    return handle;
}

QJSValue ScriptObjectTable::kept(const ScriptBridgeValue &handle) const
{
    const double number = handle.number;
    // With 3 entries, 1 to 3 are found while 0 and 4 give undefined. The helpers then fail on
    // undefined with a TypeError, which attempt catches, so the script gets an error.
    if (!handle.isHandle() || number < 1 || number > double(m_handles.size()))
        return {};
    return m_handles[size_t(number) - 1];
}

ScriptBridgeValue ScriptObjectTable::toBridge(const QJSValue &value)
{
    return ScriptBridgeValue::from(value, [this](const QJSValue &each) { return keep(each); });
}

// A handle becomes the very value it was given out for, so an object a script passes back keeps
// its identity.
QJSValue ScriptObjectTable::fromBridge(const ScriptBridgeValue &value)
{
    return value.toScript(m_engine, [this](const ScriptBridgeValue &handle) { return kept(handle); });
}

ScriptBridgeAnswer ScriptObjectTable::run(const QString &operation, const QJSValueList &arguments)
{
    const QJSValue result = m_operations.property(operation).call(arguments);
    // The helpers answer in pairs, so anything else means the call itself failed, and its result
    // is passed on as thrown.
    if (!result.isArray())
        return {toBridge(result), true};
    // [true, 5] answers 5 with threw false; [false, e] answers e with threw true.
    return {toBridge(result.property(1)), !result.property(0).toBool()};
}

ScriptBridgeAnswer ScriptObjectTable::get(const ScriptBridgeValue &handle, const QString &key)
{
    return run(QStringLiteral("get"), {kept(handle), key});
}

ScriptBridgeAnswer ScriptObjectTable::set(const ScriptBridgeValue &handle, const QString &key,
                                          const ScriptBridgeValue &value)
{
    return run(QStringLiteral("set"), {kept(handle), key, fromBridge(value)});
}

ScriptBridgeAnswer ScriptObjectTable::has(const ScriptBridgeValue &handle, const QString &key)
{
    return run(QStringLiteral("has"), {kept(handle), key});
}

ScriptBridgeAnswer ScriptObjectTable::remove(const ScriptBridgeValue &handle, const QString &key)
{
    return run(QStringLiteral("remove"), {kept(handle), key});
}

ScriptBridgeAnswer ScriptObjectTable::keys(const ScriptBridgeValue &handle)
{
    return run(QStringLiteral("keys"), {kept(handle)});
}

// The helper reads the value through the object, so a property with a getter crosses as plain data
// holding its current value. It is always called configurable, which lets the trap redefine or
// delete its copy later.
ScriptBridgeAnswer ScriptObjectTable::describe(const ScriptBridgeValue &handle, const QString &key)
{
    return run(QStringLiteral("describe"), {kept(handle), key});
}

// arguments crosses as an Array and is rebuilt as a real one, which Reflect.apply needs; handles
// inside it become the kept values again.
ScriptBridgeAnswer ScriptObjectTable::apply(const ScriptBridgeValue &handle, const ScriptBridgeValue &self,
                                            const ScriptBridgeValue &arguments)
{
    return run(QStringLiteral("apply"), {kept(handle), fromBridge(self), fromBridge(arguments)});
}
