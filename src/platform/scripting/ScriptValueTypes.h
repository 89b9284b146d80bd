#pragma once

#include <QJSValue>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QVariantList>

class QJSEngine;

// Geometry and number lists as scripts see them: plain arrays.
//   rectangle  [x, y, width, height]
//   size       [width, height]
//   point      [x, y]
//   number list  numbers as numbers, integer points as "{x, y}" texts
// Components travel as 32-bit floats. Reading, an item that is a text of a
// number counts as that number and any other item as 0; a value that is not
// an array of enough items is no value.
QJSValue scriptValueForRectangle(QJSEngine &engine, const QRectF &rectangle);
QJSValue scriptValueForSize(QJSEngine &engine, const QSizeF &size);
QJSValue scriptValueForPoint(QJSEngine &engine, const QPointF &point);
std::optional<QRectF> rectangleFromScript(const QJSValue &value);
std::optional<QSizeF> sizeFromScript(const QJSValue &value);
std::optional<QPointF> pointFromScript(const QJSValue &value);
// The bounds of an object: a rectangle whose width and height are above 0,
// or, when it mayBeFlat (a line's), at least 0 and not both 0; none, with
// the reason in errorMessage, for anything else.
std::optional<QRectF> boundsFromScript(const QJSValue &value, QString *errorMessage, bool mayBeFlat = false);

// A number list coming in: numbers stay numbers, nested arrays become nested
// lists, anything else (texts included) becomes a null QVariant.
QVariantList numberListFromScript(const QJSValue &value);
// Going out: numbers as numbers, QPoint elements as "{x, y}"; other elements
// are left out and take no position.
QJSValue scriptValueForNumberList(QJSEngine &engine, const QVariantList &list);
