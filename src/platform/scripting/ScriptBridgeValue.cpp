/*
 * Carries script values between engines as plain data. from walks a value depth first, settles the
 * primitives itself and offers everything else to keep before it copies dates, arrays, errors and
 * objects. toScript makes the reverse walk and leaves the handle kinds to makeHandle. The tree
 * between them holds no QJSValue, so it may change threads, while each walk must run on the thread
 * of the engine it touches.
 */
#include "platform/scripting/ScriptBridgeValue.h"

#include <QDateTime>
#include <QJSEngine>
#include <QJSValueIterator>

#include <cmath>
#include <utility>

namespace {

constexpr std::pair<const char *, QJSValue::ErrorType> kErrorTypes[] = {
    {"EvalError", QJSValue::EvalError},         {"RangeError", QJSValue::RangeError},
    {"ReferenceError", QJSValue::ReferenceError}, {"SyntaxError", QJSValue::SyntaxError},
    {"TypeError", QJSValue::TypeError},         {"URIError", QJSValue::URIError},
};

// Goes by the name property, so an error renamed by its script to something outside kErrorTypes
// crosses as GenericError.
QJSValue::ErrorType errorType(const QJSValue &error)
{
    const QString name = error.property(QStringLiteral("name")).toString();
    for (const auto &[typeName, type] : kErrorTypes) {
        if (name == QLatin1String(typeName))
            return type;
    }
    return QJSValue::GenericError;
}

} // namespace

ScriptBridgeValue ScriptBridgeValue::from(const QJSValue &value, const Keeper &keep, int depth)
{
    ScriptBridgeValue out;
    // The outermost value has depth 0, so depth 64 is still copied and depth 65 becomes undefined;
    // this is what ends the walk through a structure that holds itself.
    if (value.isUndefined() || depth > MaximumDepth)
        return out;
    if (value.isNull()) {
        out.kind = Kind::Null;
    } else if (value.isBool()) {
        out.kind = Kind::Boolean;
        out.number = value.toBool() ? 1 : 0;
    } else if (value.isNumber()) {
        out.kind = Kind::Number;
        out.number = value.toNumber();
    } else if (value.isString()) {
        out.kind = Kind::String;
        out.text = value.toString();
    } else if (std::optional<ScriptBridgeValue> kept = keep(value)) {
        // keep is asked ahead of the callable, date and array tests, so its handle takes the place
        // of any copy.
        return std::move(*kept);
    } else if (value.isCallable()) {
        return out;
    } else if (value.isDate()) {
        out.kind = Kind::Date;
        const QDateTime date = value.toDateTime();
        // NaN marks an invalid date, and toScript turns it back into an invalid QDateTime.
        out.number = date.isValid() ? double(date.toMSecsSinceEpoch()) : std::nan("");
    } else if (value.isArray()) {
        out.kind = Kind::Array;
        const quint32 length = value.property(QStringLiteral("length")).toUInt();
        out.elements.reserve(qsizetype(length));
        // Reading by index keeps positions: a hole in the array arrives as undefined.
        for (quint32 i = 0; i < length; ++i)
            out.elements.append(from(value.property(i), keep, depth + 1));
    } else {
        if (value.isError()) {
            out.kind = Kind::Error;
            out.number = errorType(value);
            out.text = value.property(QStringLiteral("message")).toString();
        } else {
            out.kind = Kind::Object;
        }
        QJSValueIterator property(value);
        while (property.hasNext()) {
            property.next();
            // keys and elements grow together, so keys[i] names elements[i].
            out.keys.append(property.name());
            out.elements.append(from(property.value(), keep, depth + 1));
        }
    }
    return out;
}

QJSValue ScriptBridgeValue::toScript(QJSEngine &engine, const HandleMaker &makeHandle) const
{
    switch (kind) {
    case Kind::Undefined:
        return {};
    case Kind::Null:
        return QJSValue(QJSValue::NullValue);
    case Kind::Boolean:
        return QJSValue(number != 0);
    case Kind::Number:
        return QJSValue(number);
    case Kind::String:
        return QJSValue(text);
    case Kind::Date:
        return engine.toScriptValue(std::isnan(number) ? QDateTime() : QDateTime::fromMSecsSinceEpoch(qint64(number)));
    case Kind::Array: {
        QJSValue array = engine.newArray(quint32(elements.size()));
        for (qsizetype i = 0; i < elements.size(); ++i)
            array.setProperty(quint32(i), elements[i].toScript(engine, makeHandle));
        return array;
    }
    case Kind::Object:
    case Kind::Error: {
        QJSValue object = kind == Kind::Error ? engine.newErrorObject(QJSValue::ErrorType(number), text)
                                              : engine.newObject();
        // Properties go on after the error is built, so a number attached to it survives the
        // crossing.
        for (qsizetype i = 0; i < keys.size(); ++i)
            object.setProperty(keys[i], elements[i].toScript(engine, makeHandle));
        return object;
    }
    case Kind::Handle:
    case Kind::FunctionHandle:
        return makeHandle(*this);
    }
    return {};
}
