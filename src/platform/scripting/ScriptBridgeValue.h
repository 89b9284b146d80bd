#pragma once

#include <QJSValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QJSEngine;

// A value on its way between two engines on different threads: the one a
// script runs in and the one holding the application's objects. Texts,
// numbers and the like are copied; arrays, plain objects, errors and dates
// are copied whole; anything else (an application object, a function) goes
// as the number of a handle that one side keeps for it.
struct ScriptBridgeValue
{
    enum class Kind { Undefined, Null, Boolean, Number, String, Date, Array, Object, Error, Handle, FunctionHandle };

    // How deep copies go: a value nested deeper (a structure holding itself)
    // arrives as undefined there.
    static constexpr int MaximumDepth = 64;

    Kind kind = Kind::Undefined;
    // Boolean (0 or 1), Number, Date (milliseconds since the epoch), the
    // handles' number, and an Error's type (QJSValue::ErrorType).
    double number = 0;
    // String, and an Error's message.
    QString text;
    // Array elements; the properties of an Object or an Error, named by keys.
    QList<ScriptBridgeValue> elements;
    QStringList keys;

    bool isHandle() const { return kind == Kind::Handle || kind == Kind::FunctionHandle; }

    // What one side does with values the copy does not take: answers a
    // handle for one it keeps, none to have it copied (an object) or left
    // undefined (a function).
    using Keeper = std::function<std::optional<ScriptBridgeValue>(const QJSValue &value)>;
    static ScriptBridgeValue from(const QJSValue &value, const Keeper &keep, int depth = 0);

    // The value in engine; handles become what makeHandle makes of them.
    using HandleMaker = std::function<QJSValue(const ScriptBridgeValue &handle)>;
    QJSValue toScript(QJSEngine &engine, const HandleMaker &makeHandle) const;
};

// What an operation on the other side answered: its value, or what it threw.
struct ScriptBridgeAnswer
{
    ScriptBridgeValue value;
    bool threw = false;
};
