/*
 * Converts between Qt geometry or number lists and the plain arrays a script handles. Outgoing
 * geometry goes through floatArray. Incoming geometry goes through floatItems, which checks for an
 * array of enough items and reads them with floatItem, so rectangles, sizes and points follow the
 * same lenient reading. boundsFromScript adds a range check on top of rectangleFromScript. Number
 * lists take their own path in both directions and keep double precision.
 */
#include "platform/scripting/ScriptValueTypes.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <QPoint>

#include <array>
#include <optional>

namespace {

QJSValue floatArray(QJSEngine &engine, std::initializer_list<double> values)
{
    QJSValue array = engine.newArray(quint32(values.size()));
    quint32 index = 0;
    // The trip through float rounds the value before the script gets it: 0.1 arrives as
    // 0.10000000149011612.
    for (const double value : values)
        array.setProperty(index++, double(float(value)));
    return array;
}

// Item `index` as a float: numbers as they are, texts of numbers read
// locale-free, anything else 0.
float floatItem(const QJSValue &array, quint32 index)
{
    const QJSValue item = array.property(index);
    if (item.isNumber())
        return float(item.toNumber());
    if (item.isString()) {
        bool ok = false;
        // The whole text must be a number: " 12.5 " gives 12.5, while "12pt" and "1,5" fail and
        // give 0.
        const double number = item.toString().trimmed().toDouble(&ok);
        return ok ? float(number) : 0.0f;
    }
    return 0.0f;
}

// N is a minimum, and further items are ignored: [1, 2, 3] read with N = 2 gives 1 and 2. A hole
// in the array reads as undefined and so becomes 0.
template <std::size_t N>
std::optional<std::array<float, N>> floatItems(const QJSValue &value)
{
    if (!value.isArray() || value.property(QStringLiteral("length")).toUInt() < N)
        return std::nullopt;
    std::array<float, N> items {};
    for (std::size_t index = 0; index < N; ++index)
        items[index] = floatItem(value, quint32(index));
    return items;
}

} // namespace

QJSValue scriptValueForRectangle(QJSEngine &engine, const QRectF &rectangle)
{
    return floatArray(engine, {rectangle.x(), rectangle.y(), rectangle.width(), rectangle.height()});
}

QJSValue scriptValueForSize(QJSEngine &engine, const QSizeF &size)
{
    return floatArray(engine, {size.width(), size.height()});
}

QJSValue scriptValueForPoint(QJSEngine &engine, const QPointF &point)
{
    return floatArray(engine, {point.x(), point.y()});
}

// Signs are not checked here: [10, 20, -5, 8] gives a rectangle of width -5.
std::optional<QRectF> rectangleFromScript(const QJSValue &value)
{
    const auto items = floatItems<4>(value);
    if (!items)
        return std::nullopt;
    return QRectF((*items)[0], (*items)[1], (*items)[2], (*items)[3]);
}

// [0, 0, 100, 0] is refused unless mayBeFlat is set, and [0, 0, 0, 0] is refused either way. A NaN
// width or height fails the comparisons and is refused too; x and y are not checked. errorMessage
// may be null and is left untouched on success.
std::optional<QRectF> boundsFromScript(const QJSValue &value, QString *errorMessage, bool mayBeFlat)
{
    const auto bounds = rectangleFromScript(value);
    if (bounds && !mayBeFlat && bounds->width() > 0 && bounds->height() > 0)
        return bounds;
    if (bounds && mayBeFlat && bounds->width() >= 0 && bounds->height() >= 0
        && (bounds->width() > 0 || bounds->height() > 0))
        return bounds;
    if (errorMessage)
        *errorMessage =
            mayBeFlat ? QCoreApplication::translate("Scripting", "The bounds must be [x, y, width, height] with a "
                                                                 "width and a height of at least 0, not both 0.")
                      : QCoreApplication::translate(
                          "Scripting", "The bounds must be [x, y, width, height] with a width and a height above 0.");
    return std::nullopt;
}

std::optional<QSizeF> sizeFromScript(const QJSValue &value)
{
    const auto items = floatItems<2>(value);
    if (!items)
        return std::nullopt;
    return QSizeF((*items)[0], (*items)[1]);
}

std::optional<QPointF> pointFromScript(const QJSValue &value)
{
    const auto items = floatItems<2>(value);
    if (!items)
        return std::nullopt;
    return QPointF((*items)[0], (*items)[1]);
}

// A value that is not an array gives an empty list, just as an empty array does.
QVariantList numberListFromScript(const QJSValue &value)
{
    QVariantList list;
    if (!value.isArray())
        return list;
    const quint32 length = value.property(QStringLiteral("length")).toUInt();
    for (quint32 index = 0; index < length; ++index) {
        const QJSValue item = value.property(index);
        // Each item keeps its position, so [1, "2", [3]] becomes 1, a null QVariant and a nested
        // list. The nested list is wrapped in a QVariant because append would otherwise add its
        // items one by one to this list.
        if (item.isNumber())
            list.append(item.toNumber());
        else if (item.isArray())
            list.append(QVariant(numberListFromScript(item)));
        else
            list.append(QVariant());
    }
    return list;
}

QJSValue scriptValueForNumberList(QJSEngine &engine, const QVariantList &list)
{
    QJSValue array = engine.newArray();
    quint32 position = 0;
    for (const QVariant &element : list) {
        // QPoint gets its own branch as it goes out as text. In the next branch texts are excluded
        // by type, since a QString converts to double and "12" would pass for a number; null
        // values are excluded because they would turn into 0.
        if (element.typeId() == QMetaType::QPoint) {
            const QPoint point = element.toPoint();
            array.setProperty(position++, QStringLiteral("{%1, %2}").arg(point.x()).arg(point.y()));
        } else if (element.canConvert<double>() && element.typeId() != QMetaType::QString
                   && element.typeId() != QMetaType::QVariantList && !element.isNull()) {
            // position advances only on a write, so the array has no holes: 1, "a", QPoint(3, 4)
            // becomes [1, "{3, 4}"].
            array.setProperty(position++, element.toDouble());
        }
    }
    return array;
}
