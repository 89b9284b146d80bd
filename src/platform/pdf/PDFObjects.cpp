/*
 * Converts between qpdf objects and Qt values, and carries objects from one file into another. The
 * readers answer with an empty or null result when an object has the wrong type, so callers can
 * test the result instead of the object. On the way out, matrices, single numbers and rectangles
 * all take their digits from numberText, which keeps one number format throughout.
 */
#include "private/PDFObjects.h"

#include <QRegularExpression>
#include <QTimeZone>

#include <qpdf/QPDF.hh>

#include <charconv>
#include <cmath>

namespace PDFObjects {

double numericValue(QPDFObjectHandle number)
{
    // Integers go straight to qpdf; a real is parsed from its own text, since from_chars reads "."
    // as the decimal point in any locale.
    if (!number.isReal())
        return number.getNumericValue();
    const std::string text = number.getRealValue();
    // from_chars takes no leading "+", which PDF allows.
    const char *first = text.data() + (text.starts_with('+') ? 1 : 0);
    double value = 0;
    if (std::from_chars(first, text.data() + text.size(), value).ec != std::errc())
        return number.getNumericValue();
    return value;
}

// The type is tested before the key, so a null or scalar object gives null just as a missing key
// does, and lookups can be chained.
QPDFObjectHandle entry(QPDFObjectHandle dictionary, const std::string &key)
{
    return dictionary.isDictionary() && dictionary.hasKey(key) ? dictionary.getKey(key) : QPDFObjectHandle::newNull();
}

std::optional<QRectF> rectangle(QPDFObjectHandle object)
{
    if (!object.isArray() || object.getArrayNItems() != 4)
        return std::nullopt;
    double values[4];
    for (int index = 0; index < 4; ++index) {
        QPDFObjectHandle item = object.getArrayItem(index);
        if (!item.isNumber())
            return std::nullopt;
        values[index] = numericValue(item);
        if (!std::isfinite(values[index]))
            return std::nullopt;
    }
    // PDF lets a rectangle name any two opposite corners: [200 300 0 100] becomes x 0, y 100,
    // width 200, height 200. One without width or height counts as none.
    const QRectF rect = QRectF(QPointF(values[0], values[1]), QPointF(values[2], values[3])).normalized();
    if (rect.isEmpty())
        return std::nullopt;
    return rect;
}

QByteArray numberText(double value)
{
    // PDF has neither exponents, nor infinities, nor NaN; and what is
    // written must not follow the user's locale. Values too small to matter
    // are written as 0 rather than as hundreds of digits.
    if (!std::isfinite(value) || std::abs(value) < 1e-9)
        return QByteArrayLiteral("0");
    // The largest double has 309 digits before the point, and values just above the cutoff need
    // fewer than 30 characters, so the buffer holds any result.
    char text[400];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    return QByteArray(text, int(result.ptr - text));
}

QByteArray matrixText(const QTransform &t)
{
    return numberText(t.m11()) + ' ' + numberText(t.m12()) + ' ' + numberText(t.m21()) + ' ' + numberText(t.m22())
           + ' ' + numberText(t.dx()) + ' ' + numberText(t.dy());
}

QPDFObjectHandle number(double value)
{
    return QPDFObjectHandle::newReal(numberText(value).toStdString());
}

QPDFObjectHandle rectangleArray(const QRectF &rect)
{
    QPDFObjectHandle array = QPDFObjectHandle::newArray();
    // Qt's top is the smaller y, which is the lower edge where y points up, so this order gives
    // the lower left corner, then the upper right.
    for (double value : {rect.left(), rect.top(), rect.right(), rect.bottom()})
        array.appendItem(number(value));
    return array;
}

QString text(QPDFObjectHandle object)
{
    if (!object.isString())
        return {};
    return QString::fromStdString(object.getUTF8Value());
}

QPDFObjectHandle textString(const QString &text)
{
    return QPDFObjectHandle::newUnicodeString(text.toStdString());
}

QDateTime date(const QString &pdfDate)
{
    // Only the year is required: a missing month or day becomes 1 and a missing time 0, so
    // "D:1999" is midnight on 1 January. The pattern has no end anchor, so text after the date is
    // ignored.
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(?:D:)?(\d{4})(\d{2})?(\d{2})?(\d{2})?(\d{2})?(\d{2})?\s*(?:([Zz+\-])\s*(\d{2})?'?\s*(\d{2})?'?)?)"));
    if (pdfDate.isEmpty())
        return {};
    const QRegularExpressionMatch match = pattern.match(pdfDate.trimmed());
    if (!match.hasMatch())
        return {};
    auto part = [&](int index, int fallback) {
        const QString value = match.captured(index);
        return value.isEmpty() ? fallback : value.toInt();
    };
    const QDate day(part(1, 1), part(2, 1), part(3, 1));
    const QTime time(part(4, 0), part(5, 0), part(6, 0));
    if (!day.isValid() || !time.isValid())
        return {};
    const QString sign = match.captured(7);
    if (sign.isEmpty())
        return QDateTime(day, time, Qt::LocalTime);
    // For -05'30' this is (5 * 60 + 30) * 60 = 19800 seconds, then negated. "Z" without digits
    // gives 0.
    int offset = (part(8, 0) * 60 + part(9, 0)) * 60;
    if (sign == QLatin1String("-"))
        offset = -offset;
    return QDateTime(day, time, QTimeZone(offset));
}

QString pdfDate(const QDateTime &dateTime)
{
    const int offset = dateTime.offsetFromUtc();
    const int minutes = std::abs(offset) / 60;
    // An offset of -19800 seconds is 330 minutes, written -05'30'. The sign is chosen apart from
    // the digits, which come from the absolute value.
    const QString zone = offset == 0 ? QStringLiteral("Z")
                                     : QStringLiteral("%1%2'%3'")
                                           .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                                           .arg(minutes / 60, 2, 10, QLatin1Char('0'))
                                           .arg(minutes % 60, 2, 10, QLatin1Char('0'));
    return QStringLiteral("D:") + dateTime.toString(QStringLiteral("yyyyMMddHHmmss")) + zone;
}

// qpdf's copyForeignObject takes only indirect objects, so direct dictionaries and arrays are
// rebuilt entry by entry, which also reaches references nested inside them. An indirect object
// that out already owns is returned itself, not duplicated.
QPDFObjectHandle importedCopy(QPDF &out, QPDFObjectHandle object)
{
    if (object.isIndirect())
        return object.getOwningQPDF() == &out ? object : out.copyForeignObject(object);
    if (object.isDictionary()) {
        QPDFObjectHandle copy = QPDFObjectHandle::newDictionary();
        for (const std::string &key : object.getKeys())
            copy.replaceKey(key, importedCopy(out, object.getKey(key)));
        return copy;
    }
    if (object.isArray()) {
        QPDFObjectHandle copy = QPDFObjectHandle::newArray();
        for (int index = 0; index < object.getArrayNItems(); ++index)
            copy.appendItem(importedCopy(out, object.getArrayItem(index)));
        return copy;
    }
    return object.shallowCopy();
}

} // namespace PDFObjects
