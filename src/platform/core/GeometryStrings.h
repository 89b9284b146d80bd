#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

// The text forms in which rectangles, sizes and points are stored in settings
// and archives: "{{x, y}, {w, h}}", "{w, h}" and "{x, y}", each number in its
// shortest form that reads back to the same value, with a full stop as the
// decimal separator whatever the locale.
//
// Reading is lenient: the numbers are taken in order from whatever text is
// given (signs, exponents, missing spaces and braces are all accepted), and
// the ones that are missing, or too large to represent, count as 0.

QString stringFromRect(const QRectF &rect);
QString stringFromSize(const QSizeF &size);
QString stringFromPoint(const QPointF &point);

QRectF rectFromString(QStringView text);
QSizeF sizeFromString(QStringView text);
QPointF pointFromString(QStringView text);
